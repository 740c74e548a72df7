// Bulk input of the result entry by guard: billing and pay times and the
// standing allowances of every open row that has none yet.
#include "JissekiGrid.h"
#include "TF_jisseki_syain_ikkatsu.h"
#include "TF_jisseki_syain_sub.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbConnection.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The time of day typed in a condition field on the row's day.
QDateTime onDay(const QVariant &day, const QTime &time) { return QDateTime(day.toDateTime().date(), time); }

}

QString TF_jisseki_syain_sub::bulkAllowanceQuestion() { return u"設定されている手当を一括計上しますか？"_s; }

// Asks for the conditions in a dialog, then hands the three ticks to IKKATSU_EXEC, together with
// the dialog itself so that the typed times can be read from it. Leaving without OK changes no
// row.
void TF_jisseki_syain_sub::A_IKKATSUExecute()
{
    ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    PageControl1->setCurrentIndex(0);
    repaint();
    TF_jisseki_syain_ikkatsu d(MainLink::window() ? MainLink::window() : this);
    const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
    // These are the locks of the current row alone; the run tests the locks again for each row it
    // walks. recNo() counts from 1 and the lock functions from 0, hence the minus one.
    d.SetLocks(jisseki::billingLocked(m, m.recNo() - 1, company), jisseki::payLocked(m, m.recNo() - 1, company));
    d.SetSiteWord(m_word);
    Msg::Exec(&d);
    if (!d.OkFlg) return;
    repaint();
    // The run processes pending events between rows, so an enabled window would take input while
    // its rows are being changed.
    setEnabled(false);
    IKKATSU_EXEC(d.CB_S_ON->isChecked(), d.CB_K_ON->isChecked(), d.CB_T_ON->isChecked(), &d);
    setEnabled(true);
}

