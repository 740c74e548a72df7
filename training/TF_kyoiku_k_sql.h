#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "教育計画抽出条件": the conditions of the training plan list.
class TF_kyoiku_k_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_k_sql(QWidget *parent = nullptr);
    ~TF_kyoiku_k_sql() override;

    enum RowIndex { RowPeriod, RowDate, RowName, RowShinnin, RowKubun, RowGSyozoku, RowJiki, RowSyozoku };

    QLineEdit *E_Y, *E_S_DATE, *E_E_DATE, *E_KEIKAKU_NAME, *E_G_SYOZOKU_CD, *E_JIKI, *E_SYOZOKU_CD;
    QComboBox *CB_HANKI, *CB_SHINNIN, *CB_KUBUN;

    // The ticked rows' conditions; the course category compares its
    // position in CB_KUBUN (0 for the first).
    SqlConditions PlanConditions() const;
};

extern QPointer<TF_kyoiku_k_sql> F_kyoiku_k_sql;
