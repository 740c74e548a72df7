/*
 * Turns template source text into a workbook model and can write that model out as an .xlsx file.
 * Each parse creates one Builder, which splits the text into lines, each line into tokens, and
 * runs the command named by the first token. Commands change a list of sheets and a parallel list
 * of full cell styles, and only after the last line are those styles interned into the Book. A
 * sheet has to be started before commands that write to one. Errors inside a line travel as Fail,
 * gain their line number in feed, and leave parse as XlsError with the file name in front.
 */
#include "TemplateSource.h"

#include "../XlsxSaver.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace xls {
namespace {

// One word of a line. The quoted flag is set if any part of the word was in quotes, which keeps
// "12" as text while a bare 12 is a number.
struct Token {
    QString text;
    bool quoted = false;
};

// An error that does not yet know its position; feed catches it and adds the line number.
struct Fail {
    QString message;
};

// Splits a line at whitespace outside quotes. For example, cell A1 "a b" bold gives four tokens,
// the third being a b with quoted set.
QList<Token> tokenize(const QString& line)
{
    QList<Token> out;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace()) ++i;
        // A # counts as a comment only where a token would begin, so color=#FF0000 stays whole.
        if (i >= n || line[i] == u'#') break;
        Token t;
        // key="quoted value" stays one token; the quotes mark it as text.
        while (i < n && !line[i].isSpace()) {
            if (line[i] == u'"') {
                t.quoted = true;
                ++i;
                while (i < n && line[i] != u'"') {
                    // The backslash is dropped and the next character is taken literally, so \"
                    // does not end the text.
                    if (line[i] == u'\\' && i + 1 < n) ++i;
                    t.text += line[i++];
                }
                if (i >= n) throw Fail{QStringLiteral("閉じていない引用符があります")};
                ++i;
            } else {
                t.text += line[i++];
            }
        }
        // An empty pair of quotes still yields a token, so an empty text can be given as a value.
        out.append(t);
    }
    return out;
}

// Takes six hex digits with an optional leading # and makes the colour opaque: #FF8000 becomes
// 0xffff8000.
QRgb parseColor(const QString& s)
{
    QString h = s;
    if (h.startsWith(u'#')) h.remove(0, 1);
    bool ok = false;
    const uint v = h.toUInt(&ok, 16);
    if (!ok || h.size() != 6) throw Fail{QStringLiteral("色が正しくありません: ") + s};
    return 0xff000000u | v;
}

// Returns the position of a name in the list, ignoring case, and that position is the number
// stored in the model. Reordering or inserting names therefore changes what is stored. A plain
// number within the list's range is accepted too: for align, both center and 2 give 2.
int indexOf(const QString& s, std::initializer_list<const char*> names, const QString& what)
{
    int i = 0;
    for (const char* n : names) {
        if (s.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return i;
        ++i;
    }
    bool ok = false;
    const int v = s.toInt(&ok);
    if (ok && v >= 0 && v < int(names.size())) return v;
    throw Fail{what + QStringLiteral(" が正しくありません: ") + s};
}

// Splits at the first colon: thin:#FF0000 gives style 1 in red. Without a colon the colour stays
// at the BorderLine default.
BorderLine parseLine(const QString& s)
{
    BorderLine l;
    const QString name = s.section(u':', 0, 0);
    l.style = indexOf(name, {"none", "thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                             "medium_dashed", "dash_dot", "medium_dash_dot", "dash_dot_dot",
                             "medium_dash_dot_dot", "slant_dash_dot"},
                      QStringLiteral("線種"));
    if (s.contains(u':')) l.color = parseColor(s.section(u':', 1));
    return l;
}

double parseNumber(const QString& s)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok) throw Fail{QStringLiteral("数値が正しくありません: ") + s};
    return v;
}

bool isNumber(const Token& t)
{
    if (t.quoted) return false;
    bool ok = false;
    t.text.toDouble(&ok);
    return ok;
}

// A length with an optional unit: "12" in the given plain unit, "20mm" in millimetres.
double parseLength(const QString& s, bool* isMm)
{
    *isMm = s.endsWith(QLatin1String("mm"), Qt::CaseInsensitive);
    QString v = s;
    if (*isMm) v.chop(2);
    else if (v.endsWith(QLatin1String("pt"), Qt::CaseInsensitive)) v.chop(2);
    // The unit has to be cut off first, because parseNumber rejects trailing letters. 20mm gives
    // 20 with isMm set, while 12pt gives 12 without it.
    return parseNumber(v);
}

