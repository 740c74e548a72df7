/*
 * Runs the condition dialog of a roster: the period is preset to a whole month, a button moves it
 * to the present week, and the ticked rows become SQL terms with their parameters. The two edits
 * of row 0 are the one store of the period; StartDate and EndDate parse their texts afresh at each
 * call. CommitFlg carries the outcome to the caller: lowered on showing, set in accept and again
 * from the result of Execute, so it is to be read after Execute returns.
 */
#include "RosterConditions.h"

#include "Links.h"

#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

RosterConditions::RosterConditions(ConditionDialogDeclaration decl, QWidget *parent, bool timesChoice)
    : ConditionDialog(std::move(decl), parent ? parent : MainLink::window())
{
    // Row 0 is the period, always used.
    SetUsed(0, true);
    // With its box hidden the user cannot untick the period, which Filters relies on when it drops
    // the first term.
    row(0).use->hide();
    E_S_DATE = row(0).edit;
    E_E_DATE = row(0).edit2;
    const auto [first, last] = monthOf(MainLink::today());
    E_S_DATE->setText(DateText::format(first));
    E_E_DATE->setText(DateText::format(last));
    for (int i = 1; i < rowCount(); ++i) {
        row(i).use->setToolTip(QStringLiteral("使用する条件を選択します。"));
        if (row(i).op) row(i).op->setToolTip(QStringLiteral("条件の適用方法を選択します。"));
    }

    A_THIS_WEEK = new QAction(QStringLiteral("今週(&W)"), this);
    A_THIS_WEEK->setObjectName(QStringLiteral("A_THIS_WEEK"));
    A_THIS_WEEK->setToolTip(QStringLiteral("日付を今週に設定します。"));
    connect(A_THIS_WEEK, &QAction::triggered, this, &RosterConditions::A_THIS_WEEKExecute);
    B_THIS_WEEK = new QPushButton(A_THIS_WEEK->text());
    B_THIS_WEEK->setObjectName(QStringLiteral("B_THIS_WEEK"));
    B_THIS_WEEK->setToolTip(A_THIS_WEEK->toolTip());
    // An auto-default button in a dialog can take the Enter key; switched off, Enter while typing
    // dates does not reset the period.
    B_THIS_WEEK->setAutoDefault(false);
    B_THIS_WEEK->setFixedHeight(22);
    connect(B_THIS_WEEK, &QPushButton::clicked, A_THIS_WEEK, &QAction::trigger);
    // Beside the period's to-date.
    if (auto *grid = qobject_cast<QGridLayout *>(E_S_DATE->parentWidget()->layout()))
        if (QLayoutItem *item = grid->itemAtPosition(0, 2))
            if (auto *box = qobject_cast<QHBoxLayout *>(item->layout())) box->insertWidget(box->count() - 1, B_THIS_WEEK);

    // Without the choice both radio buttons stay null, so readers must test them before use.
    if (!timesChoice) return;
    auto *times = new QGroupBox(QStringLiteral("表示する時間"));
    times->setObjectName(QStringLiteral("GB_TIME"));
    RB_GENBA = new QRadioButton(QStringLiteral("業務の開始・終了時刻(&G)"));
    RB_GENBA->setObjectName(QStringLiteral("RB_GENBA"));
    RB_SYAIN = new QRadioButton(QStringLiteral("隊員の上番・下番時刻(&J)"));
    RB_SYAIN->setObjectName(QStringLiteral("RB_SYAIN"));
    RB_GENBA->setChecked(true);
    auto *h = new QHBoxLayout(times);
    h->addWidget(RB_GENBA);
    h->addWidget(RB_SYAIN);
    h->addStretch(1);
    addBelowRows(times);
}

void RosterConditions::accept()
{
    CommitFlg = OkFlg;
    ConditionDialog::accept();
}

void RosterConditions::addBelowRows(QWidget *w)
{
    // Prompt, rows, (added widgets), spacing, buttons.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->count() - 2, w);
}

std::pair<QDate, QDate> RosterConditions::weekOf(const QDate &day)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder by 7 is the days since Sunday: Wednesday
    // goes back 3 days, Sunday gives 0 and stays.
    const QDate sunday = day.addDays(-(day.dayOfWeek() % 7));
    return {sunday, sunday.addDays(6)};
}

std::pair<QDate, QDate> RosterConditions::monthOf(const QDate &day)
{
    return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
}

void RosterConditions::A_THIS_WEEKExecute()
{
    const auto [first, last] = weekOf(control::links().computerDate());
    E_S_DATE->setText(DateText::format(first));
    E_E_DATE->setText(DateText::format(last));
}

QDate RosterConditions::StartDate() const { return DateText::parse(E_S_DATE->text()); }
QDate RosterConditions::EndDate() const { return DateText::parse(E_E_DATE->text()); }

SqlConditions RosterConditions::Filters() const
{
    // The period's own term comes first; the roster binds the period itself.
    const SqlConditions all = Conditions();
    SqlConditions out;
    // Index 0 is the period's term; from three terms the last two remain, and from one none.
    for (int i = 1; i < all.terms.size(); ++i) out.terms << all.terms.at(i);
    for (auto it = all.params.cbegin(); it != all.params.cend(); ++it)
        if (!it.key().startsWith(QStringLiteral("PERIOD"))) out.params.insert(it.key(), it.value());
    return out;
}

bool RosterConditions::Execute()
{
    CommitFlg = ConditionDialog::Execute();
    return CommitFlg;
}

void RosterConditions::showEvent(QShowEvent *e)
{
    ConditionDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must not wipe the flag in the middle of a run.
    if (!e->spontaneous()) CommitFlg = false;
}

#include "moc_RosterConditions.cpp"
