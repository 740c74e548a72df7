// Bulk input and bulk clear of the result entry by site.
#include "TF_jisseki_genba_sub.h"

#include "JissekiGrid.h"
#include "TF_jisseki_genba_clear.h"
#include "TF_jisseki_genba_ikkatsu.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/Later.h"
#include "ui/TF_progress.h"
#include "ui/WaitCursor.h"

#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

#include <optional>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// An invalid time gives midnight of that day, as Qt does for a valid date without a valid time.
QDateTime onDay(const QVariant &day, const QTime &time) { return QDateTime(day.toDateTime().date(), time); }

// A preset equipment item of the site (T_G_S_BETTO).
struct PresetItem {
    QVariant BETTO_ID, SU, TANKA, G_TANKA;
};

// The rows come in S_B_ID order, which is also the order in which IKKATSU_EXEC appends them. A
// failing query throws into the handlers there.
QList<PresetItem> presetItems(const QString &GENBA_ID)
{
    QList<PresetItem> items;
    fb::Query q(DM_db_jisseki->connection(), QStringLiteral("SELECT BETTO_ID, SU, TANKA, G_TANKA FROM T_G_S_BETTO"
                                                            " WHERE GENBA_ID = :G ORDER BY S_B_ID"));
    q.bind(QStringLiteral("G"), GENBA_ID);
    q.exec();
    while (q.next()) items.append({q.value(0), q.value(1), q.value(2), q.value(3)});
    return items;
}

// The end steps of a bulk input, whatever ends it: the flag, the displays,
// the remembered row, the progress window.
class BulkRun {
public:
    // Takes the screen into bulk mode: the key of the current row is noted first, since the walk
    // moves the cursor, then the flag is set and the four data sets stop updating their controls.
    // The progress window is shown without blocking, so events are processed once here to let it
    // paint.
    BulkRun(TDM_db_jisseki &dm, QWidget *owner) : m_dm(dm)
    {
        ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
        m_current = m.isEmpty() ? QString() : m.fieldByName(u"MEISAI_ID"_s).asString();
        dm.SetIkkatsuFlg(true);
        for (ds::ClientDataSet *d : sets()) d->disableControls();
        progress = new TF_progress(MainLink::window() ? MainLink::window() : owner);
        F_progress = progress;
        progress->setWindowTitle(u"計算中"_s);
        progress->SetCancelFlg(false);
        progress->show();
        QCoreApplication::processEvents();
    }
    // Runs when the object leaves scope, so a cancelled or refused run gets the same end steps as
    // a full one. The placement set is enabled last, after the locate, so its controls come back
    // on the remembered row and not on the last row walked.
    ~BulkRun()
    {
        ds::ClientDataSet &m = m_dm.CDS_KANSEI_MEISAI;
        m_dm.MAKE_CDS_TEATE_HI_TMP();
        m_dm.REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD();
        for (ds::ClientDataSet *d : sets())
            if (d != &m) d->enableControls();
        if (!m_current.isEmpty()) m.locate(u"MEISAI_ID"_s, m_current);
        m.enableControls();
        m_dm.SetIkkatsuFlg(false);
        if (progress) progress->close();
    }
    BulkRun(const BulkRun &) = delete;
    BulkRun &operator=(const BulkRun &) = delete;

    // A guarded pointer: it turns null if the window is destroyed during the run, which the loop
    // tests for.
    QPointer<TF_progress> progress;

private:
    QList<ds::ClientDataSet *> sets() const
    {
        return {&m_dm.CDS_KANSEI_MEISAI, &m_dm.CDS_KANSEI_TEATE_HI, &m_dm.CDS_KANSEI_TEATE, &m_dm.CDS_KANSEI_BETTO};
    }
    TDM_db_jisseki &m_dm;
    QString m_current;
};

