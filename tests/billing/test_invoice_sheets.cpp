// The invoice summary and detail sheets: line paging per layout, the lines a
// heading prints, the unit-price groups, the closing cells, and every layout
// of the shipped templates filled through both outputs.
#include "SeikyuFixture.h"

#include "billing/InvoiceSheets.h"
#include "billing/TF_ap_seikyu.h"
#include "billing/TF_xls_seikyu.h"
#include "core/PatternRules.h"
#include "core/dataset/AmountRange.h"
#include "platform/xlsreport/XlsRenderer.h"
#include "platform/xlsreport/XlsxReader.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QSet>

#include <algorithm>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The narrow literals in this file are UTF-8, so Japanese text and marks go through here before
// they reach Qt.
QString U(const char *s) { return QString::fromUtf8(s); }

// An output that records what the writers do; marks in missing raise.
class RecordingOutput : public InvoiceOutput {
public:
    struct Written {
        // Number of pages begun when the cell was written, so 1 is the first page and 0 would mean
        // a cell written before BeginPage.
        int page;
        QString cell;
        int row;
        QVariant value;
        // Set only by WriteTimeText, so a test can tell a time text from a plain value with the
        // same characters.
        bool aligned = false;
    };
    QList<Written> cells;
    QStringList sheets, layouts;
    QList<bool> firsts;
    int ends = 0;
    // Names of marks the pretended layout lacks. Tests fill it to see which writers carry on after
    // the error and which let it through.
    QSet<QString> missing;

    void WriteCell(const QString &name, int rowOffset, const QVariant &value) override
    {
        // Raised before the cell is stored, so a mark listed in missing leaves no entry in cells.
        if (missing.contains(name)) throw xls::XlsError(name);
        cells << Written{int(sheets.size()), name, rowOffset, value};
    }
    // Goes through WriteCell so the page number appears in of() like other cells, at row 0, and
    // obeys missing.
    void WritePageNo(int pageNo) override { WriteCell(QStringLiteral("**PAGE_NO"), 0, pageNo); }
    void WriteTimeText(const QString &name, int rowOffset, const QString &text) override
    {
        WriteCell(name, rowOffset, text);
        // Relies on WriteCell having just appended the entry. If it raised, this line is not
        // reached and an earlier cell is not flagged by mistake.
        cells.last().aligned = true;
    }
    void BeginPage(const QString &layout, const QString &sheetName, bool first) override
    {
        layouts << layout;
        sheets << sheetName;
        firsts << first;
    }
    // Counted rather than flagged, so a test can require exactly one call per printed sheet.
    void EndPages() override { ++ends; }
    int PageNo() const override { return m_pageNo; }
    void SetPageNo(int n) override { m_pageNo = n; }
    int RowsPerPage() const override { return m_rows; }
    void SetRowsPerPage(int n) override { m_rows = n; }
    int RowStep() const override { return m_step; }
    void SetRowStep(int n) override { m_step = n; }

    // "page:row value" of one cell in writing order.
    QStringList of(const char *cell) const
    {
        // The cell name must match in full, so "**M1" does not pick up "**M13". Values pass
        // through QVariant::toString, which is why a date reads "2011-01-05T00:00:00.000" in the
        // expectations.
        QStringList out;
        for (const Written &w : cells)
            if (w.cell == QLatin1String(cell)) out << QStringLiteral("%1:%2 %3").arg(w.page).arg(w.row).arg(w.value.toString());
        return out;
    }
    bool has(const char *cell) const { return !of(cell).isEmpty(); }

private:
    // The page number starts at 1, as a fresh print expects. The row limits start at 0, so a test
    // reading them sees what the writer set.
    int m_pageNo = 1, m_rows = 0, m_step = 0;
};

