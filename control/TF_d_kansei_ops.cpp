// The record and placement operations of the daily control: edit, confirm,
// cancel and delete a record; place, edit and remove guards; browse the
// site's other days and copy guards from there.
#include "TF_d_kansei.h"

#include "KanseiRules.h"
#include "PlacementGuards.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei_import.h"
#include "TF_d_kansei_syain_copy_chk.h"
#include "TF_kansei_genba_list.h"
#include "TF_kansei_old_list.h"
#include "TF_kansei_sub.h"
#include "TF_kansei_syain_list.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "ui/SaveTexts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// The window disabled while an operation writes; enabled again, with the
// focus where it was, also after an error.
struct Disabled {
    // Remembers the focus widget only if it lies inside the window, so a focus held elsewhere is
    // not pulled back here afterwards.
    explicit Disabled(QWidget *w) : w(w)
    {
        // Read before the window is disabled, because disabling takes the focus away from a widget
        // inside it.
        QWidget *f = QApplication::focusWidget();
        if (f && w->isAncestorOf(f)) focus = f;
        w->setEnabled(false);
    }
    ~Disabled()
    {
        // Enabling comes first, since a disabled widget cannot take the focus.
        w->setEnabled(true);
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    }
    QWidget *w;
    // A QPointer turns null when the widget is destroyed during the write, so the destructor then
    // skips the focus step.
    QPointer<QWidget> focus;
};

// Dereferences the global data module without a test, so DM_db_kansei must exist before any
// operation here runs.
TDM_db_kansei &K() { return *DM_db_kansei; }
fb::Connection &db() { return DM_db_kansei->connection(); }

const QString EditLock = QStringLiteral("このデータはロックされています。\r\nロックを解除しないと編集できません。");
const QString DeleteLock = QStringLiteral("このデータはロックされています。\r\nロックを解除しないと削除できません。");
const QString PlaceLock = QStringLiteral("このデータはロックされています。\r\nロックを解除しないと配置できません。");
const QString HasResults = QStringLiteral("実績入力済みなので削除できません。");
const QString Retired = QStringLiteral("退職した隊員です。配置できません。");
const QString PayLocked = QStringLiteral("給与ロックした隊員です。配置できません。");
// Put between a message and the guard's name when all guards are copied, where the user must see
// which guard a message is about.
const QString GuardLabel = QStringLiteral("\r\n\r\n隊員名：　");

// Yes is the default answer; any result other than Yes, such as closing the box, counts as a
// refusal.
bool askWarning(const QString &text, QWidget *parent)
{
    return Msg::Show({.text = text, .icon = Msg::IconWarning, .buttons = Msg::ButtonsYesNo,
                      .defaultAnswer = Msg::Yes, .parent = parent})
           == Msg::Yes;
}

}

// ---------------------------------------------------------------------------
// Helpers

QWidget *TF_d_kansei::msgParent()
{
    QWidget *main = MainLink::window();
    return main ? main : this;
}

// Guard for the methods below: recordValue reads the record under the cursor, so it needs an open
// dataset with at least one record.
bool TF_d_kansei::hasRecord() const
{
    const ds::ClientDataSet &d = K().CDS_D_KANSEI;
    return d.isActive() && !d.isEmpty();
}

bool TF_d_kansei::hasRow() const
{
    const ds::ClientDataSet &m = K().CDS_D_KANSEI_MEISAI;
    return m.isActive() && !m.isEmpty();
}

QVariant TF_d_kansei::recordValue(const char *field) const
{
    return K().CDS_D_KANSEI.fieldByName(QString::fromLatin1(field)).value();
}

bool TF_d_kansei::recordBillingLocked() const
{
    return placement::billingMarked(db(), recordValue("S_SUMI_FLG"));
}

// Any non-empty text counts as confirmed, whatever its value: null and "" give false, while "1"
// and also "0" give true.
bool TF_d_kansei::recordConfirmed() const
{
    const QVariant v = recordValue("K_KAKUTEI_FLG");
    return !v.isNull() && !v.toString().isEmpty();
}

