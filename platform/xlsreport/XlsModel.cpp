/*
 * Measures the sheets of the in-memory workbook and translates between cell references and
 * zero-based positions. Widths in characters and offsets in millimetres are brought to points, so
 * that column edges, row edges and the boxes laid over them can be compared. Rectangles hold
 * columns as x and rows as y, while a cell position is row first.
 */
#include "XlsModel.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace xls {

double colWidthCharsToPt(double chars)
{
    if (chars <= 0) return 0;
    // From one character up, 5 pixels of padding are added: 8.43 gives 59 + 5 = 64 pixels, or 48
    // pt. Below one character the width grows evenly from 0 to 12 pixels, which meets the other
    // formula at 1.
    const double px = chars < 1 ? std::floor(chars * 12 + 0.5) : std::floor(chars * 7 + 0.5) + 5;
    return px * 0.75;
}

double ptToColWidthChars(double pt)
{
    const double px = pt / 0.75;
    if (px <= 0) return 0;
    // 12 pixels are one character with its padding, the point where the two formulas change over.
    if (px < 12) return px / 12;
    return (px - 5) / 7;
}

double Sheet::colWidthChars(int col) const
{
    auto it = colWidths.find(col);
    return it == colWidths.end() ? defaultColWidth : it->second;
}

double Sheet::rowHeightPt(int row) const
{
    auto it = rowHeights.find(row);
    return it == rowHeights.end() ? defaultRowHeight : it->second;
}

double Sheet::colWidthPt(int col) const { return colWidthCharsToPt(colWidthChars(col)); }

// Adds up the widths on every call, so the cost grows with the column number.
double Sheet::colLeftPt(int col) const
{
    double x = 0;
    for (int c = 0; c < col; ++c) x += colWidthPt(c);
    return x;
}

double Sheet::rowTopPt(int row) const
{
    double y = 0;
    for (int r = 0; r < row; ++r) y += rowHeightPt(r);
    return y;
}

// The result points into merges and is valid only until that list changes.
const QRect* Sheet::mergeAt(int row, int col) const
{
    for (const QRect& m : merges)
        if (m.contains(col, row)) return &m;
    return nullptr;
}

QRect Sheet::usedRange(const QList<Style>& styles) const
{
    QRect r;
    // The first rectangle replaces the invalid start value.
    auto add = [&r](const QRect& q) { r = r.isValid() ? r.united(q) : q; };
    for (const auto& [pos, cell] : cells) {
        bool visible = cell.value.isValid() && !cell.value.toString().isEmpty();
        // A cell without text still counts when its style has a fill or a border; an index outside
        // the list counts as no style.
        if (!visible && cell.style >= 0 && cell.style < styles.size()) {
            const Style& s = styles[cell.style];
            visible = s.pattern != PatternNone || s.left.style || s.right.style || s.top.style || s.bottom.style;
        }
        if (visible) add(QRect(pos.second, pos.first, 1, 1));
    }
    for (const QRect& m : merges) add(m);
    auto addBox = [&](int row, int col, double left, double top, double w, double h) {
        // Extend to the cells under the box's far corner.
        const double x = colLeftPt(col) + (left + w) * 72 / 25.4;
        const double y = rowTopPt(row) + (top + h) * 72 / 25.4;
        // The comparison is strict, so a box ending exactly on a cell edge does not take in the
        // next cell. The limits are the last column and row of an .xlsx sheet.
        int c = col, rr = row;
        while (colLeftPt(c + 1) < x && c < 16383) ++c;
        while (rowTopPt(rr + 1) < y && rr < 1048575) ++rr;
        add(QRect(QPoint(col, row), QPoint(c, rr)));
    };
    for (const Picture& p : pictures) addBox(p.row, p.col, p.left, p.top, p.width, p.height);
    for (const TextBox& t : textBoxes) addBox(t.row, t.col, t.left, t.top, t.width, t.height);
    return r;
}

int Book::sheetIndex(const QString& name) const
{
    for (int i = 0; i < sheets.size(); ++i)
        if (sheets[i].name == name) return i;
    return -1;
}

int Book::internStyle(const Style& style)
{
    // Equal styles share one index, and existing indexes stay valid because new styles go to the
    // end.
    const int i = styles.indexOf(style);
    if (i >= 0) return i;
    styles.append(style);
    return int(styles.size()) - 1;
}

QString colName(int col)
{
    QString s;
    // Letters count from 1 with no zero digit, hence the shift before each division: column 27
    // becomes 28, giving B, then A, so "AB".
    ++col;
    while (col > 0) {
        const int rem = (col - 1) % 26;
        s.prepend(QChar('A' + rem));
        col = (col - 1) / 26;
    }
    return s;
}

QString cellRefName(int row, int col) { return colName(col) + QString::number(row + 1); }

CellPos parseCellRef(const QString& ref)
{
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(ref.trimmed());
    if (!m.hasMatch()) throw XlsError(QStringLiteral("セル番地が正しくありません: ") + ref);
    int col = 0;
    // The reverse of colName: "AB" is 1 * 26 + 2 = 28, column 27 from zero.
    for (QChar ch : m.captured(1).toUpper()) col = col * 26 + (ch.unicode() - 'A' + 1);
    const int row = m.captured(2).toInt();
    // The pattern lets row 0 through, which would become -1.
    if (row < 1) throw XlsError(QStringLiteral("セル番地が正しくありません: ") + ref);
    return {row - 1, col - 1};
}

QRect parseRangeRef(const QString& ref)
{
    const QStringList parts = ref.split(QLatin1Char(':'));
    if (parts.size() == 1) {
        const auto p = parseCellRef(parts[0]);
        return QRect(p.second, p.first, 1, 1);
    }
    if (parts.size() != 2) throw XlsError(QStringLiteral("範囲が正しくありません: ") + ref);
    const auto a = parseCellRef(parts[0]);
    const auto b = parseCellRef(parts[1]);
    // The corners may come in either order: "C3:A1" equals "A1:C3". Both corners belong to the
    // range.
    return QRect(QPoint(std::min(a.second, b.second), std::min(a.first, b.first)),
                 QPoint(std::max(a.second, b.second), std::max(a.first, b.first)));
}

QSizeF paperSizeMm(int paper)
{
    switch (paper) {
    case 1: return {215.9, 279.4};   // Letter
    case 8: return {297, 420};       // A3
    case 11: return {148, 210};      // A5
    case 12: return {257, 364};      // B4 (JIS)
    case 13: return {182, 257};      // B5 (JIS)
    default: return {210, 297};      // A4
    }
}

QString paperText(int paper)
{
    switch (paper) {
    case 1: return QStringLiteral("Letter 216 x 279 mm");
    case 8: return QStringLiteral("A3 297 x 420 mm");
    case 11: return QStringLiteral("A5 148 x 210 mm");
    case 12: return QStringLiteral("B4 257 x 364 mm");
    case 13: return QStringLiteral("B5 182 x 257 mm");
    default: return QStringLiteral("A4 210 x 297 mm");
    }
}

} // namespace xls
