// The grid prints of the views: how a grid is cut into pages, which cells get
// the names carried over, the block, totals and day-off marks, and the month
// calendars, recorded as the engine calls a run makes.

#include "control/GridPrint.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

using namespace gridprint;

// Runs the prints into a recording sink and checks which cell, page and position got which value
// or attribute. A Table supplies the text of a Grid by column and row; a function such as
// rosterBySite turns the Grid into a Member, and print() cuts that into pages and calls the sink,
// while the month calendars write to the sink directly. Pages count from 1, positions on a page
// from 0. The last tests send the same prints through ReportSink into the real templates and look
// at page counts, the PDF and the ink of rendered cells.
struct Call {
    enum Kind { Begin, End, Value, Attr } kind;
    int page;
    QString cell;
    int x = 0, y = 0, code = 0;
    QVariant v;
};

// Keeps the calls in order in calls, and the last value or attribute per position in two hashes. A
// cell written twice leaves one entry in a hash and two in calls, so tests of order and number
// read calls.
class Recording : public Sink {
public:
    void beginPage(const QString &sheet) override
    {
        // Counting up before the call is stored numbers pages from 1; value() and attr() take the
        // number of the page begun last.
        ++page;
        sheets << sheet;
        calls.push_back({Call::Begin, page, sheet});
    }
    void endPage() override { calls.push_back({Call::End, page, {}}); }
    void value(const QString &cell, int x, int y, const QVariant &v) override
    {
        calls.push_back({Call::Value, page, cell, x, y, 0, v});
        values[key(page, cell, x, y)] = v.toString();
    }
    void attr(const QString &cell, int x, int y, int code, const QVariant &v) override
    {
        calls.push_back({Call::Attr, page, cell, x, y, code, v});
        attrs[key(page, cell, x, y) + QLatin1Char('#') + QString::number(code)] = v.toLongLong();
    }
    // Joins the position into one hash key, as in 2:**DATA:3:40. Attributes add # and their code,
    // so several of them fit on one cell.
    static QString key(int page, const QString &cell, int x, int y)
    {
        return QStringLiteral("%1:%2:%3:%4").arg(page).arg(cell).arg(x).arg(y);
    }
    // The value last written, or "<none>".
    QString at(int page, const char *cell, int x, int y) const
    {
        return values.value(key(page, QString::fromUtf8(cell), x, y), QStringLiteral("<none>"));
    }
    qint64 attrAt(int page, const char *cell, int x, int y, int code) const
    {
        return attrs.value(key(page, QString::fromUtf8(cell), x, y) + QLatin1Char('#') + QString::number(code), -1);
    }
    // Pages that got the attribute code anywhere on the named cell.
    QSet<int> pagesWith(const char *cell, int code) const
    {
        QSet<int> out;
        for (const Call &c : calls)
            if (c.kind == Call::Attr && c.cell == QString::fromUtf8(cell) && c.code == code) out << c.page;
        return out;
    }
    // Counts calls, not cells: an attribute set eight times on one cell adds eight.
    int count(const char *cell, int code) const
    {
        int n = 0;
        for (const Call &c : calls)
            if (c.kind == Call::Attr && c.cell == QString::fromUtf8(cell) && c.code == code) ++n;
        return n;
    }
    int page = 0;
    QStringList sheets;
    std::vector<Call> calls;
    QHash<QString, QString> values;
    QHash<QString, qint64> attrs;
};

// A grid of the given size whose cells read "c,r", with some cells replaced.
struct Table {
    int cols, rows;
    QHash<QPair<int, int>, QString> set;
    QString text(int c, int r) const
    {
        return set.contains({c, r}) ? set.value({c, r}) : QStringLiteral("%1,%2").arg(c).arg(r);
    }
    // The lambda holds this, so the Table has to outlive the Grid and stay where it is; a Grid
    // taken from a temporary Table would read a dead object.
    Grid grid() const
    {
        return Grid{.colCount = cols, .rowCount = rows, .text = [this](int c, int r) { return text(c, r); }};
    }
};

// A site roster of `days` days and `sites` site rows (one client per 3 sites) with a totals row.
Table siteRoster(int days, int sites)
{
    // Two name columns, then two columns per day; row 0 holds the headings and the last row the
    // totals. 31 days and 100 sites give 2 + 62 = 64 columns and 102 rows.
    Table t{2 + 2 * days, sites + 2, {}};
    for (int r = 1; r <= sites; ++r) {
        // A client's name stands on the first of its three rows, 1, 4, 7 and so on; an empty cell
        // means that the block above goes on.
        t.set[{0, r}] = (r - 1) % 3 == 0 ? QStringLiteral("client%1").arg(r) : QString();
        t.set[{1, r}] = QStringLiteral("site%1").arg(r);
    }
    t.set[{0, sites + 1}] = QString();
    t.set[{1, sites + 1}] = TotalsCaption;
    for (int c = 2; c < t.cols; ++c) t.set[{c, 0}] = c % 2 == 0 ? QStringLiteral("1/%1\r\n(月)").arg(c / 2) : QString();
    return t;
}

