// The placement picker's list query on a large register: 10,000 guards, 3,000
// of them placed and 1,000 marked on the day. Prints the time of one load
// (the aim is under 0.3 s).
#include "BenchFloor.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kansei_syain_list.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

// Measures how long the placement picker takes to reload its list and checks that the list has the
// right length. It seeds a database over a separate connection, opens it again through the data
// modules, loads once untimed and then takes the best of five loads. The same statement run
// without the dataset is printed beside it for scale.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Points the settings at a temporary folder before the form exists, so the run depends on no
    // stored settings and leaves none behind.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("picker-bench.fdb"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        // The last digit of the number decides: 0, 1 and 2 are placed on 20 January, 5 is marked,
        // and the other six are free. Guard 12 is placed and guard 15 marked.
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K VARCHAR(10); BEGIN WHILE (I <= 10000) DO BEGIN"
            " K = LPAD(I, 10, '0');"
            " INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID)"
            " VALUES (:K, 'S' || LPAD(:I, 5, '0'), 'GUARD ' || :I, 'KANA', '0000000001');"
            " IF (MOD(I, 10) < 3) THEN INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID)"
            " VALUES ('0000000001', :K, TIMESTAMP '2011-01-20 00:00:00', :K);"
            " IF (MOD(I, 10) = 5) THEN INSERT INTO T_YOTEI (SYAIN_ID, YOTEI_DATE, YOTEI)"
            " VALUES (:K, TIMESTAMP '2011-01-20 00:00:00', '休');"
            " I = I + 1; END END"));
        // Other days' rows, as a month of placements would leave them.
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 30000) DO BEGIN"
            " INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID)"
            " VALUES ('0000000002', 'X' || LPAD(:I, 9, '0'), DATEADD(MOD(:I, 19) + 1 DAY TO TIMESTAMP '2010-12-31'),"
            " LPAD(MOD(:I, 10000) + 1, 10, '0')); I = I + 1; END END"));
    }
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_kansei kansei(dm);
    TF_kansei_syain_list p;
    p.SetKanseiDate(QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
    p.A_CB_READExecute();
    p.A_DATA_OPENExecute();   // warm
    double best = 1e9;
    // The minimum is kept because outside disturbance can only lengthen a load.
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        p.A_DATA_OPENExecute();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    // The same statement at the floor, without the dataset.
    const bench::Floor floor = bench::floorOf(p.list(), 5);
    std::printf("placement picker: %d guards listed of 10000 (best of 5)\n", p.list().recordCount());
    bench::printBeside("list", best, floor);
    // 10000 - 3000 - 1000 leaves 6000. The 30,000 extra placements fall on 1 to 19 January and
    // must not remove anyone from the list. The time does not affect the exit code.
    return p.list().recordCount() == 6000 ? 0 : 1;
}
