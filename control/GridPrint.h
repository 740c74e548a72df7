#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class CalendarGrid;
class XlsReport;

// Prints of the views' string grids: the grid's texts cut into pages of a
// fixed number of day columns and grid rows (all row blocks of the first days
// before the next days), copied into a template's named cells with the
// attributes that mark blocks, totals and days off. No database is read.
namespace gridprint {

// Attribute codes and values passed to the report as they stand.
constexpr int BlockAttr = 606, OffDayAttr = 612, FontSizeAttr = 614, BoldAttr = 615;
constexpr int SiteBlock = 117440512, ClientBlock = 16777216, OffDay = 285212672, TotalsSize = 22;
extern const QString TotalsCaption;   // "合　　計"

// The texts of a grid; cells past the grid read as empty text.
struct Grid {
    int colCount = 0, rowCount = 0;
    std::function<QString(int col, int row)> text;
    QString cell(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < colCount && row < rowCount && text ? text(col, row) : QString();
    }
    static Grid of(const CalendarGrid &g);
    static Grid of(const QList<QStringList> &rows);
};

// The engine calls a print makes (the report, or a recording in tests).
class Sink {
public:
    virtual ~Sink() = default;
    virtual void beginPage(const QString &sheet) = 0;
    virtual void endPage() = 0;
    virtual void value(const QString &cell, int x, int y, const QVariant &v) = 0;
    virtual void attr(const QString &cell, int x, int y, int code, const QVariant &v) = 0;
    // The same attribute on cell(0..last, y).
    void run(const QString &cell, int last, int y, int code, const QVariant &v)
    {
        for (int k = 0; k <= last; ++k) attr(cell, k, y, code, v);
    }
};

// Sink over a report whose template is loaded; endPage also tells onPageEnd.
class ReportSink : public Sink {
public:
    explicit ReportSink(XlsReport &rep, std::function<void()> onPageEnd = {}) : m_rep(rep), m_onPageEnd(std::move(onPageEnd)) {}
    void beginPage(const QString &sheet) override;
    void endPage() override;
    void value(const QString &cell, int x, int y, const QVariant &v) override;
    void attr(const QString &cell, int x, int y, int code, const QVariant &v) override;

private:
    XlsReport &m_rep;
    std::function<void()> m_onPageEnd;
};

// One place on a page: page column x and row y, and the grid cell they show.
struct Spot {
    int x = 0, y = 0, col = 0, row = 0;
};

// A grid print: the sheet, C columns and R rows a page, the first paged grid
// column and row, how many columns and rows are paged, and the member's rules.
struct Member {
    QString sheet;
    int columnsPerPage = 0, rowsPerPage = 0;
    int firstCol = 0, firstRow = 0;
    int columns = 0, rows = 0;
    std::function<void(Sink &)> pageStart;
    std::function<void(Sink &, int x, int col)> heading;
    std::function<void(Sink &, const Spot &)> line;
};

// Runs the pages; returns how many were made (none for nothing to page).
int print(Sink &sink, const Member &m);

// "1/1\r\n(土)" -> "1/1 ((土))": every line break becomes " (" and ")" is appended.
QString joinedHeading(const QString &heading);

// The members. kikan is the caption of the window's period label.
Member rosterBySite(const Grid &g, const QString &kikan);
Member rosterByGuard(const Grid &g, const QString &kikan);
// The sheet follows the label: "【予定人数】" exactly, else the placed heads.
Member headcount(const Grid &g, const QString &kikan);
Member dispatchTable(const Grid &g, const QString &kikan, bool guardsInCells);
// guardLines: the control sheet's "隊員の表示数" ("2人", "4人", ...).
Member controlSheet(const Grid &g, const QString &guardLines);
// cellOptions: any of the four "セルに表示する項目" checked.
Member shiftTable(const Grid &g, bool cellOptions);

// True when a roster-by-guard cell shows a day off ("【休】", "【有休】", ...).
bool rosterDayOff(const QString &text);
// True when a holiday-schedule cell shows a day-off mark right after its day
// number and "　": 休, 有休, 午前有休, 午後有休 (not 希望休).
bool scheduleDayOff(const QString &text);

// The one-page month calendars: grid columns Sunday..Saturday, rows 1..6 the weeks.
// closedDays[d] is the site's weekday column for d ("×" when it does not work).
void monthlyTable(Sink &sink, const Grid &g, const QString &kikan, const QString &site, const QString &totals,
                  const QStringList &closedDays);
void holidaySchedule(Sink &sink, const Grid &g, const QString &kikan, const QString &guard);

}