// Reloads the records after a write and puts the cursor back on kanseiId. D_KANSEI_TIMER_FLG is
// down during the refresh and the cursor move and ends up true on both the normal and the error
// path, whatever it was before the call.
void TF_d_kansei::refreshRecords(const QString &kanseiId)
{
    TDM_db_kansei &k = K();
    ds::ClientDataSet &d = k.CDS_D_KANSEI;
    k.D_KANSEI_TIMER_FLG = false;
    try {
        if (k.CDS_D_TYUSHI_COUNT.isActive()) k.CDS_D_TYUSHI_COUNT.refresh();
        d.refresh();
        // The rows follow the located record at once; a record that is gone
        // leaves the rows of the one under the cursor.
        if (d.isEmpty() || !d.locate(u"KANSEI_ID"_s, kanseiId))
            k.KANSEI_HAICHI_OPEN(d.isEmpty() ? QString() : d.fieldByName(u"KANSEI_ID"_s).asString());
    } catch (...) {
        k.D_KANSEI_TIMER_FLG = true;
        // The flag is raised first, then the error goes on to the caller; without this handler a
        // failed refresh would leave the flag down.
        throw;
    }
    k.D_KANSEI_TIMER_FLG = true;
}

// Loads again the list for a day already shown. The search runs into the past, so it starts one
// day later: to get the 10th back it passes the 11th. An invalid day or a missing record leaves
// the list as it is.
void TF_d_kansei::reopenOtherDay(const QDateTime &day)
{
    if (!hasRecord() || !day.isValid()) return;
    K().KANSEI_ZENKAI_OPEN(recordValue("GENBA_ID").toString(), u"過去"_s, day.addDays(1));
}

// Gives the number that copied guards continue from: the SORT_ID of the last visible row, not the
// highest one found. With three rows it reads index 2. Without rows it gives 0, so the first guard
// copied gets 1.
int TF_d_kansei::lastSortId() const
{
    const ds::ClientDataSet &m = K().CDS_D_KANSEI_MEISAI;
    if (!m.isActive() || m.visibleRowCount() == 0) return 0;
    return int(m.valueAt(m.visibleRowCount() - 1, m.fieldByName(u"SORT_ID"_s)).toLongLong());
}

// ---------------------------------------------------------------------------
// Records

void TF_d_kansei::fillFromList(KanseiSiteList &list)
{
    // The filters chosen in the daily control are handed over before the list is shown, so it
    // starts from the same selection.
    list.SetConditions(CB_C_SYOZOKU->currentText(), CB_G_SYOZOKU->currentText(), CB_KANSEIKAN->currentText());
    Msg::Exec(&list);
    if (QWidget *main = MainLink::window()) main->repaint();
    repaint();
    A_ACTION_CONTROLExecute();
}

void TF_d_kansei::A_GENBA_INSERTExecute()
{
    // An open dataset is enough here; unlike the operations on an existing record, this one must
    // also work on a day that has no records yet.
    if (!K().CDS_D_KANSEI.isActive()) return;
    RxDBGrid1->setFocus();
    TF_kansei_genba_list list(msgParent());
    fillFromList(list);
}

