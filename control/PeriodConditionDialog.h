#pragma once
#include "ui/ConditionDialog.h"

class DateBox;
class QGroupBox;
class QPushButton;

// A condition dialog of the planning calendars: the period "日付" (start
// "～" end with calendars and "今週(&W)") above the declared condition rows,
// and a group " セルに表示する項目 " below them for the window's display
// boxes. The period starts on the month of today (the demonstration date in
// demonstration mode); "今週(&W)" takes the computer's week. Confirming
// refuses a start or end that is no date ("日付として認識できません。"),
// not their order.
class PeriodConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    explicit PeriodConditionDialog(ConditionDialogDeclaration decl, QWidget *parent = nullptr);

    DateBox *E_S_DATE, *E_E_DATE;
    QPushButton *BB_WEEK;   // "今週(&W)"
    QGroupBox *GB_VIEW;     // the display boxes

    // The typed dates (invalid when not a date).
    QDate StartDate() const;
    QDate EndDate() const;

    void A_WEEKExecute();
    // The week of the day (Sunday to Saturday) into the period fields.
    void SetWeekOf(const QDate &day);
    // Hints and operator names of the rows ("CheckBox3", "CB3" ...).
    void NameRows(const QList<QPair<const char *, const char *>> &names);

protected:
    // Widgets added below the condition rows, above the display group.
    void AddBelowRows(QWidget *w);
};
