/*
 * Collects a guard, a pay month, a calculation period and a pay day for a new pay statement, and
 * accepts them once no clashing statement is found. The guard code and the year and month boxes
 * all feed FillPeriod, which overwrites the three dates; they stay open to editing by hand until
 * the commit. The commit resolves the typed code to a key in the lookup data, checks the dates,
 * probes the database for a clash, and hands the pay day over through DM_db_kyuyo. The caller
 * reads CommitFlg and the boxes after the modal run, so the dialog object has to outlive it.
 */
#include "TF_kyuyo_insert.h"

#include "PayDialogParts.h"
#include "PayPeriods.h"
#include "TDM_db_kyuyo.h"

#include "core/Periods.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syain_list.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/StatementListRules.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString TF_kyuyo_insert::noGuardText() { return u"隊員を選択してください。"_s; }
QString TF_kyuyo_insert::badDateText() { return u"日付として認識できません。"_s; }
QString TF_kyuyo_insert::badPeriodText() { return u"期間として正しくありません。"_s; }
QString TF_kyuyo_insert::overlapText() { return u"すでに指定期間と重複する期間で集計済みです。"_s; }

TF_kyuyo_insert::TF_kyuyo_insert(int year, int month, QWidget *parent) : QDialog(parent), m_payType(kyuyo::Monthly)
{
    setObjectName(u"F_kyuyo_insert"_s);
    setWindowTitle(u"新規給与集計"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    A_SYAIN_LIST = new QAction(this);
    A_SYAIN_LIST->setObjectName(u"A_SYAIN_LIST"_s);
    connect(A_SYAIN_LIST, &QAction::triggered, this, &TF_kyuyo_insert::A_SYAIN_LISTExecute);
    E_SYAIN_CD = DialogParts::codeBox(u"E_SYAIN_CD"_s, A_SYAIN_LIST);
    connect(E_SYAIN_CD, &QLineEdit::textChanged, this, &TF_kyuyo_insert::E_SYAIN_CDChange);
    E_SYAIN_NAME = DialogParts::shownBox(u"E_SYAIN_NAME"_s, 220);
    // Enter in a code that shows no name opens the picker.
    m_enterOpens = new QAction(E_SYAIN_CD);
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // needed.
    m_enterOpens->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The shortcut is confined to the code box and stays disabled until E_SYAIN_CDChange finds a
    // code without a name. With an empty or known code, Enter is therefore left to the dialog's
    // ordinary key handling.
    m_enterOpens->setShortcutContext(Qt::WidgetShortcut);
    m_enterOpens->setEnabled(false);
    E_SYAIN_CD->addAction(m_enterOpens);
    connect(m_enterOpens, &QAction::triggered, A_SYAIN_LIST, &QAction::trigger);

    E_Y = new QSpinBox;
    E_Y->setObjectName(u"E_Y"_s);
    E_Y->setRange(1900, 2100);
    E_M = new QSpinBox;
    E_M->setObjectName(u"E_M"_s);
    E_M->setRange(1, 12);
    for (QSpinBox *s : {E_Y, E_M}) s->setFixedHeight(DialogParts::RowHeight);
    E_Y->setFixedWidth(70);
    E_M->setFixedWidth(50);
    E_S_DATE = new DateBox(u"開始日"_s);
    E_S_DATE->setObjectName(u"E_S_DATE"_s);
    E_E_DATE = new DateBox(u"終了日"_s);
    E_E_DATE->setObjectName(u"E_E_DATE"_s);
    E_SHIKYUBI = new DateBox(u"給与支給日"_s);
    E_SHIKYUBI->setObjectName(u"E_SHIKYUBI"_s);
    for (DateBox *d : {E_S_DATE, E_E_DATE, E_SHIKYUBI}) d->setFixedSize(110, DialogParts::RowHeight);

    const payroll::DialogCommands commands = payroll::dialogCommands(this, u"実行(&E)"_s);
    A_COMMIT = commands.commit;
    A_LIST = commands.list;
    BB_COMMIT = commands.commitButton;
    BB_CANCEL = commands.cancelButton;
    connect(A_COMMIT, &QAction::triggered, this, &TF_kyuyo_insert::A_COMMITExecute);
    connect(A_LIST, &QAction::triggered, this, &TF_kyuyo_insert::A_LISTExecute);

    QGridLayout *g = payroll::captionRows({
        {u"隊員"_s, DialogParts::inRow({E_SYAIN_CD, E_SYAIN_NAME})},
        {u"作成年月"_s, DialogParts::inRow({E_Y, DialogParts::note(u"年"_s), E_M, DialogParts::note(u"月"_s)})},
        {u"計算期間"_s, DialogParts::inRow({E_S_DATE, DialogParts::note(u"～"_s), E_E_DATE})},
        {u"給与支給日"_s, DialogParts::inRow({E_SHIKYUBI})},
    });
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u"新規に給与を集計する隊員を選択してください。"_s));
    v->addLayout(g);
    v->addSpacing(6);
    v->addLayout(DialogParts::buttonRow({BB_COMMIT, BB_CANCEL}));
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves | FieldBehaviour::ArrowsMove);

    // Every change of the year or month: the monthly period, whatever the guard.
    for (QSpinBox *s : {E_Y, E_M})
        connect(s, &QSpinBox::valueChanged, this, [this] { FillPeriod(kyuyo::Monthly); });
    {
        // The boxes start at their minimums, 1900 and 1. Unblocked, opening for 2024/5 would first
        // fill the dates for January 2024 when the year is set, then again for May. With the
        // signals blocked nothing is filled here, which is why the call after this block is
        // needed.
        const QSignalBlocker b1(E_Y), b2(E_M);
        E_Y->setValue(year);
        E_M->setValue(month);
    }
    FillPeriod(kyuyo::Monthly);
}

