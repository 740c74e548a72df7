// The headcount table of a month for 300 sites (one record each per day)
// and the dispatch table of a month for 100 vehicles (three dispatches a
// day each, with the guards in the cells): each aims at under 2 s.
#include "BenchFloor.h"
#include "control/HeadcountBuild.h"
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

// Seeds a month, builds each table three times and prints the fastest build beside a plain read of
// the month's records. The times do not touch the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("headcount-bench.fdb"));
    {
        // Seeding uses a connection of its own, whose scope ends before TDM_db_m opens the same
        // file.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // K is D * 1000 + I, unique because there are fewer than 1,000 sites: day 2, site 5 gives
        // 2005, and its two placements get 20051 and 20052. The month holds 9,300 records, 18,600
        // placements and 9,300 dispatches. Vehicles repeat every 100 sites, so sites 4, 104 and
        // 204 all use vehicle 5, three dispatches a day. The 600 placements of a day fall evenly
        // on 200 guards; site 1 gets guards 4 and 5. A record takes its customer by the same
        // formula as its site, so the two agree.
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; DECLARE J INTEGER; DECLARE K VARCHAR(10);"
            " BEGIN"
            " WHILE (I <= 30) DO BEGIN INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME)"
            " VALUES (LPAD(:I, 10, '0'), 'C' || LPAD(:I, 4, '0'), '契約先' || :I); I = I + 1; END"
            " I = 1; WHILE (I <= 300) DO BEGIN INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID)"
            " VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '現場' || :I, LPAD(MOD(:I, 30) + 1, 10, '0'));"
            " I = I + 1; END"
            " I = 1; WHILE (I <= 100) DO BEGIN INSERT INTO T_SYARYO (SYARYO_ID, SYARYO_CD, SYARYO_NAME)"
            " VALUES (LPAD(:I, 10, '0'), 'V' || LPAD(:I, 4, '0'), '車両' || :I); I = I + 1; END"
            " I = 1; WHILE (I <= 200) DO BEGIN INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME)"
            " VALUES (LPAD(:I, 10, '0'), 'S' || LPAD(:I, 4, '0'), '隊員' || :I); I = I + 1; END"
            " D = 1; WHILE (D <= 31) DO BEGIN"
            "  I = 1; WHILE (I <= 300) DO BEGIN"
            "   K = LPAD(:D * 1000 + :I, 10, '0');"
            "   INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, YOTEI_SU, HAICHI_SU)"
            "   VALUES (:K, DATEADD(:D - 1 DAY TO DATE '2011-01-01'), LPAD(MOD(:I, 30) + 1, 10, '0'), LPAD(:I, 10, '0'), 3, 2);"
            "   J = 1; WHILE (J <= 2) DO BEGIN"
            "    INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, SORT_ID, MEISAI_DATE, GENBA_ID, SYAIN_ID)"
            "    VALUES (:K, LPAD((:D * 1000 + :I) * 10 + :J, 10, '0'), :J, DATEADD(:D - 1 DAY TO DATE '2011-01-01'),"
            "    LPAD(:I, 10, '0'), LPAD(MOD(:I * 2 + :J, 200) + 1, 10, '0'));"
            "    J = J + 1; END"
            "   IF (:I <= 300) THEN"
            "    INSERT INTO T_KANSEI_HAISYA (KANSEI_ID, HAISYA_ID, HAISYA_DATE, SYARYO_ID, S_TIME, E_TIME)"
            "    VALUES (:K, :K, DATEADD(:D - 1 DAY TO DATE '2011-01-01'), LPAD(MOD(:I, 100) + 1, 10, '0'),"
            "    DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 08:00:00'), DATEADD(:D - 1 DAY TO TIMESTAMP '2011-01-01 17:00:00'));"
            "   I = I + 1; END"
            "  D = D + 1; END"
            " END"));
    }
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_kansei kansei(dm);
    // One request serves both tables. Its days are the seeded ones, as D = 1 to 31 is written as D
    // - 1 days after 1 January.
    const roster::Request month{.from = QDate(2011, 1, 1), .to = QDate(2011, 1, 31), .guardsInCells = true};
    // Takes a std::function because the two builders have different arguments but both return a
    // roster::Table. The table is declared outside the loop so that the size of the last one can
    // be printed, and the fastest of the three runs is returned for the comparison.
    const auto best = [](const std::function<roster::Table()> &run, const char *name) {
        double ms = 1e9;
        roster::Table t;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer e;
            e.start();
            t = run();
            ms = std::min(ms, double(e.nsecsElapsed()) / 1e6);
        }
        std::printf("%s: %d rows, %d columns in %.1f ms\n", name, t.rows, t.cols, ms);
        return ms;
    };
    const double counts = best([&] { return headcount::build(month, false, kansei); }, "headcount of 300 sites");
    // The day is passed as a fixed date, so the result does not hang on when the benchmark is run.
    const double dispatches = best([&] { return roster::build(roster::Kind::ByVehicle, month, kansei, QDate(2011, 1, 20)); },
                                   "dispatch table of 100 vehicles");
    // Anchors: the month's records, and its records with their vehicles, at the floor.
    const QVariantMap range{{QStringLiteral("S"), QDateTime(QDate(2011, 1, 1), QTime(0, 0))}, {QStringLiteral("E"), QDateTime(QDate(2011, 1, 31), QTime(0, 0))}};
    // BETWEEN includes both ends, so the floor reads all 9,300 records. It leaves out the
    // placements and the laying out of cells, which the build time has to carry.
    bench::printBeside("headcount table", counts,
                       bench::floor(dm.SQLC_DB, QStringLiteral("SELECT * FROM T_KANSEI WHERE KANSEI_DATE BETWEEN :S AND :E"), range));
    // Each record has exactly one dispatch, so the join gives 9,300 rows as well. The month is
    // chosen through the record's KANSEI_DATE, not through HAISYA_DATE.
    bench::printBeside("dispatch table", dispatches,
                       bench::floor(dm.SQLC_DB, QStringLiteral("SELECT H.* FROM T_KANSEI_HAISYA H JOIN T_KANSEI K"
                                                               " ON K.KANSEI_ID = H.KANSEI_ID WHERE K.KANSEI_DATE BETWEEN :S AND :E"),
                                    range));
    return 0;
}
