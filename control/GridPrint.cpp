// Prints of the views' string grids and the month calendars.
#include "GridPrint.h"

#include "CalendarGrid.h"

#include "platform/xlsreport/XlsReport.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace gridprint {

namespace {
// Rounds up, so a part-filled last page counts: 32 columns at 14 a page give (32 + 13) / 14 = 3. A
// count or size of zero or less gives 0, which avoids a division by zero and makes print() return
// without a page.
int blocks(int count, int size) { return count > 0 && size > 0 ? (count + size - 1) / size : 0; }
}

// The table rules compare grid column 1 with this text exactly, full-width spaces included, so
// whatever fills a totals row has to write the same characters or the row opens no client block.
const QString TotalsCaption = QString::fromUtf8("合　　計");

Grid Grid::of(const CalendarGrid &g)
{
    // The lambda holds a reference and reads a text only when its cell is asked for, so the
    // CalendarGrid has to outlive this Grid and the printing.
    return Grid{.colCount = g.ColCount(), .rowCount = g.RowCount(), .text = [&g](int c, int r) { return g.Cell(c, r); }};
}

Grid Grid::of(const QList<QStringList> &rows)
{
    int cols = 0;
    for (const QStringList &r : rows) cols = std::max(cols, int(r.size()));
    // The list is captured by value, so the Grid does not depend on the argument's lifetime. The
    // width is that of the longest row; value(c) gives empty text for shorter rows, where at(c)
    // would run past their end.
    return Grid{.colCount = cols, .rowCount = int(rows.size()), .text = [rows](int c, int r) { return rows.at(r).value(c); }};
}

void ReportSink::beginPage(const QString &sheet) { m_rep.page().add(sheet, QStringLiteral("1")); }

void ReportSink::endPage()
{
    m_rep.page().end();
    // Runs once the page is closed. The test is needed because calling an empty std::function
    // throws.
    if (m_onPageEnd) m_onPageEnd();
}

void ReportSink::value(const QString &cell, int x, int y, const QVariant &v) { m_rep.cell(cell, x, y).setValue(v); }

void ReportSink::attr(const QString &cell, int x, int y, int code, const QVariant &v)
{
    m_rep.cell(cell, x, y).setAttr(code, v);
}

// With 20 paged columns and 70 paged rows on pages of 14 by 60 this makes 2 x 2 = 4 pages. A page
// is walked in full even when the grid ends inside it; Grid::cell then gives empty text. pageStart
// and heading may be left empty, but line must be set.
int print(Sink &sink, const Member &m)
{
    const int across = blocks(m.columns, m.columnsPerPage), down = blocks(m.rows, m.rowsPerPage);
    if (across == 0 || down == 0) return 0;
    int pages = 0;
    for (int b = 0; b < across; ++b) {
        const int cb = m.firstCol + b * m.columnsPerPage;
        for (int a = 0; a < down; ++a) {
            const int ra = m.firstRow + a * m.rowsPerPage;
            sink.beginPage(m.sheet);
            if (m.pageStart) m.pageStart(sink);
            for (int x = 0; x < m.columnsPerPage; ++x) {
                const int col = cb + x;
                if (m.heading) m.heading(sink, x, col);
                for (int y = 0; y < m.rowsPerPage; ++y) m.line(sink, Spot{.x = x, .y = y, .col = col, .row = ra + y});
            }
            sink.endPage();
            ++pages;
        }
    }
    return pages;
}

QString joinedHeading(const QString &heading)
{
    QString out = heading;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" ("));
    // The bracket is added even when the heading has no line break, so callers keep empty headings
    // away from here.
    return out + QLatin1Char(')');
}

