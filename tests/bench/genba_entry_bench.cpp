// The result entry by site over a month of one site with 30 guards a day
// (930 placement rows, a per-day allowance each): the time to open the
// window (the aim is under 1 s) and the bulk input with two site allowances
// and two preset items (the aim is under 3 s).
#include "BenchFloor.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_jisseki_genba_sub.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The masters go in one by one, while the rows that grow with guards and days come from a single
// block looping inside the server, which saves a round trip for each of the 930 placements.
// Nothing is committed here: the caller holds the transaction.
void seed(fb::Connection &c)
{
    c.executeImmediate(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, HASU_SYORI, START_TIME, END_TIME)"
                         " VALUES ('0000000001', 'G1', '駅前', '四捨五入', '1899-12-30 08:00', '1899-12-30 17:00')"_s);
    c.executeImmediate(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES"
                         " ('0000000001', '01', '夜勤手当', '日別')"_s);
    c.executeImmediate(u"INSERT INTO T_TEATE (TEATE_ID, TEATE_CD, TEATE_NAME, KIKAN_KUBUN) VALUES"
                         " ('0000000002', '02', '交通手当', '業務別')"_s);
    // Both site allowances point at allowance 2, the 業務別 one, and differ in OUT_KUBUN: 500 for 全員
    // and 700 for 該当する隊員. Allowance 1, the 日別 one, is given to each guard in the block below.
    c.executeImmediate(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN) VALUES"
                         " ('0000000001', '0000000001', '0000000002', 500, '全員')"_s);
    c.executeImmediate(u"INSERT INTO T_G_K_TEATE (K_T_ID, GENBA_ID, TEATE_ID, KIN, OUT_KUBUN) VALUES"
                         " ('0000000002', '0000000001', '0000000002', 700, '該当する隊員')"_s);
    c.executeImmediate(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('0000000001', 'B1', 'コーン', 100)"_s);
    c.executeImmediate(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA) VALUES ('0000000002', 'B2', '看板', 200)"_s);
    // A preset item carries its own quantity and price: 2 at 100 here and 1 at 200 below, the same
    // prices as in T_BETTO.
    c.executeImmediate(u"INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID, BETTO_ID, SU, TANKA) VALUES"
                         " ('0000000001', '0000000001', '0000000001', 2, 100)"_s);
    c.executeImmediate(u"INSERT INTO T_G_S_BETTO (S_B_ID, GENBA_ID, BETTO_ID, SU, TANKA) VALUES"
                         " ('0000000002', '0000000001', '0000000002', 1, 200)"_s);
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE D INTEGER; BEGIN"
        " WHILE (I <= 30) DO BEGIN"
        "  INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, KIHON_HOU, NIKKYU) VALUES (LPAD(:I, 10, '0'), :I,"
        "   '隊員' || :I, '日給', 9000);"
        "  INSERT INTO T_SYAIN_TEATE (SYAIN_TEATE_ID, SYAIN_ID, TEATE_ID, KIN) VALUES (LPAD(:I, 10, '0'),"
        "   LPAD(:I, 10, '0'), '0000000001', 300);"
        "  D = 0;"
        "  WHILE (D < 31) DO BEGIN"
        "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID, JOBAN, GEBAN)"
        "   VALUES (LPAD(:D + 1, 10, '0'), LPAD(:I * 100 + :D, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'),"
        "    LPAD(:I, 10, '0'), '0000000001', :I, DATEADD(8 HOUR TO DATEADD(:D DAY TO DATE '2011-01-01')),"
        "    DATEADD(17 HOUR TO DATEADD(:D DAY TO DATE '2011-01-01')));"
        "   IF (I = 1) THEN INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, GENBA_ID, HAICHI_SU)"
        "    VALUES (LPAD(:D + 1, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), '0000000001', 30);"
        "   INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, SYAIN_ID, MEISAI_DATE, TEATE_ID, KINGAKU) VALUES"
        "    (LPAD(:I * 100 + :D, 10, '0'), LPAD(:I, 10, '0'), DATEADD(:D DAY TO DATE '2011-01-01'), '0000000001', 300);"
        "   D = D + 1;"
        "  END"
        "  I = I + 1;"
        " END END"_s);
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the data modules are built, so that settings read from here on come from a file
    // in the temporary directory.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("genba-entry-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        // The guard's scope ends before the lookups open, so they start on committed rows.
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    TDM_db_list list;
    if (!lookup.Master_Open()) return 1;
    // The window is not handed this module, yet its rows are counted in the module's datasets
    // below. The module therefore has to exist before the window and outlive it.
    TDM_db_jisseki jisseki(dm);
    double openMs = 0, bulkMs = 0;
    int rows = 0, items = 0;
    bench::Floor floor;
    {
        TF_jisseki_genba_sub d;
        d.SetGenbaId(QStringLiteral("0000000001"));
        d.SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        d.SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        QElapsedTimer t;
        t.start();
        // The site and the period are set before the timer starts, so the span covers the opening
        // alone. 1 to 31 January takes in the seeded days D = 0 to 30.
        d.show();
        openMs = double(t.nsecsElapsed()) / 1e6;
        rows = jisseki.CDS_KANSEI_MEISAI.recordCount();
        floor = bench::floorOf(jisseki.CDS_KANSEI_MEISAI);
        // Each part alone, then all of them on rows already filled (nothing new to add).
        const struct { const char *name; bool b, p, a, i; } parts[] = {
            {"billing", true, false, false, false}, {"pay", false, true, false, false},
            {"allowances", false, false, true, false}, {"items", false, false, false, true}};
        // The four flags go to IKKATSU_EXEC in the order of the table, one switched on per pass.
        // The time is taken before printf, so bulkMs is the sum of the four calls without the
        // printing.
        for (const auto &part : parts) {
            t.restart();
            d.IKKATSU_EXEC(part.b, part.p, part.a, part.i);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            bulkMs += ms;
            std::printf("  %s: %.0f ms\n", part.name, ms);
        }
        items = jisseki.CDS_KANSEI_BETTO.recordCount();
        d.SetCloseChkFlg(false);
        d.hide();
    }
    // The aims are only printed beside the times. A slow run still ends with 0; the explicit 1
    // comes from a failed Master_Open.
    std::printf("entry by site, %d placement rows: open (aim < 1000), bulk input %.0f ms (aim < 3000), %d items\n", rows,
                bulkMs, items);
    bench::printBeside("open", openMs, floor);
    return 0;
}
