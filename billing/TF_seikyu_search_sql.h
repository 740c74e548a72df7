#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "請求書検索条件": invoice number, client, destination (each "である" /
// "でない"), issue dates and invoice totals as ranges. It lives as long as
// the invoice search window.
class TF_seikyu_search_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_seikyu_search_sql(QWidget *parent = nullptr);

    enum Rows { Number, Client, Destination, IssueDate, Amount };
    QLineEdit *E_NO, *E_CUST_CD, *E_CUST_NAME, *E_BASYO_CD, *E_BASYO_NAME;
    QLineEdit *E_S_DATE, *E_E_DATE, *E_S_KIN, *E_E_KIN;

    static QString badAmountText();   // "金額として認識できません。"
};

extern QPointer<TF_seikyu_search_sql> F_seikyu_search_sql;