namespace {

// The client and site a page row shows when the page begins on `row`: the
// nearest names at or above it (a totals line takes its own client cell).
QPair<QString, QString> carriedNames(const Grid &g, int row, int firstRow)
{
    // Client and site are searched separately, upwards from `row`, and never above firstRow, so
    // heading texts are not taken for names. If row 5 names a client and row 8 only a new site, a
    // page beginning on row 8 shows the site of row 8 and the client of row 5.
    QString client, site;
    bool clientFound = false, siteFound = false;
    for (int r = row; r >= firstRow && !(clientFound && siteFound); --r) {
        const QString c0 = g.cell(0, r), c1 = g.cell(1, r);
        // The totals line ends the client search even when its client cell is empty; otherwise the
        // last client above would be printed beside the totals.
        if (!clientFound && (!c0.isEmpty() || c1 == TotalsCaption)) {
            client = c0;
            clientFound = true;
        }
        if (!siteFound && !c1.isEmpty()) {
            site = c1;
            siteFound = true;
        }
    }
    return {client, site};
}

QString carriedName(const Grid &g, int col, int row, int firstRow)
{
    for (int r = row; r >= firstRow; --r)
        if (const QString t = g.cell(col, r); !t.isEmpty()) return t;
    return QString();
}

// Day heading on one line, written only under a filled row-0 cell of the given parity.
std::function<void(Sink &, int, int)> joinedDays(const Grid &g, int parity)
{
    // The callers page 14 columns, an even step, so the parity holds on later pages: with first
    // column 2 and parity 0 the headings fall on x = 0, 2, up to 12. The grid is held by reference
    // and must outlive the Member.
    return [&g, parity](Sink &s, int x, int col) {
        const QString h = g.cell(col, 0);
        if (col % 2 == parity && !h.isEmpty()) s.value(u"**DAY"_s, x, 0, joinedHeading(h));
    };
}

std::function<void(Sink &)> kikanCell(const QString &kikan)
{
    // Keeps its own copy of the caption, since the Member is run after the function that built it
    // has returned.
    return [kikan](Sink &s) { s.value(u"**KIKAN"_s, 0, 0, kikan); };
}

void totalsMarks(Sink &s, const QString &cell, int x, int y)
{
    s.attr(cell, x, y, BoldAttr, 1);
    s.attr(cell, x, y, FontSizeAttr, TotalsSize);
}

}

bool rosterDayOff(const QString &text)
{
    // Only the start is compared, so text after the mark does not matter. The opening bracket is
    // part of the mark, which keeps "【希望休】" from matching through its 休.
    for (const char *mark : {"【休】", "【有休】", "【午前有休】", "【午後有休】"})
        if (text.startsWith(QString::fromUtf8(mark))) return true;
    return false;
}

bool scheduleDayOff(const QString &text)
{
    static const QRegularExpression re(u"^[0-9]{1,2}　(休|有休|午前有休|午後有休)"_s);
    return re.match(text).hasMatch();
}

Member rosterBySite(const Grid &g, const QString &kikan)
{
    // This is a grid row, not a page row, so the totals rules apply only on pages that hold the
    // grid's final row. The lambdas below keep a reference to g, which has to live until print()
    // is done.
    const int last = g.rowCount - 1;
    return Member{
        .sheet = u"勤務割表"_s,
        .columnsPerPage = 14, .rowsPerPage = 60, .firstCol = 2, .firstRow = 1,
        .columns = g.colCount - 2, .rows = g.rowCount - 1,
        .pageStart = kikanCell(kikan),
        .heading = joinedDays(g, 0),
        .line = [&g, last](Sink &s, const Spot &p) {
            const QString c0 = g.cell(0, p.row), c1 = g.cell(1, p.row);
            // run() includes its end index, so 14 marks the fifteen cells 0 to 14. The line rule
            // runs for each page column, so the same marks are simply set again.
            if (!c1.isEmpty()) s.run(u"**GENBA"_s, 14, p.y, BlockAttr, SiteBlock);
            if (!c0.isEmpty() || c1 == TotalsCaption) s.run(u"**CUST"_s, 15, p.y, BlockAttr, ClientBlock);
            if (p.x == 0) {
                // The top row of a page gets the carried names, so a block cut by the page break
                // is still labelled; other rows show just their own cells. Row y = 0 always lies
                // inside the grid, because a page is made only for at least one remaining row.
                const auto names = p.y == 0 ? carriedNames(g, p.row, 1) : qMakePair(c0, c1);
                s.value(u"**CUST"_s, 0, p.y, names.first);
                s.value(u"**GENBA"_s, 0, p.y, names.second);
            }
            if (p.row == last) {
                s.attr(u"**GENBA"_s, p.x, p.y, FontSizeAttr, TotalsSize);
                totalsMarks(s, u"**DATA"_s, p.x, p.y);
            }
            s.value(u"**DATA"_s, p.x, p.y, g.cell(p.col, p.row));
        }};
}

