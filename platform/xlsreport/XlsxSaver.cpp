/*
 * Writes sheets to an .xlsx file through libxlsxwriter, with the styles taken from the Book. For
 * each sheet it sets up the page, then columns and rows, then merges, then cells, then pictures
 * and text boxes; cells must follow merges because they overwrite what merging writes. Styles pass
 * through a cache that yields one library format per distinct look. Image data and sheet names are
 * held until the end, when closing the workbook produces the file.
 */
#include "XlsxSaver.h"

#include "XlsFonts.h"
#include "XlsJpeg.h"
#include "XlsNumberFormat.h"
#include "XlsRenderer.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSet>

#include <xlsxwriter.h>

#include <cmath>
#include <deque>

namespace xls {
namespace {

// Offsets and sizes of images are given to the library in pixels at 96 dpi, whereas the model has
// millimetres.
constexpr double kPxPerMm = 96.0 / 25.4;

// Drops the alpha byte, since the library's colours are plain 0xRRGGBB.
lxw_color_t rgb(QRgb c) { return lxw_color_t(c & 0xffffff); }

// Maps a Style to a library format by comparing whole values, so styles that differ only in index
// share one format. The two vectors run in parallel and must grow together. The formats belong to
// the workbook, which frees them on closing; they must not be used after that.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* wb) : m_wb(wb) {}

    lxw_format* get(const Style& s)
    {
        for (size_t i = 0; i < m_styles.size(); ++i)
            if (m_styles[i] == s) return m_formats[i];
        lxw_format* f = workbook_add_format(m_wb);
        const QByteArray font = s.fontName.toUtf8();
        if (!font.isEmpty()) format_set_font_name(f, font.constData());
        format_set_font_size(f, s.fontSize);
        if (s.bold) format_set_bold(f);
        if (s.italic) format_set_italic(f);
        if (s.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.strike) format_set_font_strikeout(f);
        // Black is left unset, as it is the default for text; border colours below are handled the
        // same way.
        if ((s.fontColor & 0xffffff) != 0) format_set_font_color(f, rgb(s.fontColor));
        if (s.pattern != PatternNone) {
            format_set_pattern(f, uint8_t(s.pattern));
            if (s.pattern == PatternSolid) {
                // With a solid pattern, libxlsxwriter expects the visible colour as the background
                // and swaps it into place on writing. The model follows the file, where a solid
                // fill's colour is the foreground, hence the crossing here.
                format_set_bg_color(f, rgb(s.fgColor));
            } else {
                format_set_fg_color(f, rgb(s.fgColor));
                format_set_bg_color(f, rgb(s.bgColor));
            }
        }
        auto edge = [f](void (*setStyle)(lxw_format*, uint8_t), void (*setColor)(lxw_format*, lxw_color_t),
                        const BorderLine& line) {
            if (line.style == LineNone) return;
            setStyle(f, uint8_t(line.style));
            if ((line.color & 0xffffff) != 0) setColor(f, rgb(line.color));
        };
        edge(format_set_left, format_set_left_color, s.left);
        edge(format_set_right, format_set_right_color, s.right);
        edge(format_set_top, format_set_top_color, s.top);
        edge(format_set_bottom, format_set_bottom_color, s.bottom);
        // Both tables are indexed by the model's alignment numbers, so their order must follow
        // those enumerations. The range tests below keep other values from reading past the end,
        // and bottom is skipped as the default.
        static const uint8_t h[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT, LXW_ALIGN_FILL,
                                    LXW_ALIGN_JUSTIFY, LXW_ALIGN_CENTER_ACROSS, LXW_ALIGN_DISTRIBUTED};
        static const uint8_t v[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_BOTTOM,
                                    LXW_ALIGN_VERTICAL_JUSTIFY, LXW_ALIGN_VERTICAL_DISTRIBUTED};
        if (s.hAlign > 0 && s.hAlign < 8) format_set_align(f, h[s.hAlign]);
        if (s.vAlign >= 0 && s.vAlign < 5 && s.vAlign != VBottom) format_set_align(f, v[s.vAlign]);
        if (s.wrap) format_set_text_wrap(f);
        if (s.shrink) format_set_shrink(f);
        if (s.indent > 0) format_set_indent(f, uint8_t(s.indent));
        if (!s.numFmt.isEmpty() && s.numFmt.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0)
            format_set_num_format(f, s.numFmt.toUtf8().constData());
        m_styles.push_back(s);
        m_formats.push_back(f);
        return f;
    }

private:
    lxw_workbook* m_wb;
    std::vector<Style> m_styles;
    std::vector<lxw_format*> m_formats;
};

// Makes a name the format accepts: forbidden characters become "_", an empty name becomes "Sheet",
// and the length is held to 31. Uniqueness ignores case, as Excel does. A second "合計" becomes "合計
// (2)"; for a long name the base is cut to 27 characters so that the 4 of " (2)" still fit.
QString validSheetName(QString name, QSet<QString>& used)
{
    static const QString bad = QStringLiteral("[]:*?/\\");
    for (QChar& c : name)
        if (bad.contains(c)) c = u'_';
    if (name.isEmpty()) name = QStringLiteral("Sheet");
    QString candidate = name.left(31);
    for (int n = 2; used.contains(candidate.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = name.left(31 - suffix.size()) + suffix;
    }
    used.insert(candidate.toLower());
    return candidate;
}

// Picks a format for a date or time value whose cell has no date format and would otherwise show a
// bare serial number. A QDateTime dated 1899-12-31 or earlier is taken as a time of day only; one
// at midnight is shown as a date only.
QString generalDateFormat(const QVariant& v)
{
    if (v.typeId() == QMetaType::QTime) return QStringLiteral("h:mm");
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        if (dt.date() <= QDate(1899, 12, 31)) return QStringLiteral("h:mm");
        if (dt.time() != QTime(0, 0)) return QStringLiteral("yyyy/mm/dd h:mm");
    }
    return QStringLiteral("yyyy/mm/dd");
}

void check(lxw_error e, const QString& what)
{
    if (e != LXW_NO_ERROR)
        throw XlsError(what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e)));
}

} // namespace

