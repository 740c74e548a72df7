/*
 * Loads an .xlsx package into a Book by streaming its XML parts out of the zip. Styles and shared
 * strings are read before the sheets, because a cell stores only indices: string indices are
 * resolved while a sheet is parsed, whereas a cell keeps its style index and looks into
 * Book::styles later. The workbook part gives the sheet order, and the relationships turn a
 * sheet's id into the entry to parse. Print areas are gathered along the way and applied last. The
 * archive has an owner that closes it, also when a step raises XlsError.
 */
#include "XlsxReader.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <memory>

namespace xls {
namespace {

// Looked up by the "indexed" attribute of a colour, so the order is fixed by the file format.
// Entries 0 to 7 appear again as 8 to 15; removing the repeats would shift the later colours.
const QRgb kPalette[64] = {
    0xff000000, 0xffffffff, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xffff00ff, 0xff00ffff,
    0xff000000, 0xffffffff, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xffff00ff, 0xff00ffff,
    0xff800000, 0xff008000, 0xff000080, 0xff808000, 0xff800080, 0xff008080, 0xffc0c0c0, 0xff808080,
    0xff9999ff, 0xff993366, 0xffffffcc, 0xffccffff, 0xff660066, 0xffff8080, 0xff0066cc, 0xffccccff,
    0xff000080, 0xffff00ff, 0xffffff00, 0xff00ffff, 0xff800080, 0xff800000, 0xff008080, 0xff0000ff,
    0xff00ccff, 0xffccffff, 0xffccffcc, 0xffffff99, 0xff99ccff, 0xffff99cc, 0xffcc99ff, 0xffffcc99,
    0xff3366ff, 0xff33cccc, 0xff99cc00, 0xffffcc00, 0xffff9900, 0xffff6600, 0xff666699, 0xff969696,
    0xff003366, 0xff339966, 0xff003300, 0xff333300, 0xff993300, 0xff993366, 0xff333399, 0xff333333};

// Default office theme: lt1, dk1, lt2, dk2, accents 1-6, hyperlink, followed hyperlink.
const QRgb kTheme[12] = {0xffffffff, 0xff000000, 0xffe7e6e6, 0xff44546a, 0xff4472c4, 0xffed7d31,
                         0xffa5a5a5, 0xffffc000, 0xff5b9bd5, 0xff70ad47, 0xff0563c1, 0xff954f72};

// zip_discard closes the archive without writing anything, which is enough for one opened
// read-only. As the deleter of the unique_ptr in read, it also runs when a parsing step throws.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Reads one entry whole into memory. A missing entry gives an empty array when it is optional and
// an XlsError when it is required; an entry that is present but cannot be opened or read to its
// full size throws either way.
QByteArray readEntry(zip_t* z, const QString& name, bool required)
{
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, n.constData(), 0, &st) != 0) {
        if (required) throw XlsError(QStringLiteral("ブックの構成が正しくありません (") + name + QLatin1Char(')'));
        return {};
    }
    zip_file_t* f = zip_fopen(z, n.constData(), 0);
    if (!f) throw XlsError(QStringLiteral("ブックを読み込めません (") + name + QLatin1Char(')'));
    QByteArray data;
    data.resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    // Closed before the length is tested, so the throw below leaves no entry handle open. A short
    // read counts as a failure, since the end of data would not hold content of the entry.
    zip_fclose(f);
    if (got < 0 || zip_uint64_t(got) != st.size)
        throw XlsError(QStringLiteral("ブックを読み込めません (") + name + QLatin1Char(')'));
    return data;
}

// A missing attribute gives the value of absent. One that is present is true only for "1" or
// "true", so "0", "false" and an empty text read as false.
bool boolAttr(const QXmlStreamAttributes& a, QLatin1String name, bool absent = false)
{
    if (!a.hasAttribute(name)) return absent;
    const auto v = a.value(name);
    return v == u"1" || v == u"true";
}

// <b/>, <b val="0"/>
bool flagElement(const QXmlStreamReader& x) { return boolAttr(x.attributes(), QLatin1String("val"), true); }