// Reads one column or row, or a pair joined by a colon, as an ordered pair. Rows become
// zero-based, so 3:5 and 5:3 both give {2, 4}, and a single 3 gives {2, 2}. Column letters get a
// row number appended so that parseCellRef can read them.
std::pair<int, int> parseSpan(const QString& s, bool columns)
{
    auto one = [columns](const QString& p) {
        if (columns) return parseCellRef(p + QStringLiteral("1")).second;
        bool ok = false;
        const int r = p.toInt(&ok);
        if (!ok || r < 1) throw Fail{QStringLiteral("行番号が正しくありません: ") + p};
        return r - 1;
    };
    const QStringList parts = s.split(u':');
    const int a = one(parts[0]);
    const int b = parts.size() > 1 ? one(parts[1]) : a;
    return {std::min(a, b), std::max(a, b)};
}

// Holds the state of one parse, shared by the main source and everything it includes. m_sheets and
// m_cellStyles run in parallel: whatever adds a sheet must add a style map at the same index.
class Builder {
public:
    explicit Builder(const QString& folder = QString()) : m_folder(folder) {}
    Book run(const QString& text);

private:
    void feed(const QString& text, int depth);
    void command(const QList<Token>& t, int depth);
    void applyProps(Style& s, const QList<Token>& props, int from, int depth = 0);
    Style& cellStyle(int row, int col);
    int sheetIndex(const QString& name) const
    {
        for (int i = 0; i < m_sheets.size(); ++i)
            if (m_sheets[i].name == name) return i;
        return -1;
    }
    // The current sheet. Sheets are never removed, so m_current stays in range once the first one
    // exists.
    Sheet& sheet()
    {
        if (m_sheets.isEmpty()) throw Fail{QStringLiteral("sheet の前には書けません")};
        return m_sheets[m_current];
    }
    std::map<CellPos, Style>& styles()
    {
        // Called only for its check, so that a missing sheet raises Fail before m_cellStyles is
        // indexed.
        sheet();
        return m_cellStyles[m_current];
    }
    // The count n includes the command word itself, so 3 means two arguments.
    void requireArgs(const QList<Token>& t, int n)
    {
        if (t.size() < n) throw Fail{t[0].text + QStringLiteral(" の引数が足りません")};
    }

    // Copied into a cell's style when the cell is first touched, so a later font command does not
    // reach cells that already have an entry.
    Style m_default;
    // Styles are kept as raw tokens, not as a finished Style, so applying one changes only the
    // properties it lists. Names inside it are looked up again at each use.
    QHash<QString, QList<Token>> m_named;
    QList<Sheet> m_sheets;
    // Full styles per sheet, kept apart from the cells so that several commands can layer
    // properties on one cell before interning.
    QList<std::map<CellPos, Style>> m_cellStyles;
    // Also survives an include: if the included source starts or selects a sheet, the including
    // source continues on that sheet.
    int m_current = 0;
    QString m_folder;   // where included sources are looked for
};

// Finds the style of a cell, or creates it from the current default, so a cell's first properties
// build on the workbook font.
Style& Builder::cellStyle(int row, int col)
{
    auto it = styles().find({row, col});
    if (it == styles().end()) it = styles().emplace(CellPos{row, col}, m_default).first;
    return it->second;
}

