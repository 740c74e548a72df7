#pragma once
#include "TotalsConditionDialog.h"

#include <QPointer>

// The site totals' conditions (the site word + "別集計条件"): rows 1 to 9.
class TF_genba_syukei_sql : public TotalsConditionDialog {
    Q_OBJECT
public:
    explicit TF_genba_syukei_sql(QWidget *parent = nullptr);
    ~TF_genba_syukei_sql() override;
};

extern QPointer<TF_genba_syukei_sql> F_genba_syukei_sql;
