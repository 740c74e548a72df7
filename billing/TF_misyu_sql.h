#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

// "請求入金一覧抽出条件": the range of billing months (from the company's
// fiscal period) and the category, client and destination of the
// receivables list. It lives as long as the list window.
class TF_misyu_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_misyu_sql(QWidget *parent = nullptr);

    enum Rows { Category, Client, Destination };
    QLineEdit *E_S_Y, *E_S_M, *E_E_Y, *E_E_M;

    // "集計期間が不正です。" for a start or end that is no month (a start after
    // the end is accepted).
    static QString badRangeText();
};

extern QPointer<TF_misyu_sql> F_misyu_sql;