Member rosterByGuard(const Grid &g, const QString &kikan)
{
    const int last = g.rowCount - 1;
    return Member{
        .sheet = u"隊員別勤務割表"_s,
        .columnsPerPage = 14, .rowsPerPage = 12, .firstCol = 1, .firstRow = 1,
        .columns = g.colCount - 1, .rows = g.rowCount - 1,
        .pageStart = kikanCell(kikan),
        .heading = joinedDays(g, 1),
        .line = [&g, last](Sink &s, const Spot &p) {
            const QString c0 = g.cell(0, p.row);
            if (!c0.isEmpty()) s.run(u"**SYAIN"_s, 15, p.y, BlockAttr, SiteBlock);
            if (p.x == 0) s.value(u"**SYAIN"_s, 0, p.y, c0);
            if (p.row == last) {
                totalsMarks(s, u"**DATA"_s, p.x, p.y);
                totalsMarks(s, u"**SYAIN"_s, p.x, p.y);
            }
            const QString text = g.cell(p.col, p.row);
            if (rosterDayOff(text)) {
                s.attr(u"**DATA"_s, p.x, p.y, OffDayAttr, OffDay);
                // The column to the right is marked too: a day off at x = 4 also covers x = 5. The
                // later pass for x = 5 may set attributes but never clears them, so the mark
                // stays.
                s.attr(u"**DATA"_s, p.x + 1, p.y, OffDayAttr, OffDay);
            }
            s.value(u"**DATA"_s, p.x, p.y, text);
        }};
}

Member headcount(const Grid &g, const QString &kikan)
{
    // For 30 days the grid has 33 columns: 0 and 1 for the names, 2 to 31 for the days and 32 for
    // the totals. That makes lastDay 31 and leaves 30 columns to page.
    const int last = g.rowCount - 1, lastDay = g.colCount - 2;
    return Member{
        .sheet = kikan == u"【予定人数】"_s ? u"予定人数表"_s : u"配置人数表"_s,
        .columnsPerPage = 31, .rowsPerPage = 51, .firstCol = 2, .firstRow = 2,
        .columns = g.colCount - 3, .rows = g.rowCount - 2,
        .pageStart = {},
        .heading = [&g, lastDay](Sink &s, int x, int col) {
            // The page has 31 places, so after 30 days x = 30 meets the totals column 32.
            // Returning here keeps that column out of the day headings, as the same test below
            // does for the data.
            if (col > lastDay) return;
            s.value(u"**DAY"_s, x, 0, g.cell(col, 0));
            s.value(u"**DAY"_s, x, 1, g.cell(col, 1));
        },
        .line = [&g, last, lastDay](Sink &s, const Spot &p) {
            const QString c0 = g.cell(0, p.row), c1 = g.cell(1, p.row);
            if (p.x == 0) {
                s.value(u"**CUST"_s, 0, p.y, c0);
                s.value(u"**GENBA"_s, 0, p.y, c1);
            }
            if (!c1.isEmpty()) s.run(u"**GENBA"_s, 32, p.y, BlockAttr, SiteBlock);
            if (!c0.isEmpty()) s.run(u"**CUST"_s, 33, p.y, BlockAttr, ClientBlock);
            if (c1 == TotalsCaption) s.run(u"**CUST"_s, 33, p.y, BlockAttr, ClientBlock);
            if (p.row == last) s.attr(u"**GENBA"_s, 0, p.y, FontSizeAttr, TotalsSize);
            if (p.col <= lastDay) s.value(u"**DATA"_s, p.x, p.y, g.cell(p.col, p.row));
            // The row total has a named cell of its own, filled when the last day is reached. It
            // therefore appears once for a row, on the page that holds that day; earlier pages of
            // a longer period carry none.
            if (p.col == lastDay) s.value(u"**TOTAL"_s, 0, p.y, g.cell(g.colCount - 1, p.row));
        }};
}

