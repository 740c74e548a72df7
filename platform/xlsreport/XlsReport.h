#pragma once
/*
 * XlsReport: the report engine behind the preview window.
 *
 * A report front end names a template workbook (.xlsx in print/), starts a report, builds
 * pages as copies of the template's sheets, fills the cells marked "**NAME" (addressed with
 * column and row offsets), and hands the engine to the preview, which draws, prints, writes
 * PDF and saves the filled workbook. Calls read like the front ends' own steps:
 *
 *     XlsReport rep;
 *     rep.setFileName(printFolder + "/keibiinmeibo.xlsx");
 *     rep.option().set(300, false);
 *     rep.report().start();                       // also open(), begin()
 *     rep.page().add("警備員名簿", "1");            // also begin(), start()
 *     rep.cell("**SYAIN_NAME", 0, 2).setValue(name);
 *     rep.range(0, 7, 0, 9).setAttr(619, true);
 *     rep.page().end();                           // also finish()
 *     int pages = rep.page().count();
 *
 * Cells are those of the page added last. Values: text, whole numbers, floating-point numbers,
 * QDate / QDateTime / QTime (written as spreadsheet date serials), bool, and a null QVariant,
 * which empties the cell. A named cell the page's sheet does not hold, a missing template
 * file or sheet, or a cell call before any page raise xls::XlsError with a message naming it.
 * Cells still holding "**NAME" when the report is drawn, printed or saved show empty.
 *
 * Pages are counted from 1 everywhere (rendering, printing, option 302).
 *
 * Cell attributes (Attr; set on a cell, or on every cell of a Range):
 *   600  text     number format code of the cell ("#,##0", "yyyy/mm/dd", "ggge年m月d日", ...).
 *   606  integer  line on the top edge: bits 24-31 the line style, bits 0-23 the colour as
 *                 0xRRGGBB. Line styles: 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted,
 *                 5 thick, 6 double, 7 hair, 8 medium dashed, 9 dash-dot, 10 medium
 *                 dash-dot, 11 dash-dot-dot, 12 medium dash-dot-dot, 13 slanted dash-dot.
 *                 $01000000 = thin black line, $07000000 = hair line. On a range: its top row.
 *   607  integer  the same for the bottom edge (on a range: its bottom row).
 *   612  integer  fill pattern: bits 24-31 the pattern, bits 0-23 the pattern's colour
 *                 (0xRRGGBB) on white. Patterns: 0 none, 1 solid, 2 50% grey, 3 75% grey,
 *                 4 25% grey, 5-10 dark stripes and grids, 11-16 light stripes and grids,
 *                 17 12.5% grey, 18 6.25% grey. $11000000 = fine black dots (12.5% grey),
 *                 the day-off mark.
 *   614  integer  look preset: 21 heading line (bold on a light grey fill, #D9D9D9),
 *                 22 totals (bold on a pale grey fill, #EDEDED), 23 amount written as text
 *                 (right-aligned like the numbers of the column). Other values: no change.
 *   615  integer  vertical alignment: 0 top, 1 centre, 2 bottom, 3 justify, 4 distributed.
 *   617  bool     True wraps the text within the cell (or merged block).
 *   619  bool     True merges the block into one cell showing its top-left cell's value and
 *                 look; False splits merged blocks that touch it.
 *   Any other code raises XlsError.
 *
 * Options (Option; values read back with get()):
 *   300  bool     progress muted: while True the engine raises no progress event. Default False.
 *   301  integer  zoom of the page view: -2 fit the page width, -1 whole page, otherwise a
 *                 percentage (10-400; 100 = 96 pixels per inch). Default -2.
 *   302  integer  page shown by the page view, from 1. Default 1.
 *   303           printer check: checkPrinter(showDialog) (a call, not a stored value).
 *   304  integer  gap in pixels around the page in the page view. Default 6.
 *   305  bool     grid lines of the cells drawn in the page view (never printed). Default False.
 *   306  bool     unfilled "**NAME" marks shown in the page view. Default False.
 *   307  bool     page view in greys only. Default False.
 *   308  bool     smooth (antialiased) lines and text in the page view. Default True.
 *   Printing and PDF always draw in colour, smoothly, without grid lines or marks.
 *
 * Page setup (Page.Setup, used on blank reports):
 *   set(802, v)   v != 0 fits the used range to one sheet of paper; 0 prints at the scale.
 *   paper(orientation, scale, paper)  orientation 1 landscape, 2 portrait (others keep the
 *                 sheet's); scale in percent; paper in the spreadsheet numbering: 9 A4,
 *                 12 B4 (JIS 257 x 364 mm), 8 A3, 11 A5, 13 B5, 1 Letter.
 *   margins(left, right, top, bottom, header, footer)  in mm.
 *
 * Arguments kept only for the callers' form: the "1" of Page.Add, the 97 of
 * Report.StartBlank (a blank book has one sheet "Sheet1", A4 portrait, ＭＳ Ｐゴシック 11 pt),
 * the 21, 0, 100, 1 of Picture.TextBox (boxes have no frame and no fill) and the 0, 0, 0 of
 * Picture.AddText. Picture.Place takes left, top and width in mm from the anchor cell's top-left
 * corner; the height follows the picture's proportions.
 *
 * Progress event (printing, PDF): onProgress(type, count, total, stop) before each sheet of
 * paper and once at the end (count = total); type 1 printing, 2 PDF. Setting stop to true
 * ends the job before the next sheet; printRange / writePdf then return false.
 *
 * Templates do not recalculate: a formula cell shows the value saved with the template.
 *
 * Recorder (tests): setRecorder(fn) receives every Report.Start, Page.Add, Page.End, cell value,
 * attribute and option call after it succeeded, in order.
 */