// Scans the visible rows of the loaded guard lookup and compares the code character for character,
// without trimming or folding case. The first match wins. An empty code, a missing module and an
// inactive data set give the same empty key as an unknown code, so the caller has one case to
// refuse.
QString TF_kyuyo_insert::GuardKey(const QString &code)
{
    if (code.isEmpty() || !DM_db_lookup || !DM_db_lookup->CDS_T_SYAIN.isActive()) return QString();
    const ds::ClientDataSet &g = DM_db_lookup->CDS_T_SYAIN;
    const ds::Field &cd = g.fieldByName(u"SYAIN_CD"_s), &id = g.fieldByName(u"SYAIN_ID"_s);
    for (int pos = 0; pos < g.visibleRowCount(); ++pos)
        if (g.valueAt(pos, cd).toString() == code) return g.valueAt(pos, id).toString();
    return QString();
}

void TF_kyuyo_insert::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not reset CommitFlg or pull the focus away from the box in use.
    if (e->spontaneous()) return;
    CommitFlg = false;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    E_SYAIN_CD->setFocus();
}

// Computes the period for the year and month in the boxes and overwrites all three dates,
// including any typed by hand. m_payType is left alone: after a weekly guard is chosen, changing
// the month fills in monthly dates while ShikyuKubun() still returns the weekly type.
void TF_kyuyo_insert::FillPeriod(const QString &payType)
{
    kyuyo::PayPeriod p;
    try {
        p = kyuyo::payPeriod(payType, kyuyo::companyPaySettings(), E_Y->value(), E_M->value(), Today);
    } catch (const periods::ConversionError &) {
        // A closing or pay day that is no number leaves the dates as they were.
        return;
    }
    E_S_DATE->setText(DateText::format(p.first));
    E_E_DATE->setText(DateText::format(p.last));
    E_SHIKYUBI->setText(DateText::format(p.payDay));
}

// Runs on each change of the text, so typing "123" looks up "1", "12" and "123" in turn. The
// database is queried directly here, whereas the commit takes its key from the lookup data through
// GuardKey.
void TF_kyuyo_insert::E_SYAIN_CDChange()
{
    QString name, payType;
    const QString code = E_SYAIN_CD->text().trimmed();
    if (!code.isEmpty()) {
        try {
            fb::Query q(DM_db_m->SQLC_DB, u"SELECT SYAIN_NAME, SHIKYU_KUBUN FROM T_SYAIN WHERE SYAIN_CD = :SYAIN_CD"_s);
            q.bind(u"SYAIN_CD"_s, code);
            q.exec();
            if (q.next()) {
                name = q.value(0).toString();
                payType = q.value(1).toString();
            }
        } catch (const fb::FbError &e) {
            Msg::Error(e.message(), this);
        }
    }
    E_SYAIN_NAME->setText(name);
    // A failed query also leaves the name empty, so Enter then offers the picker just as it does
    // for an unknown code.
    m_enterOpens->setEnabled(!code.isEmpty() && name.isEmpty());
    // An unknown guard and one with a blank pay type both fall back to the monthly rule.
    m_payType = payType.isEmpty() ? kyuyo::Monthly : payType;
    FillPeriod(m_payType);
}