void TF_d_kansei::A_IMPORTExecute()
{
    if (!K().CDS_D_KANSEI.isActive()) return;
    // Ordered from Monday, to match QDate::dayOfWeek, which counts Monday as 1 and Sunday as 7.
    // Wednesday is 3 and so takes index 2, "水".
    static const char *const days[] = {"月", "火", "水", "木", "金", "土", "日"};
    const QDate day = shownDay().date();
    TF_d_kansei_import grid(msgParent());
    // An invalid date has weekday 0, which would index the table at -1, so the label is then left
    // untouched.
    if (day.isValid())
        grid.L_DATE->setText(day.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(')
                             + QString::fromUtf8(days[day.dayOfWeek() - 1]) + QLatin1Char(')'));
    Msg::Exec(&grid);
    repaint();
    // The day is loaded again only when the import reports a commit; a cancelled import changes
    // nothing on screen.
    if (grid.CommitFlg) A_GENBA_OPENExecute();
}

void TF_d_kansei::A_GENBA_COPYExecute()
{
    if (!K().CDS_D_KANSEI.isActive()) return;
    RxDBGrid1->setFocus();
    TF_kansei_old_list list(msgParent());
    fillFromList(list);
}

void TF_d_kansei::A_LOADExecute()
{
    if (!hasRecord()) return;
    // Kept before the edit, because refreshRecords needs it afterwards to find the same record
    // again.
    const QString id = recordValue("KANSEI_ID").toString();
    bool saved;
    {
        Hourglass wait;
        saved = TF_kansei_sub::openRecord(id, QString(), QString(), msgParent());
    }
    repaint();
    if (saved) refreshRecords(id);
}

// Works as a switch: it confirms an open record and reopens a confirmed one. The billing lock is
// tested first and blocks both directions.
void TF_d_kansei::A_KAKUTEIExecute()
{
    if (!hasRecord()) return;
    RxDBGrid1->setFocus();
    if (recordBillingLocked()) {
        Msg::Warning(EditLock, this);
        return;
    }
    const bool confirmed = recordConfirmed();
    if (!confirmed) {
        // The question about missing guards comes up only for a shortage: with FUSOKU_SU at 2 the
        // user must agree, with 0 the record is confirmed without asking. Undoing a confirmation
        // always asks.
        if (K().CDS_D_KANSEI.fieldByName(u"FUSOKU_SU"_s).asInteger() > 0
            && !Msg::Question(u"隊員数が足りません。確定しますか？"_s, this))
            return;
    } else if (!Msg::Question(u"確定を取り消しますか？"_s, this)) {
        return;
    }
    const QString id = recordValue("KANSEI_ID").toString();
    {
        Hourglass wait;
        Disabled off(this);
        // The second argument is the state before the change: false asks for the confirmation,
        // true for its removal.
        if (!K().KANSEI_GENBA_K_KAKUTEI(id, confirmed)) {
            Msg::Error(SaveTexts::error(), msgParent());
        } else {
            refreshRecords(id);
        }
    }
    // Repeated after the block, because the grid can take the focus only once Disabled has enabled
    // the window again.
    RxDBGrid1->setFocus();
}

// Switches the cancelled state of the record without a question. A billing lock or a confirmation
// blocks it; the confirmation has to be undone first through A_KAKUTEIExecute.
void TF_d_kansei::A_TYUSHIExecute()
{
    if (!hasRecord()) return;
    RxDBGrid1->setFocus();
    if (recordBillingLocked()) {
        Msg::Warning(EditLock, this);
        return;
    }
    if (recordConfirmed()) {
        Msg::Warning(u"確定にした"_s + m_word + u"なので変更できません。"_s, this);
        return;
    }
    const QString id = recordValue("KANSEI_ID").toString();
    // Only null means not cancelled. As with the confirmation, the state before the change is
    // passed on, so true takes the cancellation back.
    const bool isCancelled = !recordValue("TYUSHI_FLG").isNull();
    {
        Hourglass wait;
        Disabled off(this);
        if (!K().KANSEI_GENBA_TYUSHI(id, isCancelled)) Msg::Error(SaveTexts::error(), msgParent());
        else refreshRecords(id);
    }
    RxDBGrid1->setFocus();
}

// The tests that can refuse run before the question, so the user is not asked about a deletion
// that would then be turned down. The order also decides which message appears when several
// reasons apply.
void TF_d_kansei::A_DELETEExecute()
{
    if (!hasRecord()) return;
    RxDBGrid1->setFocus();
    if (recordBillingLocked()) {
        Msg::Warning(DeleteLock, this);
        return;
    }
    if (recordConfirmed()) {
        Msg::Warning(u"確定にした"_s + m_word + u"なので削除できません。"_s, this);
        return;
    }
    const QString id = recordValue("KANSEI_ID").toString();
    // A true result stops the deletion, with the message that results have already been entered.
    if (DM_db_delete && DM_db_delete->CHK_KANSEI_DELETE(id)) {
        Msg::Warning(HasResults, this);
        return;
    }
    if (!Msg::Question(recordValue("GENBA_CD").toString() + QLatin1Char(' ') + recordValue("GENBA_NAME").toString()
                           + u" を削除してよろしいですか？"_s,
                       this))
        return;
    ToolBar1->setFocus();
    {
        Hourglass wait;
        Disabled off(this);
        if (!K().KANSEI_DELETE(id)) {
            Msg::Error(SaveTexts::error(), msgParent());
        } else {
            TDM_db_kansei &k = K();
            ds::ClientDataSet &d = k.CDS_D_KANSEI;
            k.D_KANSEI_TIMER_FLG = false;
            if (k.CDS_D_TYUSHI_COUNT.isActive()) k.CDS_D_TYUSHI_COUNT.refresh();
            // There is no locate after this refresh, since the deleted id can no longer be found.
            // The record on which the dataset leaves its cursor decides which rows are loaded
            // next.
            d.refresh();
            k.D_KANSEI_TIMER_FLG = true;
            // The rows of the record now under the cursor; none left: empty grids.
            k.KANSEI_HAICHI_OPEN(d.isEmpty() ? QString() : d.fieldByName(u"KANSEI_ID"_s).asString());
        }
    }
    RxDBGrid1->setFocus();
    A_ACTION_CONTROLExecute();
}

// ---------------------------------------------------------------------------
// Placement rows

bool TF_d_kansei::placementAllowed(const QString &lockText, const QString &confirmedText)
{
    if (recordBillingLocked()) {
        Msg::Warning(lockText, this);
        return false;
    }
    if (recordConfirmed()) {
        Msg::Warning(confirmedText, this);
        return false;
    }
    return true;
}

void TF_d_kansei::A_SYAIN_INSERTExecute()
{
    if (!hasRecord()) return;
    if (!placementAllowed(PlaceLock, u"確定にした"_s + m_word + u"には配置できません。"_s)) return;
    RxDBGrid2->setFocus();
    {
        // The picker places each guard chosen and closes once the record is full.
        TF_kansei_syain_list picker(msgParent());
        // The record's site and office and the shown day are set before the picker opens, as it
        // places guards while it is still on screen.
        picker.SetGSyozokuId(recordValue("G_SYOZOKU_ID").toString());
        picker.SetGenbaId(recordValue("GENBA_ID").toString());
        picker.SetCaller(TF_kansei_syain_list::placingCaller());
        picker.SetKanseiDate(shownDay());
        Msg::Exec(&picker);
    }
    repaint();
    A_ACTION_CONTROLExecute();
}

void TF_d_kansei::A_SYAIN_EDITExecute()
{
    if (!hasRecord() || !hasRow()) return;
    ds::ClientDataSet &m = K().CDS_D_KANSEI_MEISAI;
    // Both ids are copied before the edit; the row id is what finds the row again after the
    // refresh.
    const QString record = m.fieldByName(u"KANSEI_ID"_s).asString();
    const QString row = m.fieldByName(u"MEISAI_ID"_s).asString();
    bool saved;
    {
        Hourglass wait;
        saved = TF_kansei_sub::openRecord(record, row, QString(), msgParent());
    }
    repaint();
    // Only the placement rows are loaded again here, not the records, and only if their dataset is
    // still open after the edit.
    if (saved && m.isActive()) {
        m.refresh();
        m.locate(u"MEISAI_ID"_s, row);
    }
}

void TF_d_kansei::A_SYAIN_DELETEExecute()
{
    if (!hasRecord() || !hasRow()) return;
    RxDBGrid2->setFocus();
    ds::ClientDataSet &m = K().CDS_D_KANSEI_MEISAI;
    // Reads from the placement row, not from the record; recordValue serves for the latter.
    const auto R = [&m](const char *name) { return m.fieldByName(QString::fromLatin1(name)).value(); };
    // The row carries its own marks: either the billing or the pay one is enough to refuse, even
    // when the record itself is not locked.
    if (placement::billingMarked(db(), R("S_SUMI_FLG")) || placement::payMarked(db(), R("K_SUMI_FLG"))) {
        Msg::Warning(DeleteLock, this);
        return;
    }
    if (recordConfirmed()) {
        Msg::Warning(u"確定にした"_s + m_word + u"なので削除できません。"_s, this);
        return;
    }
    // One of the two patterns is enough: a row with S_PATTERN_ID null and K_PATTERN_ID set already
    // has results and is kept.
    if (!R("S_PATTERN_ID").isNull() || !R("K_PATTERN_ID").isNull()) {
        Msg::Warning(HasResults, this);
        return;
    }
    if (!Msg::Question(R("SYAIN_CD").toString() + QLatin1Char(' ') + R("SYAIN_NAME").toString()
                           + u" を削除してよろしいですか？"_s + u"\r\n\r\n"_s + u"注：この"_s
                           + recordValue("GENBA_NAME").toString()
                           + u"につけた業務別手当も削除されますが日別手当は削除されません。"_s,
                       this))
        return;
    // Taken before the write, because the refresh that follows replaces the rows these values are
    // read from.
    const QString record = R("KANSEI_ID").toString(), row = R("MEISAI_ID").toString();
    ToolBar2->setFocus();
    {
        Hourglass wait;
        Disabled off(this);
        if (!K().KANSEI_SYAIN_DELETE(record, row)) Msg::Error(SaveTexts::error(), msgParent());
        else refreshRecords(record);
    }
    RxDBGrid2->setFocus();
    A_ACTION_CONTROLExecute();
}

// ---------------------------------------------------------------------------
// Guard checks on the shown day

bool TF_d_kansei::TAISYOKU_CHK(const QString &SYAIN_ID)
{
    return placement::TAISYOKU_CHK(db(), SYAIN_ID, shownDay());
}

bool TF_d_kansei::K_LOCK_CHK(const QString &SYAIN_ID)
{
    return placement::K_LOCK_CHK(db(), SYAIN_ID, K().D_KANSEI_DATE);
}

// Unlike the two checks above, which refuse a guard, a true result here only makes the copy ask
// whether to place him anyway.
bool TF_d_kansei::YOTEI_CHK(const QString &SYAIN_ID)
{
    return placement::KYUJITSU_CHK(db(), SYAIN_ID, K().D_KANSEI_DATE);
}

// ---------------------------------------------------------------------------
// The site's other days and the copy of their guards

bool TF_d_kansei::doubleBookingAllows(const QString &syainId)
{
    TF_d_kansei_syain_copy_chk check(MainLink::window());
    check.SetSyainId(syainId);
    check.A_DATA_OPENExecute();
    if (check.isEmpty()) return true;
    Msg::Exec(&check);
    repaint();
    // The answer is the flag, not the result of Exec; it is true only after the user chose to
    // place the guard despite the duplicate.
    return check.CommitFlg;
}

// Places the guard under the cursor of the other day's list on the current record. Both counters
// go up before the write, so successive calls number on: from 3 placed and SORT_ID 5 the next
// guards get 4 and 6, then 5 and 7. They stay raised when the write fails.
bool TF_d_kansei::copyGuard(int &haichiSu, int &sortId)
{
    TDM_db_kansei &k = K();
    ds::ClientDataSet &z = k.CDS_HAICHI_ZENKAI;
    const QString guard = z.fieldByName(u"SYAIN_ID"_s).asString();
    // Stays empty when the lookup data is not open; the guard is placed all the same.
    QString trainee;
    if (DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive())
        trainee = DM_db_lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, guard, u"MINARAI_FLG"_s).toString();
    const auto R = [](const char *name) { return K().CDS_D_KANSEI.fieldByName(QString::fromLatin1(name)).value(); };
    ++haichiSu;
    ++sortId;
    // Site, place, customer and working times come from the target record; only the guard and his
    // SYOZOKU_ID come from the other day.
    return k.KANSEI_SYAIN_INSERT(R("KANSEI_ID").toString(), guard, k.D_KANSEI_DATE,
                                 z.fieldByName(u"SYOZOKU_ID"_s).asString(), R("CUST_ID").toString(),
                                 R("C_SYOZOKU_ID").toString(), R("G_SYOZOKU_ID").toString(), R("GENBA_ID").toString(),
                                 R("BASYO_ID").toString(), trainee, R("JOBAN"), R("GEBAN"), haichiSu, sortId,
                                 k.D_KANSEI_TIME_COPY);
}

