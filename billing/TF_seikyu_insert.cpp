/*
 * Collects the destination, month and period of one new invoice and closes as accepted only when
 * every check in the commit has passed. Each change of the destination code runs a lookup that
 * keeps the destination's ID and shows its name and closing day; the closing day box, the year and
 * the month then give the two dates. The commit reads the boxes themselves, so dates changed after
 * the last calculation count as they stand. The caller takes the results from the widgets after
 * closing, so the dialog object must still exist then.
 */
#include "TF_seikyu_insert.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "core/dataset/ClientDataSet.h"
#include "masters/TF_basyo_list.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/StatementListRules.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Month end as a closing day. It is used when a destination has none stored and while the closing
// day box is empty, so the period calculation gets a text in both cases.
const QString kMonthEnd = QStringLiteral("末日");

}

QString TF_seikyu_insert::noDestinationText() { return u"請求先を選択してください。"_s; }
QString TF_seikyu_insert::noYearText() { return u"請求年を選択してください。"_s; }
QString TF_seikyu_insert::noMonthText() { return u"請求月を選択してください。"_s; }
QString TF_seikyu_insert::badPeriodText() { return u"期間として正しくありません。"_s; }
QString TF_seikyu_insert::alreadyText() { return u"すでに指定期間で集計済みです。"_s; }

// Signals are connected while the widgets are built, so any later setText that changes a text runs
// the matching slot unless it is blocked.
TF_seikyu_insert::TF_seikyu_insert(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_seikyu_insert"));
    setWindowTitle(u"請求書作成条件"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    A_BASYO_LIST = new QAction(this);
    A_BASYO_LIST->setObjectName(QStringLiteral("A_BASYO_LIST"));
    connect(A_BASYO_LIST, &QAction::triggered, this, &TF_seikyu_insert::A_BASYO_LISTExecute);
    E_BASYO_CD = DialogParts::codeBox(QStringLiteral("E_BASYO_CD"), A_BASYO_LIST);
    // textChanged also fires for texts set by code, so a code taken from the picker goes through
    // the same lookup as a typed one.
    connect(E_BASYO_CD, &QLineEdit::textChanged, this, &TF_seikyu_insert::E_BASYO_CDChange);
    E_BASYO_NAME = DialogParts::shownBox(QStringLiteral("E_BASYO_NAME"), 260);
    E_SHIMEBI = DialogParts::shownBox(QStringLiteral("E_SHIMEBI"), 60);
    E_SHIMEBI->setAlignment(Qt::AlignCenter);

    E_Y = new QLineEdit;
    E_Y->setObjectName(QStringLiteral("E_Y"));
    E_Y->setValidator(new QIntValidator(1900, 2100, E_Y));
    E_M = new QLineEdit;
    E_M->setObjectName(QStringLiteral("E_M"));
    E_M->setValidator(new QIntValidator(1, 12, E_M));
    for (QLineEdit *e : {E_Y, E_M}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Ime::setMode(e, ImeMode::Close);
        // Runs at each keystroke, so a year is also calculated while half typed; the last digit
        // brings the final dates.
        connect(e, &QLineEdit::textChanged, this, &TF_seikyu_insert::RecalcPeriod);
    }
    E_Y->setFixedSize(60, 22);
    E_M->setFixedSize(40, 22);
    E_S_DATE = new DateBox(u"開始日"_s);
    E_S_DATE->setObjectName(QStringLiteral("E_S_DATE"));
    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(QStringLiteral("E_E_DATE"));
    for (DateBox *d : {E_S_DATE, E_E_DATE}) d->setFixedSize(110, 22);

    A_COMMIT = new QAction(u"実行(&E)"_s, this);
    A_COMMIT->setObjectName(QStringLiteral("A_COMMIT"));
    connect(A_COMMIT, &QAction::triggered, this, &TF_seikyu_insert::A_COMMITExecute);
    A_LIST = new QAction(this);
    A_LIST->setObjectName(QStringLiteral("A_LIST"));
    A_LIST->setShortcut(Qt::Key_F4);
    // The shortcut works while the focus is in the dialog or one of its children, which needs the
    // action to be added to the dialog itself.
    A_LIST->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(A_LIST);
    connect(A_LIST, &QAction::triggered, this, &TF_seikyu_insert::A_LISTExecute);
    BB_COMMIT = new QPushButton(u"実行(&E)"_s);
    BB_COMMIT->setObjectName(QStringLiteral("BB_COMMIT"));
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(QStringLiteral("BB_CANCEL"));
    for (QPushButton *b : {BB_COMMIT, BB_CANCEL}) {
        b->setMinimumSize(110, 27);
        // Push buttons in a dialog are auto-default by default, so Enter in a field could press
        // one; here Enter moves between the fields.
        b->setAutoDefault(false);
    }
    // The button goes through the action, so both ways in run the same checks.
    connect(BB_COMMIT, &QPushButton::clicked, A_COMMIT, &QAction::trigger);
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto caption = [](const char *text) {
        auto *c = new CaptionPanel(QString::fromUtf8(text));
        c->setFixedSize(80, 22);
        return c;
    };
    auto *g = new QGridLayout;
    g->setSpacing(3);
    g->addWidget(caption("請求先"), 0, 0);
    g->addWidget(DialogParts::inRow({E_BASYO_CD, E_BASYO_NAME}), 0, 1);
    g->addWidget(caption("締め日"), 1, 0);
    g->addWidget(DialogParts::inRow({E_SHIMEBI}), 1, 1);
    g->addWidget(caption("作成年月"), 2, 0);
    g->addWidget(DialogParts::inRow({E_Y, new QLabel(u"年"_s), E_M, new QLabel(u"月"_s)}), 2, 1);
    g->addWidget(caption("日付"), 3, 0);
    g->addWidget(DialogParts::inRow({E_S_DATE, new QLabel(u"～"_s), E_E_DATE}), 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BB_COMMIT);
    buttons->addWidget(BB_CANCEL);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"請求書を作成する条件を指定してください。"_s));
    v->addLayout(g);
    v->addSpacing(6);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);

    // The list's month and that calendar month.
    const int y = DM_db_seikyu ? DM_db_seikyu->SeikyuY : 0, m = DM_db_seikyu ? DM_db_seikyu->SeikyuM : 0;
    {
        // Blocked so that filling the boxes does not start RecalcPeriod. The dialog opens with the
        // plain calendar month, and the closing day counts only once the destination, year or
        // month changes.
        const QSignalBlocker b1(E_Y), b2(E_M);
        if (y > 0) E_Y->setText(QString::number(y));
        if (m > 0) E_M->setText(QString::number(m));
    }
    // A missing year or month is 0 and makes the date invalid, which leaves both date boxes
    // unfilled. With 2024 and 2 they show 2024/02/01 and 2024/02/29.
    const QDate first(y, m, 1);
    if (first.isValid()) {
        E_S_DATE->setText(first.toString(QStringLiteral("yyyy/MM/dd")));
        E_E_DATE->setText(QDate(y, m, first.daysInMonth()).toString(QStringLiteral("yyyy/MM/dd")));
    }
}

