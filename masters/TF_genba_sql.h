#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "<site word>抽出条件": the eleven conditions of the site list, shown 1 to
// 9, 11, 10 and added to the search in the order of their numbers.
class TF_genba_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_genba_sql(QWidget *parent = nullptr);
};

extern QPointer<TF_genba_sql> F_genba_sql;