#include "XlsModel.h"
#include "XlsRenderer.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

class XlsReport;

// One call of a front end on the report, as the recorder receives it.
struct XlsCall {
    enum Kind { Start, PageAdd, PageEnd, CellValue, Attr, Option };
    Kind kind = Start;
    int page = 0;             // the page it acted on, from 1 (0: none)
    QString name;             // Start: the template file; PageAdd: the sheet; CellValue, Attr: the
                              // named cell ("**NO"), empty for a Range
    int column = 0, row = 0;  // CellValue, Attr: offsets from the named cell (Range: first cell)
    int code = 0;             // Attr, Option
    QVariant value;
};

// Attribute object of a cell or block (Cell.Attr).
class XlsAttr {
public:
    void set(int code, const QVariant& value);

private:
    friend class XlsCell;
    void setAttribute(int code, const QVariant& value);
    XlsAttr(XlsReport* rep, int page, QRect rect, const XlsCall& origin)
        : m_rep(rep), m_page(page), m_rect(rect), m_origin(origin) {}
    XlsReport* m_rep;
    int m_page;
    QRect m_rect;
    XlsCall m_origin;
};

// Picture holder anchored at a cell (Cell.Picture).
class XlsPicture {
public:
    // Picture.Place: left, top and width in mm from the cell's top-left corner.
    void place(const QImage& image, double left, double top, double width);
    void place(const QByteArray& jpeg, double left, double top, double width);
    // Picture.TextBox: a text box at that place and size (mm); the later arguments are unused.
    void textBox(double left, double top, double width, double height, int = 21, int = 0, int = 100, int = 1);
    // Picture.AddText: appends a run to the text box drawn last on the page.
    void addText(const QString& text, const QString& fontName, double fontSize, int = 0, int = 0, int = 0);

private:
    friend class XlsCell;
    XlsPicture(XlsReport* rep, int page, int row, int col) : m_rep(rep), m_page(page), m_row(row), m_col(col) {}
    XlsReport* m_rep;
    int m_page, m_row, m_col;
};

// A cell, or a block of cells, of a page (Cell, Range).
class XlsCell {
public:
    XlsCell& setValue(const QVariant& value);
    XlsAttr attr() { return XlsAttr(m_rep, m_page, m_rect, m_origin); }
    XlsCell& setAttr(int code, const QVariant& value)
    {
        attr().set(code, value);
        return *this;
    }
    XlsPicture picture() { return XlsPicture(m_rep, m_page, m_rect.top(), m_rect.left()); }

    QVariant value() const;   // of the top-left cell
    QString text() const;     // as drawn
    int row() const { return m_rect.top(); }
    int column() const { return m_rect.left(); }

private:
    friend class XlsReport;
    XlsCell(XlsReport* rep, int page, QRect rect, const XlsCall& origin)
        : m_rep(rep), m_page(page), m_rect(rect), m_origin(origin) {}
    XlsReport* m_rep;
    int m_page;
    QRect m_rect;
    XlsCall m_origin;   // name and offsets the cell was asked by, for the recorder
};

class XlsPageSetup {
public:
    void set(int code, const QVariant& value);
    void paper(int orientation, int scale, int paper);
    void margins(double left, double right, double top, double bottom, double header, double footer);

private:
    friend class XlsPageObject;
    explicit XlsPageSetup(XlsReport* rep) : m_rep(rep) {}
    xls::PageSetup& setup();
    XlsReport* m_rep;
};

// Page object (Page).
class XlsPageObject {
public:
    void add(const QString& sheetName, const QString& copyMode = QStringLiteral("1"));
    void begin(const QString& sheetName, const QString& copyMode = QStringLiteral("1")) { add(sheetName, copyMode); }
    void start(const QString& sheetName, const QString& copyMode = QStringLiteral("1")) { add(sheetName, copyMode); }
    void end();
    void finish() { end(); }
    int count() const;
    XlsPageSetup setup() { return XlsPageSetup(m_rep); }

private:
    friend class XlsReport;
    explicit XlsPageObject(XlsReport* rep) : m_rep(rep) {}
    XlsReport* m_rep;
};

