#pragma once
#include "TotalsConditionDialog.h"

#include <QPointer>

// The conditions of the totals per person in charge ("担当者別集計条件"):
// rows 1, 2, 5 and 6 and the kind of person, client staff at first.
class TF_tanto_syukei_sql : public TotalsConditionDialog {
    Q_OBJECT
public:
    explicit TF_tanto_syukei_sql(QWidget *parent = nullptr);
    ~TF_tanto_syukei_sql() override;

    QRadioButton *RB_C_TANTO, *RB_B_TANTO, *RB_KANSEIKAN;
};

extern QPointer<TF_tanto_syukei_sql> F_tanto_syukei_sql;
