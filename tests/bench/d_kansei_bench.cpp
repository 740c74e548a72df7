// The daily control on a day of 300 records with 1,500 placement rows (and
// the day before like it): the time of a load of the day (the aim is under
// 0.5 s), the loads of placement rows while the cursor walks every record
// (the aim: none until it rests, then one), and the import of an entry grid
// of 500 rows (the aim is under 1 s); the placement CSV of the day (the aim
// is under 1 s).
#include "BenchFloor.h"
#include "control/DailyOutputs.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("d-kansei-bench.fdb"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // 300 sites of 30 clients; each has a record with five guards on the day and the day before.
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE D INTEGER; DECLARE K VARCHAR(10);"
            " BEGIN"
            " WHILE (I <= 30) DO BEGIN INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME)"
            " VALUES (LPAD(:I, 10, '0'), 'C' || LPAD(:I, 4, '0'), '契約先' || :I); I = I + 1; END"
            " I = 1; WHILE (I <= 1500) DO BEGIN INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
            " VALUES (LPAD(:I, 10, '0'), 'S' || LPAD(:I, 5, '0'), '隊員' || :I, '0000000001'); I = I + 1; END"
            " I = 1; WHILE (I <= 300) DO BEGIN"
            "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, G_SYOZOKU_ID, HITSUYO_SU)"
            "  VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '現場' || :I, LPAD(MOD(:I, 30) + 1, 10, '0'),"
            "  '0000000001', 5);"
            "  D = 0; WHILE (D < 2) DO BEGIN"
            "   K = LPAD(:I + :D * 1000, 10, '0');"
            "   INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, G_SYOZOKU_ID, YOTEI_SU, HAICHI_SU,"
            "   JOBAN, GEBAN) VALUES (:K, DATEADD(-:D DAY TO TIMESTAMP '2011-01-20 00:00:00'),"
            "   LPAD(MOD(:I, 30) + 1, 10, '0'), LPAD(:I, 10, '0'), '0000000001', 5, 5,"
            "   DATEADD(-:D DAY TO TIMESTAMP '2011-01-20 08:00:00'), DATEADD(-:D DAY TO TIMESTAMP '2011-01-20 17:00:00'));"
            "   J = 1; WHILE (J <= 5) DO BEGIN"
            "    INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
            "    VALUES (:K, LPAD((:I + :D * 1000) * 10 + :J, 10, '0'), DATEADD(-:D DAY TO TIMESTAMP '2011-01-20 00:00:00'),"
            "    LPAD((:I - 1) * 5 + :J, 10, '0'), LPAD(:I, 10, '0'), :J);"
            "    J = J + 1; END"
            "   D = D + 1; END"
            "  I = I + 1; END"
            " END"));
        // New records and rows take their keys from the generators: start them past the seeded keys.
        c.executeImmediate(QStringLiteral("ALTER SEQUENCE GEN_KANSEI_ID RESTART WITH 100000"));
        c.executeImmediate(QStringLiteral("ALTER SEQUENCE GEN_KANSEI_MEISAI_ID RESTART WITH 100000"));
    }
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del(dm);
    TDM_db_kansei kansei(dm);
    lookup.Master_Open();
    kansei.SetD_KANSEI_DATE(QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
    TF_d_kansei w;
    w.show();
    w.FormActivate();
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        w.A_GENBA_OPENExecute();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    ds::ClientDataSet &d = kansei.CDS_D_KANSEI;
    int loads = 0;
    kansei.CDS_D_KANSEI_MEISAI.afterOpen = [&loads](ds::ClientDataSet &) { ++loads; };
    for (d.first(); !d.eof(); d.next()) {}
    const int walking = loads;
    QTest::qWait(400);
    const bench::Floor dayFloor = bench::floorOf(d);
    const bench::Floor rowsFloor = bench::floorOf(kansei.CDS_D_KANSEI_MEISAI);
    std::printf("daily control, %d records with %d placement rows: placement loads while walking every record %d,"
                " after it rested %d\n",
                d.recordCount(), 1500, walking, loads - walking);
    bench::printBeside("load of the day", best, dayFloor);
    std::printf("  (the rows of one record at the floor: %.1f ms, %d rows)\n", rowsFloor.ms, rowsFloor.rows);
    kansei.CDS_D_KANSEI_MEISAI.afterOpen = nullptr;

    // The placement CSV of the day, walked as the window walks it.
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    QElapsedTimer csvTimer;
    csvTimer.start();
    kansei.SetZENKAI_SKIP_FLG(true);
    kansei.SetD_KANSEI_TIMER_FLG(false);
    const bool csvWritten = kansei::writePlacementCsv(csv, kansei);
    kansei.SetD_KANSEI_TIMER_FLG(true);
    kansei.SetZENKAI_SKIP_FLG(false);
    const double csvMs = double(csvTimer.nsecsElapsed()) / 1e6;
    std::printf("placement CSV of %d records: %lld bytes\n", d.recordCount(), csv.size());
    bench::printBeside("placement CSV of the day", csvMs, dayFloor);

    // 100 sites of five guards each, on the next day.
    kansei.SetD_KANSEI_DATE(QDateTime(QDate(2011, 1, 21), QTime(0, 0)));
    ds::ClientDataSet &grid = kansei.CDS_KANSEI_IMPORT;
    grid.open();
    for (int r = 0; r < 500; ++r) {
        grid.append();
        grid.fieldByName(QStringLiteral("GENBA_ID")).setValue(QStringLiteral("%1").arg(r / 5 + 1, 10, 10, QLatin1Char('0')));
        grid.fieldByName(QStringLiteral("SYAIN_ID")).setValue(QStringLiteral("%1").arg(r + 1, 10, 10, QLatin1Char('0')));
        grid.post();
    }
    QElapsedTimer t;
    t.start();
    bool imported = kansei.D_KANSEI_IMPORT();
    const double importMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("entry grid of %d rows imported (%s)\n", grid.recordCount(), imported ? "saved" : "failed");
    // Its anchor: the records and rows it wrote, read back at the floor.
    const bench::Floor written = bench::floor(
        dm.SQLC_DB, QStringLiteral("SELECT M.* FROM T_KANSEI_MEISAI M JOIN T_KANSEI K ON K.KANSEI_ID = M.KANSEI_ID"
                                   " WHERE K.KANSEI_DATE = :D"),
        {{QStringLiteral("D"), QDateTime(QDate(2011, 1, 21), QTime(0, 0))}});
    bench::printBeside("import of the entry grid", importMs, written);
    if (written.rows != 500) imported = false;
    // The aims are printed beside the figures; only what does not work fails.
    return walking == 0 && loads == 1 && imported && csvWritten ? 0 : 1;
}