// Takes the sheets apart from the book, so the list to write need not be book.sheets; cell styles
// still index book.styles, which must hold at least one entry for the fallback in styleOf.
void XlsxSaver::save(const Book& book, const QList<Sheet>& sheets, const QString& path, const Options& options)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) throw XlsError(QStringLiteral("ファイルを作成できません: ") + path);
    FormatCache formats(wb);
    QSet<QString> used;
    // A deque does not move its elements when it grows at the end, so pointers taken from
    // keep.back() remain usable while later sheets add more.
    std::deque<QByteArray> keep;   // buffers and texts libxlsxwriter reads at close

    auto styleOf = [&](int i) -> const Style& {
        return i >= 0 && i < book.styles.size() ? book.styles[i] : book.styles[0];
    };

    for (const Sheet& sh : sheets) {
        keep.push_back(validSheetName(sh.name, used).toUtf8());
        lxw_worksheet* ws = workbook_add_worksheet(wb, keep.back().constData());
        if (!ws) {
            workbook_close(wb);
            throw XlsError(QStringLiteral("シートを追加できません: ") + sh.name);
        }
        const PageSetup& su = sh.setup;
        worksheet_set_paper(ws, uint8_t(su.paper));
        if (su.landscape) worksheet_set_landscape(ws);
        else worksheet_set_portrait(ws);
        worksheet_set_margins(ws, su.marginLeft / 25.4, su.marginRight / 25.4, su.marginTop / 25.4,
                              su.marginBottom / 25.4);
        // The header and footer texts are empty; they are set only to pass on their margins,
        // converted from millimetres to inches.
        lxw_header_footer_options hopt {};
        hopt.margin = su.marginHeader / 25.4;
        worksheet_set_header_opt(ws, "", &hopt);
        lxw_header_footer_options fopt {};
        fopt.margin = su.marginFooter / 25.4;
        worksheet_set_footer_opt(ws, "", &fopt);
        // Fitting to pages and a fixed scale exclude each other, so the scale is passed only
        // without fitting. It is clamped to 10 to 400, the range the library accepts.
        if (su.fitToPage) worksheet_fit_to_pages(ws, uint16_t(su.fitWidth), uint16_t(su.fitHeight));
        else if (su.scale != 100) worksheet_set_print_scale(ws, uint16_t(std::clamp(su.scale, 10, 400)));
        if (su.centerHorizontally) worksheet_center_horizontally(ws);
        if (su.centerVertically) worksheet_center_vertically(ws);
        if (su.printArea.isValid())
            worksheet_print_area(ws, lxw_row_t(su.printArea.top()), lxw_col_t(su.printArea.left()),
                                 lxw_row_t(su.printArea.bottom()), lxw_col_t(su.printArea.right()));
        worksheet_set_default_row(ws, sh.defaultRowHeight, LXW_FALSE);

        // The default column width is applied column by column, up to the last one used by a cell,
        // a width or a merge. If it equals the usual 8.43, only columns with their own width are
        // written.
        int lastCol = 0;
        for (const auto& [pos, cell] : sh.cells) lastCol = std::max(lastCol, pos.second);
        for (const auto& [c, w] : sh.colWidths) lastCol = std::max(lastCol, c);
        for (const QRect& m : sh.merges) lastCol = std::max(lastCol, m.right());
        for (int c = 0; c <= lastCol; ++c)
            if (sh.colWidths.count(c) || std::fabs(sh.defaultColWidth - 8.43) > 0.01)
                worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sh.colWidthChars(c), nullptr);
        for (const auto& [r, h] : sh.rowHeights) worksheet_set_row(ws, lxw_row_t(r), h, nullptr);

        // Merging writes an empty text in the top-left cell and blanks in the rest, so it has to
        // precede the cells, which then put back their own values and styles. One-cell ranges are
        // skipped because the library rejects them.
        for (const QRect& m : sh.merges) {
            if (m.width() == 1 && m.height() == 1) continue;
            auto it = sh.cells.find({m.top(), m.left()});
            lxw_format* f = formats.get(styleOf(it == sh.cells.end() ? 0 : it->second.style));
            check(worksheet_merge_range(ws, lxw_row_t(m.top()), lxw_col_t(m.left()), lxw_row_t(m.bottom()),
                                        lxw_col_t(m.right()), "", f),
                  QStringLiteral("セルを結合できません"));
        }
        for (const auto& [pos, cell] : sh.cells) {
            const auto row = lxw_row_t(pos.first);
            const auto col = lxw_col_t(pos.second);
            // A copy, since a date cell may get a number format below that must not reach the
            // book's styles.
            Style st = styleOf(cell.style);
            const QVariant& v = cell.value;
            const QRect* m = sh.mergeAt(pos.first, pos.second);
            // Covered by a merge but not its top-left cell. Such a cell is written blank, so its
            // value is lost while its style, and with it the outer border of the merged area,
            // remains.
            const bool hidden = m && (m->top() != pos.first || m->left() != pos.second);
            if (hidden || !v.isValid() || v.isNull() || (options.blankNameMarks && isNameMark(v))) {
                worksheet_write_blank(ws, row, col, formats.get(st));
            } else if (v.typeId() == QMetaType::Bool) {
                worksheet_write_boolean(ws, row, col, v.toBool(), formats.get(st));
            } else if (isNumericValue(v)) {
                const int t = v.typeId();
                if ((t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime)
                    && !isDateFormat(st.numFmt))
                    st.numFmt = generalDateFormat(v);
                worksheet_write_number(ws, row, col, numericValue(v), formats.get(st));
            } else {
                const QByteArray text = v.toString().toUtf8();
                if (text.isEmpty()) worksheet_write_blank(ws, row, col, formats.get(st));
                else worksheet_write_string(ws, row, col, text.constData(), formats.get(st));
            }
        }

        // A JPEG is embedded byte for byte and decoded only for its width and resolution; any
        // other image is encoded as PNG at 3780 dots per metre, about 96 dpi.
        for (const Picture& p : sh.pictures) {
            QByteArray data;
            double dpi = 96, pxW = 0;
            if (!p.jpeg.isEmpty()) {
                data = p.jpeg;
                const QImage img = decodeJpeg(p.jpeg, &dpi);
                pxW = img.width();
            } else {
                QBuffer buf(&data);
                buf.open(QIODevice::WriteOnly);
                QImage img = p.image;
                img.setDotsPerMeterX(3780);
                img.setDotsPerMeterY(3780);
                img.save(&buf, "PNG");
                dpi = 3780 * 0.0254;
                pxW = img.width();
            }
            if (data.isEmpty() || pxW <= 0) continue;
            keep.push_back(data);
            lxw_image_options io {};
            io.x_offset = int32_t(std::lround(p.left * kPxPerMm));
            io.y_offset = int32_t(std::lround(p.top * kPxPerMm));
            // Wanted width over natural width, both in 96 dpi pixels. A 600 pixel JPEG at 300 dpi
            // is naturally 192 pixels wide; shown at 40 mm, about 151.2 pixels, it gets a scale of
            // about 0.79. The height uses the same factor, so the proportions stay those of the
            // image.
            io.x_scale = p.width * kPxPerMm / (pxW * 96.0 / dpi);
            io.y_scale = io.x_scale;
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(p.row), lxw_col_t(p.col),
                                              reinterpret_cast<const unsigned char*>(keep.back().constData()),
                                              size_t(keep.back().size()), &io);
        }

        for (const TextBox& t : sh.textBoxes) {
            // A text box travels as a transparent picture of its text.
            const double pxPerMm = 300 / 25.4;
            // Rendered at 300 dpi for sharp print, so a box 50 mm wide becomes 591 pixels. The
            // lower bound of 1 avoids a null image for a box without extent.
            QImage img(std::max(1, int(std::lround(t.width * pxPerMm))), std::max(1, int(std::lround(t.height * pxPerMm))),
                       QImage::Format_ARGB32);
            img.fill(Qt::transparent);
            {
                // A throwaway sheet with one cell slightly larger than the box, and no left or top
                // margin. The box is moved to its origin, so the renderer draws it at the corner
                // of the image.
                Sheet one;
                one.setup.marginLeft = one.setup.marginTop = 0;
                one.colWidths[0] = ptToColWidthChars(t.width * 72 / 25.4 + 1);
                one.rowHeights[0] = t.height * 72 / 25.4 + 1;
                TextBox box = t;
                box.row = box.col = 0;
                box.left = box.top = 0;
                one.textBoxes.append(box);
                one.setup.printArea = QRect(0, 0, 1, 1);
                QPainter painter(&img);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                QImage page(img.size(), QImage::Format_ARGB32);
                page.fill(Qt::white);
                {
                    QPainter pp(&page);
                    XlsRenderer::paint(book, one, &pp, pxPerMm);
                }
                // White to transparent, keeping the ink.
                for (int y = 0; y < page.height(); ++y) {
                    QRgb* line = reinterpret_cast<QRgb*>(page.scanLine(y));
                    for (int x = 0; x < page.width(); ++x) {
                        // Darkness becomes opacity: black gives alpha 255, white 0, and a gray of
                        // 200 gives 55. Antialiased edges thus stay smooth over whatever cells lie
                        // beneath.
                        const int a = 255 - qGray(line[x]);
                        line[x] = qRgba(0, 0, 0, a);
                    }
                }
                painter.drawImage(0, 0, page);
            }
            QByteArray data;
            QBuffer buf(&data);
            buf.open(QIODevice::WriteOnly);
            img.setDotsPerMeterX(3780);
            img.setDotsPerMeterY(3780);
            img.save(&buf, "PNG");
            keep.push_back(data);
            lxw_image_options io {};
            io.x_offset = int32_t(std::lround(t.left * kPxPerMm));
            io.y_offset = int32_t(std::lround(t.top * kPxPerMm));
            // The image was drawn at 300 dpi but is labelled as about 96, so the scale shrinks it
            // to the size of the box: roughly 189 / 591, or 0.32, for 50 mm.
            io.x_scale = t.width * kPxPerMm / (img.width() * 96.0 / (3780 * 0.0254));
            io.y_scale = io.x_scale;
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(t.row), lxw_col_t(t.col),
                                              reinterpret_cast<const unsigned char*>(keep.back().constData()),
                                              size_t(keep.back().size()), &io);
        }
    }
    // A workbook needs at least one sheet; the null name lets the library choose one.
    if (sheets.isEmpty()) workbook_add_worksheet(wb, nullptr);
    // Closing assembles and writes the file, so an unwritable path shows up here rather than at
    // workbook_new. It also frees the workbook with its sheets and formats.
    check(workbook_close(wb), QStringLiteral("ファイルを保存できません (") + path + QLatin1Char(')'));
}

} // namespace xls