// The flag switches the sheet and the rows per page together, and both have to fit the template:
// 30 rows take 3 pages down at 12 a page but 4 at 8.
Member dispatchTable(const Grid &g, const QString &kikan, bool guardsInCells)
{
    const int last = g.rowCount - 1;
    return Member{
        .sheet = guardsInCells ? u"配車表隊員あり"_s : u"配車表"_s,
        .columnsPerPage = 14, .rowsPerPage = guardsInCells ? 8 : 12, .firstCol = 1, .firstRow = 1,
        .columns = g.colCount - 1, .rows = g.rowCount - 1,
        .pageStart = kikanCell(kikan),
        .heading = joinedDays(g, 1),
        .line = [&g, last](Sink &s, const Spot &p) {
            const QString c0 = g.cell(0, p.row);
            if (!c0.isEmpty()) s.run(u"**SYARYO"_s, 15, p.y, BlockAttr, SiteBlock);
            if (p.x == 0) s.value(u"**SYARYO"_s, 0, p.y, c0);
            if (p.row == last) {
                totalsMarks(s, u"**DATA"_s, p.x, p.y);
                totalsMarks(s, u"**SYARYO"_s, p.x, p.y);
            }
            s.value(u"**DATA"_s, p.x, p.y, g.cell(p.col, p.row));
        }};
}

Member controlSheet(const Grid &g, const QString &guardLines)
{
    const int last = g.rowCount - 1;
    // A label other than these two falls to the third sheet, with 7 rows a page against 16 and 10.
    const bool two = guardLines == u"2人"_s, four = guardLines == u"4人"_s;
    const QString sheet = two ? u"管制表2"_s : four ? u"管制表4"_s : u"管制表6"_s;
    // As a compile-time constant this can be used in the line lambda without being captured.
    constexpr int C = 8;
    return Member{
        .sheet = sheet,
        .columnsPerPage = C, .rowsPerPage = two ? 16 : four ? 10 : 7, .firstCol = 2, .firstRow = 2,
        .columns = g.colCount - 2, .rows = g.rowCount - 2,
        .pageStart = {},
        .heading = [&g](Sink &s, int x, int col) {
            s.value(u"**DAY"_s, x, 0, g.cell(col, 0));
            s.value(u"**DAY"_s, x, 1, g.cell(col, 1));
        },
        .line = [&g, last](Sink &s, const Spot &p) {
            const QString c0 = g.cell(0, p.row), c1 = g.cell(1, p.row);
            if (!c1.isEmpty()) s.run(u"**GENBA"_s, C, p.y, BlockAttr, SiteBlock);
            if (!c0.isEmpty()) s.run(u"**CUST"_s, C + 1, p.y, BlockAttr, ClientBlock);
            if (c1 == TotalsCaption) s.run(u"**CUST"_s, C + 1, p.y, BlockAttr, ClientBlock);
            if (p.x == 0) {
                // The search stops at row 2 here, since rows 0 and 1 both hold day headings.
                const auto names = p.y == 0 ? carriedNames(g, p.row, 2) : qMakePair(c0, c1);
                s.value(u"**CUST"_s, 0, p.y, names.first);
                s.value(u"**GENBA"_s, 0, p.y, names.second);
            }
            if (p.row == last) s.attr(u"**GENBA"_s, 0, p.y, FontSizeAttr, TotalsSize);
            s.value(u"**DATA"_s, p.x, p.y, g.cell(p.col, p.row));
        }};
}

