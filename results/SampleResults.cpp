/*
 * Enters demonstration results through the results data module. addSampleResults supplies a rule
 * for one placement row; enterSampleResults applies it to each row that openPeriod loaded, lets
 * the module recalculate and post the row, and saves everything once at the end. The paid mark is
 * set afterwards, directly in the database.
 */
#include "SampleResults.h"

#include "TDM_db_jisseki.h"

#include "core/ModulesOn.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {
}

void openPeriod(TDM_db_jisseki &j, const QDate &from, const QDate &until, const QString &rows)
{
    const QString period = u" MEISAI_DATE >= :S_DATE AND MEISAI_DATE <= :E_DATE"_s;
    auto open = [&](ds::ClientDataSet &d, const QString &sql) {
        d.close();
        d.setCommandText(sql);
        // S_DATE receives the first day and any other parameter the last one; a statement without
        // parameters passes through untouched.
        for (const QString &p : d.paramNames())
            d.setParam(p, QDateTime(p == QLatin1String("S_DATE") ? from : until, QTime(0, 0)));
        d.open();
    };
    open(j.CDS_KANSEI_TEATE, u"SELECT * FROM T_KANSEI_TEATE WHERE"_s + period);
    open(j.CDS_KANSEI_TEATE_HI, u"SELECT * FROM T_KANSEI_TEATE_HI WHERE"_s + period);
    open(j.CDS_KANSEI_BETTO, u"SELECT * FROM T_KANSEI_BETTO WHERE BETTO1_ID IS NULL"_s);
    open(j.CDS_KANSEI, u"SELECT * FROM T_KANSEI WHERE KANSEI_DATE >= :S_DATE AND KANSEI_DATE <= :E_DATE"_s);
    // Needs the per-day allowances opened above, and comes before the placement rows because they
    // show its sums as TEATE_HI_KIN.
    j.MAKE_CDS_TEATE_HI_TMP();
    open(j.CDS_KANSEI_MEISAI, u"SELECT * FROM T_KANSEI_MEISAI WHERE "_s + rows + u" AND"_s + period
                                  + u" ORDER BY MEISAI_DATE, KANSEI_ID, SORT_ID"_s);
}

void enterSampleResults(const QString &path, const QDate &from, const QDate &until, const QString &rows,
                        const std::function<bool(ds::ClientDataSet &row, int n)> &enter)
{
    withModulesOn(path, [&](TDM_db_m &dm, TDM_db_lookup &) {
        TDM_db_jisseki j(dm);
        openPeriod(j, from, until, rows);
        ds::ClientDataSet &m = j.CDS_KANSEI_MEISAI;
        // Declared after the module so that it is destroyed first; its destructor still uses the
        // module.
        TDM_db_jisseki::KeepReads keep(j);
        int n = 0;
        for (m.first(); !m.eof(); m.next()) {
            // The number rises for skipped rows too, so n is the row's position in the period and
            // not a count of the rows entered.
            if (!enter(m, ++n)) continue;
            // Both lookups write to the row, so they must run while it is still in edit, before
            // the post.
            j.S_CAL_KUBUN_LOOKUP();
            j.K_CAL_KUBUN_LOOKUP();
            m.post();
        }
        j.JISSEKI_COMMIT();
    });
}

void addSampleResults(const QString &path)
{
    enterSampleResults(path, QDate(2011, 1, 1), QDate(2011, 1, 19), u"TYUSHI_FLG IS NULL"_s,
                       [](ds::ClientDataSet &m, int n) {
        const QDateTime on = m.fieldByName(u"JOBAN"_s).value().toDateTime();
        const QDateTime off = m.fieldByName(u"GEBAN"_s).value().toDateTime();
        // Leaves before edit is called, so a row without both times stays untouched.
        if (!on.isValid() || !off.isValid()) return false;
        const bool night = off.date() > on.date();
        // Only Saturday and Sunday count, judged by the starting day. A shift from Saturday 1
        // January 2011 into Sunday is night and holiday, so its code is 3 + 1 = 4.
        const bool holiday = on.date().dayOfWeek() >= 6;
        // 1 日勤平日, 2 日勤休日, 3 夜勤平日, 4 夜勤休日 (both sides).
        const QString code = QString::number((night ? 3 : 1) + (holiday ? 1 : 0));
        m.edit();
        // Every 11th row gets no billing side and every 7th no pay side, so row 77 has neither.
        if (n % 11 != 0) {
            m.fieldByName(u"S_JOBAN"_s).setValue(on);
            m.fieldByName(u"S_GEBAN"_s).setValue(off);
            m.fieldByName(u"S_PATTERN_CD"_s).setValue(code);
        }
        if (n % 7 != 0) {
            // Now and then the guard started half an hour late, or stayed an hour longer.
            m.fieldByName(u"K_JOBAN"_s).setValue(n % 5 == 0 ? on.addSecs(1800) : on);
            // Row 30 is divisible by both 5 and 6: it starts 30 minutes late, ends an hour late
            // and gets 1.0 in K_ZANGYO_JIKAN for that hour.
            m.fieldByName(u"K_GEBAN"_s).setValue(n % 6 == 0 ? off.addSecs(3600) : off);
            m.fieldByName(u"K_PATTERN_CD"_s).setValue(code);
            if (n % 6 == 0) m.fieldByName(u"K_ZANGYO_JIKAN"_s).setValue(1.0);
        }
        return true;
    });
    // The first two days are paid already (locked while the company's pay switch is on).
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    // Has to follow the save, since K_PATTERN_ID is filled only then; rows whose pay side was left
    // open are not marked.
    db.executeImmediate(u"UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_DATE <= '2011-01-02'"
                          " AND K_PATTERN_ID IS NOT NULL"_s);
    db.close();
}

}