// Applies tokens from left to right, so later ones win over earlier ones. A named style is
// expanded in place by recursion, and properties that are not mentioned keep their value.
void Builder::applyProps(Style& s, const QList<Token>& props, int from, int depth)
{
    // Redefining a style can make it refer to itself: after style a bold, the line style a a
    // passes its check against the old definition and would then recurse without end when used.
    if (depth > 16) throw Fail{QStringLiteral("スタイルの参照が循環しています")};
    for (int i = from; i < props.size(); ++i) {
        const QString& tok = props[i].text;
        const int eq = int(tok.indexOf(u'='));
        if (eq < 0) {
            // Named styles are looked up before the built-in words, so a style called bold takes
            // precedence over the keyword.
            if (m_named.contains(tok)) applyProps(s, m_named.value(tok), 0, depth + 1);
            else if (tok == u"bold") s.bold = true;
            else if (tok == u"italic") s.italic = true;
            else if (tok == u"underline") s.underline = true;
            else if (tok == u"strike") s.strike = true;
            else if (tok == u"wrap") s.wrap = true;
            else if (tok == u"shrink") s.shrink = true;
            else throw Fail{QStringLiteral("スタイルがありません: ") + tok};
            continue;
        }
        const QString key = tok.left(eq);
        const QString val = tok.mid(eq + 1);
        if (key == u"font") s.fontName = val;
        else if (key == u"size") s.fontSize = parseNumber(val);
        else if (key == u"color") s.fontColor = parseColor(val);
        else if (key == u"fill") {
            s.pattern = PatternSolid;
            s.fgColor = parseColor(val);
        } else if (key == u"pattern") {
            s.pattern = indexOf(val.section(u':', 0, 0),
                                {"none", "solid", "medium_gray", "dark_gray", "light_gray", "dark_horizontal",
                                 "dark_vertical", "dark_down", "dark_up", "dark_grid", "dark_trellis",
                                 "light_horizontal", "light_vertical", "light_down", "light_up", "light_grid",
                                 "light_trellis", "gray125", "gray0625"},
                                QStringLiteral("網掛け"));
            // Without a colour the pattern is drawn in black; the background is white either way.
            // light_gray:#FF0000 stores pattern 4 in red on white.
            s.fgColor = val.contains(u':') ? parseColor(val.section(u':', 1)) : 0xff000000;
            s.bgColor = 0xffffffff;
        } else if (key == u"align") {
            s.hAlign = indexOf(val, {"general", "left", "center", "right", "fill", "justify", "center_across",
                                     "distributed"},
                               QStringLiteral("横位置"));
        } else if (key == u"valign") {
            s.vAlign = indexOf(val, {"top", "center", "bottom", "justify", "distributed"}, QStringLiteral("縦位置"));
        } else if (key == u"indent") s.indent = int(parseNumber(val));
        else if (key == u"numfmt") s.numFmt = val;
        else if (key == u"border") s.left = s.right = s.top = s.bottom = parseLine(val);
        else if (key == u"border-left") s.left = parseLine(val);
        else if (key == u"border-right") s.right = parseLine(val);
        else if (key == u"border-top") s.top = parseLine(val);
        else if (key == u"border-bottom") s.bottom = parseLine(val);
        else throw Fail{QStringLiteral("書式の指定がありません: ") + key};
    }
}