// Identifies one guard on one day. Guard "12" on 5 March 2024 at any hour gives "12|2024-03-05",
// so rows that differ only in the time of day share a key.
QString dayKey(const QString &SYAIN_ID, const QVariant &day)
{
    return SYAIN_ID + QLatin1Char('|') + day.toDateTime().date().toString(Qt::ISODate);
}

// Deletes the rows of d for which doomed() says so (d unfiltered).
void deleteWhere(ds::ClientDataSet &d, const std::function<bool(ds::ClientDataSet &)> &doomed)
{
    if (!d.isActive()) return;
    const ds::ControlsFrozen frozen(d);
    // A deletion brings the following row under the cursor, so the loop steps on only when the row
    // is kept. Stepping after a deletion as well would pass over a row untested.
    for (d.first(); !d.eof();) {
        if (doomed(d)) d.deleteRecord();
        else d.next();
    }
}

}

// Works in two passes. The first walks the placement rows, empties the chosen columns and collects
// the keys of rows whose allowances may go; the second deletes allowance and item rows by those
// keys. Every step respects the billing or pay lock of the row, except the clearing of JOBAN and
// GEBAN, which depends on the tick alone.
void TF_jisseki_genba_sub::A_IKKATSU_CLEARExecute()
{
    // Allowance lines still being typed must be posted first; if that is refused, nothing is
    // cleared.
    if (!postAllowanceLines()) return;
    TDM_db_jisseki &dm = *DM_db_jisseki;
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    dm.SetIkkatsuClearFlg(true);
    TF_jisseki_genba_clear d(MainLink::window() ? MainLink::window() : this);
    Msg::Exec(&d);
    if (d.OkFlg && m.isActive()) {
        const bool times = d.CB_JOBAN->isChecked(), billing = d.CB_SEIKYU->isChecked(),
                   pay = d.CB_KYUYO->isChecked(), perJob = d.CB_TEATE_G->isChecked(),
                   perDay = d.CB_TEATE_HI->isChecked(), items = d.CB_BETTO->isChecked();
        const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
        const QString current = m.isEmpty() ? QString() : m.fieldByName(u"MEISAI_ID"_s).asString();
        Hourglass wait;
        // MEISAI_ID values for the per-job allowances, then guard-and-day keys of rows without and
        // with a pay lock.
        QSet<QString> perJobRows, perDayKeys, keptDays;
        try {
            // A row still being edited is posted before the walk moves away from it. If the post
            // is refused, the exception skips the whole clear.
            if (m.state() != ds::DataSetState::Browse) m.post();
            m.disableControls();
            const auto F = [&m](const char *name) -> ds::Field & { return m.fieldByName(QString::fromLatin1(name)); };
            // The rows the guard filter shows, by position: emptying columns moves none.
            for (int pos = 0; pos < m.recordCount(); ++pos) {
                // moveTo counts from 1, the lock checks from 0.
                m.moveTo(pos + 1);
                const bool billingLock = jisseki::billingLocked(m, pos, company);
                const bool payLock = jisseki::payLocked(m, pos, company);
                const auto clear = [&m, &F](std::initializer_list<const char *> names) {
                    m.edit();
                    for (const char *n : names) F(n).clear();
                    m.post();
                };
                if (times) clear({"JOBAN", "GEBAN"});
                if (billing && !billingLock) clear({"S_JOBAN", "S_GEBAN", "S_PATTERN_CD"});
                if (pay && !payLock) clear({"K_JOBAN", "K_GEBAN", "K_PATTERN_CD"});
                if (perJob && !payLock) {
                    clear({"TEATE_KIN"});
                    perJobRows.insert(F("MEISAI_ID").asString());
                }
                // A day's allowance belongs to the guard and the day, not to one row, so each row
                // files its key under locked or unlocked. If guard 12 has two rows on one day and
                // one is pay-locked, the key is in both sets and the day's allowances stay.
                const QString key = dayKey(F("SYAIN_ID").asString(), F("MEISAI_DATE").value());
                if (payLock) keptDays.insert(key);
                else perDayKeys.insert(key);
            }
            m.enableControls();
            // With the filter still on, deleteWhere would meet only the allowance rows that it
            // lets through.
            dm.JISSEKI_SUB_TEATE_FILTER_OFF();
            if (perJob)
                deleteWhere(dm.CDS_KANSEI_TEATE, [&perJobRows](ds::ClientDataSet &t) {
                    return perJobRows.contains(t.fieldByName(u"MEISAI_ID"_s).asString());
                });
            if (perDay)
                deleteWhere(dm.CDS_KANSEI_TEATE_HI, [&perDayKeys, &keptDays](ds::ClientDataSet &t) {
                    const QString key = dayKey(t.fieldByName(u"SYAIN_ID"_s).asString(), t.fieldByName(u"MEISAI_DATE"_s).value());
                    // One locked row is enough to keep the allowances of that guard's day.
                    return perDayKeys.contains(key) && !keptDays.contains(key);
                });
            if (items)
                deleteWhere(dm.CDS_KANSEI_BETTO, [&company](ds::ClientDataSet &b) {
                    return !jisseki::billingLocked(b, b.recNo() - 1, company);
                });
        } catch (const ds::Abort &) {
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
        }
        while (m.controlsDisabled()) m.enableControls();
        // The temporary set and the lookup values are rebuilt after the deletions, and after a
        // refusal too, because rows before it may already have changed.
        dm.MAKE_CDS_TEATE_HI_TMP();
        dm.REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD();
        if (!current.isEmpty()) m.locate(u"MEISAI_ID"_s, current);
        A_SCROLLBAR_CONTROL2Execute();
        PageControl1Change();
    }
    dm.SetIkkatsuClearFlg(false);
}