// Moves the HSL lightness toward black for a negative tint and toward white for a positive one,
// keeping hue and saturation. From lightness 0.5, a tint of -0.25 gives 0.5 * 0.75 = 0.375 and a
// tint of 0.4 gives 0.5 * 0.6 + 0.4 = 0.7. The clamp absorbs tints outside -1 to 1.
QRgb applyTint(QRgb c, double tint)
{
    if (tint == 0) return c;
    QColor col = QColor::fromRgb(c).toHsl();
    double l = col.lightnessF();
    l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
    col.setHslF(col.hslHueF(), col.hslSaturationF(), std::clamp(l, 0.0, 1.0));
    return col.rgb();
}

// Tries the colour notations in the order rgb, theme, indexed and stops at the first one present.
// A theme or palette number outside its table, or an element with none of the three attributes,
// gives the caller's fallback.
QRgb readColor(const QXmlStreamAttributes& a, QRgb fallback)
{
    if (a.hasAttribute(QLatin1String("rgb"))) {
        const QString s = a.value(QLatin1String("rgb")).toString();
        bool ok = false;
        // Only the last six digits count: "FF4472C4" becomes 0xff4472c4. The file's alpha is
        // dropped and the colour made opaque; text that is not hexadecimal gives the fallback.
        const uint v = s.right(6).toUInt(&ok, 16);
        return ok ? (0xff000000u | v) : fallback;
    }
    if (a.hasAttribute(QLatin1String("theme"))) {
        const int t = a.value(QLatin1String("theme")).toInt();
        const QRgb c = (t >= 0 && t < 12) ? kTheme[t] : fallback;
        // A missing tint converts to 0, which applyTint returns unchanged.
        return applyTint(c, a.value(QLatin1String("tint")).toDouble());
    }
    if (a.hasAttribute(QLatin1String("indexed"))) {
        const int i = a.value(QLatin1String("indexed")).toInt();
        if (i >= 0 && i < 64) return kPalette[i];
        return fallback;
    }
    return fallback;
}

// The position in the list is the style number, so "medium" gives 2. XlsxSaver hands that number
// to libxlsxwriter as it is, so the order must match the library's border numbering as well as the
// model's. An unknown or empty name means no line.
int lineStyleFromName(QStringView s)
{
    static const char* names[] = {"none", "thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                                  "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot",
                                  "mediumDashDotDot", "slantDashDot"};
    for (int i = 0; i < 14; ++i)
        if (s == QLatin1String(names[i])) return i;
    return LineNone;
}

// Works like lineStyleFromName: the position is the pattern number, "solid" being 1 and "gray125"
// 17, and the saver passes it on unchanged. Inserting or reordering names would alter fills on
// saving.
int patternFromName(QStringView s)
{
    static const char* names[] = {"none", "solid", "mediumGray", "darkGray", "lightGray", "darkHorizontal",
                                  "darkVertical", "darkDown", "darkUp", "darkGrid", "darkTrellis",
                                  "lightHorizontal", "lightVertical", "lightDown", "lightUp", "lightGrid",
                                  "lightTrellis", "gray125", "gray0625"};
    for (int i = 0; i < 19; ++i)
        if (s == QLatin1String(names[i])) return i;
    return PatternNone;
}

// Formats that a file refers to by number alone, without spelling out their code; the date forms
// are the Japanese ones. An id not listed, 0 among them, gives an empty string, which the saver
// treats like General and leaves unset.
QString builtinNumFmt(int id)
{
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("yyyy/m/d");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy/m/d h:mm");
    case 27: case 57: return QStringLiteral("[$-411]ge.m.d");
    case 28: case 58: return QStringLiteral("[$-411]ggge\"年\"m\"月\"d\"日\"");
    case 31: return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32: return QStringLiteral("h\"時\"mm\"分\"");
    case 33: return QStringLiteral("h\"時\"mm\"分\"ss\"秒\"");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 49: return QStringLiteral("@");
    case 55: return QStringLiteral("yyyy\"年\"m\"月\"");
    case 56: return QStringLiteral("m\"月\"d\"日\"");
    default: return {};
    }
}

