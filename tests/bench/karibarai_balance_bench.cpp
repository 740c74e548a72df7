// The advance balances at a cut-off over 20,000 advances of 1,000 guards, as
// the balance list loads them. Prints the time beside the floor and the aim
// (under 1 s); fails when the balances are not whole.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_karibarai_zandaka.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Guards = 1000;
// Has to stay a multiple of four. The seed settles advances 0, 4, 8, 12 and 16, which is 5 = 20 /
// 4; with 18 it would still settle 5 while the check in main would count 18 / 4 = 4. It also has
// to stay at or below 100, because the key is G * 100 + A.
constexpr int PerGuard = 20;

// Each guard: 20 advances of 1,000 yen through 2010; every fourth settled by
// a statement paid 2011/01/25, before the cut-off.
void seed(fb::Connection &c)
{
    // The advances are seven days apart, from 2010-01-04 to 2010-05-17 for A = 19. A guard and his
    // advances get the same division, MOD(G, 10) + 1, so guard 10 belongs to division 1.
    c.executeImmediate(
        u"EXECUTE BLOCK AS DECLARE G INTEGER = 1; DECLARE A INTEGER; BEGIN"
        " WHILE (G <= 10) DO BEGIN"
        "  INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES (LPAD(:G, 10, '0'), 'A' || :G, '所属' || :G);"
        "  G = G + 1;"
        " END"
        " G = 1;"
        " WHILE (G <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
        "  VALUES (LPAD(:G, 10, '0'), LPAD(:G, 5, '0'), '隊員' || :G, LPAD(MOD(:G, 10) + 1, 10, '0'));"
        "  A = 0;"
        "  WHILE (A < %2) DO BEGIN"
        "   INSERT INTO T_KARIBARAI (KARI_ID, KARI_DATE, SYAIN_ID, SYOZOKU_ID, KINGAKU, MEIMOKU, SEISAN_FLG, HAKKO_DATE)"
        "   VALUES (LPAD(:G * 100 + :A, 10, '0'), DATEADD(:A * 7 DAY TO DATE '2010-01-04'), LPAD(:G, 10, '0'),"
        "    LPAD(MOD(:G, 10) + 1, 10, '0'), 1000, '生活費', IIF(MOD(:A, 4) = 0, '清算済', NULL),"
        "    IIF(MOD(:A, 4) = 0, DATE '2011-01-25', NULL));"
        "   A = A + 1;"
        "  END"
        "  G = G + 1;"
        " END END"_s.arg(Guards).arg(PerGuard));
}

double elapsed(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

}

int main(int argc, char **argv)
{
    // Lets the benchmark run without a display unless a platform was chosen outside. It has to
    // come before QApplication, which picks the platform when it is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("karibarai-balance-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_kyuyo kyuyo(dm);

    ds::ClientDataSet &list = kyuyo.CDS_KARIBARAI_ZANDAKA;
    // Keeps what is unsettled or settled after the cut-off. The seeded HAKKO_DATE of 25 January is
    // not later than 31 January, so 5 advances drop out and 15,000 yen remain for each guard.
    const QString select =
        TF_karibarai_zandaka::balanceQuery(u"AND (K.SEISAN_FLG IS NULL OR K.HAKKO_DATE > :CUT_OFF) "_s, false);
    double best = 0;
    int rows = 0;
    double total = 0;
    for (int run = 0; run < 3; ++run) {
        list.close();
        list.setCommandText(select);
        list.setParam(u"CUT_OFF"_s, QDate(2011, 1, 31));
        QElapsedTimer t;
        t.start();
        list.open();
        // Read inside the timed span, so the cost of the sum counts even if it is worked out only
        // on reading.
        total = list.fieldByName(u"SUM_KINGAKU"_s).value().toDouble();
        const double ms = elapsed(t);
        // The first run sets the value, since a minimum against the initial 0 would stay 0.
        best = run == 0 ? ms : std::min(best, ms);
        rows = list.recordCount();
    }
    // Taken before the list is closed, while its statement and cut-off are still set.
    const bench::Floor floor = bench::floorOf(list);
    list.close();

    std::printf("Advance balances at 2011/01/31 (%d advances of %d guards; aim under 1 s)\n", Guards * PerGuard, rows);
    bench::printBeside("balances with their sum", best, floor);
    const double expected = 1000.0 * Guards * (PerGuard - PerGuard / 4);
    // The sum should be 1000 * 1000 * 15 = 15,000,000. Comparing doubles exactly is sound here
    // because whole yen of this size have an exact representation.
    if (rows != Guards || total != expected) {
        std::printf("  the balances are not whole: %d rows, sum %.0f (expected %d, %.0f)\n", rows, total, Guards, expected);
        return 1;
    }
    return 0;
}