QString TF_jisseki_genba_sub::bulkAllowanceQuestion() { return u"に設定されている手当を一括計上しますか？"_s; }

// Switches to the first tab and starts the work 150 ms later, so the window can redraw before the
// dialog opens. Because events run in between, runBulkInput tests the data set again.
void TF_jisseki_genba_sub::A_IKKATSUExecute()
{
    ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty() || !postAllowanceLines()) return;
    PageControl1->setCurrentIndex(0);
    repaint();
    Later::run(this, 150, [this] { runBulkInput(); });
}

// Fills and shows the dialog, then hands its four ticks to IKKATSU_EXEC. The typed times and the
// weekday codes are not passed on: IKKATSU_EXEC reads them through F_jisseki_genba_ikkatsu, so the
// dialog must stay alive until it returns.
void TF_jisseki_genba_sub::runBulkInput()
{
    ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const ds::ClientDataSet &site = DM_db_jisseki->CDS_KANSEI_GENBA;
    TF_jisseki_genba_ikkatsu d(MainLink::window() ? MainLink::window() : this);
    F_jisseki_genba_ikkatsu = &d;
    for (auto [field, edit] : {std::pair{"START_TIME", d.E_S_JOBAN}, std::pair{"END_TIME", d.E_S_GEBAN}}) {
        // Only a site with a row and a non-null time prefills the box: 08:30 shows as "8:30",
        // otherwise the box is emptied.
        const ds::Field *f = site.isActive() && !site.isEmpty() ? site.findField(QString::fromLatin1(field)) : nullptr;
        edit->setText(f && !f->isNull() ? f->value().toDateTime().time().toString(QStringLiteral("H:mm")) : QString());
    }
    d.SetGenbaId(m_genbaId);
    d.SetSiteWord(m_word);
    d.GB_BETTO->hide();
    const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
    // These locks are those of the current row and only shape the dialog. IKKATSU_EXEC checks each
    // row's own locks again.
    const bool billingLock = jisseki::billingLocked(m, m.recNo() - 1, company);
    d.SetLocks(billingLock, jisseki::payLocked(m, m.recNo() - 1, company));
    if (billingLock) {
        d.CB_B_ON->setChecked(false);
        d.CB_B_ON->setEnabled(false);
    }
    Msg::Exec(&d);
    if (d.CommitFlg()) {
        repaint();
        // The run processes events between rows, so the window is disabled to keep clicks and keys
        // from changing data under the loop.
        setEnabled(false);
        IKKATSU_EXEC(d.CB_S_ON->isChecked(), d.CB_K_ON->isChecked(), d.CB_T_ON->isChecked(), d.CB_B_ON->isChecked());
    }
    setEnabled(true);
    // The dialog is a local, so the global pointer is cleared before it goes out of scope.
    F_jisseki_genba_ikkatsu = nullptr;
}

