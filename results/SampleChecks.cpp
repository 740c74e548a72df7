#include "SampleChecks.h"

#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {
}

void addSampleChecks(const QString &path)
{
    fb::Connection db;
    db.setDatabase(path);
    db.open();
    fb::TransactionGuard tr(db);
    // The first two guards (by code) with ten paid rows in January: the
    // first works variable hours, the second stays late now and then.
    fb::Query busiest(db, u"SELECT M.SYAIN_ID FROM T_KANSEI_MEISAI M INNER JOIN T_SYAIN S ON S.SYAIN_ID = M.SYAIN_ID"
                            " WHERE M.K_PATTERN_ID IS NOT NULL"
                            " AND M.MEISAI_DATE >= '2011-01-01' AND M.MEISAI_DATE <= '2011-01-31'"
                            " GROUP BY M.SYAIN_ID HAVING COUNT(*) >= 10 ORDER BY MAX(S.SYAIN_CD)"_s);
    busiest.exec();
    QStringList guards;
    while (guards.size() < 2 && busiest.next()) guards << busiest.value(0).toString();
    busiest.close();
    if (guards.size() == 2) {
        fb::Query henkei(db, u"UPDATE T_SYAIN SET HENKEI_JIKAN_FLG = '1' WHERE SYAIN_ID = :S"_s);
        henkei.bind(u"S"_s, guards.at(0));
        henkei.exec();
        // The variable-hours guard works 9 basic hours a day all month (past
        // the monthly cap); the other 8.5 hours and 6 of overtime for two
        // weeks (past the daily, weekly and overtime limits).
        fb::Query month(db, u"UPDATE T_KANSEI_MEISAI SET K_KIHON_JIKAN = 9 WHERE SYAIN_ID = :S"
                              " AND K_PATTERN_ID IS NOT NULL AND MEISAI_DATE >= '2011-01-01'"
                              " AND MEISAI_DATE <= '2011-01-31'"_s);
        month.bind(u"S"_s, guards.at(0));
        month.exec();
        fb::Query longDays(db, u"UPDATE T_KANSEI_MEISAI SET K_KIHON_JIKAN = 8.5, K_ZANGYO_JIKAN = 6"
                                 " WHERE SYAIN_ID = :S AND K_PATTERN_ID IS NOT NULL"
                                 " AND MEISAI_DATE >= '2011-01-03' AND MEISAI_DATE <= '2011-01-14'"_s);
        longDays.bind(u"S"_s, guards.at(1));
        longDays.exec();
        // A holiday worked.
        fb::Query holiday(db, u"UPDATE T_KANSEI_MEISAI SET K_KYUJITSU_JIKAN = 8 WHERE SYAIN_ID = :S"
                                " AND K_PATTERN_ID IS NOT NULL AND MEISAI_DATE = '2011-01-09'"_s);
        holiday.bind(u"S"_s, guards.at(1));
        holiday.exec();
    }
    // The allowances of the paid days are taken by payroll.
    db.executeImmediate(u"UPDATE T_KANSEI_TEATE SET K_SUMI_FLG = '1' WHERE MEISAI_DATE <= '2011-01-02'"_s);
    db.executeImmediate(u"UPDATE T_KANSEI_TEATE_HI SET K_SUMI_FLG = '1' WHERE MEISAI_DATE <= '2011-01-02'"_s);
    tr.commit();
    db.close();
}

}
