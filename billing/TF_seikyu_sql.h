#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class QSpinBox;

// "請求書抽出条件": the invoice year and month of the invoice list and its
// client-category condition. It lives as long as the list window.
class TF_seikyu_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_seikyu_sql(QWidget *parent = nullptr);

    QSpinBox *E_Y, *E_M;
    // Set by a confirmed search.
    bool CommitFlg() const { return OkFlg; }
    // The category row (its box, code and operator).
    static constexpr int CategoryRow = 0;

    static QString badMonthText();
};

extern QPointer<TF_seikyu_sql> F_seikyu_sql;