// Report object (Report, Book).
class XlsReportObject {
public:
    void start();
    void open() { start(); }
    void begin() { start(); }
    void startBlank(int format = 97);

private:
    friend class XlsReport;
    explicit XlsReportObject(XlsReport* rep) : m_rep(rep) {}
    XlsReport* m_rep;
};

// Option object (Option).
class XlsOption {
public:
    void set(int code, const QVariant& value);
    QVariant get(int code) const;

private:
    friend class XlsReport;
    explicit XlsOption(XlsReport* rep) : m_rep(rep) {}
    XlsReport* m_rep;
};

class XlsReport {
public:
    using ProgressHandler = std::function<void(int type, int count, int total, bool& stop)>;
    using Recorder = std::function<void(const XlsCall& call)>;
    enum ProgressType { ProgressPrint = 1, ProgressPdf = 2 };

    XlsReport();
    ~XlsReport();
    XlsReport(const XlsReport&) = delete;
    XlsReport& operator=(const XlsReport&) = delete;

    void setFileName(const QString& path) { m_fileName = path; }
    QString fileName() const { return m_fileName; }

    XlsReportObject report() { return XlsReportObject(this); }
    XlsReportObject book() { return XlsReportObject(this); }
    XlsPageObject page() { return XlsPageObject(this); }
    XlsOption option() { return XlsOption(this); }

    // The cell that many columns right of and rows below the named cell of the current page.
    XlsCell cell(const QString& name, int columnOffset = 0, int rowOffset = 0);
    // The block of the current page, columns and rows from 0; a last column or row below 0
    // means the first one (the callers' null arguments).
    XlsCell range(int firstColumn, int firstRow, int lastColumn = -1, int lastRow = -1);
    XlsCell cellRange(int firstColumn, int firstRow, int lastColumn = -1, int lastRow = -1)
    {
        return range(firstColumn, firstRow, lastColumn, lastRow);
    }

    // Another template of the same report, loaded after Report.Start: its sheets form a
    // further set (numbered from 1; the started template is 0) that Page.Add takes its
    // sheets from while that set is active. Styles are merged into the report's own.
    int addTemplate(const QString& path);
    void setActiveTemplate(int index);
    int activeTemplate() const { return m_activeTemplate; }

    int pageCount() const { return int(m_pages.size()); }
    QSizeF pageSizeMm(int pageNo) const;
    QString paperName(int pageNo) const;
    QString pageSheetName(int pageNo) const;

    // Draws page pageNo with its top-left corner at the painter's origin; zoom in percent,
    // 100 = 96 pixels per inch. Uses the page-view options 305 to 308.
    void renderPage(int pageNo, QPainter* painter, double zoom) const;
    QImage pageImage(int pageNo, double zoom) const;
    // The zoom in percent that option 301 gives for a view of that size.
    double effectiveZoom(const QSize& viewport, int pageNo) const;

    // Prints pages from..to (clamped to the pages built) copies times, collated.
    // False when cancelled through the progress event or when nothing could be printed.
    bool printRange(QPrinter* printer, int from, int to, int copies = 1);
    bool print(int from, int to, int copies = 1) { return printRange(&printer(), from, to, copies); }
    QPrinter& printer();
    // Option 303: with showDialog the printer dialog; true when a printer is ready.
    bool checkPrinter(bool showDialog, QWidget* parent = nullptr);

    bool writePdf(const QString& path, int from = 1, int to = -1);
    // Writes the filled pages as an .xlsx workbook, one sheet per page. Throws XlsError.
    void saveAs(const QString& path) const;

    void setOnProgress(ProgressHandler handler) { m_onProgress = std::move(handler); }
    void setRecorder(Recorder recorder) { m_recorder = std::move(recorder); }

    // The workbook model, for inspection.
    const xls::Book& workbook() const { return m_book; }
    const xls::Sheet& pageData(int pageNo) const;
    const xls::Style& styleAt(int pageNo, int row, int column) const;

private:
    friend class XlsAttr;
    friend class XlsPicture;
    friend class XlsCell;
    friend class XlsPageSetup;
    friend class XlsPageObject;
    friend class XlsReportObject;
    friend class XlsOption;

    xls::Sheet& currentPage();
    int currentIndex() const;
    xls::RenderOptions viewOptions() const;
    bool progress(int type, int count, int total);
    void record(XlsCall call) const;

    QString m_fileName;
    xls::Book m_book;                       // the template's sheets and every style in use
    QList<xls::Sheet> m_pages;
    QList<QList<xls::Sheet>> m_moreSheets;  // sheets of the templates added after the first
    QStringList m_moreFiles;
    int m_activeTemplate = 0;
    QList<QHash<QString, xls::CellPos>> m_names;
    bool m_started = false;
    bool m_pageOpen = false;
    QHash<int, QVariant> m_options;
    ProgressHandler m_onProgress;
    Recorder m_recorder;
    std::unique_ptr<QPrinter> m_printer;
};