// Runs one command; t must hold at least one token, and depth is the include level. A command may
// throw after changing some cells, but the error ends the whole parse, so no half-built Book is
// returned.
void Builder::command(const QList<Token>& t, int depth)
{
    const QString& c = t[0].text;
    if (c == u"include") {
        requireArgs(t, 2);
        // The main source has depth 0, so five nested levels are allowed. This also stops a source
        // that includes itself.
        if (depth > 4) throw Fail{QStringLiteral("include が深すぎます")};
        // The folder is that of the main source, even for an include inside an included file.
        const QString path = m_folder.isEmpty() ? t[1].text : m_folder + QLatin1Char('/') + t[1].text;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw Fail{QStringLiteral("取り込むファイルを開けません: ") + path};
        try {
            feed(QString::fromUtf8(f.readAll()), depth + 1);
        } catch (const XlsError& e) {
            // Keeps the inner position in the message, and the outer feed adds its own, giving for
            // example "3 行目: parts.tpl 7 行目: ...".
            throw Fail{t[1].text + QStringLiteral(" ") + e.message()};
        }
    } else if (c == u"copy") {
        requireArgs(t, 3);
        if (sheetIndex(t[1].text) >= 0) throw Fail{QStringLiteral("シート名が重複しています: ") + t[1].text};
        const int from = sheetIndex(t[2].text);
        if (from < 0) throw Fail{QStringLiteral("写すシートがありません: ") + t[2].text};
        // Copies the sheet and its styles as they stand now; later changes to either sheet do not
        // affect the other.
        Sheet s = m_sheets[from];
        s.name = t[1].text;
        m_sheets.append(s);
        m_cellStyles.append(m_cellStyles[from]);
        m_current = int(m_sheets.size()) - 1;
    } else if (c == u"edit") {
        requireArgs(t, 2);
        const int i = sheetIndex(t[1].text);
        if (i < 0) throw Fail{QStringLiteral("シートがありません: ") + t[1].text};
        m_current = i;
    } else if (c == u"clear") {
        requireArgs(t, 2);
        const QRect r = parseRangeRef(t[1].text);
        for (int row = r.top(); row <= r.bottom(); ++row)
            for (int col = r.left(); col <= r.right(); ++col) {
                // Both maps must lose the entry, because run creates a cell again for any style
                // that remains.
                sheet().cells.erase({row, col});
                styles().erase({row, col});
            }
        // Drops every merge that touches the block, including one that reaches beyond it.
        sheet().merges.erase(std::remove_if(sheet().merges.begin(), sheet().merges.end(),
                                            [&r](const QRect& m) { return m.intersects(r); }),
                             sheet().merges.end());
    } else if (c == u"font") {
        requireArgs(t, 3);
        m_default.fontName = t[1].text;
        m_default.fontSize = parseNumber(t[2].text);
    } else if (c == u"style") {
        requireArgs(t, 2);
        // A trial run on a throwaway Style, which also means that styles named here must already
        // be defined.
        Style probe;
        applyProps(probe, t, 2);   // fails early on unknown properties
        m_named.insert(t[1].text, t.mid(2));
    } else if (c == u"sheet") {
        requireArgs(t, 2);
        Sheet s;
        s.name = t[1].text;
        for (const Sheet& other : m_sheets)
            if (other.name == s.name) throw Fail{QStringLiteral("シート名が重複しています: ") + s.name};
        m_sheets.append(s);
        m_cellStyles.append(std::map<CellPos, Style>());
        m_current = int(m_sheets.size()) - 1;
    } else if (c == u"paper") {
        requireArgs(t, 2);
        const int i = indexOf(t[1].text, {"A4", "B4", "A3", "A5", "B5", "LETTER"}, QStringLiteral("用紙"));
        // Paper numbers in the same order as the names above; the two lists must be changed
        // together. B4 is at index 1 and gives 12.
        static const int numbers[] = {9, 12, 8, 11, 13, 1};
        sheet().setup.paper = numbers[i];
        if (t.size() > 2) sheet().setup.landscape = indexOf(t[2].text, {"portrait", "landscape"}, QStringLiteral("向き")) == 1;
    } else if (c == u"margins") {
        requireArgs(t, 5);
        PageSetup& s = sheet().setup;
        s.marginLeft = parseNumber(t[1].text);
        s.marginRight = parseNumber(t[2].text);
        s.marginTop = parseNumber(t[3].text);
        s.marginBottom = parseNumber(t[4].text);
        // Header and footer margins are taken only as a pair.
        if (t.size() > 6) {
            s.marginHeader = parseNumber(t[5].text);
            s.marginFooter = parseNumber(t[6].text);
        }
    } else if (c == u"fit") {
        requireArgs(t, 3);
        sheet().setup.fitToPage = true;
        sheet().setup.fitWidth = int(parseNumber(t[1].text));
        sheet().setup.fitHeight = int(parseNumber(t[2].text));
    } else if (c == u"scale") {
        requireArgs(t, 2);
        sheet().setup.scale = int(parseNumber(t[1].text));
    } else if (c == u"center") {
        for (int i = 1; i < t.size(); ++i) {
            if (indexOf(t[i].text, {"horizontal", "vertical"}, QStringLiteral("中央")) == 0)
                sheet().setup.centerHorizontally = true;
            else
                sheet().setup.centerVertically = true;
        }
    } else if (c == u"print_area") {
        requireArgs(t, 2);
        sheet().setup.printArea = parseRangeRef(t[1].text);
    } else if (c == u"default_row") {
        requireArgs(t, 2);
        sheet().defaultRowHeight = parseNumber(t[1].text);
    } else if (c == u"col") {
        requireArgs(t, 3);
        const auto [a, b] = parseSpan(t[1].text, true);
        bool mm = false;
        const double w = parseLength(t[2].text, &mm);
        // Millimetres go through points first: 20mm is 20 * 72 / 25.4, about 56.7 points, which is
        // then converted to characters.
        for (int i = a; i <= b; ++i) sheet().colWidths[i] = mm ? ptToColWidthChars(w * 72 / 25.4) : w;
    } else if (c == u"row") {
        requireArgs(t, 3);
        const auto [a, b] = parseSpan(t[1].text, false);
        bool mm = false;
        const double h = parseLength(t[2].text, &mm);
        for (int i = a; i <= b; ++i) sheet().rowHeights[i] = mm ? h * 72 / 25.4 : h;
    } else if (c == u"cell" || c == u"merge" || c == u"format" || c == u"rowmerge") {
        requireArgs(t, 2);
        const QRect r = parseRangeRef(t[1].text);
        int next = 2;
        QVariant value;
        bool hasValue = false;
        // A value token is required for cell and optional for merge and rowmerge; format goes
        // straight to its properties.
        if (c != u"format" && t.size() > 2 && (t[2].quoted || isNumber(t[2]) || t[2].text == u"-")) {
            if (t[2].quoted) value = t[2].text;
            else if (isNumber(t[2])) value = t[2].text.toDouble();
            // A bare - means no value and leaves an earlier value in place, while a quoted "-" is
            // stored as text.
            hasValue = t[2].text != u"-" || t[2].quoted;
            next = 3;
        } else if (c == u"cell") {
            throw Fail{QStringLiteral("cell には値 (\"文字\"、数値、-) が要ります")};
        }
        // Runs even without properties, so each cell of the block gets a style entry and will
        // appear in the Book.
        for (int row = r.top(); row <= r.bottom(); ++row)
            for (int col = r.left(); col <= r.right(); ++col) applyProps(cellStyle(row, col), t, next);
        // Only the top left cell receives the value, also for rowmerge and for a cell command
        // given a block.
        if (hasValue) sheet().cells[{r.top(), r.left()}].value = value;
        if (c == u"merge" || c == u"rowmerge") {
            // One column is too narrow for rowmerge whatever the height, since each row would
            // merge a single cell; merge A1:A5 is fine.
            if (r.width() == 1 && (c == u"rowmerge" || r.height() == 1))
                throw Fail{QStringLiteral("結合する範囲が1セルです")};
            for (const QRect& m : sheet().merges)
                if (m.intersects(r)) throw Fail{QStringLiteral("結合範囲が重なっています: ") + t[1].text};
            if (c == u"merge") {
                sheet().merges.append(r);
            } else {
                // A4:C6 becomes three merges, one per row.
                for (int row = r.top(); row <= r.bottom(); ++row)
                    sheet().merges.append(QRect(r.left(), row, r.width(), 1));
            }
        }
    } else if (c == u"frame" || c == u"grid") {
        requireArgs(t, 3);
        const QRect r = parseRangeRef(t[1].text);
        const BorderLine line = parseLine(t[2].text);
        const bool all = c == u"grid";
        // For frame B2:D4, B2 gets top and left, C2 only top, and C3 no line. Sides that are not
        // set keep their earlier border, and cells outside the block are not touched.
        for (int row = r.top(); row <= r.bottom(); ++row) {
            for (int col = r.left(); col <= r.right(); ++col) {
                Style& s = cellStyle(row, col);
                if (all || row == r.top()) s.top = line;
                if (all || row == r.bottom()) s.bottom = line;
                if (all || col == r.left()) s.left = line;
                if (all || col == r.right()) s.right = line;
            }
        }
    } else {
        throw Fail{QStringLiteral("命令がありません: ") + c};
    }
}

