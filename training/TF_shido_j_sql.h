#pragma once
#include "GuidanceLists.h"

#include <QPointer>

// "指導実施抽出条件": the conditions of the guidance record list; every row
// starts unticked, "実施日" holding the month of today (of the sample date on
// the demonstration data); an unknown code other than a site's compares "0".
class TF_shido_j_sql : public GuidanceConditions {
    Q_OBJECT
public:
    explicit TF_shido_j_sql(QWidget *parent = nullptr);
    ~TF_shido_j_sql() override;
};

extern QPointer<TF_shido_j_sql> F_shido_j_sql;
