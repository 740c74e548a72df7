// Bulk clear of the result entry by site: chosen columns of every shown
// placement row emptied, their allowances and the site's equipment items
// deleted; locked data stays.
#include "TF_jisseki_genba_sub.h"

#include "JissekiGrid.h"
#include "TF_jisseki_genba_clear.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QSet>

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

QString dayKey(const QString &SYAIN_ID, const QVariant &day)
{
    return SYAIN_ID + QLatin1Char('|') + day.toDateTime().date().toString(Qt::ISODate);
}

// Deletes the rows of d for which doomed() says so (d unfiltered).
void deleteWhere(ds::ClientDataSet &d, const std::function<bool(ds::ClientDataSet &)> &doomed)
{
    if (!d.isActive()) return;
    d.disableControls();
    for (d.first(); !d.eof();) {
        if (doomed(d)) d.deleteRecord();
        else d.next();
    }
    d.enableControls();
}

}

void TF_jisseki_genba_sub::A_IKKATSU_CLEARExecute()
{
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
        const QString current = m.isEmpty() ? QString() : m.fieldByName(L("MEISAI_ID")).asString();
        Hourglass wait;
        QSet<QString> perJobRows, perDayKeys, keptDays;
        try {
            if (m.state() != ds::DataSetState::Browse) m.post();
            m.disableControls();
            const auto F = [&m](const char *name) -> ds::Field & { return m.fieldByName(L(name)); };
            // The rows the guard filter shows, by position: emptying columns moves none.
            for (int pos = 0; pos < m.recordCount(); ++pos) {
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
                const QString key = dayKey(F("SYAIN_ID").asString(), F("MEISAI_DATE").value());
                if (payLock) keptDays.insert(key);
                else perDayKeys.insert(key);
            }
            m.enableControls();
            dm.JISSEKI_SUB_TEATE_FILTER_OFF();
            if (perJob)
                deleteWhere(dm.CDS_KANSEI_TEATE, [&perJobRows](ds::ClientDataSet &t) {
                    return perJobRows.contains(t.fieldByName(L("MEISAI_ID")).asString());
                });
            if (perDay)
                deleteWhere(dm.CDS_KANSEI_TEATE_HI, [&perDayKeys, &keptDays](ds::ClientDataSet &t) {
                    const QString key = dayKey(t.fieldByName(L("SYAIN_ID")).asString(), t.fieldByName(L("MEISAI_DATE")).value());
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
        dm.MAKE_CDS_TEATE_HI_TMP();
        dm.REFRESH_LOOKUP_CDS_KANSEI_MEISAI_ALL_RECORD();
        if (!current.isEmpty()) m.locate(L("MEISAI_ID"), current);
        A_SCROLLBAR_CONTROL2Execute();
        PageControl1Change();
    }
    dm.SetIkkatsuClearFlg(false);
}
