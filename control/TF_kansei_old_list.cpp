/*
 * Lists the sites that have a record on a day the user chooses. The text of E_DATE is the one
 * place that day is kept: the previous and next day actions, the calendar and the focus-out
 * rewrite put their result there, and addListConditions reads it back through chosenDay. A change
 * of the text is passed to E_IDChange of the base class, so code that sets the date needs no
 * separate call for it.
 */
#include "TF_kansei_old_list.h"

#include "TDM_db_kansei.h"

#include "core/TDM_db_list.h"
#include "platform/ImeMode.h"
#include "ui/DateText.h"
#include "ui/MainHelpers.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

QPointer<TF_kansei_old_list> F_kansei_old_list;

namespace {
}

TF_kansei_old_list::TF_kansei_old_list(QWidget *parent)
    : KanseiSiteList(u"F_kansei_old_list"_s, &DM_db_list->CDS_KANSEI_OLD_LIST, parent)
{
    // The first instance takes the global pointer and a later one leaves it alone. Being a
    // QPointer, it turns null when that instance is destroyed.
    if (!F_kansei_old_list) F_kansei_old_list = this;
    E_DATE = new QLineEdit;
    E_DATE->setObjectName(u"E_DATE"_s);
    E_DATE->setMaxLength(10);
    E_DATE->setAlignment(Qt::AlignCenter);
    E_DATE->setToolTip(u"表示する稼働日を入力します。"_s);
    Ime::setMode(E_DATE, ImeMode::Close);
    A_DATE = E_DATE->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    A_DATE->setToolTip(u"カレンダーを表示します。"_s);
    connect(A_DATE, &QAction::triggered, this, &TF_kansei_old_list::A_DATEExecute);
    addFilter(0, u"稼働日"_s, E_DATE);
    // Lets eventFilter see the field losing focus.
    E_DATE->installEventFilter(this);
    setTabOrder(E_DATE, CB_KANSEIKAN);

    A_YESTERDAY = new QAction(u"前日(&Y)"_s, this);
    A_YESTERDAY->setToolTip(u"前日の"_s + siteWord() + u"を表示します。。"_s);
    A_TOMMOROW = new QAction(u"翌日(&T)"_s, this);
    A_TOMMOROW->setToolTip(u"翌日の"_s + siteWord() + u"を表示します。。"_s);
    connect(A_YESTERDAY, &QAction::triggered, this, &TF_kansei_old_list::A_YESTERDAYExecute);
    connect(A_TOMMOROW, &QAction::triggered, this, &TF_kansei_old_list::A_TOMMOROWExecute);
    // Each insert goes in front of the same action, so the order becomes previous day, next day,
    // separator, then the existing actions. On an empty toolbar first is null and the inserts
    // append instead.
    QAction *first = ToolBar1->actions().value(0);
    ToolBar1->insertAction(first, A_YESTERDAY);
    ToolBar1->insertAction(first, A_TOMMOROW);
    ToolBar1->insertSeparator(first);

    connect(E_DATE, &QLineEdit::textChanged, this, &PickerDialog::E_IDChange);
    // A kana tab applies from the next run.
    if (TC_KANA) disconnect(TC_KANA, &QTabBar::currentChanged, this, &PickerDialog::E_IDChange);
}

QDateTime TF_kansei_old_list::chosenDay() const
{
    const QDate d = DateText::parse(E_DATE->text());
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// The condition refers to the site table as G, so the query it is added to has to use that alias.
// EXISTS keeps a site from being repeated when it has several records on the day.
void TF_kansei_old_list::addListConditions(QStringList &where, QVariantMap &params)
{
    // A text that is no date lists nothing.
    where << u"EXISTS (SELECT 1 FROM T_KANSEI KD WHERE KD.GENBA_ID = G.GENBA_ID AND KD.KANSEI_DATE = :CHOSEN_DAY)"_s;
    params.insert(u"CHOSEN_DAY"_s, chosenDay());
}

void TF_kansei_old_list::showEvent(QShowEvent *e)
{
    // The default day is set on the first show only; a later show keeps what the user left in the
    // field. A fill day of 1 March 2024 gives 29 February 2024.
    if (!m_dated) {
        m_dated = true;
        E_DATE->setText(DateText::format(fillDay().date().addDays(-1)));
    }
    KanseiSiteList::showEvent(e);
}

// Moves the day by calendar arithmetic, so 31 December plus 1 becomes 1 January. A text that is no
// date is reported and left as it is.
void TF_kansei_old_list::step(int days)
{
    const QDate d = DateText::parse(E_DATE->text());
    if (!d.isValid()) {
        Msg::Error(QStringLiteral("'") + E_DATE->text() + u"' は正しい日付ではありません。"_s, this);
        return;
    }
    E_DATE->setText(DateText::format(d.addDays(days)));
}

void TF_kansei_old_list::A_YESTERDAYExecute() { step(-1); }
void TF_kansei_old_list::A_TOMMOROWExecute() { step(1); }

void TF_kansei_old_list::A_DATEExecute()
{
    const QDate d = DateText::parse(E_DATE->text());
    if (!d.isValid()) {
        Msg::Error(QStringLiteral("'") + E_DATE->text() + u"' は正しい日付ではありません。"_s, this);
        return;
    }
    // The calendar needs a valid day to start from, which is why the text is checked first.
    TF_calendar calendar(this);
    calendar.setWindowTitle(u"稼働日"_s);
    calendar.SetDate(d);
    Msg::Exec(&calendar);
    if (!calendar.OkFlg()) return;
    // Picking the day already shown leaves the text equal, and QLineEdit then sends no
    // textChanged.
    E_DATE->setText(DateText::format(calendar.CalendarDate()));
    E_DATE->setFocus(Qt::OtherFocusReason);
    E_DATE->setCursorPosition(int(E_DATE->text().size()));
}

bool TF_kansei_old_list::eventFilter(QObject *o, QEvent *e)
{
    if (o == E_DATE && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another window or opening a popup does not count as leaving the field, so a
        // half-typed date is not rewritten then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const QString rewritten = MainHelpers::GetDateStr(E_DATE->text());
            // setText moves the cursor and clears the undo history even for an equal text, hence
            // the comparison.
            if (rewritten != E_DATE->text()) E_DATE->setText(rewritten);
        }
    }
    return KanseiSiteList::eventFilter(o, e);
}

#include "moc_TF_kansei_old_list.cpp"