// Copies the one guard under the cursor. Retirement and a pay lock refuse him, an unavailable day
// asks, and a double booking asks last, after the checks that could make that question pointless.
void TF_d_kansei::A_SYAIN_COPY1Execute()
{
    ds::ClientDataSet &z = K().CDS_HAICHI_ZENKAI;
    if (!hasRecord() || !z.isActive() || z.isEmpty()) return;
    if (!placementAllowed(PlaceLock, u"確定にした"_s + m_word + u"なので配置できません。"_s)) return;
    const QString guard = z.fieldByName(u"SYAIN_ID"_s).asString();
    if (TAISYOKU_CHK(guard)) {
        Msg::Warning(Retired, this);
        return;
    }
    if (K_LOCK_CHK(guard)) {
        Msg::Warning(PayLocked, this);
        return;
    }
    if (YOTEI_CHK(guard) && !askWarning(u"該当日に勤務できない隊員です！\r\n\r\n配置しますか？"_s, this)) return;
    const QString record = recordValue("KANSEI_ID").toString();
    // The day of the list is kept so that the same list can be opened again after the refresh.
    const QDateTime otherDay = z.fieldByName(u"MEISAI_DATE"_s).asDateTime();
    Hourglass wait;
    if (!doubleBookingAllows(guard)) return;
    int haichiSu = int(recordValue("HAICHI_SU").toLongLong()), sortId = lastSortId();
    if (!copyGuard(haichiSu, sortId)) {
        Msg::Error(SaveTexts::error(), msgParent());
        return;
    }
    {
        const ds::ControlsFrozen frozen(z);
        refreshRecords(record);
        // Moves to the last row, the same one from which lastSortId takes its number for the next
        // copy.
        if (hasRow()) K().CDS_D_KANSEI_MEISAI.last();
        RxDBGrid2->setFocus();
        reopenOtherDay(otherDay);
    }
    A_ACTION_CONTROLExecute();
}

