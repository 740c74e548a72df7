// The results list by guard over a month of 1,000 guards (25,000 placement
// rows): the list's statement opened into its dataset, against the floor
// (the statement through the OO API, nothing converted). Prints the times; with CI set in the environment it
// uses fewer guards so it stays quick.
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_jisseki_syain.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Fills a month of placements, then times the opening of the guard list on them beside the floor
// for the same statement. The guard and day counts chosen in main size the seed and the printed
// row figure, so they must stay the same for both. Placement keys are I * 100 + D, which stay
// unique up to 100 days: guard 1 has 100 to 124, guard 2 starts at 200. The pattern is NULL on
// every third day, so 25 days give 9 placements without one and 16 with one for each guard.
void seed(fb::Connection &c, int guards, int days)
{
    c.executeImmediate(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '1', '本社')"_s);
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; BEGIN"
        " WHILE (I <= %1) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, KIHON_HOU, SHIKYU_KUBUN, KOYO_KUBUN)"
        "  VALUES (LPAD(:I, 10, '0'), :I, '隊員' || :I, 'たいいん', '日給', '月払い', '正社員');"
        "  D = 0;"
        "  WHILE (D < %2) DO BEGIN"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID, SYOZOKU_ID,"
        "    S_PATTERN_ID)"
        "   VALUES (LPAD(:D + 1, 10, '0'), LPAD(:I * 100 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'),"
        "    LPAD(:I, 10, '0'), '0000000001', :I, '0000000001', IIF(MOD(:D, 3) = 0, NULL, '0000000001'));"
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
    // With CI set the seed is 100 * 25 = 2,500 placements instead of 25,000, so times from the two
    // settings cannot be compared.
    const int guards = ci ? 100 : 1000, days = 25;

    const QString path = TestDatabase::createFresh(QStringLiteral("syain-list-bench.fdb"));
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
    const QString sql = TF_jisseki_syain::statement(QString(), false);
    // The range reaches to 31 January, while the seeded days end on the 25th, so the dates exclude
    // no placement.
    const QDateTime from(QDate(2011, 1, 1), QTime(0, 0)), to(QDate(2011, 1, 31), QTime(0, 0));

    // The floor gets the same statement and the same two values as the list; a change to one must
    // be made to the other, or the comparison loses its meaning. It also runs first, so the list
    // is not the first to execute this statement.
    const bench::Floor floor = bench::floor(dm.SQLC_DB, sql, {{u"S_DATE"_s, from}, {u"E_DATE"_s, to}});
    QElapsedTimer t;

    ds::ClientDataSet &l = jisseki.CDS_Q_JISSEKI_SYAIN;
    l.setCommandText(sql);
    l.setParam(u"S_DATE"_s, from);
    l.setParam(u"E_DATE"_s, to);
    // The clock starts after the text and parameters are set, leaving the open alone in the
    // measured time.
    t.start();
    l.open();
    const double openMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("placement rows %d, guards listed %d\n", guards * days, l.recordCount());
    bench::printBeside("list open", openMs, floor);
    std::printf("first guard: NISSU %s, MI_S_SU %s\n", qPrintable(l.fieldByName(u"NISSU"_s).asString()),
                qPrintable(l.fieldByName(u"MI_S_SU"_s).asString()));
    return 0;
}