// The initial values stand for whatever a <font> element leaves out.
struct Font {
    QString name = QStringLiteral("ＭＳ Ｐゴシック");
    double size = 11;
    bool bold = false, italic = false, underline = false, strike = false;
    QRgb color = 0xff000000;
};

struct Fill {
    int pattern = PatternNone;
    QRgb fg = 0xff000000, bg = 0xffffffff;
};

struct Borders {
    BorderLine left, right, top, bottom;
};

// Collects fonts, fills and borders into lists, then flattens each cell format into one
// self-contained Style. An xf refers to the lists by position and is resolved as soon as it is
// met, which relies on the lists coming before cellXfs in the part, as the format prescribes.
void readStyles(const QByteArray& xml, Book& book)
{
    QHash<int, QString> numFmts;
    QList<Font> fonts;
    QList<Fill> fills;
    QList<Borders> borders;
    QXmlStreamReader x(xml);
    // The same element names recur in different sections: dxfs has its own font, fill and border
    // elements, and cellStyleXfs its own xf. Marking those sections Other keeps their entries out
    // of the lists; one extra entry would shift the indices that cells and formats use.
    enum Section { None, Fonts, Fills, BordersSec, CellXfs, Other } section = None;
    Font font;
    Fill fill;
    Borders border;
    // The side whose element is open, so that a nested <color> knows where to go. It is null
    // outside a side and for the diagonal, whose style and colour are therefore dropped.
    BorderLine* edge = nullptr;
    bool inFg = false;
    Style xf;
    bool inXf = false;
    while (!x.atEnd()) {
        x.readNext();
        const auto n = x.name();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (n == u"numFmt") {
                numFmts.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            } else if (n == u"fonts") section = Fonts;
            else if (n == u"fills") section = Fills;
            else if (n == u"borders") section = BordersSec;
            else if (n == u"cellXfs") section = CellXfs;
            else if (n == u"cellStyleXfs" || n == u"dxfs" || n == u"cellStyles") section = Other;
            else if (section == Fonts) {
                // Each <font> starts again from the defaults, so nothing carries over from the one
                // before. A bare <b/> switches bold on, and a <u> without val counts as underlined
                // because only "none" switches it off; a double underline becomes a plain one.
                if (n == u"font") font = Font();
                else if (n == u"b") font.bold = flagElement(x);
                else if (n == u"i") font.italic = flagElement(x);
                else if (n == u"strike") font.strike = flagElement(x);
                else if (n == u"u") font.underline = a.value(QLatin1String("val")) != u"none";
                else if (n == u"sz") font.size = a.value(QLatin1String("val")).toDouble();
                else if (n == u"name") font.name = a.value(QLatin1String("val")).toString();
                else if (n == u"color") font.color = readColor(a, 0xff000000);
            } else if (section == Fills) {
                if (n == u"fill") fill = Fill();
                else if (n == u"patternFill") fill.pattern = patternFromName(a.value(QLatin1String("patternType")));
                else if (n == u"fgColor") fill.fg = readColor(a, 0xff000000);
                else if (n == u"bgColor") fill.bg = readColor(a, 0xffffffff);
                inFg = false;
            } else if (section == BordersSec) {
                if (n == u"border") border = Borders();
                else if (n == u"left" || n == u"start") edge = &border.left;
                else if (n == u"right" || n == u"end") edge = &border.right;
                else if (n == u"top") edge = &border.top;
                else if (n == u"bottom") edge = &border.bottom;
                else if (n == u"diagonal") edge = nullptr;
                else if (n == u"color" && edge) edge->color = readColor(a, 0xff000000);
                // Applies to the side element that has just set edge. The nested <color> is
                // excluded because it has no style attribute, and reading one from it would reset
                // the side to no line.
                if (edge && n != u"color") edge->style = lineStyleFromName(a.value(QLatin1String("style")));
            } else if (section == CellXfs) {
                if (n == u"xf") {
                    inXf = true;
                    xf = Style();
                    // A missing id converts to 0 and so picks the first entry. An id beyond its
                    // list is ignored, leaving the values Style starts with.
                    const int fontId = a.value(QLatin1String("fontId")).toInt();
                    const int fillId = a.value(QLatin1String("fillId")).toInt();
                    const int borderId = a.value(QLatin1String("borderId")).toInt();
                    const int numId = a.value(QLatin1String("numFmtId")).toInt();
                    if (fontId >= 0 && fontId < fonts.size()) {
                        const Font& f = fonts[fontId];
                        xf.fontName = f.name;
                        xf.fontSize = f.size;
                        xf.bold = f.bold;
                        xf.italic = f.italic;
                        xf.underline = f.underline;
                        xf.strike = f.strike;
                        xf.fontColor = f.color;
                    }
                    if (fillId >= 0 && fillId < fills.size()) {
                        xf.pattern = fills[fillId].pattern;
                        xf.fgColor = fills[fillId].fg;
                        xf.bgColor = fills[fillId].bg;
                    }
                    if (borderId >= 0 && borderId < borders.size()) {
                        xf.left = borders[borderId].left;
                        xf.right = borders[borderId].right;
                        xf.top = borders[borderId].top;
                        xf.bottom = borders[borderId].bottom;
                    }
                    // A code defined in the file wins over the built-in one with the same number,
                    // so the built-in table is only asked for ids the file does not define.
                    xf.numFmt = numFmts.contains(numId) ? numFmts.value(numId) : builtinNumFmt(numId);
                } else if (n == u"alignment" && inXf) {
                    // Names not matched here, such as "general", and likewise "bottom" in the
                    // vertical test below, leave the alignment as Style() set it.
                    const auto h = a.value(QLatin1String("horizontal"));
                    if (h == u"left") xf.hAlign = HLeft;
                    else if (h == u"center") xf.hAlign = HCenter;
                    else if (h == u"right") xf.hAlign = HRight;
                    else if (h == u"fill") xf.hAlign = HFill;
                    else if (h == u"justify") xf.hAlign = HJustify;
                    else if (h == u"centerContinuous") xf.hAlign = HCenterAcross;
                    else if (h == u"distributed") xf.hAlign = HDistributed;
                    const auto v = a.value(QLatin1String("vertical"));
                    if (v == u"top") xf.vAlign = VTop;
                    else if (v == u"center") xf.vAlign = VCenter;
                    else if (v == u"justify") xf.vAlign = VJustify;
                    else if (v == u"distributed") xf.vAlign = VDistributed;
                    xf.wrap = boolAttr(a, QLatin1String("wrapText"));
                    xf.shrink = boolAttr(a, QLatin1String("shrinkToFit"));
                    xf.indent = a.value(QLatin1String("indent")).toInt();
                }
            }
        } else if (x.isEndElement()) {
            if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs"
                || n == u"dxfs" || n == u"cellStyles")
                section = None;
            else if (section == Fonts && n == u"font") fonts.append(font);
            else if (section == Fills && n == u"fill") fills.append(fill);
            else if (section == BordersSec && n == u"border") borders.append(border);
            else if (section == BordersSec && (n == u"left" || n == u"right" || n == u"top" || n == u"bottom"
                                               || n == u"start" || n == u"end" || n == u"diagonal"))
                edge = nullptr;
            else if (section == CellXfs && n == u"xf") {
                // The position in this list is what the s attribute of a cell refers to, so every
                // xf of cellXfs must be appended, duplicates included.
                book.styles.append(xf);
                inXf = false;
            }
        }
    }
    Q_UNUSED(inFg);
    if (x.hasError()) throw XlsError(QStringLiteral("書式情報を読み込めません: ") + x.errorString());
    // Keeps index 0 valid: a cell without an s attribute uses it, and the saver falls back to it
    // for an index out of range.
    if (book.styles.isEmpty()) book.styles.append(Style());
}