TEST(GridPrint, PagesRunThroughRowBlocksBeforeTheNextDays)
{
    struct Case {
        const char *what;
        int cols, rows, perCol, perRow;
        QList<QPair<int, int>> firsts;   // first grid column and row of each page
    };
    // 62 columns at 14 to a page make 5 blocks and 101 rows at 60 make 2, so 10 pages. The first
    // column block goes through both row blocks, (2,1) and (2,61), before column 16 starts.
    // Without rows or columns no page is made.
    const QList<Case> cases{
        {"31 days by 100 rows", 64, 102, 14, 60,
         {{2, 1}, {2, 61}, {16, 1}, {16, 61}, {30, 1}, {30, 61}, {44, 1}, {44, 61}, {58, 1}, {58, 61}}},
        {"14 columns: one block", 16, 3, 14, 60, {{2, 1}}},
        {"15 columns: two blocks", 17, 3, 14, 60, {{2, 1}, {16, 1}}},
        {"no rows below the headings", 64, 1, 14, 60, {}},
        {"no columns", 2, 10, 14, 60, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Table t{c.cols, c.rows, {}};
        const Grid g = t.grid();
        QList<QPair<int, int>> firsts;
        // columns and rows count what is left after the headings. The spot given to line has x and
        // y on the page, col and row in the grid.
        Member m{.sheet = QStringLiteral("s"), .columnsPerPage = c.perCol, .rowsPerPage = c.perRow, .firstCol = 2,
                 .firstRow = 1, .columns = c.cols - 2, .rows = c.rows - 1, .pageStart = {}, .heading = {},
                 .line = [&](Sink &, const Spot &p) {
                     if (p.x == 0 && p.y == 0) firsts << qMakePair(p.col, p.row);
                 }};
        Recording rec;
        EXPECT_EQ(print(rec, m), c.firsts.size());
        EXPECT_EQ(firsts, c.firsts);
        EXPECT_EQ(rec.page, c.firsts.size());
    }
}

TEST(GridPrint, RosterBySiteFillsCarriesAndMarks)
{
    const Table t = siteRoster(31, 100);   // 62 day columns, rows 1..100 sites, 101 totals
    const Grid g = t.grid();
    Recording rec;
    ASSERT_EQ(print(rec, rosterBySite(g, u"【隊員の上番・下番時刻】"_s)), 10);
    EXPECT_EQ(rec.sheets, QStringList(10, u"勤務割表"_s));
    EXPECT_EQ(rec.at(1, "**KIKAN", 0, 0), u"【隊員の上番・下番時刻】"_s);
    EXPECT_EQ(rec.at(10, "**KIKAN", 0, 0), u"【隊員の上番・下番時刻】"_s);
    // Heading on one line, only over the even columns with a heading.
    EXPECT_EQ(rec.at(1, "**DAY", 0, 0), u"1/1 ((月))"_s);
    EXPECT_EQ(rec.at(1, "**DAY", 1, 0), u"<none>"_s);
    // Last column block: days 29-31 and 8 columns past the grid.
    EXPECT_EQ(rec.at(9, "**DATA", 5, 0), u"63,1"_s);
    EXPECT_EQ(rec.at(9, "**DATA", 6, 0), QString());
    EXPECT_EQ(rec.at(9, "**DAY", 6, 0), u"<none>"_s);
    // Page 2 begins on row 61, the first row of a client.
    EXPECT_EQ(rec.at(2, "**CUST", 0, 0), u"client61"_s);
    EXPECT_EQ(rec.at(2, "**GENBA", 0, 0), u"site61"_s);
    // Last row block: row 101 (totals) on y = 40; marks only there.
    EXPECT_EQ(rec.pagesWith("**DATA", BoldAttr), (QSet<int>{2, 4, 6, 8, 10}));
    EXPECT_EQ(rec.attrAt(2, "**DATA", 3, 40, BoldAttr), 1);
    EXPECT_EQ(rec.attrAt(2, "**DATA", 3, 40, FontSizeAttr), TotalsSize);
    EXPECT_EQ(rec.attrAt(2, "**GENBA", 3, 40, FontSizeAttr), TotalsSize);
    EXPECT_EQ(rec.at(2, "**GENBA", 0, 40), TotalsCaption);
    // Totals row gets the client run; rows past the grid get nothing.
    EXPECT_EQ(rec.attrAt(2, "**CUST", 15, 40, BlockAttr), ClientBlock);
    EXPECT_EQ(rec.attrAt(2, "**CUST", 0, 41, BlockAttr), -1);
    EXPECT_EQ(rec.at(2, "**DATA", 0, 41), QString());
}

TEST(GridPrint, RosterBySiteCarriesNamesIntoAPageThatBeginsInsideABlock)
{
    // Row 61 (first row of page 2) emptied: the page begins inside a client's and a site's block.
    Table t = siteRoster(7, 100);
    t.set[{0, 61}] = QString();   // row 61 now inside client58's block
    t.set[{1, 61}] = QString();   // and inside site60's block
    const Grid g = t.grid();
    Recording rec;
    print(rec, rosterBySite(g, QString()));
    // Row 61 has no names of its own now, so they come from the nearest named rows above the page
    // break: row 58 for the client, row 60 for the site.
    EXPECT_EQ(rec.at(2, "**CUST", 0, 0), u"client58"_s);
    EXPECT_EQ(rec.at(2, "**GENBA", 0, 0), u"site60"_s);
    // The carry fills the first row of a page alone; row 62 keeps its empty client cell.
    EXPECT_EQ(rec.at(2, "**CUST", 0, 1), QString());   // row 62 as it stands
    EXPECT_EQ(rec.at(2, "**GENBA", 0, 1), u"site62"_s);
    // No run on a row that starts nothing.
    EXPECT_EQ(rec.attrAt(2, "**GENBA", 0, 0, BlockAttr), -1);
    // First row of a client: the client run wins on the cells both runs cover.
    EXPECT_EQ(rec.attrAt(1, "**GENBA", 0, 0, BlockAttr), SiteBlock);
    EXPECT_EQ(rec.attrAt(1, "**CUST", 1, 0, BlockAttr), ClientBlock);
    // The hashes can't show which of two overlapping runs was set later, as they are keyed by cell
    // name. Searching calls from the end finds whichever of the two was made last.
    const auto last = std::find_if(rec.calls.rbegin(), rec.calls.rend(), [](const Call &c) {
        return c.page == 1 && c.kind == Call::Attr && c.y == 0 && c.code == BlockAttr
               && ((c.cell == u"**CUST"_s && c.x == 1) || (c.cell == u"**GENBA"_s && c.x == 0));
    });
    ASSERT_NE(last, rec.calls.rend());
    EXPECT_EQ(last->cell, u"**CUST"_s);
}

TEST(GridPrint, RosterByGuardMarksDaysOffOnBothColumns)
{
    Table t{1 + 2 * 7, 5, {}};
    for (int r = 1; r < 5; ++r) t.set[{0, r}] = r == 1 || r == 3 ? QStringLiteral("guard%1").arg(r) : QString();
    t.set[{0, 4}] = TotalsCaption;
    struct Case {
        const char *text;
        bool marked;
    };
    // The brackets belong to the text compared: a bare 休 isn't marked, and neither is 【希望休】,
    // though it ends the same way as 【有休】.
    const QList<Case> cases{{"【休】", true},     {"【有休】", true},  {"【午前有休】", true}, {"【午後有休】", true},
                            {"【希望休】", false}, {"休", false},      {"9:00", false},       {"", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Table u = t;
        // Day columns start at 1, so column 3 is x = 3 - 1 = 2, and row 2 is y = 1. The mark is
        // due on x = 2 and 3, the two columns of day 2, and count() rules out further ones.
        u.set[{3, 2}] = QString::fromUtf8(c.text);   // day 2, first column, page x = 2
        const Grid g = u.grid();
        Recording rec;
        ASSERT_EQ(print(rec, rosterByGuard(g, QString())), 1);
        EXPECT_EQ(rec.attrAt(1, "**DATA", 2, 1, OffDayAttr), c.marked ? OffDay : -1);
        EXPECT_EQ(rec.attrAt(1, "**DATA", 3, 1, OffDayAttr), c.marked ? OffDay : -1);
        EXPECT_EQ(rec.count("**DATA", OffDayAttr), c.marked ? 2 : 0);
    }
}

TEST(GridPrint, RosterByGuardLeavesTheFirstGuardCellOfACarriedBlockEmpty)
{
    Table t{15, 16, {}};
    for (int r = 1; r < 16; ++r) t.set[{0, r}] = r == 1 || r == 10 ? QStringLiteral("guard%1").arg(r) : QString();
    t.set[{0, 15}] = TotalsCaption;
    const Grid g = t.grid();
    Recording rec;
    // 15 rows at 12 to a page make 2 pages, the second from row 13. So guard10 on row 10 sits at y
    // = 9 of page 1, and the totals row 15 at y = 2 of page 2.
    ASSERT_EQ(print(rec, rosterByGuard(g, u"ignored"_s)), 2);
    EXPECT_EQ(rec.at(2, "**SYAIN", 0, 0), QString());   // row 13 inside guard10's block
    EXPECT_EQ(rec.at(1, "**SYAIN", 0, 9), u"guard10"_s);
    EXPECT_EQ(rec.attrAt(1, "**SYAIN", 15, 9, BlockAttr), SiteBlock);
    // Totals on row 15 = page 2, y 2: both DATA and SYAIN get bold and size.
    EXPECT_EQ(rec.attrAt(2, "**SYAIN", 4, 2, BoldAttr), 1);
    EXPECT_EQ(rec.attrAt(2, "**SYAIN", 4, 2, FontSizeAttr), TotalsSize);
    EXPECT_EQ(rec.pagesWith("**DATA", FontSizeAttr), QSet<int>{2});
}

TEST(GridPrint, HeadcountSheetBlocksAndTotalColumn)
{
    // n days and m sites: ColCount n + 3, RowCount m + 3.
    const auto make = [](int days, int sites) {
        // Columns 0 and 1 hold names, the days run from column 2 and the total column follows the
        // last day. Two heading rows come first and a totals row last.
        Table t{days + 3, sites + 3, {}};
        for (int r = 2; r < sites + 2; ++r) {
            t.set[{0, r}] = r == 2 ? u"client"_s : QString();
            t.set[{1, r}] = QStringLiteral("site%1").arg(r);
        }
        t.set[{0, sites + 2}] = QString();
        t.set[{1, sites + 2}] = TotalsCaption;
        return t;
    };
    struct Case {
        const char *kikan;
        const char *sheet;
    };
    // The caption has to match exactly to choose the first sheet: one trailing space, like an
    // empty text, leads to the other.
    for (const Case &c : QList<Case>{{"【予定人数】", "予定人数表"}, {"【配置済人数】", "配置人数表"},
                                     {"【予定人数】 ", "配置人数表"}, {"", "配置人数表"}}) {
        const Table t = make(3, 1);
        const Grid g = t.grid();
        Recording rec;
        print(rec, headcount(g, QString::fromUtf8(c.kikan)));
        EXPECT_EQ(rec.sheets, QStringList{QString::fromUtf8(c.sheet)}) << c.kikan;
    }
    {
        SCOPED_TRACE("31 days: one block, total column on the page");
        const Table t = make(31, 5);
        const Grid g = t.grid();
        Recording rec;
        ASSERT_EQ(print(rec, headcount(g, QString())), 1);
        EXPECT_EQ(rec.at(1, "**TOTAL", 0, 0), u"33,2"_s);
        EXPECT_EQ(rec.at(1, "**DATA", 30, 5), u"32,7"_s);
        EXPECT_EQ(rec.attrAt(1, "**GENBA", 0, 5, FontSizeAttr), TotalsSize);
        EXPECT_EQ(rec.count("**DATA", FontSizeAttr), 0);
        EXPECT_EQ(rec.at(1, "**KIKAN", 0, 0), u"<none>"_s);
    }
    {
        SCOPED_TRACE("32 days: two blocks, day 32 and the total on the second");
        const Table t = make(32, 5);
        const Grid g = t.grid();
        Recording rec;
        ASSERT_EQ(print(rec, headcount(g, QString())), 2);
        EXPECT_EQ(rec.at(1, "**TOTAL", 0, 0), u"<none>"_s);
        // A page takes 31 day columns, so column 33, day 32, opens page 2. Column 34 is the total:
        // it goes to **TOTAL on the last block, and the data cell beside day 32 isn't written.
        EXPECT_EQ(rec.at(2, "**DATA", 0, 0), u"33,2"_s);
        EXPECT_EQ(rec.at(2, "**DAY", 0, 1), u"33,1"_s);
        EXPECT_EQ(rec.at(2, "**DATA", 1, 0), u"<none>"_s);
        EXPECT_EQ(rec.at(2, "**DAY", 1, 0), u"<none>"_s);
        EXPECT_EQ(rec.at(2, "**TOTAL", 0, 0), u"34,2"_s);
    }
    // A page takes 51 rows. 50 sites and the totals row just fill it, with the totals at y = 50;
    // 51 sites push the totals row alone onto page 2 at y = 0.
    for (const auto &[sites, pages] : QList<QPair<int, int>>{{50, 1}, {51, 2}}) {
        SCOPED_TRACE(sites);
        const Table t = make(3, sites);
        const Grid g = t.grid();
        Recording rec;
        ASSERT_EQ(print(rec, headcount(g, QString())), pages);
        const int y = sites == 50 ? 50 : 0;
        EXPECT_EQ(rec.attrAt(pages, "**GENBA", 0, y, FontSizeAttr), TotalsSize);
        EXPECT_EQ(rec.attrAt(pages, "**CUST", 33, y, BlockAttr), ClientBlock);
        EXPECT_EQ(rec.at(pages, "**GENBA", 0, y), TotalsCaption);
        // A page beginning inside the client's block shows no client name.
        if (pages == 2) EXPECT_EQ(rec.at(1, "**CUST", 0, 1), QString());
    }
}

TEST(GridPrint, DispatchTableRowsBySheet)
{
    Table t{15, 22, {}};
    for (int r = 1; r < 22; ++r) t.set[{0, r}] = (r - 1) % 5 == 0 ? QStringLiteral("car%1").arg(r) : QString();
    t.set[{0, 21}] = TotalsCaption;
    struct Case {
        bool guards;
        const char *sheet;
        int rows, pages;
    };
    // 21 rows make 3 pages at 8 rows and 2 pages at 12. Page 2 starts at row 9 or 13, inside the
    // blocks of car6 and car11.
    for (const Case &c : QList<Case>{{true, "配車表隊員あり", 8, 3}, {false, "配車表", 12, 2}}) {
        SCOPED_TRACE(c.sheet);
        const Grid g = t.grid();
        Recording rec;
        ASSERT_EQ(print(rec, dispatchTable(g, QString(), c.guards)), c.pages);
        EXPECT_EQ(rec.sheets.first(), QString::fromUtf8(c.sheet));
        EXPECT_EQ(rec.at(1, "**DATA", 0, c.rows - 1), QStringLiteral("1,%1").arg(c.rows));
        EXPECT_EQ(rec.at(1, "**DATA", 0, c.rows), u"<none>"_s);
        // Rows 9 and 13 lie inside a vehicle's block: no name carried.
        EXPECT_EQ(rec.at(2, "**SYARYO", 0, 0), QString());
        EXPECT_EQ(rec.at(1, "**KIKAN", 0, 0), QString());
    }
}

TEST(GridPrint, ControlSheetPagesAndCarriedClient)
{
    // 31 days + totals column from column 2; 24 sites + totals line from row 2.
    Table t{2 + 32, 2 + 25, {}};
    for (int r = 2; r < 26; ++r) {
        t.set[{0, r}] = (r - 2) % 4 == 0 ? QStringLiteral("client%1").arg(r) : QString();
        t.set[{1, r}] = QStringLiteral("site%1").arg(r);
    }
    t.set[{0, 26}] = QString();
    t.set[{1, 26}] = TotalsCaption;
    t.set[{33, 0}] = TotalsCaption;
    const Grid g = t.grid();
    QList<QPair<int, int>> firsts;
    Member m = controlSheet(g, u"4人"_s);
    // Copied before the member's own line is replaced, because the wrapper still calls it to write
    // the cells; through m.line it would call itself without end.
    const auto line = m.line;
    m.line = [&](Sink &s, const Spot &p) {
        if (p.x == 0 && p.y == 0) firsts << qMakePair(p.col, p.row);
        line(s, p);
    };
    Recording rec;
    // 32 columns at 8 and 25 rows at 10 make 4 * 3 = 12 pages. Page 10 opens the fourth column
    // block at column 26, so its x = 7 is column 33.
    ASSERT_EQ(print(rec, m), 12);
    EXPECT_EQ(rec.sheets.first(), u"管制表4"_s);
    const QList<QPair<int, int>> expected{{2, 2},  {2, 12},  {2, 22},  {10, 2}, {10, 12}, {10, 22},
                                          {18, 2}, {18, 12}, {18, 22}, {26, 2}, {26, 12}, {26, 22}};
    EXPECT_EQ(firsts, expected);
    EXPECT_EQ(rec.at(10, "**DAY", 7, 0), TotalsCaption);   // last page column: the totals column
    // Row 12 lies inside client10's block (clients on 2, 6, 10, 14 ...).
    EXPECT_EQ(rec.at(2, "**CUST", 0, 0), u"client10"_s);
    EXPECT_EQ(rec.at(2, "**CUST", 0, 1), QString());
    // Only the site cell of the totals line gets 614.
    EXPECT_EQ(rec.count("**GENBA", FontSizeAttr), 4 * 8);   // once per column pass of the 4 bottom pages
    EXPECT_EQ(rec.pagesWith("**GENBA", FontSizeAttr), (QSet<int>{3, 6, 9, 12}));
    // The bottom pages start at row 22, so the totals line on row 26 is y = 4.
    EXPECT_EQ(rec.attrAt(3, "**GENBA", 0, 4, FontSizeAttr), TotalsSize);
    EXPECT_EQ(rec.count("**DATA", FontSizeAttr) + rec.count("**CUST", FontSizeAttr), 0);

    struct Lines {
        const char *choice;
        const char *sheet;
        int sites, down;
    };
    // Eight columns fill one block, so print() returns the row blocks alone. 4人 takes 10 rows a
    // page: 19 sites and the totals line are 20 rows, 2 pages. 全員 shares the sheet of 6人, and
    // without sites the totals line still prints a page.
    for (const Lines &c : QList<Lines>{{"4人", "管制表4", 19, 2}, {"2人", "管制表2", 19, 2}, {"6人", "管制表6", 13, 2},
                                       {"全員", "管制表6", 0, 1}}) {
        SCOPED_TRACE(c.choice);
        Table u{2 + 8, 2 + c.sites + 1, {}};
        u.set[{1, 2 + c.sites}] = TotalsCaption;
        const Grid gu = u.grid();
        Recording r2;
        EXPECT_EQ(print(r2, controlSheet(gu, QString::fromUtf8(c.choice))), c.down);
        EXPECT_EQ(r2.sheets.value(0), QString::fromUtf8(c.sheet));
    }
}

TEST(GridPrint, ShiftTableLayoutsAndCountMarks)
{
    // 30 days + count column from column 1; guards from row 2, last row the count total.
    const auto make = [](int days, int guards) {
        Table t{1 + days + 1, 2 + guards + 1, {}};
        for (int r = 2; r < 2 + guards; ++r) t.set[{0, r}] = QStringLiteral("g%1").arg(r);
        t.set[{0, 2 + guards}] = u"回数　計"_s;
        return t;
    };
    {
        SCOPED_TRACE("no cell options");
        const Table t = make(30, 5);
        const Grid g = t.grid();
        Recording rec;
        ASSERT_EQ(print(rec, shiftTable(g, false)), 1);
        EXPECT_EQ(rec.sheets, QStringList{u"シフト表"_s});
        EXPECT_EQ(rec.at(1, "**DAY", 31, 0), QString());   // 32nd column written empty
        EXPECT_EQ(rec.at(1, "**DATA", 31, 0), QString());
        // Count column (x 30) on every line, count row on all 33 cells.
        EXPECT_EQ(rec.count("**DATA", FontSizeAttr), 26);
        // x = 30 is grid column 31, the count column, and y = 5 is row 7, the count row. Line y =
        // 4 is the last guard's: it gets the block run but not the totals size on its name cells.
        EXPECT_EQ(rec.attrAt(1, "**DATA", 30, 3, FontSizeAttr), TotalsSize);
        EXPECT_EQ(rec.attrAt(1, "**SYAIN", 32, 5, FontSizeAttr), TotalsSize);
        EXPECT_EQ(rec.attrAt(1, "**SYAIN", 32, 4, FontSizeAttr), -1);
        EXPECT_EQ(rec.attrAt(1, "**SYAIN", 32, 4, BlockAttr), ClientBlock);
    }
    {
        SCOPED_TRACE("with cell options, 21 guards");
        const Table t = make(30, 21);
        const Grid g = t.grid();
        Recording rec;
        // 31 columns need 4 blocks, and 22 rows at 10 to a page need 3. Page 2 starts at row 12,
        // which is g12.
        ASSERT_EQ(print(rec, shiftTable(g, true)), 4 * 3);
        EXPECT_EQ(rec.sheets.first(), u"シフト表2"_s);
        EXPECT_EQ(rec.at(2, "**SYAIN", 0, 0), u"g12"_s);
    }
    {
        SCOPED_TRACE("a guard's lines over a page break repeat the guard");
        Table t = make(9, 12);
        // Row 12 is the first row of page 2, so with an empty cell there the name comes from row
        // 11. The roster by guard leaves the same cell empty.
        t.set[{0, 12}] = QString();
        const Grid g = t.grid();
        Recording rec;
        ASSERT_EQ(print(rec, shiftTable(g, true)), 4);
        EXPECT_EQ(rec.at(2, "**SYAIN", 0, 0), u"g11"_s);
    }
}

TEST(GridPrint, JoinedHeading)
{
    // The line break becomes a space and an opening bracket, and a closing bracket ends the text.
    EXPECT_EQ(joinedHeading(u"1/1\r\n月"_s), u"1/1 (月)"_s);
    EXPECT_EQ(joinedHeading(u"1/1"_s), u"1/1)"_s);
}

// A month grid: 2011/01 starts on a Saturday (5 empty cells before it), six weeks.
Table monthGrid(const QHash<int, QString> &extra = {})
{
    Table t{7, 7, {}};
    for (int d = 0; d < 7; ++d) t.set[{d, 0}] = QStringLiteral("w%1").arg(d);
    for (int w = 0; w < 6; ++w)
        for (int d = 0; d < 7; ++d) {
            // Column 0 is Sunday. Grid cell (6, 1) gives 0 * 7 + 6 - 5 = 1, Saturday the 1st, and
            // cell (0, 2) gives 2. Results below 1 or above 31 leave the cell empty.
            const int day = w * 7 + d - 5;
            t.set[{d, w + 1}] = day >= 1 && day <= 31 ? QString::number(day) + extra.value(day) : QString();
        }
    return t;
}

TEST(GridPrint, MonthlyTableMarksClosedWeekdays)
{
    const Table t = monthGrid();
    const Grid g = t.grid();
    struct Case {
        const char *what;
        QStringList closed;
        int marks;
    };
    const QString x = u"×"_s;
    // The list of closed weekdays starts with Sunday. The Sundays 2, 9, 16, 23 and 30 make 5
    // marks; closing every weekday marks the 31 days but not the empty cells. An unknown site
    // passes an empty list, which has to give no marks.
    const QList<Case> cases{{"closed on Sundays", {x, "", "", "", "", "", ""}, 5},
                            {"closed every day", QStringList(7, x), 31},
                            {"open every day", QStringList(7, QString()), 0},
                            {"unknown site", {}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recording rec;
        monthlyTable(rec, g, u"【2011年1月度】"_s, u"site"_s, u"totals"_s, c.closed);
        EXPECT_EQ(rec.sheets, QStringList{u"月次稼動表"_s});
        EXPECT_EQ(rec.count("**YOTEI", OffDayAttr), c.marks);
        EXPECT_EQ(rec.at(1, "**NINZU", 0, 0), u"totals"_s);
        EXPECT_EQ(rec.at(1, "**YOTEI", 6, 0), u"1"_s);
    }
    Recording rec;
    monthlyTable(rec, g, {}, {}, {}, {x, "", "", "", "", "", ""});
    EXPECT_EQ(rec.attrAt(1, "**YOTEI", 0, 1, OffDayAttr), OffDay);   // Sunday the 2nd
    EXPECT_EQ(rec.attrAt(1, "**YOTEI", 0, 0, OffDayAttr), -1);       // empty cell before the 1st
}

TEST(GridPrint, HolidayScheduleMarks)
{
    const QHash<int, QString> extra{{1, u"　有休"_s}, {12, u"　午前有休"_s}, {5, u"　休"_s}, {3, u"　希望休"_s},
                                    {20, u"　午後有休"_s}};
    const Table t = monthGrid(extra);
    const Grid g = t.grid();
    Recording rec;
    holidaySchedule(rec, g, u"【2011年1月】"_s, u"guard"_s);
    QSet<QString> marked;
    for (const Call &c : rec.calls)
        if (c.kind == Call::Attr) marked << g.cell(c.x, c.y + 1);
    EXPECT_EQ(marked, (QSet<QString>{u"1　有休"_s, u"12　午前有休"_s, u"5　休"_s, u"20　午後有休"_s}));
    EXPECT_EQ(rec.at(1, "**SYAIN", 0, 0), u"guard"_s);

    struct Case {
        const char *text;
        bool marked;
    };
    // A mark needs a day number, a full-width space and a leave text. A plain space, a missing
    // number or nothing after the space gives none.
    for (const Case &c : QList<Case>{{"1　有休", true},   {"31　休", true},   {"3　希望休", false}, {"7", false},
                                     {"", false},         {"10　", false},     {"休", false},       {"1 有休", false}})
        EXPECT_EQ(scheduleDayOff(QString::fromUtf8(c.text)), c.marked) << c.text;
}

}

// ---------------------------------------------------------------------------
// The shipped templates hold every cell the prints write, on every sheet.

#include "platform/xlsreport/XlsReport.h"
#include "support/PageInk.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(GridPrintTemplates, EveryPrintFillsItsTemplate)
{
    const Table site = siteRoster(31, 70);
    Table guard{1 + 62, 30, {}};
    for (int r = 1; r < 30; ++r) guard.set[{0, r}] = r % 3 == 1 ? QStringLiteral("guard%1").arg(r) : QString();
    guard.set[{3, 2}] = u"【有休】"_s;
    Table heads{34, 60, {}};
    heads.set[{1, 59}] = TotalsCaption;
    Table control{2 + 32, 2 + 25, {}};
    Table shift{1 + 31, 2 + 22, {}};
    const Table monthTable = monthGrid({{1, u"　有休"_s}});
    const Grid gs = site.grid(), gg = guard.grid(), gh = heads.grid(), gc = control.grid(), gf = shift.grid(),
               gm = monthTable.grid();
    struct Case {
        const char *file;
        // The calendars are one page and go without print(), so their lambdas return 1 themselves
        // and all prints fit one signature.
        std::function<int(Sink &)> run;
        int pages;
    };
    // The counts are column blocks times row blocks. For 70 sites, 62 columns at 14 and 71 rows at
    // 60 give 5 * 2 = 10. The 29 rows of the guard grid give 5 * 3 = 15 at 12 to a page and 5 * 4
    // = 20 at 8.
    const QList<Case> cases{
        {"kinmuwari", [&](Sink &s) { return print(s, rosterBySite(gs, u"【隊員の上番・下番時刻】"_s)); }, 10},
        {"kinmuwari2", [&](Sink &s) { return print(s, rosterByGuard(gg, QString())); }, 15},
        {"kinmuninzu", [&](Sink &s) { return print(s, headcount(gh, u"【予定人数】"_s)); }, 2},
        {"kinmuninzu", [&](Sink &s) { return print(s, headcount(gh, u"【配置済人数】"_s)); }, 2},
        {"haisyahyo", [&](Sink &s) { return print(s, dispatchTable(gg, QString(), false)); }, 15},
        {"haisyahyo", [&](Sink &s) { return print(s, dispatchTable(gg, QString(), true)); }, 20},
        {"kanseihyo", [&](Sink &s) { return print(s, controlSheet(gc, u"2人"_s)); }, 8},
        {"kanseihyo", [&](Sink &s) { return print(s, controlSheet(gc, u"4人"_s)); }, 12},
        {"kanseihyo", [&](Sink &s) { return print(s, controlSheet(gc, u"全員"_s)); }, 16},
        {"shift", [&](Sink &s) { return print(s, shiftTable(gf, false)); }, 1},
        {"shift", [&](Sink &s) { return print(s, shiftTable(gf, true)); }, 12},
        {"m_kansei",
         [&](Sink &s) {
             monthlyTable(s, gm, u"【2011年1月度】"_s, u"site"_s, u"totals"_s, QStringList(7, u"×"_s));
             return 1;
         },
         1},
        {"kinmuyotei",
         [&](Sink &s) {
             holidaySchedule(s, gm, u"【2011年1月】"_s, u"guard"_s);
             return 1;
         },
         1},
    };
    QTemporaryDir out;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // A new report for each case, as several cases fill the same template and pageCount() is
        // compared with a single run.
        XlsReport rep;
        rep.setFileName(QDir(QStringLiteral(PROGRAM_FOLDER)).filePath(QStringLiteral("print/%1.xlsx").arg(QString::fromLatin1(c.file))));
        rep.report().start();
        ReportSink sink(rep);
        // An exception while filling fails this case with its text, and the remaining templates
        // are still tried.
        try {
            EXPECT_EQ(c.run(sink), c.pages);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(rep.pageCount(), c.pages);
        EXPECT_TRUE(rep.writePdf(out.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.file)))));
        // With the variable set, page 1 is also saved as an image to look at; nothing is checked
        // on it. The sheet name in the file name keeps the cases of one template apart.
        if (const QByteArray dir = qgetenv("GRID_PRINT_IMAGES"); !dir.isEmpty())
            rep.pageImage(1, 60).save(QStringLiteral("%1/%2-%3.png").arg(QString::fromLocal8Bit(dir), QString::fromLatin1(c.file),
                                                                          rep.pageSheetName(1)));
    }
}


