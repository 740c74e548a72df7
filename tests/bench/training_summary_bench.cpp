// The yearly training hours summary of 1,000 guards over 2,000 records with
// 40,000 attendee rows (the aim is under 2 s): the guards read, the four
// hours columns queried and written, beside the floor of reading the guards
// and the attendee rows of the year.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"
#include "training/KyoikuSummary.h"
#include "training/TDM_db_kyoiku.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

// The exit status tells whether the computed hours are right, not whether they were fast: it
// returns 1 when the master tables do not open or the totals differ from the expected ones, and
// the aim of 2 s is only printed beside the measured time.
int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. The variable has to be set before QApplication is
    // constructed, because Qt picks its platform plugin there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("training-summary-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        // One transaction spans the whole fill. The attendee key steps by 50 for A = 0 to 19, so
        // the 20 offsets 0 to 950 differ modulo 1000 and no guard is entered twice in one record.
        fb::TransactionGuard tr(dm.SQLC_DB);
        // Records of the year: the three kinds, basic and duty-specific, 20 attendees each.
        dm.SQLC_DB.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE A INTEGER; BEGIN"
            " INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社');"
            " WHILE (I <= 1000) DO BEGIN"
            "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES (LPAD(:I, 10, '0'), LPAD(:I, 4, '0'),"
            "   '隊員' || :I, '0000000001');"
            "  I = I + 1;"
            " END"
            " I = 1;"
            " WHILE (I <= 2000) DO BEGIN"
            "  INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, G_SYOZOKU_ID, JIKAN)"
            "   VALUES (LPAD(:I, 10, '0'), '教育' || :I, DATEADD(MOD(:I, 365) DAY TO DATE '2024-01-01'),"
            "   DECODE(MOD(:I, 3), 0, '新任教育（一般）', 1, '新任教育（特例）', '現任教育'), MOD(:I, 2),"
            "   IIF(MOD(:I, 2) = 1, '0000000001', NULL), 1.5);"
            "  A = 0;"
            "  WHILE (A < 20) DO BEGIN"
            "   INSERT INTO T_KYOIKU_J_SYAIN (JISSHI_ID, SYAIN_ID) VALUES (LPAD(:I, 10, '0'),"
            "    LPAD(MOD(:I * 7 + :A * 50, 1000) + 1, 10, '0'));"
            "   A = A + 1;"
            "  END"
            "  I = I + 1;"
            " END END"_s);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyoiku kyoiku(dm);
    // The generated dates run from day 0 to day 364 of the leap year 2024, the last being 30
    // December, so every record falls inside this range and none is left out of the expected
    // total.
    const QDate from(2024, 1, 1), to(2024, 12, 31);

    QElapsedTimer t;
    // The timed part begins after the fill and the opening of the masters, and takes in building
    // the guard query, opening it, and querying and writing each bucket.
    t.start();
    ds::ClientDataSet &summary = kyoiku.CDS_KYOIKU_J_SYUKEI;
    summary.disableControls();
    summary.setCommandText(kyoikusum::guardSelect({}, false));
    summary.setParam(u"S_DATE"_s, QDateTime(from, QTime(0, 0)));
    summary.open();
    // Each pass runs the query of one bucket and writes its hours into the matching column of the
    // guards already loaded, so the summary must be open before this loop.
    for (int b = 0; b < kyoikusum::kBucketCount; ++b)
        kyoikusum::writeHours(summary, kyoikusum::bucketColumn(b),
                              kyoikusum::bucketHours(dm.SQLC_DB, b, from, to, {}));
    summary.first();
    summary.enableControls();
    // The time is taken before the total is read, which keeps the check below out of the
    // measurement.
    const double runMs = double(t.nsecsElapsed()) / 1e6;
    const double total = summary.fieldByName(u"SUM_SUM_JIKAN"_s).asFloat();
    // 2,000 records × 20 attendees × 1.5 hours make 60,000. The hours are compared with a small
    // tolerance because the total is a floating-point number.
    if (summary.recordCount() != 1000 || qAbs(total - 60000) > 1e-6) {
        std::printf("the summary holds %d guards and %.1f hours, not 1000 and 60000\n", summary.recordCount(), total);
        return 1;
    }
    // The join needs no date condition to match the year, since all generated records lie in it.
    const bench::Floor rows = bench::floor(
        dm.SQLC_DB, {{u"SELECT * FROM T_SYAIN"_s, {}},
                     {u"SELECT A.SYAIN_ID, J.JIKAN FROM T_KYOIKU_J_SYAIN A JOIN T_KYOIKU_J J ON J.JISSHI_ID = A.JISSHI_ID"_s, {}}});
    std::printf("yearly training hours summary of 1,000 guards, 2,000 records, 40,000 attendees (aim: < 2000 ms)\n");
    bench::printBeside("summary", runMs, rows);
    return 0;
}
