// The pay statement list of one month: 1,000 statements with their seven
// sums, as the list window loads them. Prints the time beside the floor and
// the aim (under 500 ms); fails when the list is not whole.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_kyuyo.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The seed, the expected row count and the expected sum all take this number, so a change here
// keeps them in step.
constexpr int Statements = 1000;

// 1,000 guards in 10 affiliations, one January 2011 statement each and one
// of December 2010 that the list must leave out.
void seed(fb::Connection &c)
{
    // One block builds all the rows inside the server, with %1 replaced by Statements. MOD(G, 10)
    // + 1 spreads the guards over affiliations 1 to 10, so guard 10 falls to affiliation 1. The
    // December statements take IDs from 100001 on, clear of the January IDs 1 to 1000, and pay 1
    // each, so one that slipped into the list would change both the count and the sum.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; BEGIN"
        " WHILE (G <= 10) DO BEGIN"
        "  INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (LPAD(:G, 10, '0'), 'A' || :G, '所属' || :G);"
        "  G = G + 1;"
        " END"
        " G = 1;"
        " WHILE (G <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SHIKYU_KUBUN, SYOZOKU_ID)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 5, '0'), '隊員' || :G, '月払い', LPAD(MOD(:G, 10) + 1, 10, '0'));"
        "  INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, HAKKO_DATE, KYUYO_Y, KYUYO_M, S_DATE, E_DATE, SYAIN_ID, SYOZOKU_ID,"
        "   SHIKYU_KEI, KOJO_KEI, SASHIHIKI_KEI, KARI_KEI, KAZEI_KEI, HIKAZEI_KEI, HI_TEATE_TOTAL, SUMI_FLG)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 6, '0'), DATE '2011-02-25', 2011, 1, DATE '2011-01-01', DATE '2011-01-31',"
        "   LPAD(:G, 10, '0'), LPAD(MOD(:G, 10) + 1, 10, '0'), 200000 + :G, 20000, 180000 + :G, 5000, 190000, 10000 + :G,"
        "   3000, IIF(MOD(:G, 3) = 0, NULL, '発行'));"
        "  INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, HAKKO_DATE, KYUYO_Y, KYUYO_M, S_DATE, E_DATE, SYAIN_ID, SHIKYU_KEI)"
        "  VALUES (LPAD(:G + 100000, 10, '0'), LPAD(:G + 100000, 6, '0'), DATE '2011-01-25', 2010, 12, DATE '2010-12-01',"
        "   DATE '2010-12-31', LPAD(:G, 10, '0'), 1);"
        "  G = G + 1;"
        " END END"_s.arg(Statements));
}

// Taken from nanoseconds, because QElapsedTimer::elapsed() gives whole milliseconds only.
double elapsed(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

}

int main(int argc, char **argv)
{
    // Has to stand before QApplication, which picks its platform plugin when it is constructed. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("kyuyo-list-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    // Without the master tables nothing is measured and the run counts as failed.
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyuyo kyuyo(dm);

    ds::ClientDataSet &list = kyuyo.CDS_Q_KYUYO;
    // The query text comes from the list window's own class, so the bench follows whatever that
    // window asks.
    const QString select = TF_kyuyo::baseQuery() + TF_kyuyo::orderBy(false);
    double best = 0;
    int rows = 0;
    double total = 0;
    for (int run = 0; run < 3; ++run) {
        // Closed first, so that each of the three runs opens the query anew.
        list.close();
        list.setCommandText(select);
        list.setParam(u"KYUYO_Y"_s, 2011);
        list.setParam(u"KYUYO_M"_s, 1);
        QElapsedTimer t;
        // The clock starts after the command and its parameters are set; only the opening and one
        // read of a sum are timed.
        t.start();
        list.open();
        // Read before the clock is stopped, so any cost of producing the sum counts in the time.
        total = list.fieldByName(u"SUM_SHIKYU_KEI"_s).value().toDouble();
        const double ms = elapsed(t);
        // The first run replaces the initial 0, which std::min would otherwise keep for good.
        best = run == 0 ? ms : std::min(best, ms);
        rows = list.recordCount();
    }
    // Taken while the list is still open with the rows of the last run.
    const bench::Floor floor = bench::floorOf(list);
    list.close();

    std::printf("Pay statement list of one month (%d statements, seven sums; aim under 500 ms)\n", rows);
    bench::printBeside("list with its sums", best, floor);
    // Statement G pays 200000 + G, so 1,000 of them give 200,000,000 + 1000 * 1001 / 2 =
    // 200,500,500. Whole numbers of this size are exact in a double, which lets the test below
    // compare with !=.
    const double expected = 200000.0 * Statements + Statements * (Statements + 1) / 2.0;
    // Only the rows and their sum decide the exit code; a time over the aim is printed but does
    // not fail the run.
    if (rows != Statements || total != expected) {
        std::printf("  the list is not whole: %d rows, sum %.0f (expected %d, %.0f)\n", rows, total, Statements, expected);
        return 1;
    }
    return 0;
}