// Runs the checks of the single copy for each guard in the list. A refused or declined guard is
// skipped and the loop goes on; only a failed write ends it.
void TF_d_kansei::A_SYAIN_COPY_ALLExecute()
{
    ds::ClientDataSet &z = K().CDS_HAICHI_ZENKAI;
    if (!hasRecord() || !z.isActive() || z.isEmpty()) return;
    if (!placementAllowed(PlaceLock, u"確定にした"_s + m_word + u"なので配置できません。"_s)) return;
    const QString record = recordValue("KANSEI_ID").toString();
    const QDateTime otherDay = z.fieldByName(u"MEISAI_DATE"_s).asDateTime();
    {
        Hourglass wait;
        Disabled off(this);
        // Read once and then counted on by copyGuard, because the record is not refreshed inside
        // the loop. From 2 placed and SORT_ID 4, three guards with the second one retired give 3
        // and 5, then 4 and 6; a skipped guard uses up no number.
        int sortId = lastSortId(), haichiSu = int(recordValue("HAICHI_SU").toLongLong());
        const ds::ControlsFrozen frozen(z);
        for (z.first(); !z.eof(); z.next()) {
            const QString guard = z.fieldByName(u"SYAIN_ID"_s).asString();
            const QString name = z.fieldByName(u"SYAIN_NAME"_s).asString();
            if (TAISYOKU_CHK(guard)) {
                Msg::Warning(Retired + GuardLabel + name, msgParent());
                continue;
            }
            if (K_LOCK_CHK(guard)) {
                Msg::Warning(PayLocked + GuardLabel + name, msgParent());
                continue;
            }
            if (YOTEI_CHK(guard)
                && !askWarning(u"該当日に勤務できない隊員です！"_s + GuardLabel + name + u"\r\n\r\n配置しますか？"_s,
                               msgParent()))
                continue;
            if (!doubleBookingAllows(guard)) continue;
            // Guards placed before a failed write stay placed.
            if (!copyGuard(haichiSu, sortId)) {
                Msg::Error(SaveTexts::error(), msgParent());
                break;
            }
        }
        // Also reached after a failed write, so the guards placed up to then appear.
        refreshRecords(record);
        if (hasRow()) K().CDS_D_KANSEI_MEISAI.last();
        reopenOtherDay(otherDay);
    }
    RxDBGrid3->setFocus();
    RxDBGrid2->setFocus();
    A_ACTION_CONTROLExecute();
}

