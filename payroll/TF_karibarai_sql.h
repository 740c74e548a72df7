#pragma once
#include "ui/ConditionDialog.h"

#include <QPointer>

class QSpinBox;

// "前払金抽出条件": the advance list's conditions: the advance's date (on at
// first, the working month), its affiliation and guard, open or settled,
// and the pay month, number and pay day of the settling statement. It lives
// as long as the list window.
class TF_karibarai_sql : public ConditionDialog {
    Q_OBJECT
public:
    explicit TF_karibarai_sql(QWidget *parent = nullptr);

    enum RowIndex { DateRow, SyozokuRow, SyainRow, SeisanRow, PayMonthRow, KyuyoNoRow, PayDayRow };
    QSpinBox *E_Y, *E_M;

    // The conditions with the pay month's values.
    SqlConditions KaribaraiConditions() const;
    // "【from～to】" while the date row is used, else "".
    QString PeriodText() const;
    // The breakdown of a balance row: the guard row on with the code, the
    // dates from 2000/01/01 to the cut-off text; the other rows as they are.
    void SetBreakdown(const QString &syainCd, const QString &cutOffText);

    static QString badMonthText();   // "給与年月が不正です。"
    // The affiliation and guard rows on the advance's own columns (K.).
    static ConditionRowDeclaration syozokuRow();
    static ConditionRowDeclaration syainRow();

protected:
    bool acceptConditions() override;
};

extern QPointer<TF_karibarai_sql> F_karibarai_sql;
