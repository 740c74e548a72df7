#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "請求先抽出条件": the search conditions of the billing-destination list,
// the client's rows with the destination's client among them.
class TF_basyo_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_basyo_sql(QWidget *parent = nullptr);
};

extern QPointer<TF_basyo_sql> F_basyo_sql;
