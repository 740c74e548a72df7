#include "SampleResults.h"

#include "TDM_db_jisseki.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"

namespace jisseki {

namespace {
QString L(const char *s) { return QString::fromLatin1(s); }
}

void openPeriod(TDM_db_jisseki &j, const QDate &from, const QDate &until, const QString &rows)
{
    const QString period = L(" MEISAI_DATE >= :S_DATE AND MEISAI_DATE <= :E_DATE");
    auto open = [&](ds::ClientDataSet &d, const QString &sql) {
        d.close();
        d.setCommandText(sql);
        for (const QString &p : d.paramNames())
            d.setParam(p, QDateTime(p == QLatin1String("S_DATE") ? from : until, QTime(0, 0)));
        d.open();
    };
    open(j.CDS_KANSEI_TEATE, L("SELECT * FROM T_KANSEI_TEATE WHERE") + period);
    open(j.CDS_KANSEI_TEATE_HI, L("SELECT * FROM T_KANSEI_TEATE_HI WHERE") + period);
    open(j.CDS_KANSEI_BETTO, L("SELECT * FROM T_KANSEI_BETTO WHERE BETTO1_ID IS NULL"));
    open(j.CDS_KANSEI, L("SELECT * FROM T_KANSEI WHERE KANSEI_DATE >= :S_DATE AND KANSEI_DATE <= :E_DATE"));
    j.MAKE_CDS_TEATE_HI_TMP();
    open(j.CDS_KANSEI_MEISAI, L("SELECT * FROM T_KANSEI_MEISAI WHERE ") + rows + L(" AND") + period
                                  + L(" ORDER BY MEISAI_DATE, KANSEI_ID, SORT_ID"));
}

void enterSampleResults(const QString &path, const QDate &from, const QDate &until, const QString &rows,
                        const std::function<bool(ds::ClientDataSet &row, int n)> &enter)
{
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup(dm.SQLC_DB);
    if (!lookup.Master_Open()) return;
    TDM_db_jisseki j(dm);
    openPeriod(j, from, until, rows);
    ds::ClientDataSet &m = j.CDS_KANSEI_MEISAI;
    TDM_db_jisseki::KeepReads keep(j);
    int n = 0;
    for (m.first(); !m.eof(); m.next()) {
        if (!enter(m, ++n)) continue;
        j.S_CAL_KUBUN_LOOKUP();
        j.K_CAL_KUBUN_LOOKUP();
        m.post();
    }
    j.JISSEKI_COMMIT();
    dm.SQLC_DB.close();
}

void addSampleResults(const QString &path)
{
    enterSampleResults(path, QDate(2011, 1, 1), QDate(2011, 1, 19), L("TYUSHI_FLG IS NULL"),
                       [](ds::ClientDataSet &m, int n) {
        const QDateTime on = m.fieldByName(L("JOBAN")).value().toDateTime();
        const QDateTime off = m.fieldByName(L("GEBAN")).value().toDateTime();
        if (!on.isValid() || !off.isValid()) return false;
        const bool night = off.date() > on.date();
        const bool holiday = on.date().dayOfWeek() >= 6;
        // 1 日勤平日, 2 日勤休日, 3 夜勤平日, 4 夜勤休日 (both sides).
        const QString code = QString::number((night ? 3 : 1) + (holiday ? 1 : 0));
        m.edit();
        if (n % 11 != 0) {
            m.fieldByName(L("S_JOBAN")).setValue(on);
            m.fieldByName(L("S_GEBAN")).setValue(off);
            m.fieldByName(L("S_PATTERN_CD")).setValue(code);
        }
        if (n % 7 != 0) {
            // Now and then the guard started half an hour late, or stayed an hour longer.
            m.fieldByName(L("K_JOBAN")).setValue(n % 5 == 0 ? on.addSecs(1800) : on);
            m.fieldByName(L("K_GEBAN")).setValue(n % 6 == 0 ? off.addSecs(3600) : off);
            m.fieldByName(L("K_PATTERN_CD")).setValue(code);
            if (n % 6 == 0) m.fieldByName(L("K_ZANGYO_JIKAN")).setValue(1.0);
        }
        return true;
    });
    // The first two days are paid already (locked while the company's pay switch is on).
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    db.executeImmediate(L("UPDATE T_KANSEI_MEISAI SET K_SUMI_FLG = '1' WHERE MEISAI_DATE <= '2011-01-02'"
                          " AND K_PATTERN_ID IS NOT NULL"));
    db.close();
}

}