class InvoiceSheets : public SeikyuFixture {
protected:
    void SetUp() override
    {
        SeikyuFixture::SetUp();
        // The company row is changed before Master_Refresh so that the lookup set handed to the
        // writers carries the new name. openNew follows, and the invoice fields are then set on
        // that new invoice.
        sql(u"UPDATE T_KAISYA SET NINKU_NAME = '人工'"_s);
        lookup->Master_Refresh();
        openNew();
        set(invoice(), "SEIKYU_NO", U("000042"));
        set(invoice(), "SEIKYU_Y", 2011);
        set(invoice(), "SEIKYU_M", 1);
        set(invoice(), "HAKKO_DATE", QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    }
    const ds::ClientDataSet &company() const { return DM_db_lookup->CDS_T_KAISYA; }
    void sites(int count, const QVariant &monthly = 10000)
    {
        // Even positions take SiteS01 and odd ones SiteS010, so neighbours within one call differ
        // in site. The site name in an expectation therefore also proves the position: index 14 is
        // 駅前工事, index 15 is 駅前第二工事. Headings are added to those already there.
        for (int i = 0; i < count; ++i) addHeading(i % 2 ? SiteS010 : SiteS01, monthly);
    }
    // A man-day line of the current heading with its kinds and hours, posted.
    void manDay(const char *kyujitsu, const char *work, const char *cal, int guards, double price, double basic,
                double earlyHours = 0, double early = 0, double lateHours = 0, double late = 0)
    {
        // Amounts are passed in ready-made beside guards and price, so a test can choose totals
        // that give a wanted hourly price, such as 5000 for 2 hours. The new line stays current
        // after the post, and a test can edit it further.
        manDays().append();
        set(manDays(), "KYUJITSU_KUBUN", U(kyujitsu));
        set(manDays(), "WORK_KUBUN", U(work));
        set(manDays(), "CAL_KUBUN", U(cal));
        set(manDays(), "SU", guards);
        set(manDays(), "TANKA", price);
        set(manDays(), "KIHON_KIN", basic);
        set(manDays(), "HAYADE_JIKAN", earlyHours);
        set(manDays(), "HAYADE_KIN", early);
        set(manDays(), "ZANGYO_JIKAN", lateHours);
        set(manDays(), "ZANGYO_KIN", late);
        manDays().post();
    }
    RecordingOutput summary()
    {
        // A new recorder for each print, so pages and the page number start over and two calls in
        // one test do not mix.
        RecordingOutput out;
        billing::SEIKYUSYO_GOKEI_PRINT(out, *seikyu, company());
        return out;
    }
    RecordingOutput detail()
    {
        // Prints the same invoice through the detail writer. As with summary(), nothing carries
        // over from an earlier print.
        RecordingOutput out;
        billing::SEIKYUSYO_MEISAI_PRINT(out, *seikyu, company());
        return out;
    }
};

TEST_F(InvoiceSheets, SummaryLinesPerPageByLayout)
{
    struct Case {
        const char *layout;
        int rows;
        // Whether the man-day unit name is printed. Here the A4 layouts without a suffix have it;
        // the 人数 and 単価 variants and B5縦 do not.
        bool ninkuName;
    };
    const Case cases[] = {{"A4横", 14, true},         {"A4横　人数", 14, false},       {"A4横　単価", 14, false},
                          {"A4縦", 30, true},         {"A4縦　人数", 30, false},       {"A4縦　単価", 30, false},
                          {"A4縦・幅太", 17, true},   {"A4縦・幅太　人数", 17, false}, {"A4縦・幅太　単価", 17, false},
                          {"B5縦", 14, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        set(invoice(), "SEIKYU_FORMAT", U(c.layout));
        set(invoice(), "S_SYOKEI_HIKAZEI", QVariant());
        // The tax-exempt subtotal was cleared just before, because the previous pass left it at 1
        // and that would shorten this page by a line.
        RecordingOutput out = summary();
        EXPECT_EQ(out.RowsPerPage(), c.rows);
        EXPECT_EQ(out.RowStep(), 1);
        EXPECT_EQ(out.has("**NINKU_NAME"), c.ninkuName);
        // No headings exist in this test, yet the column title is still written once at row 0.
        EXPECT_EQ(out.of("**GENBA_NAME"), QStringList{U("1:0 現場")});
        EXPECT_EQ(out.layouts, QStringList{U(c.layout)});
        EXPECT_EQ(out.sheets, QStringList{U("合計")});
        EXPECT_EQ(out.ends, 1);
        set(invoice(), "S_SYOKEI_HIKAZEI", 1);
        // Any tax-exempt subtotal costs one line, even an amount of 1: "A4横" goes from 14 to 13.
        EXPECT_EQ(summary().RowsPerPage(), c.rows - 1);
    }
}

TEST_F(InvoiceSheets, SummaryPagingAndFirstPageCells)
{
    set(invoice(), "SEIKYU_FORMAT", U("A4横"));
    set(invoice(), "TAX_OUT", U("税抜き合計"));
    set(invoice(), "BIKOU1", U("毎度ありがとうございます。"));
    // One more than the 15 lines of a page, the smallest count that forces a second page.
    sites(16);
    RecordingOutput out = summary();
    // 15 lines on page 1, the 16th at line 0 of page 2 after its header.
    QStringList lines = out.of("**GENBA");
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[14], U("1:14 駅前工事"));
    EXPECT_EQ(lines[15], U("2:0 駅前第二工事"));
    EXPECT_EQ(out.sheets, (QStringList{U("合計"), U("合計2")}));
    EXPECT_EQ(out.firsts, (QList<bool>{true, false}));
    EXPECT_EQ(out.of("**PAGE_NO"), (QStringList{U("1:0 1"), U("2:0 2")}));
    // The column title is repeated on both pages, while the total, tax kind and remark belong to
    // the first page and the closing total to the last.
    EXPECT_EQ(out.of("**GENBA_NAME").size(), 2);
    EXPECT_EQ(out.of("**TOTAL").size(), 1);
    // Only the "page:row" part is compared. The amount itself is checked in the test of the
    // closing cells.
    EXPECT_EQ(out.of("**TOTAL").first().section(u' ', 0, 0), U("1:0"));
    EXPECT_EQ(out.of("**TAX_KUBUN"), QStringList{U("1:0 （税抜き）")});
    EXPECT_EQ(out.of("**BIKOU"), QStringList{U("1:0 毎度ありがとうございます。")});
    EXPECT_EQ(out.of("**GOKEI").first().section(u' ', 0, 0), U("2:0"));
    // Tax cells stay unwritten when the total is not printed with tax.
    for (const char *cell : {"**TAX_NAME", "**TAX", "**HIKAZEI", "**KAZEI", "**NEBIKI2"}) EXPECT_FALSE(out.has(cell)) << cell;
    EXPECT_EQ(out.of("**S1").first(), U("1:0 10000"));

    // "A4縦": 31 sites fill one page, the 32nd opens page 2; 30 when a tax-exempt subtotal shortens it.
    set(invoice(), "SEIKYU_FORMAT", U("A4縦"));
    // Adds to the 16 headings already present, making 32. The last has index 31, which is odd,
    // hence 駅前第二工事.
    sites(16);
    EXPECT_EQ(summary().of("**GENBA").last(), U("2:0 駅前第二工事"));
    headings().last();
    headings().deleteRecord();
    EXPECT_EQ(summary().sheets.size(), 1);
    set(invoice(), "S_SYOKEI_HIKAZEI", 1000);
    EXPECT_EQ(summary().of("**GENBA").last(), U("2:0 駅前工事"));

    // "A4縦・幅太": 18 lines a page.
    openNew();
    set(invoice(), "SEIKYU_FORMAT", U("A4縦・幅太"));
    // A fresh invoice drops the earlier headings. 19 sites are 18 lines plus one, so indexes 17
    // and 18 stand on either side of the page break.
    sites(19);
    EXPECT_EQ(summary().of("**GENBA")[17], U("1:17 駅前第二工事"));
    EXPECT_EQ(summary().of("**GENBA")[18], U("2:0 駅前工事"));

    // No heading at all: one page with its single and closing cells.
    openNew();
    set(invoice(), "SEIKYU_FORMAT", U("A4縦"));
    // The single and closing cells must not depend on the heading loop having run.
    out = summary();
    EXPECT_EQ(out.sheets.size(), 1);
    EXPECT_FALSE(out.has("**GENBA"));
    for (const char *cell : {"**GENBA_NAME", "**NINKU_NAME", "**TOTAL", "**TAX_KUBUN", "**BIKOU", "**SYOKEI", "**GOKEI"})
        EXPECT_TRUE(out.has(cell)) << cell;
}

TEST_F(InvoiceSheets, SummaryClosingByTotalKind)
{
    set(invoice(), "SEIKYU_FORMAT", U("A4縦"));
    set(invoice(), "TAX_OUT", U("税込み合計"));
    // A single heading keeps the statement on one page, so first-page and closing cells are all
    // found at page 1, row 0.
    sites(1, 100000);
    set(invoice(), "S_BE_NEBIKI", 500);
    set(invoice(), "S_AF_NEBIKI", 300);
    set(invoice(), "S_SYOKEI_HIKAZEI", 2000);
    RecordingOutput out;
    // WriteCell raises for this mark in the middle of the closing cells. The tax-inclusive closing
    // has to absorb that, since the taxable amount, tax, second discount and total are still
    // expected below.
    out.missing = {U("**HIKAZEI")};   // a layout without it goes on
    billing::SEIKYUSYO_GOKEI_PRINT(out, *seikyu, company());
    // Subtotal and total are read back from the invoice instead of being fixed here, so the test
    // checks which field goes to which cell and not the tax calculation.
    const double syokei = get(invoice(), "S_SYOKEI").toDouble();
    EXPECT_EQ(out.of("**TOTAL"), QStringList{U("1:0 ") + get(invoice(), "S_GOKEI").toString()});
    EXPECT_EQ(out.of("**TAX_KUBUN"), QStringList{U("1:0 （税込み）")});
    EXPECT_EQ(out.of("**NEBIKI1_NAME"), QStringList{U("1:0 値引")});
    EXPECT_EQ(out.of("**NEBIKI1"), QStringList{U("1:0 500")});
    EXPECT_EQ(out.of("**SYOKEI"), QStringList{U("1:0 ") + QString::number(syokei)});
    // The taxable part is the subtotal less the 2000 that is exempt.
    EXPECT_EQ(out.of("**KAZEI"), QStringList{U("1:0 ") + QString::number(syokei - 2000)});
    EXPECT_EQ(out.of("**TAX_NAME"), QStringList{U("1:0 消費税等")});
    EXPECT_EQ(out.of("**NEBIKI2"), QStringList{U("1:0 300")});
    EXPECT_EQ(out.of("**GOKEI"), QStringList{U("1:0 ") + get(invoice(), "S_GOKEI").toString()});
    set(invoice(), "TAX_KUBUN", U("税込み"));
    // A tax kind of 税込み changes only the label here: the tax is then named as included in the
    // amounts.
    EXPECT_EQ(summary().of("**TAX_NAME"), QStringList{U("1:0 内消費税等")});

    // Other total kinds: no traps, so a missing subtotal cell fails the sheet.
    set(invoice(), "TAX_OUT", U("税抜き合計"));
    // Replacing the recorder clears both the stored cells and the mark that was missing before.
    out = RecordingOutput();
    out.missing = {U("**SYOKEI")};
    EXPECT_THROW(billing::SEIKYUSYO_GOKEI_PRINT(out, *seikyu, company()), xls::XlsError);
}

// A group's amount (guards × price) past what 64 bits hold stays past the
// amount range with its sign: the sheet shows it as not fitting, never a
// wrapped number.
TEST_F(InvoiceSheets, AGroupAmountPastTheRangeIsHeldPastItNeverWrapped)
{
    sites(1, QVariant());
    // The product is about 1e20 while a signed 64-bit integer ends near 9.2e18, so it overflows
    // even before the four decimals are scaled in. Both signs are tried because a wrapped product
    // could come out with the wrong one.
    for (const double guards : {9999999999.0, -9999999999.0}) {
        SCOPED_TRACE(guards);
        manDays().append();
        set(manDays(), "KYUJITSU_KUBUN", U("平日"));
        set(manDays(), "WORK_KUBUN", U("日勤"));
        set(manDays(), "CAL_KUBUN", U("円/日"));
        set(manDays(), "SU", guards);
        set(manDays(), "TANKA", 9999999999.0);
        set(manDays(), "KIHON_KIN", 1);
        manDays().post();
        const QList<billing::PriceGroup> groups = billing::priceGroups(manDays(), items(), true);
        // Stops the test before groups[0] is read. A negative number of guards still forms a
        // group; only zero guards are left out, as the grouping test shows.
        ASSERT_EQ(groups.size(), 1);
        // KIHON_KIN was set to 1, so this result can only come from guards times price, held at
        // the limit with its sign.
        EXPECT_EQ(groups[0].kingaku, guards > 0 ? ds::amount::kBeyond4 : -ds::amount::kBeyond4);
        // The heading must be empty again, or the next pass would find two groups instead of one.
        manDays().deleteRecord();
    }
}

TEST_F(InvoiceSheets, UnitPriceGroups)
{
    // No monthly amount, so the groups come from man-days and items alone until one is set further
    // down.
    sites(1, QVariant());
    // Two days of the same kinds and price fall together; another price stands apart.
    manDay("平日", "日勤", "円/日", 2, 10000, 20000, 0, 0, 3, 9000);
    // Same kinds and price as the line before, so its guard joins that group: 2 + 1 = 3 at 10000.
    // The earlier line's overtime becomes its own group, 9000 / 3 hours = 3000 an hour.
    manDay("平日", "日勤", "円/日", 1, 10000, 10000);
    manDay("平日", "日勤", "円/日", 1, 12000, 12000);
    // Early hours cost 5000 / 2 and late hours 10000 / 4, both 2500, so they fall into one group
    // of 6 hours and 15000.
    manDay("休日", "日勤", "円/日", 1, 12000, 12000, 2, 5000, 4, 10000);   // 2,500 an hour both
    manDay("平日", "夜勤", "円/日", 1, 1000, 1000, 3, 1000);                 // 333.3333 an hour
    manDay("平日", "夜勤", "円/日", 0, 9999, 9999);                          // no guards: left out
    addItem(TaxedItem, 2);
    addItem(TaxedItem, 1);
    // The item added last is current, so only its price changes. The same item at 9500 and at 9000
    // must then give two groups.
    items().edit();
    set(items(), "TANKA", 9000);
    items().post();

    // With apart set, out-of-hours work gets its own lines in 時間; without it, that money is folded
    // into the price per guard. The price is printed with four fixed decimals because the default
    // form would cut 333.3333 to 333.333.
    auto listed = [this](bool apart) {
        QStringList out;
        for (const billing::PriceGroup &g : billing::priceGroups(manDays(), items(), apart))
            out << QStringLiteral("%1 %2%3 %4 %5 x %6 = %7 %8")
                       .arg(g.groupNo)
                       .arg(g.kyujitsuKubun, g.workKubun, g.bettoName)
                       .arg(patterns::fromFixed4(g.su))
                       .arg(patterns::fromFixed4(g.tanka), 0, 'f', 4)
                       .arg(patterns::fromFixed4(g.kingaku))
                       .arg(g.tani);
        return out;
    };
    // In the second list below, the first day costs (20000 + 9000) / 2 guards = 14500, so it no
    // longer shares a price with the second day at 10000 and the two split. The holiday line
    // becomes 12000 + 5000 + 10000 = 27000.
    EXPECT_EQ(listed(true), (QStringList{
                                U("1 平日日勤  3 x 10000.0000 = 30000 人"),
                                U("2 平日日勤  3 x 3000.0000 = 9000 時間"),
                                U("3 平日日勤  1 x 12000.0000 = 12000 人"),
                                U("4 休日日勤  1 x 12000.0000 = 12000 人"),
                                U("5 休日日勤  6 x 2500.0000 = 15000 時間"),
                                U("6 平日夜勤  1 x 1000.0000 = 1000 人"),
                                U("7 平日夜勤  3 x 333.3333 = 1000 時間"),
                                U("8  保安用品 2 x 9500.0000 = 19000 "),
                                U("9  保安用品 1 x 9000.0000 = 9000 "),
                            }));
    // Without separate out-of-hours lines the price is the line total per guard.
    EXPECT_EQ(listed(false), (QStringList{
                                 U("1 平日日勤  2 x 14500.0000 = 29000 人"),
                                 U("2 平日日勤  1 x 10000.0000 = 10000 人"),
                                 U("3 平日日勤  1 x 12000.0000 = 12000 人"),
                                 U("4 休日日勤  1 x 27000.0000 = 27000 人"),
                                 U("5 平日夜勤  1 x 2000.0000 = 2000 人"),
                                 U("6  保安用品 2 x 9500.0000 = 19000 "),
                                 U("7  保安用品 1 x 9000.0000 = 9000 "),
                             }));

    // The unit-price sheet: the site's heading line, the monthly line, then the groups.
    headings().edit();
    set(headings(), "GETSUGAKU", 50000);
    // The heading has to be posted before printing so that the sheet sees the monthly amount.
    headings().post();
    set(invoice(), "SEIKYU_FORMAT", U("A4縦　単価"));
    set(invoice(), "P_OPTION2", U("1"));
    set(invoice(), "P_OPTION5", U("111"));
    set(invoice(), "P_OPTION6", U("011"));
    RecordingOutput out = summary();
    const QStringList g = out.of("**GENBA");
    // One title line, one monthly line and the nine groups listed above with out-of-hours work
    // kept apart.
    ASSERT_EQ(g.size(), 11);
    EXPECT_EQ(g[0], U("1:0 【駅前工事】"));
    EXPECT_EQ(g[1], U("1:1 月極契約"));
    EXPECT_EQ(g[2], U("1:2 駅前工事 交通誘導 平日 日勤 "));
    EXPECT_EQ(g[9], U("1:9 保安用品"));
    EXPECT_EQ(out.of("**TANI")[1], U("1:3 時間"));
    EXPECT_EQ(out.of("**S_KEI")[0], U("1:1 50000"));
    EXPECT_FALSE(out.has("**S1"));
}

TEST(InvoiceSheetTexts, ItemTextAndRemarks)
{
    struct Case {
        // In option5 the flags stand for 中止, the holiday kind and the shift, in that order; in
        // option6 the second is the site and the third the job. The text is joined in another
        // order, site first and 中止 last. A string that is too short counts as flags switched off,
        // so "1" prints 中止 alone. A space after the last part stays, as in "駅前 休日 ", unless that
        // part is 中止.
        const char *option5, *option6, *text;
    };
    const Case cases[] = {
        {"111", "011", "駅前 交通誘導 休日 夜勤 中止"},
        {"101", "011", "駅前 交通誘導 夜勤 中止"},
        {"", "", ""},
        {"1", "0", "中止"},
        {"010", "01", "駅前 休日 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(billing::manDayItemText(U(c.option5), U(c.option6), U("駅前"), U("交通誘導"), U("休日"), U("夜勤"), U("中止")),
                  U(c.text))
            << c.option5 << " " << c.option6;
    // One flag per text in argument order. Unlike the item text, chosen remarks are joined without
    // a trailing space, and an empty option string yields an empty text.
    EXPECT_EQ(billing::manDayRemarks(U("1111"), U("休日"), U("夜勤"), U("中止"), U("雨天")), U("休日 夜勤 中止 雨天"));
    EXPECT_EQ(billing::manDayRemarks(U("0001"), U("休日"), U("夜勤"), U("中止"), U("雨天")), U("雨天"));
    EXPECT_EQ(billing::manDayRemarks(QString(), U("休日"), U("夜勤"), U("中止"), U("雨天")), QString());
    // The hour has no leading zero but the minutes do.
    EXPECT_EQ(billing::timeText(QTime(8, 5)), U("8:05"));
    EXPECT_EQ(billing::timeText(QTime(17, 30)), U("17:30"));
}

TEST_F(InvoiceSheets, DetailLinesPerPageByLayout)
{
    struct Case {
        const char *layout;
        // rows is the last line index and step the sheet rows per line. 22 with step 2 gives 23
        // lines at offsets 0 to 44.
        int rows, step;
        // Whether the layout has the M5 and M7 columns. A wrong choice would write to a mark the
        // layout does not hold.
        bool m5, m7;
    };
    const Case cases[] = {{"A4横", 31, 1, false, false},           {"A4横　時間内", 31, 1, true, false},
                          {"A4縦", 37, 1, false, false},           {"A4縦　時間内", 37, 1, true, false},
                          {"A4縦　時間内・休憩", 37, 1, true, true}, {"A4縦　時間外合計", 37, 1, false, true},
                          {"A4縦　時間2段", 22, 2, true, false},    {"B5", 31, 1, false, false}};
    sites(1, QVariant());
    // A man-day line with overtime gives both columns a line to appear on; a heading without
    // amounts prints just its title and an empty line.
    manDay("平日", "日勤", "円/日", 1, 10000, 10000, 0, 0, 2, 3000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        set(invoice(), "SEIKYU_MEISAI_FORMAT", U(c.layout));
        RecordingOutput out = detail();
        EXPECT_EQ(out.RowsPerPage(), c.rows);
        EXPECT_EQ(out.RowStep(), c.step);
        EXPECT_EQ(out.layouts, QStringList{U("明細　") + U(c.layout)});
        EXPECT_EQ(out.sheets, QStringList{U("明細")});
        EXPECT_EQ(out.has("**M5"), c.m5);
        EXPECT_EQ(out.has("**M7"), c.m7);
        EXPECT_EQ(out.ends, 1);
    }
}

TEST_F(InvoiceSheets, DetailPaging)
{
    // 40 headings without amounts: a title line and an empty line each.
    sites(20, QVariant());
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4縦"));
    RecordingOutput out = detail();
    QStringList titles = out.of("**M2");
    // Titles on lines 0, 2, ... 36; the 20th title (line 38) opens page 2.
    EXPECT_EQ(titles[18], U("1:36 【駅前工事】"));
    EXPECT_EQ(titles[19], U("2:0 【駅前第二工事】"));
    EXPECT_EQ(out.sheets, (QStringList{U("明細"), U("明細2")}));
    EXPECT_EQ(out.of("**PAGE_NO"), (QStringList{U("1:0 1"), U("2:0 2")}));

    // Landscape: 32 lines a page; the 17th title stands on line 32.
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4横"));
    titles = detail().of("**M2");
    EXPECT_EQ(titles[15], U("1:30 【駅前第二工事】"));
    EXPECT_EQ(titles[16], U("2:0 【駅前工事】"));

    // Two rows a line: offsets 0, 2, ... 44, the 24th line opens page 2.
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4縦　時間2段"));
    titles = detail().of("**M2");
    EXPECT_EQ(titles[11], U("1:44 【駅前第二工事】"));
    EXPECT_EQ(titles[12], U("2:2 【駅前工事】"));   // the title's empty line opened the page

    // A page per site: every change of site starts one, the first heading never.
    set(invoice(), "P_OPTION3", U("RB7"));
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4縦"));
    // Neighbouring sites differ throughout, so 19 changes plus the first page make 20, however few
    // lines each page holds.
    EXPECT_EQ(detail().sheets.size(), 20);
}

TEST_F(InvoiceSheets, DetailHeadingLinesFollowTheAmounts)
{
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4縦　時間外合計"));
    set(invoice(), "P_OPTION5", U("001"));
    set(invoice(), "P_OPTION7", U("0001"));
    addHeading(SiteS01);                     // nothing: title and an empty line
    addHeading(SiteS010);                    // man-days only
    // Two guards with 3 overtime hours each, which the sheet must show as 6 hours.
    manDay("平日", "日勤", "円/日", 2, 10000, 20000, 0, 0, 3, 9000);
    // Date, start and finish times and a remark go on this line only, so a single entry for each
    // is expected below. The times sit on 1899-12-30, day zero of TDateTime, and only the time of
    // day is printed.
    manDays().edit();
    set(manDays(), "MEISAI_DATE", QDateTime(QDate(2011, 1, 5), QTime(0, 0)));
    set(manDays(), "JOBAN", QDateTime(QDate(1899, 12, 30), QTime(8, 0)));
    set(manDays(), "GEBAN", QDateTime(QDate(1899, 12, 30), QTime(17, 5)));
    set(manDays(), "BIKOU", U("雨天"));
    manDays().post();
    // Counted in the subtotal's heads, 2 + 1 = 3, but its unit price is not printed because it is
    // charged per person.
    manDay("平日", "日勤", "円/人", 1, 800, 800);
    addHeading(SiteS01);                     // man-days and items
    manDay("休日", "夜勤", "円/日", 1, 12000, 12000);
    addItem(TaxedItem, 1);
    addHeading(SiteS010, 30000);             // monthly only
    RecordingOutput out = detail();
    EXPECT_EQ(out.of("**M2"), (QStringList{
                                  U("1:0 【駅前工事】"),
                                  U("1:2 【駅前第二工事】"), U("1:3 日勤 "), U("1:4 日勤 "), U("1:5 　◇人工　計◇"),
                                  U("1:7 【駅前工事】"), U("1:8 夜勤 "), U("1:9 　◇人工　計◇"), U("1:10 保安用品"),
                                  U("1:11 　◇資機材　計◇"), U("1:12 　◇計◇"),
                                  U("1:14 【駅前第二工事】"), U("1:15 月極契約"), U("1:16 　◇計◇"),
                              }));
    EXPECT_EQ(out.of("**M1"), (QStringList{U("1:3 2011-01-05T00:00:00.000")}));
    EXPECT_EQ(out.of("**M3"), QStringList{U("1:3 8:00")});
    // The value alone cannot show which call wrote it, so the flag proves the start time went
    // through WriteTimeText.
    EXPECT_TRUE(std::any_of(out.cells.begin(), out.cells.end(), [](const auto &w) { return w.cell == QLatin1String("**M3") && w.aligned; }));
    EXPECT_EQ(out.of("**M4"), QStringList{U("1:3 17:05")});
    EXPECT_EQ(out.of("**M9"), (QStringList{U("1:3 10000"), U("1:8 12000"), U("1:10 9500")}));   // not "円/人"
    EXPECT_EQ(out.of("**M7").first(), U("1:3 6"));   // overtime hours of both guards
    EXPECT_EQ(out.of("**M7")[2], U("1:5 6"));        // their sum on the subtotal
    EXPECT_EQ(out.of("**M8")[2], U("1:5 3"));        // the heading's head count
    EXPECT_EQ(out.of("**M13").first(), U("1:3 雨天"));
    EXPECT_FALSE(out.has("**TOTAL"));                // not a detail-only print
    // The last heading has only its monthly amount, so its closing line repeats those 30000.
    EXPECT_EQ(out.of("**M12").last(), U("1:16 30000"));
}

TEST_F(InvoiceSheets, DetailOnlyPrintClosesWithTotals)
{
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4縦"));
    set(invoice(), "P_OPTION1", U("RB3"));
    set(invoice(), "P_OPTION9", U("1"));
    set(invoice(), "TAX_OUT", U("税込み合計"));
    sites(1, 100000);
    RecordingOutput out;
    // The error for this mark has to be absorbed by the writer; the comment, tax kind and closing
    // lines checked below would otherwise be cut off.
    out.missing = {U("**TOTAL_TITLE")};   // dropped; the statement goes on
    billing::SEIKYUSYO_MEISAI_PRINT(out, *seikyu, company());
    EXPECT_EQ(out.of("**COMMENT"), QStringList{U("1:0 下記の通りご請求申し上げます。")});
    EXPECT_EQ(out.of("**TAX_KUBUN"), QStringList{U("1:0 （税込み）")});
    QStringList m2 = out.of("**M2");
    // mid(3) skips the three texts of the heading itself and leaves the closing lines.
    EXPECT_EQ(m2.mid(3), (QStringList{U("1:4 　◇小　計◇"), U("1:5 　◇消費税等◇"), U("1:6 　◇合　計◇")}));
    EXPECT_EQ(out.of("**M13"), (QStringList{U("1:4  10%　対象"), U("1:5  10%　対象")}));

    // With a tax-exempt part: the two subtotals instead of one.
    set(invoice(), "S_SYOKEI_HIKAZEI", 3000);
    m2 = detail().of("**M2");
    EXPECT_EQ(m2.mid(3, 2), (QStringList{U("1:4 　◇非課税計◇"), U("1:5 　◇課税計◇")}));

    // Other total kinds: the total alone, without rate remarks.
    set(invoice(), "TAX_OUT", U("税抜き合計"));
    set(invoice(), "S_BE_NEBIKI", 500);
    out = detail();
    // The discount gets its own line, and no subtotal or tax line is printed for this total kind.
    EXPECT_EQ(out.of("**M2").mid(3), (QStringList{U("1:4 　◇値　引◇"), U("1:5 　◇合　計◇")}));
    EXPECT_FALSE(out.has("**M13"));
    // With the total printed without tax, the head of the statement shows the subtotal field, not
    // S_GOKEI.
    EXPECT_EQ(out.of("**TOTAL"), QStringList{U("1:0 ") + get(invoice(), "S_SYOKEI").toString()});
}

// Every layout of the shipped templates takes its cells through both outputs.
TEST_F(InvoiceSheets, ShippedTemplatesHoldEveryCell)
{
    sites(1, 10000);
    // Early and late hours, a start time, an item, both discounts and a monthly amount are all
    // present, so the writers reach as many marks as possible on each layout.
    manDay("平日", "日勤", "円/日", 2, 10000, 20000, 1, 2500, 3, 9000);
    manDays().edit();
    set(manDays(), "JOBAN", QDateTime(QDate(1899, 12, 30), QTime(8, 0)));
    manDays().post();
    addItem(TaxedItem, 1);
    set(invoice(), "TAX_OUT", U("税込み合計"));
    set(invoice(), "P_OPTION1", U("RB3"));
    set(invoice(), "P_OPTION8", U("1"));
    set(invoice(), "P_OPTION9", U("1"));
    set(invoice(), "S_BE_NEBIKI", 100);
    set(invoice(), "S_AF_NEBIKI", 100);
    QTemporaryDir dir;
    Msg::Script script;
    // The exempt amount decides which template is opened, so the whole list of layouts is run once
    // for each of the two files.
    for (const bool exempt : {false, true}) {
        set(invoice(), "S_SYOKEI_HIKAZEI", exempt ? 3000 : 0);
        const QStringList &summaries = billing::summaryLayouts();
        const QStringList &details = billing::detailLayouts();
        for (int i = 0; i < std::max(summaries.size(), details.size()); ++i) {
            // The two lists may differ in length; the shorter one is filled up with its first
            // layout so that the longer is still run to its end.
            const QString s = summaries.value(i, summaries.first()), d = details.value(i, details.first());
            SCOPED_TRACE((s + U(" / ") + d + (exempt ? U(" hi") : QString())).toStdString());
            set(invoice(), "SEIKYU_FORMAT", s);
            set(invoice(), "SEIKYU_MEISAI_FORMAT", d);
            // The pass and the index make the name unique, for example "out13.xlsx" for the exempt
            // pass with i = 3, so no workbook overwrites another.
            const QString file = dir.filePath(QStringLiteral("out%1%2.xlsx").arg(int(exempt)).arg(i));
            TF_xls_seikyu x;
            x.PrintFolder = QStringLiteral(PRINT_FOLDER);
            x.SetPrintName(U("請求書"));
            x.SetFileName(file);
            // Folder, print name and file name are set before this call, which opens the template.
            // The page number is set and the sheets printed only afterwards.
            ASSERT_NO_THROW(x.A_PRE_SYORIExecute());
            EXPECT_EQ(QFileInfo(x.TemplatePath()).fileName(), exempt ? U("seikyusyo_hi.xlsx") : U("seikyusyo.xlsx"));
            x.SetPageNo(1);
            // An error is turned into a failure with its message, so one layout that lacks a mark
            // does not keep the others from being tried.
            try {
                billing::SEIKYUSYO_GOKEI_PRINT(x, *seikyu, company());
                billing::SEIKYUSYO_MEISAI_PRINT(x, *seikyu, company());
            } catch (const xls::XlsError &e) {
                ADD_FAILURE() << e.message().toStdString();
            }
            // Printed pages stand behind the template's own sheets, so they are found by counting
            // back from the end.
            EXPECT_EQ(x.Xls1.SheetNameAt(x.Xls1.SheetTotal() - 2), U("合計"));
            EXPECT_EQ(x.Xls1.SheetNameAt(x.Xls1.SheetTotal() - 1), U("明細"));
            // The number starts at 1 and moves on with each page, so after one summary and one
            // detail page it stands at 3, the next to be used.
            EXPECT_EQ(x.PageNo(), 3);

            TF_ap_seikyu f;
            f.PrintFolder = QStringLiteral(PRINT_FOLDER);
            f.SetPrintName(U("請求書"));
            f.A_PRE_SYORIExecute();
            f.SetPageNo(1);
            try {
                billing::SEIKYUSYO_GOKEI_PRINT(f, *seikyu, company());
                billing::SEIKYUSYO_MEISAI_PRINT(f, *seikyu, company());
            } catch (const xls::XlsError &e) {
                ADD_FAILURE() << e.message().toStdString();
            }
            // The preview collects both statements in one report, one page from each.
            EXPECT_EQ(F_preview_vb->XlsReport1.page().count(), 2);
            // The preview is reached through the global F_preview_vb, so it is discarded before
            // the next layout prints into it.
            TF_ap_seikyu::DiscardPreview();
        }
    }
}

// Three pages of each sheet through the real outputs: the workbook's sheet names
// and the preview's page count.
TEST_F(InvoiceSheets, ThreePagesOnBothOutputs)
{
    set(invoice(), "SEIKYU_FORMAT", U("A4横"));
    set(invoice(), "SEIKYU_MEISAI_FORMAT", U("A4縦"));
    set(invoice(), "P_OPTION3", U("RB7"));
    addHeading(SiteS01);
    addHeading(SiteS010);
    // Together with the two above, 33 headings, printed as 15 + 15 + 3 lines.
    sites(31);   // 33 sites: three summary pages of 15; a detail page per change of site
    QTemporaryDir dir;
    TF_xls_seikyu x;
    x.PrintFolder = QStringLiteral(PRINT_FOLDER);
    x.SetPrintName(U("請求書"));
    x.SetFileName(dir.filePath(QStringLiteral("三頁.xlsx")));
    x.A_PRE_SYORIExecute();
    x.SetPageNo(1);
    // Taken before printing, so this is the number of sheets the template brings and the index of
    // the first printed page.
    const int layouts = x.Xls1.SheetTotal();
    x.SEIKYUSYO_GOKEI_PRINT();
    EXPECT_EQ(x.Xls1.SheetTotal(), layouts + 3);
    EXPECT_EQ(x.Xls1.SheetNameAt(layouts), U("合計"));
    EXPECT_EQ(x.Xls1.SheetNameAt(layouts + 1), U("合計2"));
    EXPECT_EQ(x.Xls1.SheetNameAt(layouts + 2), U("合計3"));
    // After the summary, the last printed page is the active sheet.
    EXPECT_EQ(x.Xls1.ActiveSheetIndex(), layouts + 2);
    // Detail: only three sites left in the heading set's order decide the pages.
    while (headings().recordCount() > 3) {
        // Removing from the end leaves SiteS01, SiteS010 and SiteS01. The site changes twice,
        // which gives three detail pages with this option.
        headings().last();
        headings().deleteRecord();
    }
    // Printed into the same open workbook, so the detail sheets follow the three summary sheets.
    x.SEIKYUSYO_MEISAI_PRINT();
    EXPECT_EQ(x.Xls1.SheetNameAt(layouts + 3), U("明細"));
    EXPECT_EQ(x.Xls1.SheetNameAt(layouts + 4), U("明細2"));
    EXPECT_EQ(x.Xls1.SheetNameAt(layouts + 5), U("明細3"));
    // 1 plus three summary and three detail pages.
    EXPECT_EQ(x.PageNo(), 7);   // the page number runs on from the summary
    x.A_AFTER_SYORIExecute();

    // Brings the three remaining headings back to 33, so the preview must reach the same three
    // summary pages as the workbook.
    sites(30);
    Msg::Script script;
    TF_ap_seikyu f;
    f.PrintFolder = QStringLiteral(PRINT_FOLDER);
    f.SetPrintName(U("請求書"));
    f.A_PRE_SYORIExecute();
    f.SetPageNo(1);
    // The preview already reports one page before anything is printed, so the count of 3 below is
    // a total and not 1 + 3.
    EXPECT_EQ(F_preview_vb->PageCount(), 1);
    f.SEIKYUSYO_GOKEI_PRINT();
    EXPECT_EQ(F_preview_vb->PageCount(), 3);
    EXPECT_EQ(F_preview_vb->XlsReport1.page().count(), 3);
    TF_ap_seikyu::DiscardPreview();
}

}

// The tax kind beside the detail statement's total ("（税込み）") has room for
// its whole text on every detail layout of both templates.
TEST(InvoiceTemplates, TheTaxKindOfEveryDetailLayoutHasRoomForItsText)
{
    QFont font(QStringLiteral("IPAMincho"));
    font.setPointSizeF(9);
    // The font metrics are taken as pixels at 96 dpi and turned into points, the unit of the
    // column widths: 60 pixels become 45 points.
    const double textPt = QFontMetricsF(font).horizontalAdvance(QStringLiteral("（税込み）")) * 72.0 / 96.0;
    for (const char *file : {"seikyusyo.xlsx", "seikyusyo_hi.xlsx"}) {
        const xls::Book book = xls::XlsxReader::read(QStringLiteral(PRINT_FOLDER) + u'/' + QString::fromLatin1(file));
        int checked = 0;
        for (const xls::Sheet &sheet : book.sheets) {
            // Sheets of the summary are passed over; the detail layouts are recognised by the
            // start of their name.
            if (!sheet.name.startsWith(QStringLiteral("明細"))) continue;
            for (const auto &[pos, cell] : sheet.cells) {
                if (cell.value.toString() != QStringLiteral("**TAX_KUBUN")) continue;
                // The position is row, then column. A merged cell offers the width of all its
                // columns, an unmerged one that of its own column only.
                const QRect *m = sheet.mergeAt(pos.first, pos.second);
                const int first = m ? m->left() : pos.second, last = m ? m->right() : pos.second;
                double width = 0;
                for (int c = first; c <= last; ++c) width += sheet.colWidthPt(c);
                // The 4 points leave some room around the text, so it does not merely fit to the
                // edge.
                EXPECT_GE(width, textPt + 4) << file << " " << sheet.name.toStdString();
                ++checked;
            }
        }
        // Without this count, renamed sheets or a renamed mark would let the test pass with
        // nothing measured.
        EXPECT_GE(checked, 7) << file;
    }
}
