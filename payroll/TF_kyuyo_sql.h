#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class QSpinBox;

// "給与抽出条件": the pay year and month of the statement list and six
// conditions on its statements (the statement's affiliation and base-pay
// method, the guard's pay type and employment kind, the exact period and
// the pay day). It lives as long as the list window; its defaults come from
// the working date and the monthly pay rule.
class TF_kyuyo_sql : public ConditionDialog {
    Q_OBJECT
public:
    // today: the working date (SampleDate with the demonstration data).
    explicit TF_kyuyo_sql(const QDate &today, QWidget *parent = nullptr);
    explicit TF_kyuyo_sql(QWidget *parent = nullptr);

    QSpinBox *E_Y, *E_M;
    bool CommitFlg() const { return OkFlg; }

    // The rows, top to bottom.
    enum RowIndex { SyozokuRow, KihonHouRow, ShikyuKubunRow, KoyoKubunRow, PeriodRow, PayDayRow };

    // The affiliation, base-pay, pay-type and employment rows (shared with
    // the statement search).
    static QList<ConditionRowDeclaration> statementRows();

    // SampleDate while the demonstration data is in use, otherwise today.
    static QDate workingDate();
    static QString badMonthText();   // "給与年月が不正です。"
};

extern QPointer<TF_kyuyo_sql> F_kyuyo_sql;
