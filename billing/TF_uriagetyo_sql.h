#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class QRadioButton;

// "売上帳抽出条件": the client, the date range and the order of the sales
// ledger. Both rows are always used. It lives as long as the ledger window.
class TF_uriagetyo_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_uriagetyo_sql(QWidget *parent = nullptr);

    enum Rows { Client, Period };
    QLineEdit *E_CUST_CD, *E_CUST_NAME, *E_S_DATE, *E_E_DATE;
    QRadioButton *RB_D_DATE, *RB_S_TSUKI;

    // "日付順" or "請求月順".
    QString SortKind() const;
    static QString noClientText();

protected:
    // "契約先を入力してください。" for an empty client (before the date checks).
    bool acceptConditions() override;
};

extern QPointer<TF_uriagetyo_sql> F_uriagetyo_sql;
