// The on-duty confirmation board over 400 records of the day with five guards
// each (2,000 placement rows, with the heading rows 2,400 lines): the time of
// a reload of its three lists with the window shown (the aim is under 0.5 s).
#include "BenchFloor.h"
#include "control/TDM_db_kansei.h"
#include "control/TF_kado_kakunin.h"
#include "core/TDM_db_delete.h"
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

// Returns 0 only when the board ends up with the expected number of lines; the measured time is
// printed and does not affect the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Set before the data modules and the window are built, so the settings store is a file in the
    // temporary directory for the whole run.
    Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("board-bench.fdb"));
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        c.executeImmediate(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE K VARCHAR(10);"
            " BEGIN"
            " INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '契約先');"
            " WHILE (I <= 2000) DO BEGIN INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID)"
            " VALUES (LPAD(:I, 10, '0'), 'S' || LPAD(:I, 5, '0'), '隊員' || :I, '0000000001'); I = I + 1; END"
            " I = 1; WHILE (I <= 400) DO BEGIN"
            "  INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, HITSUYO_SU, KADO_KAKUNIN_FLG)"
            "  VALUES (LPAD(:I, 10, '0'), 'G' || LPAD(:I, 4, '0'), '現場' || :I, '0000000001', 5, '1');"
            "  K = LPAD(:I, 10, '0');"
            "  INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, YOTEI_SU, HAICHI_SU, JOBAN, GEBAN,"
            "  Y_SYUTSUDO_MIN) VALUES (:K, '2011-01-20', '0000000001', :K, 5, 5,"
            "  DATEADD(MOD(:I, 10) HOUR TO TIMESTAMP '2011-01-20 08:00:00'),"
            "  DATEADD(MOD(:I, 10) HOUR TO TIMESTAMP '2011-01-20 17:00:00'), 60);"
            "  J = 1; WHILE (J <= 5) DO BEGIN"
            "   INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, CUST_ID, SYAIN_ID, GENBA_ID, SORT_ID)"
            "   VALUES (:K, LPAD(:I * 10 + :J, 10, '0'), '2011-01-20', '0000000001', LPAD((:I - 1) * 5 + :J, 10, '0'),"
            "   :K, :J);"
            "   J = J + 1; END"
            "  I = I + 1; END"
            " END"));
    }
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    TDM_db_list list;
    TDM_db_delete del(dm);
    TDM_db_kansei kansei(dm);
    lookup.Master_Open();
    // Fixes the clock at 07:00 on the seeded day, an hour before the earliest start, so the result
    // does not depend on when the bench runs.
    kansei.now = [] { return QDateTime(QDate(2011, 1, 20), QTime(7, 0)); };
    TF_kado_kakunin w;
    w.resize(1400, 900);
    w.show();
    // Handles the events of the first show before the timing starts.
    QCoreApplication::processEvents();
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        w.A_ALLExecute();
        // Inside the timed span, so repaints that the reload posts count as well.
        QCoreApplication::processEvents();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    const int rows = kansei.CDS_KADO_KAKUNIN.recordCount();
    std::printf("board reload: %d lines, best of 5 (aim < 500 ms)\n", rows);
    bench::printBeside("reload", best, bench::floorOf(kansei.CDS_KADO_KAKUNIN));
    // 400 records give one heading line and five guard lines each: 400 * 6 = 2400.
    return rows == 2400 ? 0 : 1;
}