// Fills the placement rows one by one and adds allowances and preset items for them. Rows are
// posted singly, so a cancel or a refusal keeps what was done before it.
void TF_jisseki_genba_sub::IKKATSU_EXEC(bool billing, bool pay, bool allowances, bool items)
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const TF_jisseki_genba_ikkatsu *c = F_jisseki_genba_ikkatsu;
    const bool billingTyped = c && c->RB_S_TIME->isChecked();
    const bool payTyped = c && c->RB_K_TIME->isChecked();
    // The times stay null when no typed time was chosen; each row then takes its own JOBAN and
    // GEBAN instead.
    const QTime sOn = billingTyped ? TF_jisseki_syain_ikkatsu::timeOf(c->E_S_JOBAN->text()) : QTime();
    const QTime sOff = billingTyped ? TF_jisseki_syain_ikkatsu::timeOf(c->E_S_GEBAN->text()) : QTime();
    const QTime kOn = payTyped ? TF_jisseki_syain_ikkatsu::timeOf(c->E_K_JOBAN->text()) : QTime();
    const QTime kOff = payTyped ? TF_jisseki_syain_ikkatsu::timeOf(c->E_K_GEBAN->text()) : QTime();
    const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
    // Declared outside the try, so its end steps run after the handlers and after unposted rows
    // have been cancelled.
    BulkRun run(dm, this);
    try {
        // One read transaction for the run's reads and new keys (no row is
        // written: the keys come from generators), instead of one per read.
        std::optional<fb::TransactionGuard> reads;
        // If a transaction is already open, the reads join it, and it is neither started nor
        // committed here.
        if (!dm.connection().inTransaction()) reads.emplace(dm.connection());
        const QList<PresetItem> preset = items ? presetItems(m_genbaId) : QList<PresetItem>();
        ds::ClientDataSet &b = dm.CDS_KANSEI_BETTO;
        const auto F = [&m](const char *name) -> ds::Field & { return m.fieldByName(QString::fromLatin1(name)); };
        const auto allNull = [&F](std::initializer_list<const char *> names) {
            for (const char *n : names)
                if (!F(n).isNull()) return false;
            return true;
        };
        const int count = m.recordCount();
        run.progress->PB_NOW->setRange(0, count);
        if (allowances) dm.JISSEKI_SUB_TEATE_FILTER_OFF();
        // Row positions are walked by number: appending allowances and items moves no placement row.
        for (int pos = 0; pos < count; ++pos) {
            QCoreApplication::processEvents();
            // Handling events may have closed the progress window or set its cancel flag, so both
            // are tested before the next row is touched.
            if (!run.progress || run.progress->CancelFlg()) break;
            m.moveTo(pos + 1);
            // Either lock excludes the whole row, not just its own half, and so does a cancelled
            // placement. Skipped rows still count in the progress.
            const bool skip = jisseki::billingLocked(m, pos, company) || jisseki::payLocked(m, pos, company)
                              || F("TYUSHI_FLG").asString() == u"中止"_s;
            if (!skip) {
                const QVariant day = F("MEISAI_DATE").value();
                // Qt numbers Monday 1 to Sunday 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 =
                // 2 and Saturday 6 % 7 + 1 = 7.
                const int weekday = day.toDateTime().date().dayOfWeek() % 7 + 1;   // Sunday 1 .. Saturday 7
                m.edit();
                // Billing is filled only when both times and the pattern are null, so one existing
                // value protects all three. The pay columns below follow the same rule.
                if (billing && allNull({"S_JOBAN", "S_GEBAN", "S_PATTERN_ID"})) {
                    F("S_JOBAN").setValue(billingTyped ? QVariant(onDay(day, sOn)) : F("JOBAN").value());
                    F("S_GEBAN").setValue(billingTyped ? QVariant(onDay(day, sOff)) : F("GEBAN").value());
                    const QString code = c ? c->billingCode(weekday) : QString();
                    if (!code.isEmpty()) F("S_PATTERN_CD").setText(code);   // a code the site lacks is refused
                }
                if (pay && allNull({"K_JOBAN", "K_GEBAN", "K_PATTERN_ID"})) {
                    F("K_JOBAN").setValue(payTyped ? QVariant(onDay(day, kOn)) : F("JOBAN").value());
                    F("K_GEBAN").setValue(payTyped ? QVariant(onDay(day, kOff)) : F("GEBAN").value());
                    const QString code = c ? c->payCode(weekday) : QString();
                    if (!code.isEmpty()) F("K_PATTERN_CD").setText(code);
                }
                m.post();
                // The reading finds the row's and the guard's day's allowances by
                // itself: no filter is rebuilt for every row.
                if (allowances) dm.JISSEKI_SUB_TEATE_READ();
                const QDate date = day.toDateTime().date();
                // An item is added once per date, not once per guard: with two guards on the same
                // day, the second row finds the item added for the first. A preset that lists the
                // same BETTO_ID twice also adds it once.
                for (const PresetItem &item : preset) {
                    bool present = false;
                    const ds::Field &id = b.fieldByName(u"BETTO_ID"_s), &when = b.fieldByName(u"KANSEI_DATE"_s);
                    // Rows are read by index, which leaves the cursor of the item set alone.
                    for (int i = 0; i < b.visibleRowCount() && !present; ++i)
                        present = b.valueAt(i, id).toString() == item.BETTO_ID.toString()
                                  && b.valueAt(i, when).toDateTime().date() == date;
                    if (present) continue;
                    b.append();
                    b.fieldByName(u"KANSEI_ID"_s).setValue(F("KANSEI_ID").value());
                    b.fieldByName(u"KANSEI_DATE"_s).setValue(QDateTime(date, QTime(0, 0)));
                    b.fieldByName(u"BETTO_ID"_s).setValue(item.BETTO_ID);
                    b.fieldByName(u"SU"_s).setValue(item.SU);
                    b.fieldByName(u"TANKA"_s).setValue(item.TANKA);
                    b.fieldByName(u"G_TANKA"_s).setValue(item.G_TANKA);
                    b.post();
                }
            }
            // The window may have gone while the row was being worked on, so the pointer is tested
            // again before use.
            if (!run.progress) break;
            run.progress->SetCount(run.progress->Count() + 1);
            run.progress->PB_NOW->setValue(run.progress->Count());
            if (afterBulkRow) afterBulkRow();
        }
        // A cancelled run leaves the loop by break and commits here too; an exception skips this
        // line.
        if (reads) reads->commit();
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    } catch (...) {
        showCaughtError(this);
    }
    // A refusal ends the run; the refused row is dropped, the rows done stay.
    for (ds::ClientDataSet *d : {&dm.CDS_KANSEI_BETTO, &dm.CDS_KANSEI_TEATE, &dm.CDS_KANSEI_TEATE_HI, &m})
        if (d->isActive() && d->state() != ds::DataSetState::Browse) d->cancel();
    repaint();
    A_SCROLLBAR_CONTROL2Execute();
    PageControl1Change();
}
