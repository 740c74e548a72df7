// The duty rosters of a month: 500 guards at 100 sites, each guard placed on
// 22 days (11,000 placement rows), a day-off mark on most other days. The
// time of the roster by guard (the aim is under 3 s) and by site.
#include "BenchFloor.h"
#include "control/RosterBuild.h"
#include "control/TDM_db_kansei.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Times building the monthly duty roster in its two layouts from one seeded database. The seed
// runs over its own connection, which is gone before the modules connect. Each layout is built
// three times and the fastest build is printed along with the table's size. A plain read of the
// month's placements then serves as the yardstick for both. The result is for reading: a slow
// build does not change the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Keeps the run away from the user's stored settings; the folder is removed when dir goes out
    // of scope.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("roster-bench.fdb"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // (G + D) mod 31 takes each value once over the 31 days, so a guard gets 22 placed days (0
        // to 21), 6 marked days (22 to 27) and 3 days with neither. Guard G works at site MOD(G,
        // 100) + 1, which gives a site five guards; guard 250 is at site 51. A placement finds its
        // header because both build the key from day * 1000 + site, and its customer follows the
        // same formula as the site's own row.
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; DECLARE K VARCHAR(10); DECLARE G INTEGER;"
            " BEGIN"
            " INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社');"
            " WHILE (I <= 10) DO BEGIN INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME)"
            " VALUES (LPAD(:I, 10, '0'), 'C' || LPAD(:I, 4, '0'), '契約先' || :I); I = I + 1; END"
            " I = 1; WHILE (I <= 100) DO BEGIN INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID)"
            " VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '現場' || :I, LPAD(MOD(:I, 10) + 1, 10, '0'));"
            " I = I + 1; END"
            " I = 1; WHILE (I <= 500) DO BEGIN INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
            " VALUES (LPAD(:I, 10, '0'), 'S' || LPAD(:I, 5, '0'), '隊員' || :I, '0000000001'); I = I + 1; END"
            " D = 1; WHILE (D <= 31) DO BEGIN"
            "  I = 1; WHILE (I <= 100) DO BEGIN"
            "   K = LPAD(:D * 1000 + :I, 10, '0');"
            "   INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, HAICHI_SU, JOBAN, GEBAN)"
            "   VALUES (:K, DATEADD(:D - 1 DAY TO DATE '2011-01-01'), LPAD(MOD(:I, 10) + 1, 10, '0'), LPAD(:I, 10, '0'),"
            "   5, DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 08:00:00'), DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 17:00:00'));"
            "   I = I + 1; END"
            "  G = 1; WHILE (G <= 500) DO BEGIN"
            "   IF (MOD(:G + :D, 31) < 22) THEN"
            "    INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, SORT_ID, MEISAI_DATE, CUST_ID, GENBA_ID, SYAIN_ID,"
            "    SYOZOKU_ID, JOBAN, GEBAN) VALUES (LPAD(:D * 1000 + MOD(:G, 100) + 1, 10, '0'), LPAD(:D * 1000 + :G, 10, '0'),"
            "    :G, DATEADD(:D - 1 DAY TO DATE '2011-01-01'), LPAD(MOD(MOD(:G, 100) + 1, 10) + 1, 10, '0'),"
            "    LPAD(MOD(:G, 100) + 1, 10, '0'), LPAD(:G, 10, '0'), '0000000001',"
            "    DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 08:00:00'), DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 17:00:00'));"
            "   ELSE IF (MOD(:G + :D, 31) < 28) THEN"
            "    INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI) VALUES (LPAD(:G, 10, '0'),"
            "    DATEADD(:D - 1 DAY TO DATE '2011-01-01'), '休');"
            "   G = G + 1; END"
            "  D = D + 1; END"
            " END"));
    }
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_kansei kansei(dm);
    const roster::Request rq{.from = QDate(2011, 1, 1), .to = QDate(2011, 1, 31)};
    // Takes the kind as a parameter so that both layouts are measured in the same way, and returns
    // the best time for the comparison at the end.
    const auto time = [&](roster::Kind kind, const char *name) {
        double best = 1e9;
        // Declared outside the loop because the line printed afterwards reports the size of the
        // last table built.
        roster::Table t;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer e;
            e.start();
            t = roster::build(kind, rq, kansei, QDate(2011, 1, 20));
            // Keeps the fastest of the three builds, which leaves out the extra cost of a first,
            // cold one.
            best = std::min(best, double(e.nsecsElapsed()) / 1e6);
        }
        std::printf("roster %s: %d blocks, %d rows, %d columns in %.1f ms\n", name, t.blocks, t.rows, t.cols, best);
        return best;
    };
    const double byGuard = time(roster::Kind::ByGuard, "by guard");
    const double bySite = time(roster::Kind::BySite, "by site");
    // Anchor: the month's placement rows at the floor.
    const bench::Floor floor = bench::floor(
        dm.SQLC_DB, QStringLiteral("SELECT * FROM T_KANSEI_MEISAI WHERE MEISAI_DATE BETWEEN :S AND :E"), {{QStringLiteral("S"), QDateTime(QDate(2011, 1, 1), QTime(0, 0))}, {QStringLiteral("E"), QDateTime(QDate(2011, 1, 31), QTime(0, 0))}});
    bench::printBeside("roster by guard", byGuard, floor);
    bench::printBeside("roster by site", bySite, floor);
    return 0;
}