void TF_seikyu_insert::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events from the window system, such as restoring a minimized window, must not reset the
    // flag or move the focus.
    if (e->spontaneous()) return;
    CommitFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    E_BASYO_CD->setFocus();
}

// Keeps m_basyoId in step with the code: it is filled only when a row was found for the text now
// in the box, and the commit relies on that. An unknown code empties the name and shows month end
// as closing day.
void TF_seikyu_insert::E_BASYO_CDChange()
{
    const QString code = E_BASYO_CD->text().trimmed();
    if (code.isEmpty()) {
        E_BASYO_NAME->clear();
        m_basyoId.clear();
        return;
    }
    QString name, closing;
    // Cleared before the query, so neither a miss nor a database error can leave the ID of the
    // previous code behind.
    m_basyoId.clear();
    try {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT BASYO_ID, BASYO_NAME, SHIMEBI FROM T_BASYO WHERE BASYO_CD = :BASYO_CD"));
        q.bind(QStringLiteral("BASYO_CD"), code);
        q.exec();
        if (q.next()) {
            m_basyoId = q.value(0).toString();
            name = q.value(1).toString();
            closing = q.value(2).toString();
        }
    } catch (const fb::FbError &e) {
        Msg::Error(e.message(), this);
    }
    E_BASYO_NAME->setText(name);
    // Must come before RecalcPeriod, which reads the closing day from this box.
    E_SHIMEBI->setText(closing.isEmpty() ? kMonthEnd : closing);
    RecalcPeriod();
}