// Builds the list that cells of type "s" index into. The text of an entry split into several
// formatted runs is joined; phonetic readings (rPh) are skipped whole, as their own <t> would
// otherwise be mixed into the visible text.
QStringList readSharedStrings(const QByteArray& xml)
{
    QStringList out;
    // The table is optional in a package. The stream reader would report empty input as a
    // premature end, so this case has to leave before parsing.
    if (xml.isEmpty()) return out;
    QXmlStreamReader x(xml);
    QString cur;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"si") cur.clear();
            else if (x.name() == u"rPh" || x.name() == u"phoneticPr") x.skipCurrentElement();
            else if (x.name() == u"t") cur += x.readElementText();
        } else if (x.isEndElement() && x.name() == u"si") {
            // An entry without text is appended too; skipping it would move all later indices by
            // one.
            out.append(cur);
        }
    }
    if (x.hasError()) throw XlsError(QStringLiteral("文字列表を読み込めません: ") + x.errorString());
    return out;
}

double inchToMm(QStringView v) { return v.toDouble() * 25.4; }

// Widths in the file count the cell padding; the model counts characters.
double fileWidthToChars(double w)
{
    // Assumes digits 7 pixels wide and 5 pixels of padding. A stored 9.14 gives floor(63.98 + 0.5)
    // = 64 pixels, and (64 - 5) / 7 is about 8.43 characters. Below 12 pixels the width scales as
    // px / 12 instead; both formulas give 1 at exactly 12, so there is no jump.
    const double px = std::floor(w * 7 + 0.5);
    if (px <= 0) return 0;
    return px < 12 ? px / 12 : (px - 5) / 7;
}

