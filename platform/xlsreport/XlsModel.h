#pragma once
// In-memory workbook of the report engine: what a template .xlsx holds that matters on paper.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <map>
#include <stdexcept>
#include <utility>

namespace xls {

// Error of the report engine; what() is UTF-8.
class XlsError : public std::runtime_error {
public:
    explicit XlsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Line styles, numbered as in the spreadsheet format (and libxlsxwriter's LXW_BORDER_*).
enum LineStyle : int {
    LineNone = 0, LineThin, LineMedium, LineDashed, LineDotted, LineThick, LineDouble, LineHair,
    LineMediumDashed, LineDashDot, LineMediumDashDot, LineDashDotDot, LineMediumDashDotDot,
    LineSlantDashDot
};

// Fill patterns, numbered as in the spreadsheet format (and libxlsxwriter's LXW_PATTERN_*).
enum FillPattern : int {
    PatternNone = 0, PatternSolid, PatternMediumGray, PatternDarkGray, PatternLightGray,
    PatternDarkHorizontal, PatternDarkVertical, PatternDarkDown, PatternDarkUp, PatternDarkGrid,
    PatternDarkTrellis, PatternLightHorizontal, PatternLightVertical, PatternLightDown,
    PatternLightUp, PatternLightGrid, PatternLightTrellis, PatternGray125, PatternGray0625
};

enum HAlign : int { HGeneral = 0, HLeft, HCenter, HRight, HFill, HJustify, HCenterAcross, HDistributed };
enum VAlign : int { VTop = 0, VCenter, VBottom, VJustify, VDistributed };

struct BorderLine {
    int style = LineNone;
    QRgb color = 0xff000000;
    bool operator==(const BorderLine&) const = default;
};

struct Style {
    QString fontName;
    double fontSize = 11;
    bool bold = false, italic = false, underline = false, strike = false;
    QRgb fontColor = 0xff000000;
    int pattern = PatternNone;
    QRgb fgColor = 0xffffffff;   // the pattern's colour (the whole fill when solid)
    QRgb bgColor = 0xffffffff;   // behind the pattern
    BorderLine left, right, top, bottom;
    int hAlign = HGeneral;
    int vAlign = VBottom;
    bool wrap = false, shrink = false;
    int indent = 0;
    QString numFmt;              // empty = General
    bool operator==(const Style&) const = default;
};

struct Cell {
    QVariant value;              // invalid = empty; QString, double, qlonglong, QDateTime, bool
    int style = 0;
};

// Cell position: row, column, both from 0.
using CellPos = std::pair<int, int>;

struct PageSetup {
    int paper = 9;               // spreadsheet paper numbers: 9 A4, 12 B4 (JIS), 8 A3, 11 A5, 13 B5, 1 Letter
    bool landscape = false;
    double marginLeft = 17.8, marginRight = 17.8, marginTop = 19.1, marginBottom = 19.1;  // mm
    double marginHeader = 7.6, marginFooter = 7.6;                                      // mm
    int scale = 100;             // percent, used when not fitting
    bool fitToPage = false;
    int fitWidth = 1, fitHeight = 1;   // 0 = free in that direction
    bool centerHorizontally = false, centerVertically = false;
    QRect printArea;             // columns x, rows y; invalid = the used range
};

// A picture anchored at a cell, offsets and size in mm.
struct Picture {
    int row = 0, col = 0;
    double left = 0, top = 0, width = 0, height = 0;
    QImage image;
    QByteArray jpeg;             // the JPEG file's own bytes when placed from one
};

struct TextRun {
    QString text;
    QString fontName;
    double fontSize = 11;
};

// A text box anchored at a cell, offsets and size in mm; its runs follow each other, CR LF breaks lines.
struct TextBox {
    int row = 0, col = 0;
    double left = 0, top = 0, width = 0, height = 0;
    QList<TextRun> runs;
};

struct Sheet {
    QString name;
    std::map<CellPos, Cell> cells;
    std::map<int, double> colWidths;   // in character units
    std::map<int, double> rowHeights;  // in points
    double defaultColWidth = 8.43;
    double defaultRowHeight = 13.5;
    QList<QRect> merges;               // x = column, y = row
    PageSetup setup;
    QList<Picture> pictures;
    QList<TextBox> textBoxes;

    double colWidthChars(int col) const;
    double rowHeightPt(int row) const;
    double colWidthPt(int col) const;
    // Left edge of a column and top edge of a row, in points from A1.
    double colLeftPt(int col) const;
    double rowTopPt(int row) const;
    const QRect* mergeAt(int row, int col) const;
    // Columns x and rows y covered by values, borders, fills, merges, pictures and text boxes.
    QRect usedRange(const QList<Style>& styles) const;
};

struct Book {
    QList<Sheet> sheets;
    QList<Style> styles;               // styles[0] is the default
    bool date1904 = false;

    int sheetIndex(const QString& name) const;
    int internStyle(const Style& style);
};

// Column width in characters to points (the usual 7-pixel digit plus 5 pixels of padding at 96 dpi).
double colWidthCharsToPt(double chars);
double ptToColWidthChars(double pt);

// "A1" <-> (row, column); "A1:C3" -> QRect(x = column, y = row). Throw XlsError when malformed.
CellPos parseCellRef(const QString& ref);
QRect parseRangeRef(const QString& ref);
QString cellRefName(int row, int col);
QString colName(int col);

// Paper size in mm (portrait) of a spreadsheet paper number; A4 for an unknown number.
QSizeF paperSizeMm(int paper);
QString paperText(int paper);

} // namespace xls