// Steps back from the day the list shows now, so repeated calls go further into the past. An empty
// list gives no day to start from and is left alone.
void TF_d_kansei::A_HAICHI_ZENKAIExecute()
{
    ds::ClientDataSet &z = K().CDS_HAICHI_ZENKAI;
    if (!hasRecord() || !z.isActive() || z.isEmpty()) return;
    {
        Disabled off(this);
        K().KANSEI_ZENKAI_OPEN(recordValue("GENBA_ID").toString(), u"過去"_s,
                               z.fieldByName(u"MEISAI_DATE"_s).asDateTime());
    }
    A_ACTION_CONTROLExecute();
}

// The same step in the other direction, again starting from the day in the list.
void TF_d_kansei::A_HAICHI_JIKAIExecute()
{
    ds::ClientDataSet &z = K().CDS_HAICHI_ZENKAI;
    if (!hasRecord() || !z.isActive() || z.isEmpty()) return;
    {
        Disabled off(this);
        K().KANSEI_ZENKAI_OPEN(recordValue("GENBA_ID").toString(), u"未来"_s,
                               z.fieldByName(u"MEISAI_DATE"_s).asDateTime());
    }
    A_ACTION_CONTROLExecute();
}

// Starts from the record's own date instead of the list's, so it needs no filled list and is the
// way back after the browsing has run into an empty one.
void TF_d_kansei::A_HAICHI_TYOKUZENExecute()
{
    if (!hasRecord()) return;
    {
        Disabled off(this);
        K().KANSEI_ZENKAI_OPEN(recordValue("GENBA_ID").toString(), u"過去"_s,
                               recordValue("KANSEI_DATE").toDateTime());
    }
    A_ACTION_CONTROLExecute();
}
