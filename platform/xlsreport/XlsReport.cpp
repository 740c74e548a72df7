/*
 * Builds a report from a workbook template and puts it out as page images, print jobs, PDF or a
 * workbook. A start call loads the template and clears earlier pages; each page added is a copy of
 * a template sheet, and the calls for cells, attributes, pictures and page setup then change that
 * copy in m_pages. All pages share the style table of m_book, to which their cells refer by index.
 * Cell handles keep a page index and a rectangle rather than pointers into the page. Calls that go
 * through record() are also reported to an optional recorder.
 */
#include "XlsReport.h"

#include "XlsCellValue.h"
#include "XlsJpeg.h"
#include "XlsLook.h"
#include "XlsNumberFormat.h"
#include "XlsxReader.h"
#include "XlsxSaver.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

using xls::XlsError;

namespace {

// Pixels per millimetre at 100 % zoom, taking the screen as 96 dpi: about 3.78.
constexpr double kPxPerMm100 = 96.0 / 25.4;

// Margins are zero because the renderer measures the sheet's own margins from the paper edge;
// margins here would count twice. A paper number without a case becomes A4.
QPageLayout layoutFor(const xls::Sheet& sheet)
{
    const int paper = sheet.setup.paper;
    QPageSize size;
    switch (paper) {
    case 1: size = QPageSize(QPageSize::Letter); break;
    case 8: size = QPageSize(QPageSize::A3); break;
    case 11: size = QPageSize(QPageSize::A5); break;
    case 12: size = QPageSize(QPageSize::JisB4); break;
    case 13: size = QPageSize(QPageSize::JisB5); break;
    default: size = QPageSize(QPageSize::A4); break;
    }
    return QPageLayout(size, sheet.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

// ---- attributes -------------------------------------------------------------------------

void XlsAttr::set(int code, const QVariant& value)
{
    // Applied before it is recorded, so an attribute that throws never reaches the recorder. The
    // record starts from m_origin, which tells how the cell was addressed.
    setAttribute(code, value);
    XlsCall call = m_origin;
    call.kind = XlsCall::Attr;
    call.code = code;
    call.value = value;
    m_rep->record(call);
}

void XlsAttr::setAttribute(int code, const QVariant& value)
{
    xls::Sheet& sheet = m_rep->m_pages[m_page];
    xls::Book& book = m_rep->m_book;
    // Merging belongs to the sheet, not to the style of a cell, so it is dealt with before the
    // style helpers. A false value only splits. A single cell is never stored as a merged block.
    if (code == 619) {
        // Merge or split: merged blocks that touch the range go first.
        sheet.merges.erase(std::remove_if(sheet.merges.begin(), sheet.merges.end(),
                                          [this](const QRect& m) { return m.intersects(m_rect); }),
                           sheet.merges.end());
        if (value.toBool() && (m_rect.width() > 1 || m_rect.height() > 1)) sheet.merges.append(m_rect);
        return;
    }
    auto modify = [&](int row, int col, const std::function<void(xls::Style&)>& fn) {
        // Indexing creates the cell if the sheet has none there, so even an empty cell can carry
        // borders or a fill.
        xls::Cell& c = sheet.cells[{row, col}];
        // Styles are shared by index, so the change is made on a copy and interned. Changing the
        // table entry in place would alter every other cell that uses it.
        xls::Style s = book.styles.value(c.style, book.styles[0]);
        fn(s);
        c.style = book.internStyle(s);
    };
    auto each = [&](const std::function<void(xls::Style&)>& fn) {
        for (int r = m_rect.top(); r <= m_rect.bottom(); ++r)
            for (int c = m_rect.left(); c <= m_rect.right(); ++c) modify(r, c, fn);
    };
    const qint64 n = value.toLongLong();
    // The number packs the line style in bits 24 to 31 and the colour as RRGGBB below: 0x01000080
    // is style 1 in dark blue. The alpha byte is forced to opaque, and a style beyond the last
    // known one becomes a thin line.
    auto line = [n]() {
        xls::BorderLine l;
        l.style = int((n >> 24) & 0xff);
        if (l.style > xls::LineSlantDashDot) l.style = xls::LineThin;
        l.color = 0xff000000u | QRgb(n & 0xffffff);
        return l;
    };
    switch (code) {
    case 600: {
        const QString fmt = value.toString();
        each([&](xls::Style& s) { s.numFmt = fmt; });
        return;
    }
    // Only the top row of the range gets the line, as its upper edge; code 607 does the same for
    // the lower edge of the bottom row. Inner cells keep their borders.
    case 606:
        for (int c = m_rect.left(); c <= m_rect.right(); ++c)
            modify(m_rect.top(), c, [&](xls::Style& s) { s.top = line(); });
        return;
    case 607:
        for (int c = m_rect.left(); c <= m_rect.right(); ++c)
            modify(m_rect.bottom(), c, [&](xls::Style& s) { s.bottom = line(); });
        return;
    case 612: {
        // Packed like a line: the pattern above, the colour below. An unknown pattern becomes a
        // solid fill, and the background is set to white so that no earlier colour shows through a
        // pattern.
        int pattern = int((n >> 24) & 0xff);
        if (pattern > xls::PatternGray0625) pattern = xls::PatternSolid;
        const QRgb color = 0xff000000u | QRgb(n & 0xffffff);
        each([&](xls::Style& s) {
            s.pattern = pattern;
            s.fgColor = color;
            s.bgColor = 0xffffffff;
        });
        return;
    }
    case 614:
        each([&](xls::Style& s) { xls::applyLookPreset(s, n); });
        return;
    case 615:
        each([&](xls::Style& s) { s.vAlign = int(std::clamp<qint64>(n, 0, 4)); });
        return;
    case 617:
        each([&](xls::Style& s) { s.wrap = value.toBool(); });
        return;
    default:
        throw XlsError(QStringLiteral("セルの属性 %1 は扱えません。").arg(code));
    }
}

// ---- pictures ---------------------------------------------------------------------------

void XlsPicture::place(const QImage& image, double left, double top, double width)
{
    // An empty image or a width that is not positive is passed over without an error and adds
    // nothing to the page.
    if (image.isNull() || width <= 0) return;
    xls::Picture p;
    p.row = m_row;
    p.col = m_col;
    p.left = left;
    p.top = top;
    p.width = width;
    // The height follows from the proportions of the image: 400 x 300 pixels at a width of 40 mm
    // gives 30 mm.
    p.height = width * image.height() / image.width();
    p.image = image;
    m_rep->m_pages[m_page].pictures.append(p);
}

void XlsPicture::place(const QByteArray& jpeg, double left, double top, double width)
{
    const QImage image = xls::decodeJpeg(jpeg);
    if (image.isNull()) throw XlsError(QStringLiteral("画像を読み込めません (JPEG ではありません)。"));
    place(image, left, top, width);
    // The original bytes are attached to the picture just appended. The width check mirrors the
    // one in the other place(): without it, last() would reach an earlier picture or an empty
    // list.
    if (width > 0) m_rep->m_pages[m_page].pictures.last().jpeg = jpeg;
}

// The unnamed arguments are ignored. A negative size is stored as 0; such a box stays in the list
// and can take text, but the renderer draws nothing for it.
void XlsPicture::textBox(double left, double top, double width, double height, int, int, int, int)
{
    xls::TextBox box;
    box.row = m_row;
    box.col = m_col;
    box.left = left;
    box.top = top;
    box.width = std::max(0.0, width);
    box.height = std::max(0.0, height);
    m_rep->m_pages[m_page].textBoxes.append(box);
}

// Text goes to the box added last on this page, whichever handle added it, so textBox() must come
// first. Repeated calls continue the same line unless the text holds a line break.
void XlsPicture::addText(const QString& text, const QString& fontName, double fontSize, int, int, int)
{
    auto& boxes = m_rep->m_pages[m_page].textBoxes;
    if (boxes.isEmpty()) throw XlsError(QStringLiteral("テキストボックスがありません。"));
    boxes.last().runs.append({text, fontName, fontSize});
}

// ---- cells ------------------------------------------------------------------------------

XlsCell& XlsCell::setValue(const QVariant& value)
{
    xls::Sheet& sheet = m_rep->m_pages[m_page];
    // Converted once, so every cell of the range holds the same value.
    const QVariant v = xls::cellValue(value);
    for (int r = m_rect.top(); r <= m_rect.bottom(); ++r)
        for (int c = m_rect.left(); c <= m_rect.right(); ++c) sheet.cells[{r, c}].value = v;
    XlsCall call = m_origin;
    call.kind = XlsCall::CellValue;
    // The recorder gets the original value, except for amounts and figures, where it gets the
    // converted one.
    call.value = xls::isHeldNumber(value) || xls::isFigure(value) ? v : value;   // an amount as the cell holds it
    m_rep->record(call);
    return *this;
}

// For a range this is the value of its top-left cell. A cell the sheet does not hold gives an
// invalid QVariant and is not created.
QVariant XlsCell::value() const
{
    const xls::Sheet& sheet = m_rep->m_pages[m_page];
    auto it = sheet.cells.find({m_rect.top(), m_rect.left()});
    return it == sheet.cells.end() ? QVariant() : it->second.value;
}

// A mark that has not been filled reads as empty text. styleAt() counts pages from 1 while the
// handle counts from 0, hence the + 1.
QString XlsCell::text() const
{
    const QVariant v = value();
    if (xls::isNameMark(v)) return {};
    return xls::formatValue(v, m_rep->styleAt(m_page + 1, m_rect.top(), m_rect.left()).numFmt);
}

// ---- page setup, pages, report, options ---------------------------------------------------

xls::PageSetup& XlsPageSetup::setup() { return m_rep->currentPage().setup; }

void XlsPageSetup::set(int code, const QVariant& value)
{
    if (code != 802) throw XlsError(QStringLiteral("ページ設定の項目 %1 は扱えません。").arg(code));
    xls::PageSetup& s = setup();
    s.fitToPage = value.toInt() != 0;
    // Both counts become 1 whichever way the switch goes; the renderer reads them only while
    // fitToPage is on.
    s.fitWidth = s.fitHeight = 1;
}

// Orientations other than 1 and 2 and a scale of 0 or less leave the present setting alone,
// whereas the paper number is stored every time.
void XlsPageSetup::paper(int orientation, int scale, int paper)
{
    xls::PageSetup& s = setup();
    if (orientation == 1) s.landscape = true;
    else if (orientation == 2) s.landscape = false;
    if (scale > 0) s.scale = std::clamp(scale, 10, 400);
    s.paper = paper;
}

void XlsPageSetup::margins(double left, double right, double top, double bottom, double header, double footer)
{
    xls::PageSetup& s = setup();
    s.marginLeft = std::max(0.0, left);
    s.marginRight = std::max(0.0, right);
    s.marginTop = std::max(0.0, top);
    s.marginBottom = std::max(0.0, bottom);
    s.marginHeader = std::max(0.0, header);
    s.marginFooter = std::max(0.0, footer);
}

void XlsPageObject::add(const QString& sheetName, const QString&)
{
    if (!m_rep->m_started) throw XlsError(QStringLiteral("帳票が開始されていません。"));
    // Template 0 is the main workbook in m_book; template n lies at n - 1 in m_moreSheets and
    // m_moreFiles.
    const int set = m_rep->m_activeTemplate;
    const QList<xls::Sheet>& sheets = set == 0 ? m_rep->m_book.sheets : m_rep->m_moreSheets[set - 1];
    int i = -1;
    // The first sheet with exactly this name is taken; the i < 0 test ends the search there.
    for (int k = 0; k < sheets.size() && i < 0; ++k)
        if (sheets[k].name == sheetName) i = k;
    if (i < 0) {
        const QString file = set == 0 ? m_rep->m_fileName : m_rep->m_moreFiles[set - 1];
        throw XlsError(QStringLiteral("テンプレート「%1」にシート「%2」がありません。")
                           .arg(QFileInfo(file).fileName(), sheetName));
    }
    // The page is a copy, so the template sheet stays unfilled and can be added again for the next
    // page.
    m_rep->m_pages.append(sheets[i]);
    QHash<QString, xls::CellPos> names;
    // Positions of the marks are noted now because filling a cell overwrites its mark; cell() can
    // still find it afterwards. When a mark occurs twice, the first one in cell order counts.
    for (const auto& [pos, cell] : sheets[i].cells)
        if (xls::isNameMark(cell.value) && !names.contains(cell.value.toString()))
            names.insert(cell.value.toString(), pos);
    // m_names runs parallel to m_pages: the same index must mean the same page in both.
    m_rep->m_names.append(names);
    m_rep->m_pageOpen = true;
    m_rep->record({.kind = XlsCall::PageAdd, .page = int(m_rep->m_pages.size()), .name = sheetName});
}

// Reads a further workbook and returns the number to pass to setActiveTemplate(): 1 for the first
// one added. It does not switch to it.
int XlsReport::addTemplate(const QString& path)
{
    if (!m_started) throw XlsError(QStringLiteral("帳票が開始されていません。"));
    if (!QFileInfo::exists(path)) throw XlsError(QStringLiteral("テンプレートファイルがありません: ") + path);
    xls::Book other = xls::XlsxReader::read(path);
    QList<int> styleOf;
    // Cells in the new workbook refer to its own style table. This list maps each old index to its
    // place in m_book: if style 2 is interned as 7, cells with 2 are changed to 7. An index
    // without an entry becomes 0.
    for (const xls::Style& st : other.styles) styleOf << m_book.internStyle(st);
    for (xls::Sheet& sheet : other.sheets)
        for (auto& [pos, cell] : sheet.cells) cell.style = styleOf.value(cell.style, 0);
    m_moreSheets.append(other.sheets);
    m_moreFiles.append(path);
    return int(m_moreSheets.size());
}

void XlsReport::setActiveTemplate(int index)
{
    // The upper limit is included because 0 stands for the main template and the others count from
    // 1.
    if (index < 0 || index > m_moreSheets.size())
        throw XlsError(QStringLiteral("テンプレート %1 は読み込まれていません。").arg(index));
    m_activeTemplate = index;
}

// Marks the page as finished and reports it. The page stays the current one, since currentIndex()
// looks only at the page list.
void XlsPageObject::end()
{
    m_rep->m_pageOpen = false;
    m_rep->record({.kind = XlsCall::PageEnd, .page = int(m_rep->m_pages.size())});
}

int XlsPageObject::count() const { return m_rep->pageCount(); }

void XlsReportObject::start()
{
    if (m_rep->m_fileName.isEmpty()) throw XlsError(QStringLiteral("テンプレートファイルが指定されていません。"));
    if (!QFileInfo::exists(m_rep->m_fileName))
        throw XlsError(QStringLiteral("テンプレートファイルがありません: ") + m_rep->m_fileName);
    m_rep->m_book = xls::XlsxReader::read(m_rep->m_fileName);
    // Further templates must go with the old book, because their cells have been renumbered for
    // its style table. Options are kept across starts.
    m_rep->m_moreSheets.clear();
    m_rep->m_moreFiles.clear();
    m_rep->m_activeTemplate = 0;
    m_rep->m_pages.clear();
    m_rep->m_names.clear();
    m_rep->m_started = true;
    m_rep->m_pageOpen = false;
    m_rep->record({.kind = XlsCall::Start, .name = m_rep->m_fileName});
}

void XlsReportObject::startBlank(int)
{
    xls::Book book;
    xls::Style base;
    base.fontName = QStringLiteral("ＭＳ Ｐゴシック");
    base.fontSize = 11;
    // Style 0 must exist, as it is the fallback for cells without a valid style. The book is given
    // one empty sheet, and a page still has to be added from it by name.
    book.styles.append(base);
    xls::Sheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    book.sheets.append(sheet);
    m_rep->m_book = book;
    m_rep->m_moreSheets.clear();
    m_rep->m_moreFiles.clear();
    m_rep->m_activeTemplate = 0;
    m_rep->m_pages.clear();
    m_rep->m_names.clear();
    m_rep->m_started = true;
    m_rep->m_pageOpen = false;
    m_rep->record({.kind = XlsCall::Start});
}

void XlsOption::set(int code, const QVariant& value)
{
    // Accepts 300 to 308 without 303; the value itself is not checked here, and its readers
    // convert it when they use it.
    if (code < 300 || code > 308 || code == 303)
        throw XlsError(QStringLiteral("オプション %1 は扱えません。").arg(code));
    m_rep->m_options.insert(code, value);
    m_rep->record({.kind = XlsCall::Option, .code = code, .value = value});
}

QVariant XlsOption::get(int code) const { return m_rep->m_options.value(code); }

// ---- the report -------------------------------------------------------------------------

XlsReport::XlsReport()
{
    m_options = {{300, false}, {301, -2}, {302, 1}, {304, 6}, {305, false}, {306, false}, {307, false}, {308, true}};
}

XlsReport::~XlsReport() = default;

// The page added last is the current one. Throws while there is none, which also covers the
// callers that index m_pages and m_names with the result.
int XlsReport::currentIndex() const
{
    if (m_pages.isEmpty()) throw XlsError(QStringLiteral("ページが開始されていません。"));
    return int(m_pages.size()) - 1;
}

xls::Sheet& XlsReport::currentPage() { return m_pages[currentIndex()]; }

// The name may come with or without its leading "**". Offsets count grid cells from the mark, each
// column inside a merged block included: a mark at row 4, column 2 with column offset 1 leads to
// row 4, column 3.
XlsCell XlsReport::cell(const QString& name, int columnOffset, int rowOffset)
{
    const int page = currentIndex();
    const QString key = name.startsWith(QLatin1String("**")) ? name : QStringLiteral("**") + name;
    auto it = m_names[page].constFind(key);
    if (it == m_names[page].cend()) {
        throw XlsError(QStringLiteral("テンプレート「%1」のシート「%2」に名前付きセル「%3」がありません。")
                           .arg(QFileInfo(m_fileName).fileName(), m_pages[page].name, key));
    }
    const int row = it->first + rowOffset, col = it->second + columnOffset;
    if (row < 0 || col < 0)
        throw XlsError(QStringLiteral("名前付きセル「%1」からの位置がシートの外です。").arg(key));
    // QRect takes the column as x and the row as y, the reverse of the stored position. The handle
    // counts pages from 0, the recorded call from 1.
    return XlsCell(this, page, QRect(col, row, 1, 1),
                   {.page = page + 1, .name = key, .column = columnOffset, .row = rowOffset});
}

// Rows and columns count from 0 and both ends are included. A negative last value means the same
// as the first, and the corners may come in either order: columns 3 to 1 become 1 to 3.
XlsCell XlsReport::range(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    const int page = currentIndex();
    if (lastColumn < 0) lastColumn = firstColumn;
    if (lastRow < 0) lastRow = firstRow;
    if (firstColumn < 0 || firstRow < 0) throw XlsError(QStringLiteral("範囲がシートの外です。"));
    const QRect r(QPoint(std::min(firstColumn, lastColumn), std::min(firstRow, lastRow)),
                  QPoint(std::max(firstColumn, lastColumn), std::max(firstRow, lastRow)));
    return XlsCell(this, page, r, {.page = page + 1, .column = r.left(), .row = r.top()});
}

void XlsReport::record(XlsCall call) const
{
    if (m_recorder) m_recorder(call);
}

const xls::Sheet& XlsReport::pageData(int pageNo) const
{
    if (pageNo < 1 || pageNo > m_pages.size())
        throw XlsError(QStringLiteral("ページ %1 はありません。").arg(pageNo));
    return m_pages[pageNo - 1];
}

// Follows the renderer's rule: a cell without an entry, or with an index outside the table, has
// style 0.
const xls::Style& XlsReport::styleAt(int pageNo, int row, int column) const
{
    const xls::Sheet& s = pageData(pageNo);
    auto it = s.cells.find({row, column});
    const int i = it == s.cells.end() ? 0 : it->second.style;
    return i >= 0 && i < m_book.styles.size() ? m_book.styles[i] : m_book.styles[0];
}

QSizeF XlsReport::pageSizeMm(int pageNo) const { return xls::XlsRenderer::pageSizeMm(pageData(pageNo)); }

QString XlsReport::paperName(int pageNo) const { return xls::paperText(pageData(pageNo).setup.paper); }

QString XlsReport::pageSheetName(int pageNo) const { return pageData(pageNo).name; }

// These options reach only renderPage() and the images made with it; printing and PDF call the
// renderer with its defaults, so they show neither grid nor marks.
xls::RenderOptions XlsReport::viewOptions() const
{
    xls::RenderOptions o;
    o.gridLines = m_options.value(305).toBool();
    o.showNameMarks = m_options.value(306).toBool();
    o.monochrome = m_options.value(307).toBool();
    o.antialias = m_options.value(308, true).toBool();
    return o;
}

void XlsReport::renderPage(int pageNo, QPainter* painter, double zoom) const
{
    xls::XlsRenderer::paint(m_book, pageData(pageNo), painter, kPxPerMm100 * zoom / 100.0, viewOptions());
}

QImage XlsReport::pageImage(int pageNo, double zoom) const
{
    const QSizeF mm = pageSizeMm(pageNo);
    const double ppm = kPxPerMm100 * zoom / 100.0;
    // Rounded up so that a partial last pixel is kept: A4 at 100 % is 793.7 x 1122.5 and becomes
    // 794 x 1123. The minimum of 1 avoids a null image, on which a painter cannot start.
    QImage img(std::max(1, int(std::ceil(mm.width() * ppm))), std::max(1, int(std::ceil(mm.height() * ppm))),
               QImage::Format_RGB32);
    // Set before painting starts, because the renderer reads the device's dpi when it asks for
    // fonts; text then follows the zoom.
    img.setDotsPerMeterX(int(std::lround(ppm * 1000)));
    img.setDotsPerMeterY(int(std::lround(ppm * 1000)));
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(pageNo, &p, zoom);
    return img;
}

// A stored zoom of 0 or more is a percentage held within 10 to 400; -1 fits the whole page and
// other negative values fit the width. With a gap of 6 pixels on each side, an A4 page in a 1000
// pixel wide view gets 988 / 793.7, about 124 %. The minimum of 1 covers views smaller than the
// gap.
double XlsReport::effectiveZoom(const QSize& viewport, int pageNo) const
{
    const int zoom = m_options.value(301, -2).toInt();
    if (zoom >= 0) return std::clamp(zoom, 10, 400);
    const QSizeF mm = pageSizeMm(pageNo);
    const double gap = 2.0 * m_options.value(304, 6).toInt();
    const double zw = (viewport.width() - gap) / (mm.width() * kPxPerMm100) * 100;
    const double zh = (viewport.height() - gap) / (mm.height() * kPxPerMm100) * 100;
    return std::max(1.0, zoom == -1 ? std::min(zw, zh) : zw);
}

// Returns false when the callback asks to stop. With option 300 on, or without a callback, nothing
// is called and the work runs to its end.
bool XlsReport::progress(int type, int count, int total)
{
    bool stop = false;
    if (m_onProgress && !m_options.value(300).toBool()) m_onProgress(type, count, total, stop);
    return !stop;
}

bool XlsReport::printRange(QPrinter* printer, int from, int to, int copies)
{
    if (m_pages.isEmpty() || !printer) return false;
    // Page numbers outside the report are moved to the nearest page rather than refused, and a
    // negative end means the last page.
    from = std::clamp(from, 1, pageCount());
    to = std::clamp(to < 0 ? pageCount() : to, 1, pageCount());
    if (from > to) return false;
    copies = std::max(1, copies);
    // Counts printed sides over all copies: pages 2 to 5 in two copies make 8.
    const int total = (to - from + 1) * copies;
    printer->setFullPage(true);
    // The loop below repeats the pages itself, so the printer must not multiply them again. Copies
    // come out as complete sets: 1, 2, 1, 2.
    printer->setCopyCount(1);
    printer->setPageLayout(layoutFor(m_pages[from - 1]));
    // Asked before the painter begins, so stopping here starts no print job.
    if (!progress(ProgressPrint, 0, total)) return false;
    QPainter painter;
    if (!painter.begin(printer)) return false;
    int done = 0;
    for (int copy = 0; copy < copies; ++copy) {
        for (int p = from; p <= to; ++p) {
            // The first page got its layout before begin(). For later ones the layout must be set
            // before newPage(), as it applies to the page then started; this lets portrait and
            // landscape pages mix.
            if (done > 0) {
                if (!progress(ProgressPrint, done, total)) {
                    printer->abort();
                    painter.end();
                    return false;
                }
                printer->setPageLayout(layoutFor(m_pages[p - 1]));
                printer->newPage();
            }
            const double ppm = painter.device()->logicalDpiX() / 25.4;
            xls::XlsRenderer::paint(m_book, m_pages[p - 1], &painter, ppm);
            ++done;
        }
    }
    painter.end();
    // The result is ignored because all pages have been painted by now.
    progress(ProgressPrint, total, total);
    return true;
}

QPrinter& XlsReport::printer()
{
    // Created on first use and then kept, so settings made in the dialog last for later prints.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool XlsReport::checkPrinter(bool showDialog, QWidget* parent)
{
    if (showDialog) {
        QPrintDialog dialog(&printer(), parent);
        // The page range is switched off in the dialog because the pages to print come from the
        // arguments of printRange().
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted;
    }
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool XlsReport::writePdf(const QString& path, int from, int to)
{
    if (m_pages.isEmpty()) return false;
    from = std::clamp(from, 1, pageCount());
    to = std::clamp(to < 0 ? pageCount() : to, 1, pageCount());
    if (from > to) return false;
    const int total = to - from + 1;
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Ravomenda5"));
    writer.setPageLayout(layoutFor(m_pages[from - 1]));
    if (!progress(ProgressPdf, 0, total)) return false;
    QPainter painter;
    // Failing to open the output throws, whereas false means there were no pages to write or the
    // callback stopped the work.
    if (!painter.begin(&writer)) throw XlsError(QStringLiteral("PDF ファイルを作成できません: ") + path);
    for (int p = from; p <= to; ++p) {
        if (p > from) {
            // p - from is the number of pages finished: starting at page 3, it is 2 before page 5.
            if (!progress(ProgressPdf, p - from, total)) {
                painter.end();
                return false;
            }
            writer.setPageLayout(layoutFor(m_pages[p - 1]));
            writer.newPage();
        }
        xls::XlsRenderer::paint(m_book, m_pages[p - 1], &painter, writer.resolution() / 25.4);
    }
    painter.end();
    progress(ProgressPdf, total, total);
    return true;
}

// Saves the filled pages as the sheets of the workbook, not the template's; m_book goes along
// because it holds the styles their cells refer to.
void XlsReport::saveAs(const QString& path) const
{
    if (m_pages.isEmpty()) throw XlsError(QStringLiteral("保存するページがありません。"));
    xls::XlsxSaver::save(m_book, m_pages, path);
}
