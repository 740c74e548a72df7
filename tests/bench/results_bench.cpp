// The pay and billing calculation of a month of placement rows for 1,000
// guards (30,000 rows): every row gets its pay code, pay times, billing code
// and billing times typed, the site and codes already read. Prints the time;
// with CI set in the environment it uses fewer rows so it stays quick.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "results/TDM_db_jisseki.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Times the recalculation that typing codes and times into a placement row sets off. One site, one
// pay pattern and one billing pattern are seeded and shared by all rows, while the guards differ
// in their pay method. main opens the rows as one dataset, edits the first outside the clock to
// warm the reads, then edits and posts the rest. It finally sums pay, billing and night hours over
// the rows, so that two builds can be compared by result as well as by time.
void seed(fb::Connection &c, int guards, int days)
{
    c.executeImmediate(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, SHINYA_S_TIME, SHINYA_E_TIME, K_KYUKEI_CAL_FLG,"
        " S_KYUKEI_CAL_FLG, HASU_SYORI, K_ZANGYO_RITSU, K_ZANGYO_RITSU_F, K_SHINYA_RITSU, K_SHINYA_RITSU_F)"
        " VALUES ('0000000001', 'G1', '駅前', '1899-12-30 22:00', '1899-12-30 05:00', 0, 0, '四捨五入', 1.25, 1.25,"
        " 0.25, 0.25)"_s);
    c.executeImmediate(u"INSERT INTO T_K_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, KIHON_JIKAN,"
        " KYUKEI_JIKAN_D, KYUKEI_JIKAN, CAL_KUBUN_GEKKYU, CAL_KUBUN_NIKKYU, CAL_KUBUN_JIKYU, JIKAN_TANKA2)"
        " VALUES ('0000000001', '0000000001', '1', '日勤', '平日', 8, 1, 1, '隊員の月給', '隊員の日給', '時間額B', 1101)"_s);
    c.executeImmediate(u"INSERT INTO T_S_PATTERN (GENBA_ID, PATTERN_ID, PATTERN_CD, WORK_KUBUN, KYUJITSU_KUBUN, CAL_KUBUN, TANKA,"
        " KIHON_JIKAN, KYUKEI_JIKAN, ZANGYO_TANKA) VALUES ('0000000001', '0000000001', '1', '日勤', '平日', '円/時間',"
        " 1333, 8, 1, 1500)"_s);
    // MOD(I, 3) spreads the guards over monthly, daily and hourly pay, so the three pay
    // calculation kinds of the pattern are all exercised; guard 4 is paid daily. Row keys are I *
    // 100 + D, which stay unique as long as days is at most 100.
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; BEGIN"
        " WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, KIHON_HOU, NIKKYU, JIKYU)"
        "  VALUES (LPAD(:I, 10, '0'), :I, '隊員' || :I, DECODE(MOD(:I, 3), 0, '月給', 1, '日給', '時給'), 9000, 1100);"
        "  D = 0;"
        "  WHILE (D < %2) DO BEGIN"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
        "   VALUES (LPAD(:D + 1, 10, '0'), LPAD(:I * 100 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'),"
        "    LPAD(:I, 10, '0'), '0000000001', :I);"
        "   D = D + 1;"
        "  END"
        "  I = I + 1;"
        " END END"_s.arg(guards).arg(days));
}

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool ci = !qEnvironmentVariableIsEmpty("CI");
    const int guards = ci ? 100 : 1000, days = 30;

    const QString path = TestDatabase::createFresh(QStringLiteral("results-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB, guards, days);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_jisseki jisseki(dm);
    ds::ClientDataSet &m = jisseki.CDS_KANSEI_MEISAI;
    m.setCommandText(u"SELECT * FROM T_KANSEI_MEISAI ORDER BY SYAIN_ID, MEISAI_DATE"_s);
    QElapsedTimer t;
    t.start();
    m.open();
    const double openMs = double(t.nsecsElapsed()) / 1e6;

    // The return type is spelled out to give back a reference; plain auto would return the field
    // by value, and setting it would not reach the dataset.
    const auto field = [&m](const char *name) -> ds::Field & { return m.fieldByName(QLatin1String(name)); };
    // Lives until main returns, so it spans the warming row as well as the timed loop.
    const TDM_db_jisseki::KeepReads keep(jisseki);
    // Edits the current row as a user would: the code goes in as text, then the start and end
    // times. The work day is 8:00 to 19:30, which lies outside the site's night window of 22:00 to
    // 5:00. The date is read from the row first, so the times fall on its own day.
    const auto calculate = [&] {
        const QDate day = field("MEISAI_DATE").asDateTime().date();
        m.edit();
        field("K_PATTERN_CD").setText(u"1"_s);
        field("K_JOBAN").setValue(QDateTime(day, QTime(8, 0)));
        field("K_GEBAN").setValue(QDateTime(day, QTime(19, 30)));
        field("S_PATTERN_CD").setText(u"1"_s);
        field("S_JOBAN").setValue(QDateTime(day, QTime(8, 0)));
        field("S_GEBAN").setValue(QDateTime(day, QTime(19, 30)));
        m.post();
    };
    // The site and codes read once before the clock starts.
    m.first();
    calculate();
    m.next();
    // The clock restarts after the warming row, which therefore does not count towards the time.
    t.restart();
    const std::clock_t cpuStart = std::clock();
    // Starts at 1 for the row already calculated, so the loop ends with guards times days: 30000,
    // or 3000 with CI set.
    int rows = 1;
    for (; !m.eof(); m.next(), ++rows) calculate();
    const double calcMs = double(t.nsecsElapsed()) / 1e6;
    // Processor time as well: on a loaded machine the wall time says little.
    const double cpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;

    // Sums over every row, to compare the results of two builds.
    double pay = 0, billed = 0, night = 0;
    // A separate pass after the clock has stopped, so reading the results back is not part of the
    // measured time.
    for (m.first(); !m.eof(); m.next()) {
        pay += field("K_KIN_TOTAL").value().toDouble();
        billed += field("S_GOKEI_KIN").value().toDouble();
        night += field("K_SHINYA_JIKAN").value().toDouble();
    }
    // The summing loop ended past the last row; the printout of the first row needs the cursor
    // back here.
    m.first();
    std::printf("rows %d: open %.0f ms, pay and billing calculation %.0f ms (%.1f us a row)\n", rows, openMs, calcMs,
                calcMs * 1000.0 / rows);
    std::printf("calculation processor time %.0f ms (%.1f us a row)\n", cpuMs, cpuMs * 1000.0 / rows);
    // Anchor: the month's rows as the dataset reads them, at the floor.
    const bench::Floor floor = bench::floorOf(m);
    bench::printBeside("dataset open", openMs, floor);
    bench::printBeside("pay and billing calculation", calcMs, floor);
    std::printf("first row: K_KIN_TOTAL %s, S_GOKEI_KIN %s\n", qPrintable(field("K_KIN_TOTAL").asString()),
                qPrintable(field("S_GOKEI_KIN").asString()));
    std::printf("all rows: K_KIN_TOTAL %.4f, S_GOKEI_KIN %.4f, K_SHINYA_JIKAN %.4f\n", pay, billed, night);
    return 0;
}
