// The billing lists on a large company: the invoice search over 50,000
// invoices, the receivables of a year and the expected payments over 2,000
// clients with two years of invoices and payments, and a sales ledger of
// 5,000 lines. Prints the times.
#include "BenchFloor.h"
#include "billing/ExpectedPayments.h"
#include "billing/Receivables.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_seikyu_search.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// 2,000 clients with a destination each, an invoice and a payment line for
// every client and month of 2023 and 2024 except one month in four (about
// 36,000 invoices), then 14,000 more invoices and 2,500 + 2,500 ledger lines
// on client 1 (50,000 invoices in all).
void seed(fb::Connection &c)
{
    c.executeImmediate(u"EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE M INTEGER; DECLARE K INTEGER = 0; BEGIN"
        " WHILE (C <= 2000) DO BEGIN"
        "  INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, KAISHI_ZANDAKA)"
        "  VALUES (LPAD(:C, 10, '0'), 'C' || LPAD(:C, 5, '0'), '契約先' || :C, 1000);"
        "  INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID)"
        "  VALUES (LPAD(:C, 10, '0'), 'B' || LPAD(:C, 5, '0'), '請求先' || :C, LPAD(:C, 10, '0'));"
        "  M = 0;"
        "  WHILE (M < 24) DO BEGIN"
        "   IF (MOD(M + C, 4) <> 0) THEN BEGIN"
        "    K = K + 1;"
        "    INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, NYUKIN_YOTEI, CUST_ID, BASYO_ID,"
        "     S_GOKEI, SUMI_FLG) VALUES (LPAD(:K, 10, '0'), LPAD(:K, 6, '0'), 2023 + :M / 12, MOD(:M, 12) + 1,"
        "     DATEADD(:M MONTH TO DATE '2023-01-28'), DATEADD(:M + 1 MONTH TO DATE '2023-01-10'), LPAD(:C, 10, '0'),"
        "     LPAD(:C, 10, '0'), 100000 + :C, '発行');"
        "    INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, BASYO_ID, SEIKYU_Y, SEIKYU_M,"
        "     NYUKIN_KUBUN, NYUKIN_TOTAL) VALUES (LPAD(:K, 10, '0'), :K, DATEADD(:M + 1 MONTH TO DATE '2023-01-10'),"
        "     LPAD(:C, 10, '0'), LPAD(:C, 10, '0'), 2023 + :M / 12, MOD(:M, 12) + 1, '振込', 100000);"
        "   END"
        "   M = M + 1;"
        "  END"
        "  C = C + 1;"
        " END"
        " WHILE (K < 50000) DO BEGIN"
        "  K = K + 1;"
        "  INSERT INTO T_SEIKYU (SEIKYU_ID, SEIKYU_NO, SEIKYU_Y, SEIKYU_M, HAKKO_DATE, CUST_ID, BASYO_ID, S_GOKEI, SUMI_FLG)"
        "  VALUES (LPAD(:K, 10, '0'), LPAD(:K, 6, '0'), 2024, 6, DATEADD(MOD(:K, 28) DAY TO DATE '2024-06-01'),"
        "   '0000000001', '0000000001', 1000, '発行');"
        "  IF (K > 47500) THEN"
        "   INSERT INTO T_NYUKIN (NYUKIN_ID, N_GROUP_ID, NYUKIN_DATE, CUST_ID, BASYO_ID, SEIKYU_Y, SEIKYU_M,"
        "    NYUKIN_KUBUN, NYUKIN_TOTAL) VALUES (LPAD(:K + 100000, 10, '0'), :K + 100000,"
        "    DATEADD(MOD(:K, 28) DAY TO DATE '2024-06-01'), '0000000001', '0000000001', 2024, 6, '現金', 900);"
        " END"
        " END"_s);
}

double elapsed(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = TestDatabase::createFresh(QStringLiteral("billing-lists-bench.fdb"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    {
        fb::TransactionGuard tr(dm.SQLC_DB);
        seed(dm.SQLC_DB);
        tr.commit();
    }
    TDM_db_lookup lookup;
    if (!lookup.Master_Open()) return 1;
    TDM_db_seikyu seikyu(dm);
    QElapsedTimer t;

    // The invoice search with no condition: every invoice, in issue-date order.
    ds::ClientDataSet &search = seikyu.CDS_SEIKYU_SEARCH;
    search.setCommandText(TF_seikyu_search::baseQuery() + TF_seikyu_search::orderBy(false));
    t.start();
    search.open();
    const double searchMs = elapsed(t);
    const int invoices = search.recordCount();
    t.restart();
    search.setIndexFieldNames(u"S_GOKEI;SEIKYU_ID"_s);
    const double sortMs = elapsed(t);
    const bench::Floor searchFloor = bench::floorOf(search);
    search.close();

    // The receivables of 2024.
    t.restart();
    receivables::readGroups(seikyu, *receivables::monthBounds(u"2024"_s, u"1"_s, u"2024"_s, u"12"_s), {}, false);
    receivables::fill(seikyu, [] { return true; });
    const double misyuMs = elapsed(t);
    const int misyuRows = seikyu.CDS_MISYU.recordCount();

    // The expected payments of June 2024, closing at month end.
    t.restart();
    expected::compute(seikyu, {.y = 2024, .m = 6, .closingDay = u"末日"_s}, [] { return true; });
    const double yoteiMs = elapsed(t);
    const int yoteiRows = seikyu.CDS_NYUKIN_YOTEI.recordCount();

    // The ledger of client 1 over 2024.
    t.restart();
    seikyu.URIAGETYO_CALC(u"0000000001"_s, u"日付順"_s, QDate(2024, 1, 1), QDate(2024, 12, 31));
    const double ledgerMs = elapsed(t);
    const int ledgerRows = seikyu.CDS_URIAGETYO.recordCount();

    // The year's invoices and payments at the floor: what the receivables, payments and ledger read from.
    const QVariantMap y2024{{u"Y"_s, 2024}};
    const bench::Floor year = bench::floor(seikyu.connection(), {{u"SELECT * FROM T_SEIKYU WHERE SEIKYU_Y = :Y"_s, y2024},
                                                                 {u"SELECT * FROM T_NYUKIN WHERE SEIKYU_Y = :Y"_s, y2024}});
    if (year.rows == 0) {
        std::printf("the year's floor read no rows\n");
        return 1;
    }
    std::printf("invoice search: %d invoices, title sort %.0f ms; receivables %d rows; expected payments %d clients;"
                " sales ledger %d lines\n", invoices, sortMs, misyuRows, yoteiRows, ledgerRows);
    bench::printBeside("invoice search", searchMs, searchFloor);
    bench::printBeside("receivables of a year", misyuMs, year);
    bench::printBeside("expected payments", yoteiMs, year);
    bench::printBeside("sales ledger", ledgerMs, year);
    return 0;
}
