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

QPointer<TF_kansei_old_list> F_kansei_old_list;

namespace {
QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
}

TF_kansei_old_list::TF_kansei_old_list(QWidget *parent)
    : KanseiSiteList(L("F_kansei_old_list"), &DM_db_list->CDS_KANSEI_OLD_LIST, parent)
{
    if (!F_kansei_old_list) F_kansei_old_list = this;
    E_DATE = new QLineEdit;
    E_DATE->setObjectName(L("E_DATE"));
    E_DATE->setMaxLength(10);
    E_DATE->setAlignment(Qt::AlignCenter);
    E_DATE->setToolTip(S("表示する稼働日を入力します。"));
    Ime::setMode(E_DATE, ImeMode::Close);
    A_DATE = E_DATE->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    A_DATE->setToolTip(S("カレンダーを表示します。"));
    connect(A_DATE, &QAction::triggered, this, &TF_kansei_old_list::A_DATEExecute);
    addFilter(0, S("稼働日"), E_DATE);
    E_DATE->installEventFilter(this);
    setTabOrder(E_DATE, CB_KANSEIKAN);

    A_YESTERDAY = new QAction(S("前日(&Y)"), this);
    A_YESTERDAY->setToolTip(S("前日の") + siteWord() + S("を表示します。。"));
    A_TOMMOROW = new QAction(S("翌日(&T)"), this);
    A_TOMMOROW->setToolTip(S("翌日の") + siteWord() + S("を表示します。。"));
    connect(A_YESTERDAY, &QAction::triggered, this, &TF_kansei_old_list::A_YESTERDAYExecute);
    connect(A_TOMMOROW, &QAction::triggered, this, &TF_kansei_old_list::A_TOMMOROWExecute);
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

void TF_kansei_old_list::addListConditions(QStringList &where, QVariantMap &params)
{
    // A text that is no date lists nothing.
    where << L("EXISTS (SELECT 1 FROM T_KANSEI KD WHERE KD.GENBA_ID = G.GENBA_ID AND KD.KANSEI_DATE = :CHOSEN_DAY)");
    params.insert(L("CHOSEN_DAY"), chosenDay());
}

void TF_kansei_old_list::showEvent(QShowEvent *e)
{
    if (!m_dated) {
        m_dated = true;
        E_DATE->setText(DateText::format(fillDay().date().addDays(-1)));
    }
    KanseiSiteList::showEvent(e);
}

void TF_kansei_old_list::step(int days)
{
    const QDate d = DateText::parse(E_DATE->text());
    if (!d.isValid()) {
        Msg::Error(QStringLiteral("'") + E_DATE->text() + S("' は正しい日付ではありません。"), this);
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
        Msg::Error(QStringLiteral("'") + E_DATE->text() + S("' は正しい日付ではありません。"), this);
        return;
    }
    TF_calendar calendar(this);
    calendar.setWindowTitle(S("稼働日"));
    calendar.SetDate(d);
    Msg::Exec(&calendar);
    if (!calendar.OkFlg()) return;
    E_DATE->setText(DateText::format(calendar.CalendarDate()));
    E_DATE->setFocus(Qt::OtherFocusReason);
    E_DATE->setCursorPosition(int(E_DATE->text().size()));
}

bool TF_kansei_old_list::eventFilter(QObject *o, QEvent *e)
{
    if (o == E_DATE && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const QString rewritten = MainHelpers::GetDateStr(E_DATE->text());
            if (rewritten != E_DATE->text()) E_DATE->setText(rewritten);
        }
    }
    return KanseiSiteList::eventFilter(o, e);
}
