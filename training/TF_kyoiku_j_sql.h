#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "教育実施抽出条件": the conditions of the training record list.
class TF_kyoiku_j_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_kyoiku_j_sql(QWidget *parent = nullptr);
    ~TF_kyoiku_j_sql() override;

    enum RowIndex { RowPeriod, RowDate, RowName, RowShinnin, RowKubun, RowGSyozoku, RowBasyo, RowSyozoku };

    QLineEdit *E_Y, *E_S_DATE, *E_E_DATE, *E_JISSHI_NAME, *E_G_SYOZOKU_CD, *E_JISSHI_BASYO, *E_SYOZOKU_CD;
    QComboBox *CB_HANKI, *CB_SHINNIN, *CB_KUBUN;

    // The ticked rows' conditions; the course category compares its
    // position in CB_KUBUN (0 for the first).
    SqlConditions RecordConditions() const;
    // Ticks "実施日" with one day as both ends.
    void SetDay(const QDate &day);
};

extern QPointer<TF_kyoiku_j_sql> F_kyoiku_j_sql;
