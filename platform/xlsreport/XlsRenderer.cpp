/*
 * Paints one sheet of a workbook onto one sheet of paper through a QPainter. paint() picks the
 * cell area, works out the page scale and the origin inside the margins, and hands them to a
 * Painter made for that single call. Its run() fills the table of column and row edges that the
 * drawing methods read, moves the coordinate system so that the area starts at the origin, and
 * then draws in layers: fills, grid, texts, borders, pictures and text boxes. Positions are kept
 * in points and turned into logical units just before drawing.
 */
#include "XlsRenderer.h"

#include "XlsFonts.h"
#include "XlsNumberFormat.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace xls {
namespace {

constexpr double U = 10;            // logical units per point while painting
constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kPadX = 2.0;       // text padding inside a cell, points
constexpr double kPadY = 1.0;

struct Geometry {
    std::vector<double> colLeft;    // points from column 0, one more than the columns
    std::vector<double> rowTop;
    // An index past the table gives the last edge, so a rectangle reaching beyond it is cut short
    // there. run() must fill both tables first, since back() of an empty vector is invalid.
    double x(int col) const { return col < int(colLeft.size()) ? colLeft[col] : colLeft.back(); }
    double y(int row) const { return row < int(rowTop.size()) ? rowTop[row] : rowTop.back(); }
};

QRgb tone(QRgb c, bool mono)
{
    if (!mono) return c;
    const int g = qGray(c);
    return qRgb(g, g, g);
}

Qt::BrushStyle brushFor(int pattern)
{
    switch (pattern) {
    case PatternSolid: return Qt::SolidPattern;
    case PatternMediumGray: return Qt::Dense4Pattern;
    case PatternDarkGray: return Qt::Dense3Pattern;
    case PatternLightGray: return Qt::Dense5Pattern;
    case PatternDarkHorizontal: case PatternLightHorizontal: return Qt::HorPattern;
    case PatternDarkVertical: case PatternLightVertical: return Qt::VerPattern;
    case PatternDarkDown: case PatternLightDown: return Qt::FDiagPattern;
    case PatternDarkUp: case PatternLightUp: return Qt::BDiagPattern;
    case PatternDarkGrid: case PatternLightGrid: return Qt::CrossPattern;
    case PatternDarkTrellis: case PatternLightTrellis: return Qt::DiagCrossPattern;
    case PatternGray125: return Qt::Dense6Pattern;
    case PatternGray0625: return Qt::Dense7Pattern;
    // A pattern without a match yields no brush, so drawFill leaves just the background colour it
    // painted first.
    default: return Qt::NoBrush;
    }
}

double lineWidthPt(int style)
{
    switch (style) {
    case LineHair: return 0.25;
    case LineMedium: case LineMediumDashed: case LineMediumDashDot: case LineMediumDashDotDot:
    case LineSlantDashDot: return 1.2;
    case LineThick: return 1.8;
    case LineDouble: return 0.4;
    // Thin lines and the plain dashed and dotted ones share this width; drawEdge raises it to one
    // device pixel where the output is coarser.
    default: return 0.6;
    }
}

Qt::PenStyle penStyleFor(int style)
{
    switch (style) {
    case LineDashed: case LineMediumDashed: return Qt::DashLine;
    case LineDotted: return Qt::DotLine;
    case LineDashDot: case LineMediumDashDot: case LineSlantDashDot: return Qt::DashDotLine;
    case LineDashDotDot: case LineMediumDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

class Painter {
public:
    Painter(const Book& b, const Sheet& s, QPainter* p, double unitToDevice, const RenderOptions& o)
        : book(b), sheet(s), qp(p), deviceScale(unitToDevice), opt(o), dpiY(p->device()->logicalDpiY()) {}

    void run(const QRect& area, double scale, QPointF originPt);

private:
    const Style& styleOf(const Cell& c) const
    {
        // An index outside the table falls back to style 0, so the book must hold at least one
        // style.
        return c.style >= 0 && c.style < book.styles.size() ? book.styles[c.style] : book.styles[0];
    }
    QRectF cellRectPt(int row, int col, const QRect* merge) const
    {
        // QRect's right() and bottom() name the last cell inside the block, hence the + 1 to reach
        // its outer edge.
        if (merge)
            return QRectF(QPointF(g.x(merge->left()), g.y(merge->top())),
                          QPointF(g.x(merge->right() + 1), g.y(merge->bottom() + 1)));
        return QRectF(QPointF(g.x(col), g.y(row)), QPointF(g.x(col + 1), g.y(row + 1)));
    }
    static QRectF toUnits(const QRectF& r) { return QRectF(r.x() * U, r.y() * U, r.width() * U, r.height() * U); }
    double minUnits() const { return 1.0 / deviceScale; }   // one device pixel
    QFont font(const QString& name, double sizePt, bool bold = false, bool italic = false) const
    {
        // The size is handed over in logical units, like every painted coordinate: 11 pt goes in
        // as 110.
        QFont f = fontFor(name, sizePt * U, dpiY);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }

    void drawFill(const QRectF& r, const Style& s);
    void drawText(int row, int col, const Cell& cell, const Style& s, const QRectF& r, bool merged);
    void drawEdge(QPointF a, QPointF b, const BorderLine& line, bool horizontal);
    void drawBorders(int row, int col, const Style& s, const QRect* merge);
    void drawTextBox(const TextBox& box);

    const Book& book;
    const Sheet& sheet;
    QPainter* qp;
    double deviceScale;   // device pixels per logical unit
    RenderOptions opt;
    int dpiY;
    Geometry g;
    QRect area;
};

void Painter::drawFill(const QRectF& r, const Style& s)
{
    if (s.pattern == PatternNone) return;
    const QRectF u = toUnits(r);
    if (s.pattern == PatternSolid) {
        qp->fillRect(u, QColor::fromRgb(tone(s.fgColor, opt.monochrome)));
        return;
    }
    // The background goes down first because a pattern brush paints only its dots or lines and
    // leaves the gaps untouched.
    qp->fillRect(u, QColor::fromRgb(tone(s.bgColor, opt.monochrome)));
    QBrush brush(QColor::fromRgb(tone(s.fgColor, opt.monochrome)), brushFor(s.pattern));
    // Patterns are defined in device pixels; keep their dots near printer-independent size.
    QTransform t;
    // One pattern dot is 0.75 pt wide, but at least one device pixel. At 600 dpi and page scale 1,
    // deviceScale is about 0.833, so a dot covers 6.25 pixels; dividing by deviceScale turns that
    // into 7.5 logical units.
    t.scale(std::max(1.0, 0.75 * U * deviceScale) / deviceScale, std::max(1.0, 0.75 * U * deviceScale) / deviceScale);
    brush.setTransform(t);
    qp->fillRect(u, brush);
}

void Painter::drawText(int row, int col, const Cell& cell, const Style& s, const QRectF& cellRect, bool merged)
{
    if (!opt.showNameMarks && isNameMark(cell.value)) return;
    bool isNumber = false;
    QString text = formatValue(cell.value, s.numFmt, &isNumber);
    if (text.isEmpty()) return;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QFont f = font(s.fontName, s.fontSize, s.bold, s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strike);

    int h = s.hAlign;
    // General alignment is settled here from the kind of value, before the padding, because the
    // indent below goes on the side the text is aligned to.
    if (h == HGeneral) h = isNumber ? HRight : (cell.value.typeId() == QMetaType::Bool ? HCenter : HLeft);
    const double indent = s.indent * 9.0;
    QRectF inner = cellRect.adjusted(kPadX + (h == HLeft ? indent : 0), kPadY, -kPadX - (h == HRight ? indent : 0), -kPadY);

    // Text not wrapped runs over empty neighbours, unless shrunk to fit its own cell.
    // A number is never wrapped.
    QRectF clip = cellRect;
    const bool multiLine = !isNumber && (s.wrap || text.contains(u'\n'));
    // Merged cells, wrapped or multi-line texts, numbers and shrunk texts stay within their own
    // rectangle; only the remaining single-line texts may borrow room from neighbours.
    if (!merged && !multiLine && !isNumber && !s.shrink && (h == HLeft || h == HCenter || h == HRight)) {
        QFontMetricsF fm(f, qp->device());
        // Font metrics come in logical units, so dividing by U gives points, the unit of the cell
        // rectangles.
        const double need = fm.horizontalAdvance(text) / U + 2 * kPadX;
        if (need > cellRect.width()) {
            // A neighbour counts as empty when it has no entry, no value or an empty string, and
            // lies in no merged block. A name mark counts as content here even when it is not
            // drawn.
            auto empty = [&](int c) {
                auto it = sheet.cells.find({row, c});
                return (it == sheet.cells.end() || !it->second.value.isValid()
                        || it->second.value.toString().isEmpty())
                    && !sheet.mergeAt(row, c);
            };
            // The room grows one whole column at a time and stops when the text fits, at the first
            // occupied cell or at the edge of the printed area. A left-aligned text needing 120 pt
            // in a 50 pt cell, with empty 50 pt neighbours, takes two of them and is clipped at
            // 150 pt.
            double right = cellRect.right(), left = cellRect.left();
            if (h == HLeft || h == HCenter)
                for (int c = col + 1; c <= area.right() && right - left < need && empty(c); ++c) right = g.x(c + 1);
            if (h == HRight || h == HCenter)
                for (int c = col - 1; c >= area.left() && right - left < need && empty(c); --c) left = g.x(c);
            clip = QRectF(QPointF(left, cellRect.top()), QPointF(right, cellRect.bottom()));
            // Only the far side moves for left and right alignment, so the text keeps its starting
            // edge and its indent.
            if (h == HLeft) inner.setRight(clip.right() - kPadX);
            else if (h == HRight) inner.setLeft(clip.left() + kPadX);
            else inner = QRectF(QPointF(clip.left() + kPadX, inner.top()), QPointF(clip.right() - kPadX, inner.bottom()));
        }
    }

    // Shrinking scales the painter, not the font: a font drawn smaller than its
    // size asks for gets the synthetic bold of a larger one (a smear).
    double shrunk = 1.0;
    if (multiLine && s.wrap) {
        // Wrapped: a text taller than its cell is drawn at the largest size whose
        // lines fit it, never cut (a template's shrink does not survive its wrap).
        const QRectF box = toUnits(inner);
        const QFontMetricsF fm(f, qp->device());
        const auto fits = [&](double scale) {
            // The painter is scaled later, so the text is laid out in a box enlarged by 1 / scale:
            // a 400 unit box at scale 0.5 wraps at 800 units. The width is checked as well because
            // word wrapping does not break a single long word. The 1e6 height leaves the layout
            // unbounded downwards.
            const QRectF need = fm.boundingRect(QRectF(0, 0, box.width() / scale, 1e6), Qt::TextWordWrap, text);
            return need.width() * scale <= box.width() + 0.5 && need.height() * scale <= box.height() + 0.5;
        };
        if (!fits(1.0)) {
            // Bisection: low moves to each scale that fits and high to each that does not. Twelve
            // halvings of 0.95 narrow the answer to about 0.0002. The lower bound 0.05 is not
            // tested itself, so it is used as it stands when nothing larger fits.
            double low = 0.05, high = 1.0;
            for (int i = 0; i < 12; ++i) {
                const double mid = (low + high) / 2;
                (fits(mid) ? low : high) = mid;
            }
            shrunk = low;
        }
    } else if (s.shrink || isNumber) {
        // Each line of the text fits the width; several lines fit the height too. A number
        // too wide for its cell is drawn smaller rather than cut.
        QFontMetricsF fm(f, qp->device());
        const QStringList lines = QString(text).remove(u'\r').split(u'\n');
        double w = 0;
        for (const QString &l : lines) w = std::max(w, fm.horizontalAdvance(l) / U);
        // An unwrapped text is scaled by its widest line: 60 pt of text in 45 pt of room gives
        // 0.75. Text that already fits keeps 1.0 and is never enlarged.
        double scale = w > inner.width() && w > 0 ? inner.width() / w : 1.0;
        const double h = lines.size() * fm.lineSpacing() / U;
        // The height counts only for several lines; a single line is not reduced for being taller
        // than its row. The stricter of the two scales wins.
        if (lines.size() > 1 && h > inner.height() && h > 0) scale = std::min(scale, inner.height() / h);
        shrunk = std::min(1.0, scale);
    }

    qp->save();
    // The clip is intersected with the area clip set in run(), so a text cannot leave the printed
    // area. It also does the cutting for the TextDontClip flag used below.
    qp->setClipRect(toUnits(clip), Qt::IntersectClip);
    qp->setFont(f);
    qp->setPen(QColor::fromRgb(tone(s.fontColor, opt.monochrome)));
    int flags = 0;
    switch (s.vAlign) {
    case VTop: flags |= Qt::AlignTop; break;
    case VCenter: case VJustify: case VDistributed: flags |= Qt::AlignVCenter; break;
    default: flags |= Qt::AlignBottom; break;
    }
    // Distributed text is placed one character at a time with equal gaps. Three characters of 100
    // units in 500 units leave gaps of (500 - 300) / 2 = 100 and start at 0, 200 and 400. The size
    // check keeps the divisor above zero.
    if (h == HDistributed && !multiLine && text.size() > 1 && shrunk == 1.0) {
        QFontMetricsF fm(f, qp->device());
        double total = 0;
        for (QChar ch : text) total += fm.horizontalAdvance(ch);
        const QRectF u = toUnits(inner);
        const double gap = (u.width() - total) / (text.size() - 1);
        if (gap >= 0) {
            double x = u.left();
            for (QChar ch : text) {
                const double w = fm.horizontalAdvance(ch);
                qp->drawText(QRectF(x, u.top(), w, u.height()), flags | Qt::AlignLeft | Qt::TextDontClip, QString(ch));
                x += w + gap;
            }
            // This early return needs its own restore() to match the save() above, or the clip
            // would stay on for the cells that follow.
            qp->restore();
            return;
        }
        // A negative gap means the characters do not fit side by side, so the text is drawn
        // centred as a whole instead.
        h = HCenter;
    }
    switch (h) {
    case HCenter: case HCenterAcross: case HDistributed: flags |= Qt::AlignHCenter; break;
    case HRight: flags |= Qt::AlignRight; break;
    case HJustify: flags |= Qt::AlignJustify; break;
    default: flags |= Qt::AlignLeft; break;
    }
    // This also covers text that has line breaks of its own without the wrap setting.
    if (multiLine) flags |= Qt::TextWordWrap;
    const QRectF box = toUnits(inner);
    // Moving to the box corner before scaling keeps that corner fixed. The box is then enlarged by
    // 1 / shrunk, so after scaling it covers the same room and the alignment flags still work
    // against the real cell edges.
    qp->translate(box.topLeft());
    qp->scale(shrunk, shrunk);
    qp->drawText(QRectF(0, 0, box.width() / shrunk, box.height() / shrunk), flags | Qt::TextDontClip, text);
    qp->restore();
}

void Painter::drawEdge(QPointF a, QPointF b, const BorderLine& line, bool horizontal)
{
    if (line.style == LineNone) return;
    QPen pen(QColor::fromRgb(tone(line.color, opt.monochrome)));
    // The minimum of one device pixel keeps hairlines visible at small page scales and low
    // resolutions.
    pen.setWidthF(std::max(lineWidthPt(line.style) * U, minUnits()));
    pen.setStyle(penStyleFor(line.style));
    // Flat caps end the stroke exactly at the cell corner; other caps would extend wide lines
    // beyond it.
    pen.setCapStyle(Qt::FlatCap);
    qp->setPen(pen);
    const QPointF ua(a.x() * U, a.y() * U), ub(b.x() * U, b.y() * U);
    if (line.style == LineDouble) {
        // Each stroke of a double line lies 0.6 pt from the edge. With strokes 0.4 pt wide that
        // leaves 0.8 pt between them; on coarse devices the 1.5 pixel minimum keeps them apart.
        const double off = std::max(0.6 * U, 1.5 * minUnits());
        const QPointF d = horizontal ? QPointF(0, off) : QPointF(off, 0);
        qp->drawLine(ua - d, ub - d);
        qp->drawLine(ua + d, ub + d);
    } else {
        qp->drawLine(ua, ub);
    }
}

// Takes the cell's own rectangle even inside a merged block, and draws only the sides lying on the
// block's outline. The outline is thus put together from the styles of the separate cells along
// it, and no line crosses the inside.
void Painter::drawBorders(int row, int col, const Style& s, const QRect* merge)
{
    const QRectF r = cellRectPt(row, col, nullptr);
    const bool top = !merge || row == merge->top();
    const bool bottom = !merge || row == merge->bottom();
    const bool left = !merge || col == merge->left();
    const bool right = !merge || col == merge->right();
    if (top) drawEdge(r.topLeft(), r.topRight(), s.top, true);
    if (bottom) drawEdge(r.bottomLeft(), r.bottomRight(), s.bottom, true);
    if (left) drawEdge(r.topLeft(), r.bottomLeft(), s.left, false);
    if (right) drawEdge(r.topRight(), r.bottomRight(), s.right, false);
}

void Painter::drawTextBox(const TextBox& box)
{
    const QRectF r(g.x(box.col) + box.left * kPtPerMm, g.y(box.row) + box.top * kPtPerMm,
                   box.width * kPtPerMm, box.height * kPtPerMm);
    if (r.width() <= 0 || r.height() <= 0) return;
    struct Frag { QString text; QFont font; };
    // The list starts with one open line, and only a line break opens another, so runs continue on
    // the same line: "A\nB" followed by "C" gives the lines "A" and "BC", with each piece keeping
    // its font.
    QList<QList<Frag>> lines(1);
    for (const TextRun& run : box.runs) {
        QString t = run.text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QStringList pieces = t.split(u'\n');
        const QFont f = font(run.fontName, run.fontSize);
        for (int i = 0; i < pieces.size(); ++i) {
            if (i > 0) lines.append(QList<Frag>());
            lines.last().append(Frag{pieces[i], f});
        }
    }
    // Wrap lines wider than the box, character by character.
    QList<QList<Frag>> wrapped;
    const double maxW = r.width() * U;
    for (const auto& line : lines) {
        QList<Frag> cur;
        double w = 0;
        for (const Frag& fr : line) {
            QFontMetricsF fm(fr.font, qp->device());
            QString piece;
            for (QChar ch : fr.text) {
                const double cw = fm.horizontalAdvance(ch);
                // The break comes before the character that would overflow. With 40 unit
                // characters in a 100 unit box, "abcde" becomes "ab", "cd" and "e". The second
                // condition lets a character wider than the box stand alone on a line instead of
                // breaking before it again.
                if (w + cw > maxW && (w > 0 || !piece.isEmpty())) {
                    cur.append({piece, fr.font});
                    wrapped.append(cur);
                    cur.clear();
                    piece.clear();
                    w = 0;
                }
                piece += ch;
                w += cw;
            }
            // The piece is added even when empty, because its font gives a blank line its height.
            cur.append({piece, fr.font});
        }
        wrapped.append(cur);
    }
    qp->save();
    qp->setClipRect(toUnits(r), Qt::IntersectClip);
    qp->setPen(opt.monochrome ? Qt::black : Qt::black);
    double y = r.top() * U;
    for (const auto& line : wrapped) {
        // All pieces of a line share one baseline, set by the largest ascent, so fonts of
        // different sizes line up. drawText with a point takes that baseline, not the top of the
        // text.
        double ascent = 0, descent = 0;
        for (const Frag& fr : line) {
            QFontMetricsF fm(fr.font, qp->device());
            ascent = std::max(ascent, fm.ascent());
            descent = std::max(descent, fm.descent());
        }
        double x = r.left() * U;
        for (const Frag& fr : line) {
            qp->setFont(fr.font);
            qp->drawText(QPointF(x, y + ascent), fr.text);
            x += QFontMetricsF(fr.font, qp->device()).horizontalAdvance(fr.text);
        }
        y += ascent + descent;
    }
    qp->restore();
}

void Painter::run(const QRect& a, double scale, QPointF originPt)
{
    area = a;
    int lastCol = area.right() + 1, lastRow = area.bottom() + 1;
    // The edge tables must also reach pictures and boxes anchored outside the area; otherwise
    // Geometry would pull them back to the last edge.
    for (const Picture& p : sheet.pictures) { lastCol = std::max(lastCol, p.col + 1); lastRow = std::max(lastRow, p.row + 1); }
    for (const TextBox& t : sheet.textBoxes) { lastCol = std::max(lastCol, t.col + 1); lastRow = std::max(lastRow, t.row + 1); }
    // Running sums from column 0: widths 50, 60 and 40 give edges 0, 50, 110 and 150. Column c
    // then spans entries c and c + 1, which is why the table has one entry more than the columns.
    g.colLeft.assign(size_t(lastCol) + 1, 0);
    for (int c = 0; c < lastCol; ++c) g.colLeft[size_t(c) + 1] = g.colLeft[size_t(c)] + sheet.colWidthPt(c);
    g.rowTop.assign(size_t(lastRow) + 1, 0);
    for (int r = 0; r < lastRow; ++r) g.rowTop[size_t(r) + 1] = g.rowTop[size_t(r)] + sheet.rowHeightPt(r);

    const QRectF areaPt(QPointF(g.x(area.left()), g.y(area.top())), QPointF(g.x(area.right() + 1), g.y(area.bottom() + 1)));
    // The order matters: the origin is moved before scaling, so margins keep their real size,
    // while the shift that brings the area's corner to the origin comes after and is scaled with
    // the cells.
    qp->translate(originPt.x() * U, originPt.y() * U);
    qp->scale(scale, scale);
    // Keeps minUnits() equal to one real pixel under the page scale. It changes the member, so a
    // Painter is good for one run.
    deviceScale *= scale;
    qp->translate(-areaPt.left() * U, -areaPt.top() * U);
    qp->setClipRect(toUnits(areaPt), Qt::IntersectClip);

    auto visibleCells = [&](auto fn) {
        // The cells are ordered by row and then column, so the walk can start at the first row of
        // the area and stop at the first row below it.
        for (auto it = sheet.cells.lower_bound({area.top(), 0}); it != sheet.cells.end(); ++it) {
            const int row = it->first.first, col = it->first.second;
            if (row > area.bottom()) break;
            if (col < area.left() || col > area.right()) continue;
            fn(row, col, it->second);
        }
    };

    // Fills
    visibleCells([&](int row, int col, const Cell& cell) {
        const QRect* m = sheet.mergeAt(row, col);
        // The top-left cell of a merged block paints the whole block; the cells it covers are
        // skipped so that their fills do not show.
        if (m && (m->top() != row || m->left() != col)) return;
        drawFill(cellRectPt(row, col, m), styleOf(cell));
    });
    // Texts come after every fill and the grid, because a text running over its neighbours would
    // otherwise be painted over by them.
    if (opt.gridLines) {
        QPen pen(QColor(0xd0, 0xd0, 0xd0));
        pen.setWidthF(minUnits());
        qp->setPen(pen);
        for (int c = area.left(); c <= area.right() + 1; ++c)
            qp->drawLine(QPointF(g.x(c) * U, areaPt.top() * U), QPointF(g.x(c) * U, areaPt.bottom() * U));
        for (int r = area.top(); r <= area.bottom() + 1; ++r)
            qp->drawLine(QPointF(areaPt.left() * U, g.y(r) * U), QPointF(areaPt.right() * U, g.y(r) * U));
    }
    // Texts
    visibleCells([&](int row, int col, const Cell& cell) {
        if (!cell.value.isValid()) return;
        const QRect* m = sheet.mergeAt(row, col);
        if (m && (m->top() != row || m->left() != col)) return;
        drawText(row, col, cell, styleOf(cell), cellRectPt(row, col, m), m != nullptr);
    });
    // Borders
    visibleCells([&](int row, int col, const Cell& cell) {
        drawBorders(row, col, styleOf(cell), sheet.mergeAt(row, col));
    });
    // Pictures and text boxes
    qp->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Picture& p : sheet.pictures) {
        // Offsets and sizes are millimetres from the top-left corner of the anchor cell, and they
        // shrink or grow with the page scale like the cells.
        const QRectF r(g.x(p.col) + p.left * kPtPerMm, g.y(p.row) + p.top * kPtPerMm, p.width * kPtPerMm,
                       p.height * kPtPerMm);
        QImage img = p.image;
        if (opt.monochrome) img = img.convertToFormat(QImage::Format_Grayscale8);
        qp->drawImage(toUnits(r), img);
    }
    for (const TextBox& t : sheet.textBoxes) drawTextBox(t);
}

} // namespace

// Only string values qualify. Without the expression's Unicode option \w stands for ASCII letters,
// digits and the underscore, so a name in kana is not a mark, and "**-A" fails on its first
// character.
bool isNameMark(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString) return false;
    // "**NO", "**SEIKYU_ID", "**SEIKYU-2"
    static const QRegularExpression re(QStringLiteral("^\\*\\*\\w[\\w-]*$"));
    return re.match(value.toString()).hasMatch();
}