// Walks the placement rows from first to last, fills empty billing and pay times as ticked and
// reads the allowances. Without conditions the times come from the row's own JOBAN and GEBAN. A
// cancel stops the walk but undoes nothing: rows posted before it keep their values.
void TF_jisseki_syain_sub::IKKATSU_EXEC(bool billing, bool pay, bool allowances,
                                        const TF_jisseki_syain_ikkatsu *conditions)
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
    // The typed times, when the conditions ask for them.
    const bool billingTyped = conditions && conditions->RB_S_TIME->isChecked();
    const bool payTyped = conditions && conditions->RB_K_TIME->isChecked();
    // A null time here just means "not typed"; it is never written, because the assignments below
    // test the same two flags.
    const QTime sOn = billingTyped ? TF_jisseki_syain_ikkatsu::timeOf(conditions->E_S_JOBAN->text()) : QTime();
    const QTime sOff = billingTyped ? TF_jisseki_syain_ikkatsu::timeOf(conditions->E_S_GEBAN->text()) : QTime();
    const QTime kOn = payTyped ? TF_jisseki_syain_ikkatsu::timeOf(conditions->E_K_JOBAN->text()) : QTime();
    const QTime kOff = payTyped ? TF_jisseki_syain_ikkatsu::timeOf(conditions->E_K_GEBAN->text()) : QTime();

    dm.SetIkkatsuFlg(true);
    m.disableControls();
    dm.CDS_KANSEI_TEATE_HI.disableControls();
    dm.CDS_KANSEI_TEATE.disableControls();
    // Both keys of the current row are kept, since the walk moves the cursor away from it.
    const QString current = m.fieldByName(u"MEISAI_ID"_s).asString();
    const QString currentRecord = m.fieldByName(u"KANSEI_ID"_s).asString();
    ProgressRun run(MainLink::window() ? MainLink::window() : this, u"計算中"_s, m.recordCount());
    // A guarded pointer, because the window may be destroyed while events are processed; it is
    // tested again after each such point.
    const QPointer<TF_progress> progress = run.window();
    bool finished = false;
    try {
        // One read transaction for the run's reads and new keys (generator
        // keys, nothing written), instead of one per read.
        std::optional<fb::TransactionGuard> reads;
        // If a transaction is already running, the reads simply join it and the optional stays
        // empty, so there is nothing to commit at the end.
        if (!dm.connection().inTransaction()) reads.emplace(dm.connection());
        const auto F = [&m](const char *name) -> ds::Field & { return m.fieldByName(QString::fromLatin1(name)); };
        // One filled field is enough to leave the whole group alone: a row with S_PATTERN_ID set
        // but S_JOBAN and S_GEBAN empty gets no billing times.
        const auto allNull = [&F](std::initializer_list<const char *> names) {
            for (const char *n : names)
                if (!F(n).isNull()) return false;
            return true;
        };
        // Row positions are walked by number: appending allowances moves no placement row.
        const int count = m.recordCount();
        for (int pos = 0; pos < count; ++pos) {
            QCoreApplication::processEvents();
            if (!progress || progress->CancelFlg()) break;
            // moveTo counts from 1 while the lock functions take the position from 0: for pos 0
            // the cursor goes to row 1 and the locks are asked for 0.
            m.moveTo(pos + 1);
            // Either lock skips the row altogether, so a billing lock also keeps pay times and
            // allowances from being filled.
            const bool skip = jisseki::billingLocked(m, pos, company) || jisseki::payLocked(m, pos, company)
                              || F("TYUSHI_FLG").asString() == u"中止"_s;
            if (!skip) {
                const QVariant day = F("MEISAI_DATE").value();
                m.edit();
                if (billing && allNull({"S_JOBAN", "S_GEBAN", "S_PATTERN_ID"})) {
                    F("S_JOBAN").setValue(billingTyped ? QVariant(onDay(day, sOn)) : F("JOBAN").value());
                    F("S_GEBAN").setValue(billingTyped ? QVariant(onDay(day, sOff)) : F("GEBAN").value());
                }
                if (pay && allNull({"K_JOBAN", "K_GEBAN", "K_PATTERN_ID"})) {
                    F("K_JOBAN").setValue(payTyped ? QVariant(onDay(day, kOn)) : F("JOBAN").value());
                    F("K_GEBAN").setValue(payTyped ? QVariant(onDay(day, kOff)) : F("GEBAN").value());
                }
                m.post();
                if (allowances) {
                    // The filter has to be on the row just reached before its allowances are read.
                    dm.JISSEKI_SUB_TEATE_FILTER_ON();
                    dm.JISSEKI_SUB_TEATE_READ();
                }
            }
            if (!progress) break;
            // Skipped rows count too, so the bar reaches the record count it was given.
            progress->SetCount(progress->Count() + 1);
            progress->PB_NOW->setValue(progress->Count());
            if (afterBulkRow) afterBulkRow();
        }
        if (reads) reads->commit();
        // Stays false after a cancel, a vanished progress window or an exception, and the
        // temporary per-day set is then not rebuilt.
        finished = progress && !progress->CancelFlg();
        if (finished) dm.MAKE_CDS_TEATE_HI_TMP();
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    } catch (...) {
        showCaughtError(this);
    }
    // In every case: the flag down, the controls back, the row that was current.
    repaint();
    dm.SetIkkatsuFlg(false);
    dm.CDS_KANSEI_TEATE_HI.enableControls();
    dm.CDS_KANSEI_TEATE.enableControls();
    // Done while the controls of this set are still disabled, so the views wake up on the row the
    // clerk left.
    m.locate(QStringLiteral("KANSEI_ID;MEISAI_ID"), QVariantList{currentRecord, current});
    m.enableControls();
    if (progress) progress->close();
    PageControl1Change();
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->viewport()->update();
}

void TF_jisseki_syain_sub::changeEvent(QEvent *e)
{
    EditDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Every activation: the panel of the tab, the grid repainted.
    PageControl1Change(true);
    if (!m_firstActivation) return;
    // Used up before the option is looked at: switching TeateRead on later in the same window does
    // not bring the question.
    m_firstActivation = false;
    if (!m_options.TeateRead) return;
    Later::run(this, 100, [this] {
        // The window may have been closed or hidden during the delay.
        if (!isVisible()) return;
        if (!Msg::Question(bulkAllowanceQuestion(), this)) return;
        setEnabled(false);
        IKKATSU_EXEC(false, false, true);
        setEnabled(true);
    });
}