// A dispatch with four guards prints whole on the sheet with guards: the
// site's three lines and every guard, and its times beside it.
TEST(GridPrintTemplates, DispatchCellShowsEveryGuard)
{
    Table t{1 + 14, 3, {}};
    t.set[{0, 1}] = u"ワゴン車　品川300あ1234"_s;
    t.set[{1, 0}] = u"1/3\r\n(月)"_s;
    // Seven lines: the code, the client, the site and four guards. They have to come back as seven
    // lines of ink below.
    t.set[{1, 1}] = u"0009.\r\n東西商事\r\n東西ビル駐車場\r\n山田　太郎\r\n佐藤　花子\r\n鈴木　一郎\r\n高橋　次郎"_s;
    t.set[{2, 1}] = u"7:30-17:30"_s;
    // An unset cell would read "3,1" and the like and print ink of its own; empty texts leave the
    // dispatch and its times alone on the row.
    for (int c = 3; c < 15; ++c) t.set[{c, 1}] = QString();
    t.set[{0, 2}] = TotalsCaption;
    XlsReport rep;
    rep.setFileName(QDir(QStringLiteral(PROGRAM_FOLDER)).filePath(QStringLiteral("print/haisyahyo.xlsx")));
    rep.report().start();
    ReportSink sink(rep);
    const Grid g = t.grid();
    ASSERT_EQ(print(sink, dispatchTable(g, QString(), true)), 1);
    const xls::Sheet &sheet = rep.pageData(1);
    const QImage page = pageink::page(rep.workbook(), sheet);
    if (const QByteArray dir = qgetenv("GRID_PRINT_IMAGES"); !dir.isEmpty())
        page.save(QStringLiteral("%1/haisyahyo-guards.png").arg(QString::fromLocal8Bit(dir)));
    const QImage dispatch = pageink::cut(page, sheet, 3, 1), times = pageink::cut(page, sheet, 3, 2);
    // A line lost or wrapped in the rendered cell changes the number of lines, and ink at the
    // edges would mean text running into the border.
    EXPECT_EQ(pageink::lines(dispatch), 7);
    EXPECT_FALSE(pageink::atEdges(dispatch));
    EXPECT_EQ(pageink::lines(times), 1);
    EXPECT_FALSE(pageink::atEdges(times));
}

}

