// The work record table: its shape, the "計" sums, the build from the
// placement rows with its conditions, and its report's paging.
#include "core/ClientFixture.h"

#include "core/dataset/FixedPoint.h"
#include "results/KinmuJisseki.h"
#include "results/KinmuTable.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_ap_jisseki.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace kinmu;

namespace {

QDate jan(int d) { return QDate(2011, 1, d); }

// Builds n headings with the ids "0", "1" and so on and three heading lines each. The first line
// is "S0.", "S1." and so on, so a test can tell from it which block it reads.
QList<Heading> headingsOf(int n)
{
    QList<Heading> out;
    for (int i = 0; i < n; ++i)
        out << Heading{QString::number(i), {QStringLiteral("S%1.").arg(i), u"隊員"_s, u"【本社】"_s}};
    return out;
}

}

// The expected sizes follow from the layout. Columns are 2 for headings, one per day and 1 for the
// total: 2 + 31 + 1 = 34, and 4 for one day. Rows are 2 for headings, the blocks and 1 for the
// grand total: 10 guards of 9 rows give 93.
TEST(KinmuTableShape, BlocksColumnsAndHeadings)
{
    // item is the height of one block with its "計" row. By guard it is 8 kinds + 1 = 9, and the
    // two allowances make it 11 in amounts. By site it is 3 kinds + 1 = 4, and the extra item
    // makes it 5.
    struct Case {
        const char *name;
        bool bySite, amounts;
        int guards;
        QDate from, to;
        int item, cols, rows;
    };
    // Two cases have no headings and still expect 12 rows, which is 2 + 9 + 1: the table keeps one
    // empty block. A start after the end falls back to 31 day columns.
    const QList<Case> cases = {
        {"by guard, hours", false, false, 10, jan(1), jan(31), 9, 34, 93},
        {"by guard, amounts", false, true, 1, jan(1), jan(31), 11, 34, 14},
        {"by site, hours", true, false, 2, jan(1), jan(31), 4, 34, 11},
        {"by site, amounts", true, true, 2, jan(1), jan(31), 5, 34, 13},
        {"none found: one empty block", false, false, 0, jan(1), jan(31), 9, 34, 12},
        {"one day", false, false, 1, jan(3), jan(3), 9, 4, 12},
        {"start after the end", false, false, 0, jan(31), jan(1), 9, 34, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.reset(c.from, c.to, c.bySite, c.amounts, headingsOf(c.guards));
        EXPECT_EQ(t.itemRows(), c.item);
        EXPECT_EQ(t.colCount(), c.cols);
        EXPECT_EQ(t.rowCount(), c.rows);
        EXPECT_EQ(t.cell(t.totalColumn(), 1), u"合　計"_s);
        EXPECT_EQ(t.cell(1, t.lastRow()), u"合　計"_s);
        // The first block starts at row 2, so its "計" is at 2 + item - 1, the row before the next
        // block.
        EXPECT_EQ(t.cell(1, 2 + c.item - 1), u"計"_s);
    }
    // A period over a month's end. The month is written with the first day and again where it
    // changes, and the plain day number stands elsewhere.
    Table t;
    t.reset(QDate(2011, 1, 30), QDate(2011, 2, 2), false, false, headingsOf(1));
    EXPECT_EQ(t.rows().at(0).mid(2, 4), (QStringList{u"1/30"_s, u"31"_s, u"2/1"_s, u"2"_s}));
    EXPECT_EQ(t.rows().at(1).mid(2, 4), (QStringList{u"日"_s, u"月"_s, u"火"_s, u"水"_s}));
    // The three heading lines go down column 0 from the block's first row, here rows 2 to 4.
    EXPECT_EQ(t.cell(0, 2), u"S0."_s);
    EXPECT_EQ(t.cell(0, 4), u"【本社】"_s);
    // A start after the end: no day headings at all.
    t.reset(jan(31), jan(1), false, false, {});
    for (int c = 2; c < t.totalColumn(); ++c) EXPECT_TRUE(t.cell(c, 0).isEmpty());
}

// Each case puts one block into day column 2 and checks three cells: the block's "計", the grand
// total of the column and the first kind. With a single block both sums must agree.
TEST(KinmuTableSums, WhatCountsInTheBlockTotal)
{
    struct Case {
        const char *name;
        bool bySite, amounts;
        QVector<double> kinds;
        // The label row counts from the top of the block: 8 and 9 are the allowances by guard, 3
        // is the extra item by site.
        QList<QPair<int, double>> extras;   // label row, amount
        const char *sum;
        const char *firstCell;
    };
    // Hours by guard stop after the fourth kind: 8 + 1 + 2 + 0 = 11, and the 3 in fifth place is
    // shown but not summed. Amounts take all eight, negatives too: 8000 + 1250 + 2500 + 750 - 500
    // = 12,000. Allowances of 1,500 then make 13,500.
    const QList<Case> cases = {
        {"hours by guard: the first four kinds", false, false, {8, 1, 2, 0, 3, 0, 0, 0}, {}, "11.00", "8.00"},
        {"amounts by guard: all eight", false, true, {8000, 1250, 2500, 0, 750, 0, -500, 0}, {}, "12,000", "8,000"},
        {"amounts by guard with allowances", false, true, {8000, 1250, 2500, 0, 750, 0, -500, 0},
         {{9, 500}, {8, 1000}}, "13,500", "8,000"},
        {"amounts by site with items", true, true, {12000, 0, 3000}, {{3, 2000}}, "17,000", "12,000"},
        {"hours by site", true, false, {7.5, 0.25, 1}, {}, "8.75", "7.50"},
        // Exact whatever the order; a held amount holds every sum it is in.
        {"L, L, -L", false, true, {9999999999, 9999999999, -9999999999, 0, 0, 0, 0, 0}, {}, "9,999,999,999",
         "9,999,999,999"},
        {"-L, L, L", false, true, {-9999999999, 9999999999, 9999999999, 0, 0, 0, 0, 0}, {}, "9,999,999,999",
         "-9,999,999,999"},
        {"a held kind and -L", false, true, {10000000000, -9999999999, 0, 0, 0, 0, 0, 0}, {}, "###", "###"},
        {"a held allowance, then -L", false, true, {9999999999, 0, 0, 0, 0, 0, 0, 0}, {{9, 10000000000}, {8, -9999999999}},
         "###", "9,999,999,999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.reset(jan(1), jan(31), c.bySite, c.amounts, headingsOf(1));
        // addKinds and addExtra keep the block's "計" up to date and return what they added. The
        // caller gathers these in a Sum and writes the grand total itself. Gathering plain doubles
        // would lose the held state: 10,000,000,000 - 9,999,999,999 must show "###" and not 1.
        ds::fixed::Sum total{t.addKinds(2, 0, c.kinds)};
        for (const auto &[row, v] : c.extras) total += t.addExtra(2, 0, row, v);
        t.setColumnTotal(2, total.value());
        EXPECT_EQ(t.cell(2, 2 + t.itemRows() - 1), QString::fromUtf8(c.sum));
        EXPECT_EQ(t.cell(2, t.lastRow()), QString::fromUtf8(c.sum));
        // The first kind is judged on its own. When only an allowance is held, the kind's cell
        // still shows its amount while both sums show "###".
        EXPECT_EQ(t.cell(2, 2), QString::fromUtf8(c.firstCell));
        // Zero leaves its cell empty.
        if (!c.bySite) EXPECT_TRUE(t.cell(2, 5).isEmpty());
    }
}

// ---------------------------------------------------------------------------

class KinmuBuild : public ClientFixture {
protected:
    // The base fixture goes first, since the module is built on its dm.
    void SetUp() override
    {
        ClientFixture::SetUp();
        jisseki = std::make_unique<TDM_db_jisseki>(*dm);
        sql(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000001', '01', '本社')"_s);
        sql(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES ('0000000001', 'C1', '東西建設')"_s);
        sql(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME) VALUES ('0000000001', 'B1', '東西建設本社')"_s);
        // A single arg() replaces each %1, so the id, code and name of a site share one digit.
        for (const char *g : {"1", "2"})
            sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID)"
                  " VALUES ('000000000%1', 'G%1', '現場%1', '0000000001', '0000000001')"_s.arg(QString::fromUtf8(g)));
        guard("0000000011", "A1", true);
        guard("0000000012", "A2", true);
        guard("0000000013", "A3", false);   // no affiliation
    }
    // The module holds on to dm, so it is released before the base fixture takes its own things
    // down.
    void TearDown() override
    {
        jisseki.reset();
        ClientFixture::TearDown();
    }
    // A guard without affiliation gets a null SYOZOKU_ID, not an empty text.
    void guard(const char *id, const char *cd, bool affiliated)
    {
        asOtherUser(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME, SYOZOKU_ID) VALUES (:I, :C, :N, :Z)"_s,
                    {{"I", QString::fromUtf8(id)}, {"C", QString::fromUtf8(cd)}, {"N", u"隊員"_s + QString::fromUtf8(cd)},
                     {"Z", affiliated ? QVariant(u"0000000001"_s) : QVariant()}});
    }
    // Adds one placement and returns its ten-digit id, which a per-job allowance needs as its
    // link. The K_ and S_ columns get the same figures, so a table by guard and one by site can be
    // checked against the same numbers. syozoku is the affiliation stored on the row, apart from
    // the guard's own.
    QString row(const char *guardId, const char *site, const QDate &d, double kihonJikan, double kihonKin,
                const QVariant &syozoku = u"0000000001"_s)
    {
        const QString id = QStringLiteral("%1").arg(++m_rows, 10, 10, QLatin1Char('0'));
        asOtherUser(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SYOZOKU_ID,"
                      " K_KIHON_JIKAN, K_KIHON_KIN, S_KIHON_JIKAN, S_KIHON_KIN)"
                      " VALUES ('0000000001', :M, :D, :S, :G, :Z, :KJ, :KK, :KJ, :KK)"_s,
                    {{"M", id}, {"D", QDateTime(d, QTime(0, 0))}, {"S", QString::fromUtf8(guardId)}, {"G", QString::fromUtf8(site)}, {"Z", syozoku},
                     {"KJ", kihonJikan}, {"KK", kihonKin}});
        return id;
    }
    // The whole of January 2011 with no further conditions. Tests add terms to the returned copy.
    Query query(bool bySite, bool amounts)
    {
        Query q;
        q.start = jan(1);
        q.end = jan(31);
        q.bySite = bySite;
        q.amounts = amounts;
        return q;
    }
    // Headings come first because fill puts its amounts into the blocks they create. If
    // readHeadings returns false, fill is skipped and the table is returned as it stands, which
    // the cases without a match rely on.
    Table build(const Query &q)
    {
        Table t;
        if (readHeadings(t, *jisseki, q)) EXPECT_TRUE(fill(t, *jisseki, q));
        return t;
    }
    std::unique_ptr<TDM_db_jisseki> jisseki;
    // Source of the row ids. Each test gets a new fixture object, so it starts from 0 again.
    int m_rows = 0;
};

// One set of rows is read three ways. The third guard's placement carries an affiliation but the
// guard has none, and that alone keeps it out of the tables by guard.
TEST_F(KinmuBuild, GuardsAndSitesWithTheirExtras)
{
    const QString r1 = row("0000000011", "0000000001", jan(3), 8, 8000);
    row("0000000011", "0000000002", jan(4), 4, 4000);
    row("0000000012", "0000000002", jan(4), 7, 7000);
    row("0000000013", "0000000001", jan(4), 6, 6000);   // no affiliation: no block
    // A per-day allowance on a day without rows, a per-job one, an extra item.
    sql(u"INSERT INTO T_KANSEI_TEATE_HI (TEATE2_ID, MEISAI_DATE, SYAIN_ID, KINGAKU) VALUES ('1', '2011-01-10', '0000000011', 500)"_s);
    sql(u"INSERT INTO T_KANSEI_TEATE (TEATE1_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, KINGAKU) VALUES ('1', '%1', '2011-01-03', '0000000011', 1000)"_s.arg(r1));
    sql(u"INSERT INTO T_KANSEI_BETTO (BETTO1_ID, KANSEI_DATE, GENBA_ID, KINGAKU) VALUES ('1', '2011-01-20', '0000000002', 2000)"_s);

    // A1 fills rows 2 to 10, A2 rows 11 to 19 and the grand total is row 20. A1 has 8 + 4 = 12
    // hours and A2 has 7, so the total is 19. On the 4th it is 4 + 7 = 11, without the third
    // guard's 6.
    Table hours = build(query(false, false));
    EXPECT_EQ(hours.rowCount(), 2 * 9 + 3);
    EXPECT_EQ(hours.cell(0, 2), u"A1."_s);
    EXPECT_EQ(hours.cell(hours.dayColumn(jan(3)), 2), u"8.00"_s);
    EXPECT_EQ(hours.cell(hours.totalColumn(), 10), u"12.00"_s);
    EXPECT_EQ(hours.cell(hours.dayColumn(jan(4)), hours.lastRow()), u"11.00"_s);
    EXPECT_EQ(hours.cell(hours.totalColumn(), hours.lastRow()), u"19.00"_s);

    // A1 has 12,000 + 1,000 + 500 and A2 has 7,000, together 20,500. The 2,000 extra item belongs
    // to a site and is not in this sum.
    Table amounts = build(query(false, true));
    EXPECT_EQ(amounts.cell(amounts.dayColumn(jan(10)), 2 + 9), u"500"_s);    // 日別手当
    EXPECT_EQ(amounts.cell(amounts.dayColumn(jan(10)), 2 + 10), u"500"_s);   // 計
    EXPECT_EQ(amounts.cell(amounts.dayColumn(jan(3)), 2 + 8), u"1,000"_s);   // 業務手当
    EXPECT_EQ(amounts.cell(amounts.dayColumn(jan(3)), 2 + 10), u"9,000"_s);
    EXPECT_EQ(amounts.cell(amounts.totalColumn(), amounts.lastRow()), u"20,500"_s);

    // G1 fills rows 2 to 6 and G2 rows 7 to 11. G2 comes to 4,000 + 7,000 + 2,000 = 13,000, and
    // the guards' allowances are left out.
    Table sites = build(query(true, true));
    ASSERT_EQ(sites.rowCount(), 2 * 5 + 3);
    EXPECT_EQ(sites.cell(0, 2), u"G1."_s);
    EXPECT_EQ(sites.cell(0, 3), u"東西建設"_s);
    // The guard without affiliation still counts by site.
    EXPECT_EQ(sites.cell(sites.dayColumn(jan(4)), 2), u"6,000"_s);
    EXPECT_EQ(sites.cell(sites.dayColumn(jan(20)), 7 + 3), u"2,000"_s);   // 資機材 of G2
    EXPECT_EQ(sites.cell(sites.totalColumn(), 7 + 4), u"13,000"_s);
}

// Conditions apply to the placement row M. The second row has no affiliation although its guard A2
// has one, so the two affiliation cases show that the row's own value is tested.
TEST_F(KinmuBuild, ConditionsAsATableOfCases)
{
    row("0000000011", "0000000001", jan(3), 8, 8000);
    row("0000000012", "0000000002", jan(4), 7, 7000, QVariant());
    struct Case {
        const char *what;
        QString term;
        QVariantMap params;
        QStringList blocks;
    };
    const QList<Case> cases = {
        {"guard is", u"M.SYAIN_ID = :SYAIN_ID"_s, {{"SYAIN_ID", u"0000000012"_s}}, {u"A2."_s}},
        {"unknown guard is", u"M.SYAIN_ID = :SYAIN_ID"_s, {{"SYAIN_ID", QString()}}, {}},
        {"unknown guard is not", u"M.SYAIN_ID <> :SYAIN_ID"_s, {{"SYAIN_ID", QString()}}, {u"A1."_s, u"A2."_s}},
        {"affiliation empty", u"M.SYOZOKU_ID IS NULL"_s, {}, {u"A2."_s}},
        {"affiliation set", u"M.SYOZOKU_ID IS NOT NULL"_s, {}, {u"A1."_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Query q = query(false, false);
        // The term is added to the query's terms, while params is replaced as a whole. Each case
        // starts from a new Query, so nothing carries over.
        q.terms.terms << c.term;
        q.terms.params = c.params;
        Table t = build(q);
        QStringList blocks;
        // Steps from block to block by their first rows. When nothing matches, the table still has
        // one block with an empty heading, and the check for empty text keeps it out of the list.
        for (int r = 2; r < t.lastRow(); r += t.itemRows())
            if (!t.cell(0, r).isEmpty()) blocks << t.cell(0, r);
        EXPECT_EQ(blocks, c.blocks);
    }
}

TEST_F(KinmuBuild, CancelLeavesLaterDaysAndTheTotalsEmpty)
{
    row("0000000011", "0000000001", jan(3), 8, 8000);
    row("0000000011", "0000000001", jan(20), 8, 8000);
    Query q = query(false, false);
    Table t;
    ASSERT_TRUE(readHeadings(t, *jisseki, q));
    // The callback gets the progress count and stops the build by returning false, here from 10
    // on. fill then returns false too. The 3rd has been written by then, the 20th has not, and the
    // total column is still empty because it is not filled day by day.
    EXPECT_FALSE(fill(t, *jisseki, q, [](int done) { return done < 10; }));
    EXPECT_EQ(t.cell(t.dayColumn(jan(3)), 2), u"8.00"_s);
    EXPECT_TRUE(t.cell(t.dayColumn(jan(20)), 2).isEmpty());
    EXPECT_TRUE(t.cell(t.totalColumn(), 2).isEmpty());
}

// ---------------------------------------------------------------------------

namespace {

// Runs the report with a recorder in place and answers questions about the recorded calls. The
// calls add up over runs, so each case uses a new object.
struct ReportRun {
    QList<XlsCall> calls;
    Msg::Script script;
    // Answers dialogs with Rejected, so the run does not wait for a user.
    ReportRun() { script.dialog([](QDialog *) { return int(QDialog::Rejected); }); }
    // The folder, recorder and title are set before the pages are made, since the calls are
    // recorded while KinmuJissekiPages runs.
    void run(const QString &title, const QList<QStringList> &grid)
    {
        TF_ap_jisseki f;
        f.ProgramFolder = QStringLiteral(PROGRAM_FOLDER);
        f.Recorder = [this](const XlsCall &c) { calls << c; };
        f.SetPrintName(title);
        f.KinmuJissekiPages(grid);
    }
    int pages() const
    {
        int n = 0;
        for (const XlsCall &c : calls) n += c.kind == XlsCall::PageAdd;
        return n;
    }
    QString sheet(int page) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::PageAdd && c.page == page) return c.name;
        return {};
    }
    QVariant at(const char *cell, int page, int col, int row) const
    {
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::CellValue && c.name == QString::fromUtf8(cell) && c.page == page && c.column == col && c.row == row)
                return c.value;
        return QStringLiteral("<none>");
    }
    // Rows marked at the named cell, each once and in ascending order, so the order of the calls
    // does not matter.
    QList<int> marked(const char *cell, int page) const
    {
        QList<int> out;
        for (const XlsCall &c : calls)
            if (c.kind == XlsCall::Attr && c.code == 607 && c.name == QString::fromUtf8(cell) && c.page == page && c.column == 0
                && !out.contains(c.row))
                out << c.row;
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A filled grid of a period with n guards.
QList<QStringList> grid(const QDate &to, bool amounts, int guards)
{
    Table t;
    t.reset(jan(1), to, false, amounts, headingsOf(guards));
    for (int c = 2; c < t.colCount(); ++c)
        for (int r = 2; r < t.rowCount(); ++r)
            if (t.cell(1, r) != u"計"_s) t.setCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    return t.rows();
}

}

// The day columns per page depend on the table. Hours fit 31 days on one page. Amounts take 16, so
// 31 days leave 15 for the second page, with 14 as the last offset.
TEST(KinmuReport, PagesAcrossAndDown)
{
    struct Case {
        const char *what;
        const char *title;
        QDate to;
        int guards;
        int pages;
        QList<int> totalPages;   // pages writing "**TOTAL"
        int lastDayOffset;       // of the last page across
    };
    const QList<Case> cases = {
        {"hours over 31 days", "勤務実績表・時間", jan(31), 1, 1, {1}, 30},
        {"hours over 30 days", "勤務実績表・時間", jan(30), 1, 1, {1}, 29},
        {"amounts over 31 days", "勤務実績表・金額", jan(31), 1, 2, {2}, 14},
        {"amounts over 16 days", "勤務実績表・金額", jan(16), 1, 1, {1}, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReportRun r;
        r.run(QString::fromUtf8(c.title), grid(c.to, QByteArray(c.title).contains("金額"), c.guards));
        ASSERT_EQ(r.pages(), c.pages);
        EXPECT_EQ(r.sheet(1), QString::fromUtf8(c.title));
        const int last = c.pages;
        // The last day must be written and the offset after it must not, which fixes the exact
        // number of days on the last page.
        EXPECT_NE(r.at("**DAY", last, c.lastDayOffset, 0), QVariant(QStringLiteral("<none>")));
        EXPECT_EQ(r.at("**DAY", last, c.lastDayOffset + 1, 0), QVariant(QStringLiteral("<none>")));
        for (int p = 1; p <= c.pages; ++p)
            EXPECT_EQ(r.at("**TOTAL", p, 0, 0) != QVariant(QStringLiteral("<none>")), c.totalPages.contains(p)) << p;
    }
}

// Five blocks of 11 rows and 3 more make 58 grid rows. Page 1 takes the 51 rows from grid row 2 to
// 52, and page 2 goes on inside the fifth block at row 53, its eighth kind.
TEST(KinmuReport, FiveGuardsInAmountsBreakAcrossPagesDown)
{
    ReportRun r;
    r.run(u"勤務実績表・金額"_s, grid(jan(16), true, 5));   // 58 rows
    ASSERT_EQ(r.pages(), 2);
    // The fifth block starts at grid row 46: offsets 44 to 50 on page 1, 0 to 3 on page 2.
    EXPECT_EQ(r.at("**SYAIN_NAME", 1, 0, 44), u"S4."_s);
    EXPECT_EQ(r.at("**DATA", 1, 0, 50), u"2:52"_s);
    EXPECT_EQ(r.at("**KUBUN", 2, 0, 0), u"早　退"_s);
    EXPECT_EQ(r.at("**KUBUN", 2, 0, 3), u"計"_s);
    EXPECT_EQ(r.at("**KUBUN", 2, 0, 4), u"合　計"_s);
    // "計" rows and no other, the grand total included, are marked.
    EXPECT_EQ(r.marked("**SYAIN_NAME", 1), (QList<int>{10, 21, 32, 43}));
    EXPECT_EQ(r.marked("**TOTAL", 2), (QList<int>{3}));
}
