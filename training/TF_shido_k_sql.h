#pragma once
#include "GuidanceLists.h"

#include <QPointer>

// "指導計画抽出条件": the conditions of the guidance plan list; "実施日" is
// ticked with the month of today (of the sample date on the demonstration data).
class TF_shido_k_sql : public GuidanceConditions {
    Q_OBJECT
public:
    explicit TF_shido_k_sql(QWidget *parent = nullptr);
    ~TF_shido_k_sql() override;
};

extern QPointer<TF_shido_k_sql> F_shido_k_sql;