void TF_kyuyo_insert::A_SYAIN_LISTExecute()
{
    // Filled inside the block and used after it, so the picker and the wait cursor are gone before
    // the new code starts its own query. If the picker reports a choice but its list is empty, the
    // code stays empty and the box is cleared.
    QString code;
    {
        Hourglass wait;
        TF_syain_list picker(this);
        NormalCursorWhileModal plain;
        if (!picker.PickForCode(E_SYAIN_CD->text()).chosen) return;
        if (picker.list().isActive() && !picker.list().isEmpty())
            code = picker.list().fieldByName(u"SYAIN_CD"_s).asString();
    }
    // Changing the text starts E_SYAIN_CDChange, which fills the name and dates. Picking the code
    // already in the box changes nothing, so dates edited by hand survive.
    E_SYAIN_CD->setText(code);
    E_SYAIN_CD->setFocus();
    E_SYAIN_CD->setCursorPosition(int(code.size()));
}

void TF_kyuyo_insert::A_LISTExecute()
{
    // One command serves four boxes, chosen by focus. The focus is read once, so coming back from
    // the picker cannot lead on to a calendar.
    QWidget *f = focusWidget();
    if (f == E_SYAIN_CD) A_SYAIN_LIST->trigger();
    for (DateBox *d : {E_S_DATE, E_E_DATE, E_SHIKYUBI})
        if (f == d) d->OpenCalendar();
}

void TF_kyuyo_insert::A_COMMITExecute()
{
    if (!DM_db_m->DB_CONNECT_CHK()) return;
    // The code exactly as typed.
    const QString guard = GuardKey(E_SYAIN_CD->text());
    if (guard.isEmpty()) {
        Msg::Warning(noGuardText(), this);
        return;
    }
    if (!DatesPass(E_S_DATE, E_E_DATE, E_SHIKYUBI, this)) return;
    const QDate first = E_S_DATE->date(), last = E_E_DATE->date(), payDay = E_SHIKYUBI->date();
    // Under the pay data lock no overlap at all; otherwise only a statement
    // of the very same period, which could never be saved.
    const bool lockOn = StatementListRules::companyFlagOn(u"K_SUMI_FLG"_s);
    // The dates are bound as midnight date-times, without a time of day.
    const std::optional<bool> overlap = StatementListRules::probeFinds(
        lockOn ? DM_db_kyuyo->SQLQ_ALREADY : DM_db_kyuyo->SQLQ_SAME_PERIOD,
        {{u"SYAIN_ID"_s, guard}, {u"S_DATE"_s, QDateTime(first, QTime(0, 0))}, {u"E_DATE"_s, QDateTime(last, QTime(0, 0))}},
        this);
    // No value is a third outcome besides found and not found: the probe gave no answer, so the
    // commit stops and the dialog stays open.
    if (!overlap) return;
    if (*overlap) {
        Msg::Warning(overlapText(), this);
        return;
    }
    // The pay day and the flag are set after the last check and before accept(), because the
    // caller acts on them as soon as the modal run returns.
    DM_db_kyuyo->SetHakkoDate(QDateTime(payDay, QTime(0, 0)));
    CommitFlg = true;
    accept();
}

// Tests the first day, the last day, their order and then the pay day, stopping at the first
// failure. Equal days pass, so 1 May to 1 May is a valid one-day period, while 2 May to 1 May is
// refused at the first box. The pay day is not compared with the period.
bool TF_kyuyo_insert::DatesPass(DateBox *first, DateBox *last, DateBox *payDay, QWidget *parent)
{
    const auto refuse = [parent](DateBox *box, const QString &text) {
        box->setFocus();
        Msg::Warning(text, parent);
        return false;
    };
    if (!first->date().isValid()) return refuse(first, badDateText());
    if (!last->date().isValid()) return refuse(last, badDateText());
    if (last->date() < first->date()) return refuse(first, badPeriodText());
    if (!payDay->date().isValid()) return refuse(payDay, badDateText());
    return true;
}

#include "moc_TF_kyuyo_insert.cpp"
