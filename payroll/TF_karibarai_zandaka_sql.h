#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "前払金残高一覧表抽出条件": the cut-off date "集計日" (always used) and the
// affiliation and guard of the advances. It lives as long as the balance list.
class TF_karibarai_zandaka_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_karibarai_zandaka_sql(QWidget *parent = nullptr);

    enum RowIndex { CutOffRow, SyozokuRow, SyainRow };
    QLineEdit *E_S_DATE;

    // The outstanding advances at the cut-off, with the ticked rows.
    SqlConditions BalanceConditions() const;
    QString CutOffText() const;
};

extern QPointer<TF_karibarai_zandaka_sql> F_karibarai_zandaka_sql;