#include <QElapsedTimer>

namespace {

// The roster by guard of 500 guards for a month filled into its template
// (about 210 pages); a measurement, not a timed test.
TEST(GridPrintTemplates, RosterByGuardBenchmark)
{
    // Skipped unless the variable holds a value, so an ordinary run spends no time on it.
    if (qEnvironmentVariableIsEmpty("RAVOMENDA_BENCH")) GTEST_SKIP() << "set RAVOMENDA_BENCH=1";
    Table t{1 + 62, 1 + 500 + 1, {}};
    for (int r = 1; r <= 500; ++r) t.set[{0, r}] = QStringLiteral("%1　guard").arg(r, 4, 10, QLatin1Char('0'));
    t.set[{0, 501}] = TotalsCaption;
    for (int c = 1; c < 63; c += 2) t.set[{c, 0}] = QStringLiteral("1/%1\r\n(月)").arg((c + 1) / 2);
    const Grid g = t.grid();
    QElapsedTimer clock;
    // Starts before the report is built, so opening the template counts too; no PDF is written.
    clock.start();
    XlsReport rep;
    rep.setFileName(QDir(QStringLiteral(PROGRAM_FOLDER)).filePath(QStringLiteral("print/kinmuwari2.xlsx")));
    rep.report().start();
    ReportSink sink(rep);
    const int pages = print(sink, rosterByGuard(g, QString()));
    const qint64 ms = clock.elapsed();
    // 62 columns at 14 make 5 blocks and 501 rows at 12 make 42, so 210 pages.
    EXPECT_EQ(pages, 5 * 42);
    RecordProperty("ms", int(ms));
    std::printf("roster by guard, %d pages: %lld ms\n", pages, ms);
}

}
