// The monthly control: a month of 31 days with five records of four guards
// each loaded and drawn (the aim is under 0.3 s), and a bulk placement over
// 31 days with 20 guards (the aim is under 3 s).
#include "BenchFloor.h"
#include "control/BulkPlacement.h"
#include "control/CalendarGrid.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_m_kansei.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Settings go to a file in the temporary folder, so the run neither reads nor changes those of
    // the user. It is set before any window or data module exists.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("m-kansei-bench.fdb"));
    {
        // The seed has a connection of its own, which ends with this block before the data modules
        // open the same database. Day D, record R gets the ID 500000 + D * 10 + R, so the last one
        // (D = 30, R = 4) is 500304. Its guards are R * 4 + J: record 0 takes guards 1 to 4,
        // record 4 takes 17 to 20. Guards 1 to 20 are thus busy at site 1 on each day, and 21 to
        // 40 have no placement at all.
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // Site 1 with five records of four guards on each day of January 2011; site 2 empty.
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; DECLARE R INTEGER; DECLARE J INTEGER;"
            " DECLARE K VARCHAR(10);"
            " BEGIN"
            " INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '契約先');"
            " INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID, HITSUYO_SU, SUN, MON, TUE,"
            " WED, THU, FRI, SAT) VALUES ('0000000001', 'G1', '現場', '0000000001', '0000000001', 4,"
            " '○', '○', '○', '○', '○', '○', '○');"
            " INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID, HITSUYO_SU)"
            " VALUES ('0000000002', 'G2', '倉庫', '0000000001', '0000000001', 2);"
            " WHILE (I <= 40) DO BEGIN INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
            " VALUES (LPAD(:I, 10, '0'), 'S' || LPAD(:I, 4, '0'), '隊員' || :I, '0000000001'); I = I + 1; END"
            " D = 0; WHILE (D < 31) DO BEGIN R = 0; WHILE (R < 5) DO BEGIN"
            "  K = LPAD(500000 + :D * 10 + :R, 10, '0');"
            "  INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, G_SYOZOKU_ID, YOTEI_SU, HAICHI_SU, JOBAN,"
            "  GEBAN) VALUES (:K, DATEADD(:D DAY TO TIMESTAMP '2011-01-01 00:00:00'), '0000000001', '0000000001',"
            "  '0000000001', 4, 4, DATEADD(:D DAY TO TIMESTAMP '2011-01-01 08:00:00'),"
            "  DATEADD(:D DAY TO TIMESTAMP '2011-01-01 17:00:00'));"
            "  J = 1; WHILE (J <= 4) DO BEGIN"
            "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
            "   VALUES (:K, LPAD(5000000 + (:D * 10 + :R) * 10 + :J, 10, '0'), DATEADD(:D DAY TO TIMESTAMP '2011-01-01 00:00:00'),"
            "   LPAD(:R * 4 + :J, 10, '0'), '0000000001', :J);"
            "   J = J + 1; END"
            "  R = R + 1; END D = D + 1; END"
            " END"));
    }
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del(dm);
    // The month's two datasets are read from this module below, for the counts and the floor,
    // after the window has loaded them.
    TDM_db_kansei kansei(dm);
    lookup.Master_Open();
    TF_m_kansei w;
    w.resize(1200, 800);
    // The window must be visible, because Qt does not paint a hidden widget and the repaint below
    // would then cost nothing.
    w.show();
    // January 2011 of site 1, where the seeded records are.
    w.JumpTo(QStringLiteral("0000000001"), QDate(2011, 1, 1));
    // Starts far above any real time, so the first run always replaces it.
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        w.A_MEISAI_OPEN();
        // repaint() draws at once. update() would only queue a paint event, and as no event loop
        // runs here, the drawing would fall outside the measured time.
        w.SG1->viewport()->repaint();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("month of %d records and %d rows of the site (aim < 300 ms)\n", kansei.CDS_M_KANSEI.recordCount(),
                kansei.CDS_M_KANSEI_MEISAI.recordCount());
    // The floor covers both datasets, since loading the month fills the records as well as their
    // detail rows.
    bench::printBeside("loaded and drawn", best, bench::floorOf({&kansei.CDS_M_KANSEI, &kansei.CDS_M_KANSEI_MEISAI}));
    // 31 days * 5 records = 155, and 155 * 4 guards = 620 detail rows. A month that loaded less
    // would give a flattering time, so it ends the run before the placement.
    if (kansei.CDS_M_KANSEI.recordCount() != 155 || kansei.CDS_M_KANSEI_MEISAI.recordCount() != 620) {
        std::printf("the month did not load the seeded rows\n");
        return 1;
    }

    // Site 2 starts without records, so the placement meets none of the rows timed above. The
    // planned number of 20 matches the guards added below.
    bulk::Input in{.GENBA_ID = QStringLiteral("0000000002"), .first = QDate(2011, 1, 1), .last = QDate(2011, 1, 31),
                   .JOBAN = QTime(9, 0), .GEBAN = QTime(17, 0), .YOTEI_SU = 20, .Y_SYUTSUDO_MIN = 30};
    // These are the twenty guards the seed left free. Guards 1 to 20 work from 8:00 to 17:00 at
    // site 1 on the same days, which would overlap the 9:00 to 17:00 asked for here.
    for (int i = 21; i <= 40; ++i) {
        // Padded with zeros to ten digits in the way of the seed's LPAD, so 21 becomes 0000000021.
        bulk::Guard g{.SYAIN_ID = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'))};
        // Marks all the days for each guard, which asks for 20 * 31 = 620 placements.
        g.days.fill(true);
        in.guards << g;
    }
    QElapsedTimer t;
    t.start();
    // Timed once, without a fastest of several runs, so this figure varies more than the one for
    // the month.
    const bulk::Outcome outcome = bulk::run(kansei, in);
    std::printf("bulk placement of 20 guards over 31 days: %.1f ms (aim < 3000 ms)%s\n", double(t.nsecsElapsed()) / 1e6,
                outcome == bulk::Outcome::Completed ? "" : " FAILED");
    // The exit code follows the outcome alone; both aims are printed for the reader and are not
    // enforced.
    return outcome == bulk::Outcome::Completed ? 0 : 1;
}