// Fills one Sheet in a single pass, keeping the current row, column and cell as state between
// elements. A cell is started at <c>, given its value by <v> or <is>, and stored only at </c>.
// Formula text is passed over, so a formula cell ends up with its cached result.
void readSheet(const QByteArray& xml, const QStringList& strings, Sheet& sheet)
{
    QXmlStreamReader x(xml);
    int row = -1, col = -1;
    Cell cell;
    QString type;
    bool haveCell = false;
    bool sawDefaultWidth = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.name();
            const auto a = x.attributes();
            if (n == u"pageSetUpPr") {
                sheet.setup.fitToPage = boolAttr(a, QLatin1String("fitToPage"));
            } else if (n == u"sheetFormatPr") {
                if (a.hasAttribute(QLatin1String("defaultRowHeight"))) sheet.defaultRowHeight = a.value(QLatin1String("defaultRowHeight")).toDouble();
                if (a.hasAttribute(QLatin1String("defaultColWidth"))) {
                    sheet.defaultColWidth = fileWidthToChars(a.value(QLatin1String("defaultColWidth")).toDouble());
                    sawDefaultWidth = true;
                } else if (a.hasAttribute(QLatin1String("baseColWidth")) && !sawDefaultWidth) {
                    // Used only when no explicit default width is given. The base width is already
                    // in characters, so it gets the 0.43 directly: 8 becomes 8.43.
                    sheet.defaultColWidth = a.value(QLatin1String("baseColWidth")).toDouble() + 0.43;
                }
            } else if (n == u"col") {
                const int mn = a.value(QLatin1String("min")).toInt();
                // Column ranges are one-based and inclusive, while the map is zero-based: min 2
                // and max 4 fill keys 1 to 3. The cap is the format's column limit and bounds the
                // loop; a missing min converts to 0 and skips the range.
                const int mx = std::min(a.value(QLatin1String("max")).toInt(), 16384);
                // Hidden columns are represented by width 0, and hidden rows below by height 0,
                // whatever size the file also gives.
                const double w = boolAttr(a, QLatin1String("hidden")) ? 0 : fileWidthToChars(a.value(QLatin1String("width")).toDouble());
                if (a.hasAttribute(QLatin1String("width")) || boolAttr(a, QLatin1String("hidden")))
                    for (int c = mn; c <= mx && mn >= 1; ++c) sheet.colWidths[c - 1] = w;
            } else if (n == u"row") {
                // Row numbers are optional. A row without one follows the previous row, which is
                // why row starts at -1; the column restarts with each row for the same reason.
                row = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt() - 1 : row + 1;
                col = -1;
                if (boolAttr(a, QLatin1String("hidden"))) sheet.rowHeights[row] = 0;
                else if (a.hasAttribute(QLatin1String("ht"))) sheet.rowHeights[row] = a.value(QLatin1String("ht")).toDouble();
            } else if (n == u"c") {
                // An explicit reference sets both coordinates, so a following cell without one
                // continues from there: after C5 comes D5.
                if (a.hasAttribute(QLatin1String("r"))) {
                    const auto p = parseCellRef(a.value(QLatin1String("r")).toString());
                    row = p.first;
                    col = p.second;
                } else {
                    ++col;
                }
                cell = Cell();
                cell.style = a.value(QLatin1String("s")).toInt();
                type = a.value(QLatin1String("t")).toString();
                haveCell = true;
            } else if (n == u"v" && haveCell) {
                const QString v = x.readElementText();
                if (type == u"s") {
                    // An index outside the table leaves the cell without a value rather than
                    // failing the whole load.
                    const int i = v.toInt();
                    if (i >= 0 && i < strings.size()) cell.value = strings[i];
                } else if (type == u"str" || type == u"e") {
                    // Error results such as "#N/A" are kept as plain text, like the string result
                    // of a formula.
                    cell.value = v;
                } else if (type == u"b") {
                    cell.value = v == u"1";
                } else if (!v.isEmpty()) {
                    // Dates stored as serial numbers arrive here too and stay plain numbers; only
                    // the number format of the cell's style tells them apart.
                    cell.value = v.toDouble();
                }
            } else if (n == u"is" && haveCell) {
                // Inline text is gathered by an inner loop that runs up to </is>. The atEnd test
                // ends it on malformed XML as well, and the error is then reported after the outer
                // loop.
                QString text;
                while (!(x.isEndElement() && x.name() == u"is") && !x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement() && x.name() == u"rPh") x.skipCurrentElement();
                    else if (x.isStartElement() && x.name() == u"t") text += x.readElementText();
                }
                cell.value = text;
            } else if (n == u"mergeCell") {
                sheet.merges.append(parseRangeRef(a.value(QLatin1String("ref")).toString()));
            } else if (n == u"printOptions") {
                sheet.setup.centerHorizontally = boolAttr(a, QLatin1String("horizontalCentered"));
                sheet.setup.centerVertically = boolAttr(a, QLatin1String("verticalCentered"));
            } else if (n == u"pageMargins") {
                PageSetup& s = sheet.setup;
                if (a.hasAttribute(QLatin1String("left"))) s.marginLeft = inchToMm(a.value(QLatin1String("left")));
                if (a.hasAttribute(QLatin1String("right"))) s.marginRight = inchToMm(a.value(QLatin1String("right")));
                if (a.hasAttribute(QLatin1String("top"))) s.marginTop = inchToMm(a.value(QLatin1String("top")));
                if (a.hasAttribute(QLatin1String("bottom"))) s.marginBottom = inchToMm(a.value(QLatin1String("bottom")));
                if (a.hasAttribute(QLatin1String("header"))) s.marginHeader = inchToMm(a.value(QLatin1String("header")));
                if (a.hasAttribute(QLatin1String("footer"))) s.marginFooter = inchToMm(a.value(QLatin1String("footer")));
            } else if (n == u"pageSetup") {
                PageSetup& s = sheet.setup;
                if (a.hasAttribute(QLatin1String("paperSize"))) s.paper = a.value(QLatin1String("paperSize")).toInt();
                s.landscape = a.value(QLatin1String("orientation")) == u"landscape";
                if (a.hasAttribute(QLatin1String("scale"))) s.scale = a.value(QLatin1String("scale")).toInt();
                if (a.hasAttribute(QLatin1String("fitToWidth"))) s.fitWidth = a.value(QLatin1String("fitToWidth")).toInt();
                if (a.hasAttribute(QLatin1String("fitToHeight"))) s.fitHeight = a.value(QLatin1String("fitToHeight")).toInt();
            }
        } else if (x.isEndElement() && x.name() == u"c" && haveCell) {
            // An empty cell is kept if it has a style, since it may carry a border or fill. One
            // with neither value nor style adds nothing and is dropped.
            if (cell.value.isValid() || cell.style != 0) sheet.cells[{row, col}] = cell;
            haveCell = false;
        }
    }
    if (x.hasError()) throw XlsError(QStringLiteral("シートを読み込めません: ") + x.errorString());
}

