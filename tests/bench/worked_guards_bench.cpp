// The site dialog's page of the guards who worked at a site with 100,000
// placement rows (500 guards over 200 days, two rows a day each): the fill of
// CDS_GENBA_SYAIN against the floor of the grouped query (OO API, nothing converted).
#include "BenchFloor.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kGuards = 500;
// A whole multiple of kGuards: MOD(:I, 500) meets each remainder 200 times in 100,000 rows, so
// every guard gets the same 200 placement rows.
constexpr int kRows = 100000;

void fill(fb::Connection &db)
{
    // The first arg() replaces both places of %1, the guard loop and the modulus, so the keys
    // MOD(:I, 500) + 1 stay within the 500 guards inserted before. S_PATTERN_ID is filled because
    // the query of the floor skips rows without either pattern.
    db.executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社'); "
        "WHILE (I <= %1) DO BEGIN "
        "INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES (LPAD(:I, 10, '0'), LPAD(:I, 6, '0'),"
        " '隊員' || :I, '0000000001'); "
        "I = I + 1; END "
        "I = 1; "
        "WHILE (I <= %2) DO BEGIN "
        "INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, SYOZOKU_ID, GENBA_ID, S_PATTERN_ID)"
        " VALUES (LPAD(:I, 10, '0'), LPAD(:I, 10, '0'), DATEADD(MOD(:I, 200) DAY TO TIMESTAMP '2010-01-01 00:00:00'),"
        " LPAD(MOD(:I, %1) + 1, 10, '0'), '0000000001', '0000000001', '0000000001'); "
        "I = I + 1; END END").arg(kGuards).arg(kRows));
}

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// Grouping by guard gives one row each, with COUNT(DISTINCT) counting a day once however many rows
// it has. ORDER BY 4 means the fourth selected column, E_DATE, so reordering the columns would
// change the sort.
const char *kRaw =
    "SELECT KM.SYAIN_ID, MAX(KM.SYOZOKU_ID) AS SYOZOKU_ID, MIN(KM.MEISAI_DATE) AS S_DATE,"
    " MAX(KM.MEISAI_DATE) AS E_DATE, COUNT(DISTINCT KM.MEISAI_DATE) AS NISSU FROM T_KANSEI_MEISAI KM"
    " WHERE KM.GENBA_ID = '0000000001' AND KM.TYUSHI_FLG IS NULL"
    " AND (KM.S_PATTERN_ID IS NOT NULL OR KM.K_PATTERN_ID IS NOT NULL) GROUP BY KM.SYAIN_ID ORDER BY 4 DESC";


}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The settings store is pointed into the temporary directory before the data modules are
    // built. The directory is deleted with dir, which therefore has to live until main ends.
    Registry::setStorePath(dir.filePath(QStringLiteral("bench.ini")));
    const QString path = TestDatabase::createFresh(QStringLiteral("worked-guards-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    fill(dm.SQLC_DB);
    TDM_db_lookup lookup;
    lookup.Master_Open();

    // The floor runs first, on the same connection and data. Swapping the two would move the cost
    // of any first read from the floor to the page fill.
    const bench::Floor floor = bench::floor(dm.SQLC_DB, QString::fromUtf8(kRaw));
    QElapsedTimer t;
    // Only the call that fills the page is timed; the row count is read after the clock has been
    // taken.
    t.start();
    dm.GENBA_SYAIN_OPEN(QStringLiteral("0000000001"));
    const double openMs = ms(t);
    std::printf("worked guards of a site with %d placement rows: %d rows\n", kRows, dm.CDS_GENBA_SYAIN.recordCount());
    bench::printBeside("page fill", openMs, floor);
    // An empty page fails the run, as its time would say nothing about the fill.
    return dm.CDS_GENBA_SYAIN.recordCount() > 0 ? 0 : 1;
}
