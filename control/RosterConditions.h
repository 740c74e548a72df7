#pragma once
#include "ui/ConditionDialog.h"

#include <QDate>

class QCheckBox;
class QRadioButton;

// The condition dialogs of the duty rosters ("勤務割表を作成する条件を指定
// してください。"): the period (always used, the current month at first, of
// the demonstration date in demonstration mode), "今週(&W)" beside it, the
// condition rows of the roster, and which times the roster shows. Made once
// with its roster and shown again for every build: values, ticks and
// choices stay, also after キャンセル.
class RosterConditions : public ConditionDialog {
    Q_OBJECT
public:
    // Set by 抽出実行 (the same as OkFlg); cleared whenever shown.
    bool CommitFlg = false;

    QLineEdit *E_S_DATE;
    QLineEdit *E_E_DATE;
    QPushButton *B_THIS_WEEK;     // "今週(&W)"
    QAction *A_THIS_WEEK;
    QRadioButton *RB_GENBA = nullptr;   // "業務の開始・終了時刻(&G)" (none without the choice of times)
    QRadioButton *RB_SYAIN = nullptr;   // "隊員の上番・下番時刻(&J)"

    // The period as typed (invalid when a text does not convert).
    QDate StartDate() const;
    QDate EndDate() const;
    // The ticked rows other than the period, joined by AND, with their values.
    SqlConditions Filters() const;

    // The start and end of the period: Sunday to Saturday of the week of the
    // day; the first and last day of its month.
    static std::pair<QDate, QDate> weekOf(const QDate &day);
    static std::pair<QDate, QDate> monthOf(const QDate &day);
    // "今週" takes control::links().computerDate.

    void A_THIS_WEEKExecute();
    bool Execute();

protected:
    RosterConditions(ConditionDialogDeclaration decl, QWidget *parent, bool timesChoice = true);
    // Puts a widget under the rows, above the buttons.
    void addBelowRows(QWidget *w);
    void showEvent(QShowEvent *e) override;
    // 抽出実行 sets CommitFlg too.
    void accept() override;
};