// Targets are relative to the xl folder unless they start with a slash: "worksheets/sheet1.xml"
// and "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml". Zip entry names have no
// leading slash.
QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    return QStringLiteral("xl/") + target;
}

} // namespace

Book XlsxReader::read(const QString& path)
{
    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err));
    if (!z) throw XlsError(QStringLiteral("テンプレートファイルを開けません: ") + path);

    Book book;
    readStyles(readEntry(z.get(), QStringLiteral("xl/styles.xml"), false), book);
    const QStringList strings = readSharedStrings(readEntry(z.get(), QStringLiteral("xl/sharedStrings.xml"), false));

    // Relationship id to target. It must be complete before the workbook part is read, because
    // each sheet entry there is resolved through it at once.
    QHash<QString, QString> rels;
    {
        QXmlStreamReader x(readEntry(z.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship")
                rels.insert(x.attributes().value(QLatin1String("Id")).toString(), x.attributes().value(QLatin1String("Target")).toString());
        }
    }

    struct PrintArea { int sheet; QString ref; };
    QList<PrintArea> areas;
    // Runs parallel to book.sheets: entry i is the part that holds sheet i.
    QStringList targets;
    {
        QXmlStreamReader x(readEntry(z.get(), QStringLiteral("xl/workbook.xml"), true));
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            const auto a = x.attributes();
            if (x.name() == u"workbookPr") {
                book.date1904 = boolAttr(a, QLatin1String("date1904"));
            } else if (x.name() == u"sheet") {
                Sheet s;
                s.name = a.value(QLatin1String("name")).toString();
                QString rid;
                // The relationship id carries a namespace prefix, usually "r:id". Comparing the
                // local name finds it whatever prefix the file uses, and does not confuse it with
                // sheetId.
                for (const auto& at : a)
                    if (at.name() == u"id") rid = at.value().toString();
                book.sheets.append(s);
                targets.append(resolveTarget(rels.value(rid)));
            } else if (x.name() == u"definedName" && a.value(QLatin1String("name")) == u"_xlnm.Print_Area") {
                // localSheetId is the zero-based position of the sheet in the workbook, not its
                // sheetId, so it can index book.sheets directly.
                const int sheet = a.value(QLatin1String("localSheetId")).toInt();
                areas.append({sheet, x.readElementText()});
            }
        }
        if (x.hasError()) throw XlsError(QStringLiteral("ブック情報を読み込めません: ") + x.errorString());
    }
    for (int i = 0; i < book.sheets.size(); ++i)
        readSheet(readEntry(z.get(), targets[i], true), strings, book.sheets[i]);
    for (const PrintArea& pa : areas) {
        if (pa.sheet < 0 || pa.sheet >= book.sheets.size()) continue;
        // Only the first of several areas is used. "Sheet1!$A$1:$F$40,Sheet1!$H$1:$J$9" is cut at
        // the comma, then after the last "!", leaving "$A$1:$F$40".
        QString ref = pa.ref.section(QLatin1Char(','), 0, 0);
        ref = ref.mid(ref.lastIndexOf(QLatin1Char('!')) + 1);
        try {
            book.sheets[pa.sheet].setup.printArea = parseRangeRef(ref);
        } catch (const XlsError&) {
            // A print area we cannot read falls back to the used range.
        }
    }
    return book;
}

} // namespace xls
