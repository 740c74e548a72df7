#pragma once
#include "PeriodConditionDialog.h"

class QCheckBox;

// "シフト表作成条件": the period of the shift table, the five guard
// conditions (work category, affiliation, guard, employment, squad) and
// what the day cells show; the display boxes are remembered under
// "F_shift_sql" (unchecked without a stored "True"). Lives as long as the
// shift table and keeps its contents, also after a cancel.
class TF_shift_sql : public PeriodConditionDialog {
    Q_OBJECT
public:
    explicit TF_shift_sql(QWidget *parent = nullptr);
    ~TF_shift_sql() override;

    QCheckBox *CB_GENBA, *CB_CUST, *CB_JIKAN, *CB_OTHER;

    enum { RowGSyozoku = 0, RowSyozoku = 1, RowSyain = 2, RowKoyoKubun = 3, RowTai = 4 };
};
