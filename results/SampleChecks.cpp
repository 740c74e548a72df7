#include "SampleChecks.h"

#include "SampleResults.h"

#include "core/dataset/ClientDataSet.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {

// The first two guards (by code) with ten paid rows in January: the first
// works variable hours, the second stays late now and then.
QStringList sampleCheckGuards(fb::Connection &db)
{
    fb::Query busiest(db, u"SELECT M.SYAIN_ID FROM T_KANSEI_MEISAI M INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
                          " WHERE M.K_PATTERN_ID IS NOT NULL"
                          " AND M.MEISAI_DATE >= '2011-01-01' AND M.MEISAI_DATE <= '2011-01-31'"
                          " GROUP BY M.SYAIN_ID HAVING COUNT(*) >= 10 ORDER BY MAX(S.SYAIN_CD)"_s);
    busiest.exec();
    QStringList guards;
    while (guards.size() < 2 && busiest.next()) guards << busiest.value(0).toString();
    return guards;
}

// The two guards' later end times, entered as a clerk enters results: the
// variable-hours guard stays an hour past every shift of the month (long
// weeks that its check leaves unmarked); the other six hours past each shift
// from the 3rd to the 14th (past the weekly and overtime limits). The module
// computes the hours and amounts from the times.
void enterLongDays(const QString &path, const QStringList &guards)
{
    enterSampleResults(path, QDate(2011, 1, 1), QDate(2011, 1, 31), u"K_PATTERN_ID IS NOT NULL AND K_SUMI_FLG IS NULL"_s,
                       [&guards](ds::ClientDataSet &m, int) {
        const int guard = guards.indexOf(m.fieldByName(u"SYAIN_ID"_s).asString());
        const QDate day = m.fieldByName(u"MEISAI_DATE"_s).asDateTime().date();
        const QDateTime off = m.fieldByName(u"K_GEBAN"_s).asDateTime();
        if (guard < 0 || !off.isValid()) return false;
        if (guard == 1 && (day < QDate(2011, 1, 3) || day > QDate(2011, 1, 14))) return false;
        m.edit();
        m.fieldByName(u"K_GEBAN"_s).setValue(off.addSecs(guard == 0 ? 3600 : 6 * 3600));
        return true;
    });
}

}

void addSampleChecks(const QString &path)
{
    QStringList guards;
    {
        fb::Connection db;
        db.setDatabase(path);
        db.open();
        fb::TransactionGuard tr(db);
        guards = sampleCheckGuards(db);
        if (guards.size() == 2) {
            fb::Query henkei(db, u"UPDATE T_SYAIN SET HENKEI_JIKAN_FLG = '○' WHERE SYAIN_ID = :S"_s);
            henkei.bind(u"S"_s, guards.at(0));
            henkei.exec();
        }
        // The allowances of the paid days are taken by payroll.
        db.executeImmediate(u"UPDATE T_KANSEI_TEATE SET K_SUMI_FLG = '1' WHERE MEISAI_DATE <= '2011-01-02'"_s);
        db.executeImmediate(u"UPDATE T_KANSEI_TEATE_HI SET K_SUMI_FLG = '1' WHERE MEISAI_DATE <= '2011-01-02'"_s);
        tr.commit();
        db.close();
    }
    if (guards.size() == 2) enterLongDays(path, guards);
}

}
