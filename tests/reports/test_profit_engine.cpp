/*
 * Checks the profit calculation for one site at a time. Tests store invoices, statements and
 * allowances through the fixture's helpers, let run() calculate a site over a period, then read
 * the monthly row by column. SyukeiArray and ZanKyuyo hold integers in ten-thousandths, while at()
 * is compared with plain amounts. The engine keeps its state between runs within a test, so looped
 * cases use separate sites, and the unallocated pay is set back to 0 where a fresh count is
 * wanted.
 */
#include "ProfitFixture.h"

using syukei::Column;

class ProfitEngine : public ProfitFixture {};

// The same engine object goes through all cases, from 4 months to 16, 12, 1 and none, so ARRAY_INI
// must also shrink an array left by a longer period.
TEST_F(ProfitEngine, ArrayIniSizesAndNumbersTheMonths)
{
    struct Case {
        int sy, sm, ey, em;
        QList<qint64> rows;
    };
    QList<qint64> long16;
    // Months are keyed as year * 100 + month, so December has to step to January of the next year:
    // 201312 is followed by 201401, not 201313. November 2013 to February 2015 gives 16 keys.
    for (int y = 2013, m = 11; y * 100 + m <= 201502; m == 12 ? (m = 1, ++y) : ++m) long16 << y * 100 + m;
    QList<qint64> fiscal;
    for (int y = 2015, m = 4; y * 100 + m <= 201603; m == 12 ? (m = 1, ++y) : ++m) fiscal << y * 100 + m;
    const Case cases[] = {
        {2014, 11, 2015, 2, {201411, 201412, 201501, 201502}},
        {2013, 11, 2015, 2, long16},
        {2015, 4, 2016, 3, fiscal},
        {2015, 4, 2015, 4, {201504}},
        {2015, 4, 2015, 3, {}},
        {2016, 5, 2015, 3, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sy << "/" << c.sm << " -> " << c.ey << "/" << c.em);
        syukei->SetStartYear(c.sy);
        syukei->SetStartMonth(c.sm);
        syukei->SetEndYear(c.ey);
        syukei->SetEndMonth(c.em);
        syukei->ARRAY_INI();
        // Row 0 is not a month, so the count is one more than the months. A period that ends
        // before it starts leaves just that row, with a count of 1. These checks are ASSERTs
        // because the loop below indexes by the count.
        ASSERT_EQ(syukei->MonthCount(), c.rows.size() + 1);
        ASSERT_EQ(int(syukei->SyukeiArray.size()), syukei->MonthCount());
        for (int i = 1; i < syukei->MonthCount(); ++i) {
            EXPECT_EQ(syukei->SyukeiArray[i][syukei::Tsuki], c.rows.at(i - 1));
            for (int col = 1; col < 8; ++col) EXPECT_EQ(syukei->SyukeiArray[i][col], 0);
        }
    }
}

TEST_F(ProfitEngine, PeriodSpansEveryDocumentOfTheSite)
{
    // Invoices 2015/04 to 2015/06 (the last one unissued, one with no total),
    // statements 2015/03 to 2015/05.
    invoice({.month = monthEnd(2015, 4)}, {{.site = S1, .kin = 100}});
    // A total of 0 keeps an invoice out of the billing but not out of the period. Here it lies
    // inside the range; the unissued invoice of June is the one that sets the end.
    invoice({.gokei = 0, .month = monthEnd(2015, 5)}, {{.site = S1, .kin = 100}});
    invoice({.sumi = QString(), .month = monthEnd(2015, 6)}, {{.site = S1, .kin = 100}});
    // Belongs to another site, so December must not become the end of the period for S1.
    invoice({.month = monthEnd(2015, 12)}, {{.site = S2, .kin = 100}});
    statement({.shikyu = 0, .month = monthEnd(2015, 3)}, {{.site = S1, .kin = 10}});
    statement({.month = monthEnd(2015, 5)}, {{.site = S1, .kin = 10}});

    syukei->SetGenbaId(S1);
    syukei->CALC_KIKAN();
    EXPECT_EQ(syukei->StartDate(), QDate(2015, 3, 31));
    EXPECT_EQ(syukei->EndDate(), QDate(2015, 6, 30));
    EXPECT_EQ(syukei->StartYear(), 2015);
    EXPECT_EQ(syukei->StartMonth(), 3);
    EXPECT_EQ(syukei->EndMonth(), 6);

    // S3 has no documents. The placeholder date must replace both ends found for S1, along with
    // the years and months derived from them.
    syukei->SetGenbaId(S3);
    syukei->CALC_KIKAN();
    EXPECT_EQ(syukei->StartDate(), TDM_db_syukei::noPeriodDate());
    EXPECT_EQ(syukei->EndDate(), QDate(1972, 6, 6));
    EXPECT_EQ(syukei->StartYear(), 1972);
    EXPECT_EQ(syukei->StartMonth(), 6);
    EXPECT_EQ(syukei->EndYear(), 1972);
    EXPECT_EQ(syukei->EndMonth(), 6);
}