// Replaces both dates, including ones entered by hand. It does nothing until the year and month
// are numbers that form a real month.
void TF_seikyu_insert::RecalcPeriod()
{
    bool yOk = false, mOk = false;
    const int y = E_Y->text().toInt(&yOk), m = E_M->text().toInt(&mOk);
    if (!yOk || !mOk || !QDate(y, m, 1).isValid()) return;
    const QString closing = E_SHIMEBI->text().isEmpty() ? kMonthEnd : E_SHIMEBI->text();
    try {
        E_S_DATE->setText(DM_db_m->CALC_START_DATE(quint16(y), quint16(m), closing).toString(QStringLiteral("yyyy/MM/dd")));
        E_E_DATE->setText(DM_db_m->CALC_END_DATE(quint16(y), quint16(m), closing).toString(QStringLiteral("yyyy/MM/dd")));
    } catch (const std::exception &) {
        // A closing day that is no number leaves the period as it was.
    }
}

// Opens the picker at the code typed so far, in upper case; cancelling leaves the box untouched.
void TF_seikyu_insert::A_BASYO_LISTExecute()
{
    TF_basyo_list picker(this);
    const PickerDialog::Pick pick = picker.PickForCode(E_BASYO_CD->text().trimmed().toUpper());
    if (!pick.chosen) return;
    const QString code = picker.list().isActive() && !picker.list().isEmpty()
                             ? picker.list().fieldByName(QStringLiteral("BASYO_CD")).asString()
                             : QString();
    // Starts the lookup through textChanged if the code differs from the one shown. Choosing the
    // same code again therefore keeps the dates as they are.
    E_BASYO_CD->setText(code);
    E_BASYO_CD->setFocus();
    E_BASYO_CD->setCursorPosition(int(code.size()));
}

// F4 serves the field with the focus: the destination picker for the code, the calendar for a
// date. Elsewhere it does nothing.
void TF_seikyu_insert::A_LISTExecute()
{
    QWidget *f = focusWidget();
    if (f == E_BASYO_CD) A_BASYO_LIST->trigger();
    else if (f == E_S_DATE) E_S_DATE->OpenCalendar();
    else if (f == E_E_DATE) E_E_DATE->OpenCalendar();
}

// Checks run from the connection through the single fields to the period and the overlap query,
// and the first failure ends the commit with the dialog still open. The overlap query comes last
// because it needs a valid ID and valid dates.
void TF_seikyu_insert::A_COMMITExecute()
{
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    // A code without an ID is one the lookup did not find, so it gets the same message as an empty
    // box.
    if (E_BASYO_CD->text().trimmed().isEmpty() || m_basyoId.isEmpty()) {
        Msg::Warning(noDestinationText(), this);
        E_BASYO_CD->setFocus();
        return;
    }
    if (E_Y->text().trimmed().isEmpty()) {
        Msg::Warning(noYearText(), this);
        E_Y->setFocus();
        return;
    }
    if (E_M->text().trimmed().isEmpty()) {
        Msg::Warning(noMonthText(), this);
        E_M->setFocus();
        return;
    }
    const QDate from = QDate::fromString(E_S_DATE->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
    const QDate to = QDate::fromString(E_E_DATE->text().trimmed(), QStringLiteral("yyyy/MM/dd"));
    // The start date is tested first, so with two unreadable dates the focus goes to the start
    // box.
    for (const auto &[date, box] : {std::pair{from, E_S_DATE}, std::pair{to, E_E_DATE}}) {
        if (!date.isValid()) {
            box->setFocus();
            Msg::Warning(u"日付として認識できません。"_s, this);
            return;
        }
    }
    // Equal dates pass: a period of a single day is valid.
    if (to < from) {
        E_S_DATE->setFocus();
        Msg::Warning(badPeriodText(), this);
        return;
    }
    if (StatementListRules::companyFlagOn(QStringLiteral("S_SUMI_FLG"))) {
        const std::optional<bool> overlap = StatementListRules::probeFinds(
            DM_db_seikyu->SQLQ_ALREADY,
            {{QStringLiteral("BASYO_ID"), m_basyoId}, {QStringLiteral("S_DATE"), QDateTime(from, QTime(0, 0))},
             {QStringLiteral("E_DATE"), QDateTime(to, QTime(0, 0))}},
            this);
        // No value means the query gave no answer; the commit stops rather than treating that as
        // no overlap.
        if (!overlap) return;
        if (*overlap) {
            Msg::Warning(alreadyText(), this);
            return;
        }
    }
    if (DM_db_seikyu) {
        // The constructor takes its starting month from here, so the next dialog opens with the
        // month committed now.
        DM_db_seikyu->SetSeikyuY(E_Y->text().toInt());
        DM_db_seikyu->SetSeikyuM(E_M->text().toInt());
    }
    // Set before accept, because the caller decides by this flag once the dialog has closed.
    CommitFlg = true;
    accept();
}

#include "moc_TF_seikyu_insert.cpp"