QSizeF XlsRenderer::pageSizeMm(const Sheet& sheet)
{
    const QSizeF s = paperSizeMm(sheet.setup.paper);
    return sheet.setup.landscape ? s.transposed() : s;
}

void XlsRenderer::paint(const Book& book, const Sheet& sheet, QPainter* painter, double pixelsPerMm,
                        const RenderOptions& options)
{
    const PageSetup& su = sheet.setup;
    const QSizeF paper = pageSizeMm(sheet);
    QRect area = su.printArea.isValid() ? su.printArea : sheet.usedRange(book.styles);
    // These are position and size, so an empty sheet is treated as the single cell at row 0,
    // column 0.
    if (!area.isValid()) area = QRect(0, 0, 1, 1);

    double areaW = 0, areaH = 0;
    for (int c = area.left(); c <= area.right(); ++c) areaW += sheet.colWidthPt(c);
    for (int r = area.top(); r <= area.bottom(); ++r) areaH += sheet.rowHeightPt(r);
    const double printW = (paper.width() - su.marginLeft - su.marginRight) * kPtPerMm;
    const double printH = (paper.height() - su.marginTop - su.marginBottom) * kPtPerMm;

    double scale = std::clamp(su.scale, 10, 400) / 100.0;
    // Fitting replaces the percentage of the setup and can only reduce. A 700 pt wide area on
    // 538.6 pt of printable width gets about 0.77; a narrower one stays at 1.0. A fit count of 0
    // leaves that direction out.
    if (su.fitToPage) {
        scale = 1.0;
        if (su.fitWidth > 0 && areaW > 0) scale = std::min(scale, printW * su.fitWidth / areaW);
        if (su.fitHeight > 0 && areaH > 0) scale = std::min(scale, printH * su.fitHeight / areaH);
    }
    QPointF origin(su.marginLeft * kPtPerMm, su.marginTop * kPtPerMm);
    // Half of the unused room is added to the margin. An area larger than the printable room stays
    // at the margin instead of moving off the paper.
    if (su.centerHorizontally) origin.rx() += std::max(0.0, (printW - areaW * scale) / 2);
    if (su.centerVertically) origin.ry() += std::max(0.0, (printH - areaH * scale) / 2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, options.antialias);
    painter->setRenderHint(QPainter::TextAntialiasing, options.antialias);
    // The paper is filled before scaling, while the painter still works in device pixels.
    painter->fillRect(QRectF(0, 0, paper.width() * pixelsPerMm, paper.height() * pixelsPerMm), Qt::white);
    // Pixels per logical unit: at 96 dpi, 3.78 pixels per mm / 2.835 points per mm / 10 gives
    // about 0.133.
    const double unitToDevice = pixelsPerMm / kPtPerMm / U;
    painter->scale(unitToDevice, unitToDevice);
    Painter p(book, sheet, painter, unitToDevice, options);
    p.run(area, scale, origin);
    painter->restore();
}

} // namespace xls