// Worked through for the first case: the after-tax discount of -1080 loses 8 % tax and becomes
// -1000, which with -10000 makes -11000. The site has 100000 of the 200000 billed, so it takes
// half, -5500.
TEST_F(ProfitEngine, InvoicesGiveBillingDiscountSharesAndExtraCost)
{
    struct Case {
        const char *what;
        Invoice inv;
        QList<SiteAmounts> others;   // the other sites of the invoice
        SiteAmounts own;             // the site under test's amounts
        double billing, manDay, extra, discount, cost;
        bool before = false;         // SYUKEI_DATE in the month before the period
    };
    // With tax included, every amount is divided by 1.08: 10800 gives 10000 and 2160 gives 2000. A
    // rate of -100 % would make that divisor 0, and the expected result is 0 in all columns.
    // Rounding to whole units goes away from zero: half of -1001 is -500.5 and becomes -501.
    const QList<Case> cases = {
        {"tax excluded, both discounts", {.beNebiki = -10000, .afNebiki = -1080, .syokei = 190000},
         {{.kin = 100000}}, {.kin = 100000, .ninku = 90000, .betto = 10000, .gBetto = 3000},
         100000, 90000, 10000, -5500, 3000},
        {"pre-tax share in proportion", {.beNebiki = -1000}, {{.kin = 4000}}, {.kin = 6000}, 6000, 0, 0, -600, 0},
        {"half away from zero", {.beNebiki = -1001}, {{.kin = 5000}}, {.kin = 5000}, 5000, 0, 0, -501, 0},
        {"tax included", {.tax = u"税込み"_s, .beNebiki = -1080}, {},
         {.kin = 10800, .ninku = 8640, .betto = 2160, .gBetto = 1080}, 10000, 8000, 2000, -1000, 1000},
        {"tax included at -100 %", {.tax = u"税込み"_s, .rate = -100, .beNebiki = -1080}, {},
         {.kin = 10800, .ninku = 8640, .betto = 2160, .gBetto = 1080}, 0, 0, 0, 0, 0},
        {"base 0 gives no discount", {.beNebiki = -100, .syokei = -100, .gokei = 1}, {{.kin = -5000}},
         {.kin = 5000}, 5000, 0, 0, 0, 0},
        {"unissued", {.sumi = u"未発行"_s}, {}, {.kin = 7000}, 0, 0, 0, 0, 0},
        {"total 0", {.gokei = 0}, {}, {.kin = 7000}, 0, 0, 0, 0, 0},
        {"month outside the array", {}, {}, {.kin = 7000}, 0, 0, 0, 0, 0, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own site, so invoices stored by earlier cases cannot add to its
        // month. The numbering follows the order of the list: the rounding case is third, hence
        // id(503) after the loop. Inserting a case before it shifts that number.
        const QString site = id(100 + ++n);
        Invoice inv = c.inv;
        if (c.before) inv.month = monthEnd(2015, 3);
        QList<SiteAmounts> sites{c.own};
        sites.first().site = site;
        for (SiteAmounts other : c.others) {
            other.site = id(500 + n);
            sites << other;
        }
        invoice(inv, sites);
        run(site, QDate(2015, 4, 1), QDate(2015, 4, 30));
        EXPECT_EQ(at(201504, Column::Seikyu), c.billing);
        EXPECT_EQ(at(201504, Column::SNinku), c.manDay);
        EXPECT_EQ(at(201504, Column::SBetto), c.extra);
        EXPECT_EQ(at(201504, Column::SeikyuNebiki), c.discount);
        EXPECT_EQ(at(201504, Column::GBetto), c.cost);
    }
    // The other site of the rounding case takes its own -501.
    run(id(503), QDate(2015, 4, 1), QDate(2015, 4, 30));
    EXPECT_EQ(at(201504, Column::SeikyuNebiki), -501);
}

TEST_F(ProfitEngine, AllDocumentsCountWhenAskedFor)
{
    invoice({.sumi = QString()}, {{.site = S1, .kin = 7000}});
    statement({.sumi = QString()}, {{.site = S1, .kin = 3000}});
    // The fourth argument limits the run to issued documents. With true both unissued ones are
    // ignored; with false they count, and the profit is 7000 - 3000 = 4000.
    run(S1, QDate(2015, 4, 1), QDate(2015, 4, 30), true);
    EXPECT_EQ(at(201504, Column::Seikyu), 0);
    EXPECT_EQ(at(201504, Column::Kyuyo), 0);
    run(S1, QDate(2015, 4, 1), QDate(2015, 4, 30), false);
    EXPECT_EQ(at(201504, Column::Seikyu), 7000);
    EXPECT_EQ(at(201504, Column::Kyuyo), 3000);
    EXPECT_EQ(at(201504, Column::Rieki), 4000);
}

TEST_F(ProfitEngine, PayTakesSiteRowsAllowancesAndProratedSalary)
{
    invoice({.beNebiki = -10000, .afNebiki = -1080, .syokei = 190000},
            {{.site = S1, .kin = 100000, .ninku = 90000, .betto = 10000, .gBetto = 3000}, {.site = S2, .kin = 100000}});
    const QString k = statement({.salary = 200000, .kihonTotal = 160, .jitsudoTotal = 160},
                                {{.site = S1, .kin = 20000, .kihon = 5, .jitsudo = 20},
                                 {.site = S1, .kin = 30000, .kihon = 5, .jitsudo = 20},
                                 {.site = S2, .kin = 99999, .kihon = 150, .jitsudo = 120}});
    // An allowance of the first kind goes whole to the site it names, so S1 gets 3000 and none of
    // the 7777. The other two kinds are pooled and shared by hours worked, even the 4000 that
    // names S2.
    allowance(k, u"業務別"_s, 3000, S1);
    allowance(k, u"業務別"_s, 7777, S2);
    allowance(k, u"月別"_s, 20000);
    allowance(k, u"日別"_s, 4000, S2);
    // A statement with allowances but no day line at the site adds nothing.
    const QString other = statement({.guard = u"0000000402"_s, .salary = 100000, .kihonTotal = 10},
                                    {{.site = S2, .kin = 1000, .kihon = 10}});
    allowance(other, u"業務別"_s, 5000, S1);

    run(S1, QDate(2015, 4, 1), QDate(2015, 4, 30));
    // The salary is shared by basic hours, 200000 * 10 / 160 = 12500, and the pooled allowances by
    // worked hours, 24000 * 40 / 160 = 6000.
    EXPECT_EQ(at(201504, Column::Kyuyo), 71500);   // 50,000 + 3,000 + 12,500 + 6,000
    EXPECT_EQ(at(201504, Column::Seikyu), 100000);
    EXPECT_EQ(at(201504, Column::SeikyuNebiki), -5500);
    EXPECT_EQ(at(201504, Column::GBetto), 3000);
    // Billing plus the negative discount, less pay and extra cost: 100000 - 5500 - 71500 - 3000.
    EXPECT_EQ(at(201504, Column::Rieki), 20000);
    EXPECT_EQ(syukei->ZanKyuyo(), 0);
}

TEST_F(ProfitEngine, ProratedPayKeepsFourDecimals)
{
    statement({.salary = 100000, .kihonTotal = 3}, {{.site = S1, .kihon = 1}, {.site = S2, .kihon = 2}});
    run(S1, QDate(2015, 4, 1), QDate(2015, 4, 30));
    // 100000 * 1 / 3 is 33333.3333, held as an integer in ten-thousandths. Reading the raw array
    // shows the exact digits, without a conversion to double.
    EXPECT_EQ(syukei->SyukeiArray[1][Column::Kyuyo], 333333333);
    EXPECT_EQ(syukei->SyukeiArray[1][Column::Rieki], -333333333);
}

TEST_F(ProfitEngine, UnallocatablePayCountsOncePerRun)
{
    // No hour totals are given, so there is nothing to divide the salary and the monthly allowance
    // by. They go to ZanKyuyo instead: 200000 + 500.
    const QString k = statement({.salary = 200000}, {{.site = S1, .kin = 1000}, {.site = S2, .kin = 2000}, {.site = S3, .kin = 3000}});
    allowance(k, u"月別"_s, 500);
    syukei->SetZanKyuyo(0);
    // All three sites meet the same statement, and the total is not reset in between. Adding the
    // rest once per site would give 601500 instead of 200500.
    for (const QString &site : {S1, S2, S3}) {
        run(site, QDate(2015, 4, 1), QDate(2015, 4, 30));
        // No site gets a share of the salary or of the allowances.
        EXPECT_EQ(at(201504, Column::Kyuyo), site == S1 ? 1000 : site == S2 ? 2000 : 3000);
    }
    EXPECT_EQ(syukei->ZanKyuyo(), 200500LL * 10000);
    // After a reset the statement counts again, and from S2 alone, so the amount is not tied to
    // the first site calculated.
    syukei->SetZanKyuyo(0);
    run(S2, QDate(2015, 4, 1), QDate(2015, 4, 30));
    EXPECT_EQ(syukei->ZanKyuyo(), 200500LL * 10000);
}

TEST_F(ProfitEngine, LedgerModeAppendsGuardsPaidButNotPlaced)
{
    asOtherUser(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', 'A1', '本社')"_s);
    // This is the guard that statement() uses when none is named, as the row found below shows.
    asOtherUser(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES ('0000000401', 'G1', '鈴木　次郎', '0000000001')"_s);
    ASSERT_TRUE(lookup->Master_Open());
    statement({}, {{.site = S1, .kin = 1000}, {.site = S1, .kin = 1000}, {.site = S1, .kin = 500}});
    statement({.month = monthEnd(2015, 5)}, {{.site = S1, .kin = 800}});

    syukei->SetGenbaId(S1);
    syukei->GENBA_SYAIN_OPEN();
    // Empty before the run, so the single row afterwards can only have been appended by it.
    ASSERT_TRUE(syukei->CDS_GENBA_SYAIN.isEmpty());
    run(S1, QDate(2015, 4, 1), QDate(2015, 5, 31), true, TDM_db_syukei::ledgerMode());
    ds::ClientDataSet &g = syukei->CDS_GENBA_SYAIN;
    ASSERT_EQ(g.recordCount(), 1);
    g.first();
    EXPECT_EQ(g[u"SYAIN_CD"_s].asString(), u"G1"_s);
    EXPECT_EQ(g[u"SYAIN_NAME"_s].asString(), u"鈴木　次郎"_s);
    EXPECT_EQ(g[u"SYOZOKU_NAME"_s].asString(), u"本社"_s);
    EXPECT_EQ(g[u"NISSU"_s].asInteger(), 3);
    // Both months fall into one row: 2500 from April and 800 from May.
    EXPECT_EQ(g[u"KYUYO"_s].asFloat(), 3300);
    EXPECT_TRUE(g[u"S_DATE"_s].isNull());
    EXPECT_TRUE(g[u"E_DATE"_s].isNull());
}
