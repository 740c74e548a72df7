// The guard list and the qualification holders over 10,000 guards with three
// qualifications each: the window's load and a title sort, against the floor
// (the same statement read through the OO API, nothing converted).
#include "BenchFloor.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_shikakusya.h"
#include "masters/TF_shikakusya_sql.h"
#include "masters/TF_syain.h"
#include "platform/Registry.h"
#include "reports/TDM_db_syukei.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The kana below stay distinct only up to 10006 guards, because they are taken modulo 10007.
constexpr int kGuards = 10000;

// Everything is generated by one block on the server, so 10,000 guards and 30,000 qualifications
// cost one call. The kind of qualification is the same for a given position in each guard's three,
// which makes each kind equally frequent.
void fill(fb::Connection &db)
{
    // The kana number is I * 7919 modulo 10007, a prime, so the values differ and do not follow
    // the codes: guard 1 gets 7919 and guard 2 gets 15838 - 10007 = 5831. Qualification keys are I
    // * 3, I * 3 + 1 and I * 3 + 2, so guard 1 has 3 to 5 and guard 2 has 6 to 8. The third
    // qualification has no KOFU_DATE, and only the first has a G_SYOZOKU_ID.
    db.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '01', '本社'); "
        "INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('2', '02', '支社'); "
        "INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('1', '01', '施設警備2級'); "
        "INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('2', '02', '交通誘導2級'); "
        "INSERT INTO T_SYUBETSU (SYUBETSU_ID, SYUBETSU_CD, SYUBETSU) VALUES ('3', '03', '雑踏警備2級'); "
        "INSERT INTO T_G_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('1', '1', '施設'); "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYAIN_NAME_KANA, SYOZOKU_ID, BIRTH, NYUSYA, SEX,"
        " KIHON_HOU, NIKKYU, TEL1, YUBIN, ADDRESS1, ADDRESS2, KOYO_KUBUN) VALUES (LPAD(:I, 10, '0'), LPAD(:I, 6, '0'),"
        " '隊員' || :I, 'たいいん' || MOD(:I * 7919, 10007), MOD(:I, 2) + 1, DATEADD(:I DAY TO DATE '1950-01-01'),"
        " DATEADD(MOD(:I, 3000) DAY TO DATE '2003-01-01'), '男', '日給', 9000, '090-0000-' || :I, '100-0001',"
        " '東京都', '千代田区', '正社員'); "
        "INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID, KOFU_DATE, KOFU_NO, G_SYOZOKU_ID)"
        " VALUES (LPAD(:I * 3, 10, '0'), LPAD(:I, 10, '0'), '1', DATE '2010-04-01', :I, '1'); "
        "INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID, KOFU_DATE, KOFU_NO)"
        " VALUES (LPAD(:I * 3 + 1, 10, '0'), LPAD(:I, 10, '0'), '2', DATE '2009-04-01', :I); "
        "INSERT INTO T_SHIKAKU (SHIKAKU_ID, SYAIN_ID, SYUBETSU_ID, KOFU_NO)"
        " VALUES (LPAD(:I * 3 + 2, 10, '0'), LPAD(:I, 10, '0'), '3', :I); "
        "I = I + 1; END END").arg(kGuards));
}

// Taken from nanoseconds because QElapsedTimer::elapsed() gives whole milliseconds; 1,500,000 ns
// comes out as 1.5.
double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Only the load is set beside the floor. The sort has no statement to compare with and is printed
// as it is.
void report(const char *what, const bench::Floor &floor, double openMs, int rows, double sortMs)
{
    std::printf("%s: %d rows; title sort %.1f ms\n", what, rows, sortMs);
    bench::printBeside("window load", openMs, floor);
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("bench.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("guard-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    fill(dm.SQLC_DB);
    TDM_db_lookup lookup;
    // Opened after fill, so that the masters it reads already hold the seeded rows.
    lookup.Master_Open();
    TDM_db_list list;
    TDM_db_syukei syukei;
    TDM_db_delete del;

    {
        TF_syain w;
        // The select comes from the window class but the ORDER BY is written out here, so a change
        // to the window's own order has to be repeated in this line to keep the floor comparable.
        const bench::Floor floor = bench::floor(dm.SQLC_DB, TF_syain::listSelect() + QStringLiteral("ORDER BY S.SYAIN_CD"));
        QElapsedTimer t;
        t.start();
        w.A_ALLExecute();
        const double openMs = ms(t);
        // The sort is timed once, on rows already loaded. As text 隊員10 comes before 隊員2, so the
        // order by code does not already satisfy it.
        t.restart();
        w.TitleBtnClick(QStringLiteral("SYAIN_NAME"));
        const double sortMs = ms(t);
        report("guard list", floor, openMs, w.list().recordCount(), sortMs);
    }
    {
        TF_shikakusya w;
        // The KOFU_DATE condition is switched off because each guard's third qualification has no
        // date, and a comparison with NULL would drop it. The floor statement has no such
        // condition either, so both sides read the same rows.
        w.F_shikakusya_sql->SetUsed(TF_shikakusya_sql::KofuDate, false);
        const QString sql = TF_shikakusya::listSelect() + QStringLiteral("ORDER BY T.SYUBETSU_CD, S.SYAIN_CD, SK.KOFU_DATE");
        const bench::Floor floor = bench::floor(dm.SQLC_DB, sql);
        QElapsedTimer t;
        t.start();
        w.A_EXECSQLExecute();
        const double openMs = ms(t);
        t.restart();
        w.TitleBtnClick(QStringLiteral("SYAIN_NAME"));
        const double sortMs = ms(t);
        report("qualification holders", floor, openMs, w.list().recordCount(), sortMs);
    }
    // The row counts are printed, not checked, so a short list shows only in the output.
    return 0;
}