Member shiftTable(const Grid &g, bool cellOptions)
{
    const int last = g.rowCount - 1, lastCol = g.colCount - 1;
    // Known only at run time, so the line lambda has to capture it. A grid of 33 columns pages 32
    // of them: one page across at 32, four at 9, the last with 5 filled columns.
    const int C = cellOptions ? 9 : 32;
    return Member{
        .sheet = cellOptions ? u"シフト表2"_s : u"シフト表"_s,
        .columnsPerPage = C, .rowsPerPage = cellOptions ? 10 : 26, .firstCol = 1, .firstRow = 2,
        .columns = g.colCount - 1, .rows = g.rowCount - 2,
        .pageStart = {},
        .heading = [&g](Sink &s, int x, int col) {
            s.value(u"**DAY"_s, x, 0, g.cell(col, 0));
            s.value(u"**DAY"_s, x, 1, g.cell(col, 1));
        },
        .line = [&g, last, lastCol, C](Sink &s, const Spot &p) {
            const QString c0 = g.cell(0, p.row);
            if (!c0.isEmpty()) s.run(u"**SYAIN"_s, C, p.y, BlockAttr, ClientBlock);
            if (p.x == 0) s.value(u"**SYAIN"_s, 0, p.y, p.y == 0 ? carriedName(g, 0, p.row, 2) : c0);
            if (p.row == last) s.run(u"**SYAIN"_s, C, p.y, FontSizeAttr, TotalsSize);
            s.value(u"**DATA"_s, p.x, p.y, g.cell(p.col, p.row));
            if (p.col == lastCol) s.attr(u"**DATA"_s, p.x, p.y, FontSizeAttr, TotalsSize);
        }};
}

// Works on the sink directly, without print(): one page of 7 weekdays by 6 weeks, where grid row w
// + 1 goes to page row w.
void monthlyTable(Sink &sink, const Grid &g, const QString &kikan, const QString &site, const QString &totals,
                  const QStringList &closedDays)
{
    sink.beginPage(u"月次稼動表"_s);
    sink.value(u"**KIKAN"_s, 0, 0, kikan);
    sink.value(u"**GENBA"_s, 0, 0, site);
    sink.value(u"**NINZU"_s, 0, 0, totals);
    for (int d = 0; d < 7; ++d)
        for (int w = 0; w < 6; ++w) {
            const QString t = g.cell(d, w + 1);
            // Only places with text are marked, so the blanks around the month stay plain. A
            // weekday missing from a short list reads as empty and gets no mark.
            if (closedDays.value(d) == u"×"_s && !t.isEmpty()) sink.attr(u"**YOTEI"_s, d, w, OffDayAttr, OffDay);
            sink.value(u"**YOTEI"_s, d, w, t);
        }
    sink.endPage();
}

void holidaySchedule(Sink &sink, const Grid &g, const QString &kikan, const QString &guard)
{
    sink.beginPage(u"休日予定表"_s);
    sink.value(u"**KIKAN"_s, 0, 0, kikan);
    sink.value(u"**SYAIN"_s, 0, 0, guard);
    for (int d = 0; d < 7; ++d)
        for (int w = 0; w < 6; ++w) {
            const QString t = g.cell(d, w + 1);
            // The day off is read back from the printed text, so this relies on the number, wide
            // space and mark that yotei::cellText puts together.
            if (scheduleDayOff(t)) sink.attr(u"**YOTEI"_s, d, w, OffDayAttr, OffDay);
            sink.value(u"**YOTEI"_s, d, w, t);
        }
    sink.endPage();
}

}