// Runs a source line by line and stops at the first error, adding the line number counted from 1.
// Windows line ends need no special care, because tokenize treats the carriage return as
// whitespace.
void Builder::feed(const QString& text, int depth)
{
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        try {
            const QList<Token> t = tokenize(lines[i]);
            if (!t.isEmpty()) command(t, depth);
        } catch (const Fail& f) {
            throw XlsError(QStringLiteral("%1 行目: %2").arg(i + 1).arg(f.message));
        } catch (const XlsError& e) {
            throw XlsError(QStringLiteral("%1 行目: %2").arg(i + 1).arg(e.message()));
        }
    }
}

Book Builder::run(const QString& text)
{
    m_default.fontName = QStringLiteral("ＭＳ Ｐゴシック");
    m_default.fontSize = 11;
    feed(text, 0);
    if (m_sheets.isEmpty()) throw XlsError(QStringLiteral("シートがありません"));
    Book book;
    // The default style must come first, since index 0 is what cells without a style entry are
    // given below.
    book.styles.append(m_default);
    for (int i = 0; i < m_sheets.size(); ++i) {
        Sheet& s = m_sheets[i];
        // Indexing creates the cell if it has no value, so cells that are only formatted reach the
        // Book too.
        for (const auto& [pos, style] : m_cellStyles[i]) s.cells[pos].style = book.internStyle(style);
        for (auto& [pos, cell] : s.cells)
            if (!m_cellStyles[i].count(pos)) cell.style = 0;
        book.sheets.append(s);
    }
    return book;
}

} // namespace

Book TemplateSource::parse(const QString& text, const QString& fileName)
{
    try {
        // Includes are looked for beside the named file, or relative to the working directory when
        // no name is given.
        return Builder(fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath()).run(text);
    } catch (const XlsError& e) {
        throw XlsError(fileName.isEmpty() ? e.message() : fileName + QStringLiteral(": ") + e.message());
    }
}

Book TemplateSource::parseFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw XlsError(QStringLiteral("テンプレートの元ファイルを開けません: ") + path);
    return parse(QString::fromUtf8(f.readAll()), path);
}

// Parsing finishes before saving starts, so a source with errors never gets as far as writing the
// output.
void TemplateSource::build(const QString& sourcePath, const QString& xlsxPath)
{
    const Book book = parseFile(sourcePath);
    XlsxSaver::Options o;
    // Keeps cells holding "**NAME" marks in the written template; with the default setting they
    // would come out empty.
    o.blankNameMarks = false;
    XlsxSaver::save(book, book.sheets, xlsxPath, o);
}

} // namespace xls
