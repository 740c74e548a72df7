/*
 * Keeps cell texts in one row-major list beside a size for each column and row, and turns column
 * and row numbers into viewport pixels for painting and mouse hits. Changes of the counts go
 * through resizeCells, which pulls the scroll position and the current cell back into range.
 * m_left and m_top are absolute numbers of the first scrolled column and row, while the scroll
 * bars hold them less the fixed count. ColSpan and RowSpan are the single source of positions:
 * CellRect, CellAt and the painting build on them.
 */
#include "CalendarGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

CalendarGrid::CalendarGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(true);
    // The three lists must match m_cols and m_rows before another method runs, because cells are
    // reached by index without a further check.
    m_widths = QList<int>(m_cols, m_defaultWidth);
    m_heights = QList<int>(m_rows, m_defaultHeight);
    m_cells = QStringList(m_cols * m_rows);
}

// The cells are copied one by one because the slot depends on the column count: going from 5 to 7
// columns, cell (2, 1) moves from slot 1 * 5 + 2 = 7 to 1 * 7 + 2 = 9. index() works with the old
// m_cols here, so the copy has to be finished before the counts change.
void CalendarGrid::resizeCells(int cols, int rows)
{
    QStringList cells(cols * rows);
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(cols, m_cols); ++c) cells[r * cols + c] = m_cells.at(index(c, r));
    m_cells = cells;
    m_widths.resize(cols, m_defaultWidth);
    m_heights.resize(rows, m_defaultHeight);
    m_cols = cols;
    m_rows = rows;
    // At least one column and one row stay scrollable; with a single column the fixed count drops
    // to 0.
    m_fixedCols = std::min(m_fixedCols, std::max(0, cols - 1));
    m_fixedRows = std::min(m_fixedRows, std::max(0, rows - 1));
    // maxLeft and maxTop read the new counts, sizes and fixed numbers, so the clamps come after
    // those. Neither cellSelected nor topLeftChanged is sent for a position pulled in here.
    m_left = std::clamp(m_left, m_fixedCols, std::max(m_fixedCols, maxLeft()));
    m_top = std::clamp(m_top, m_fixedRows, std::max(m_fixedRows, maxTop()));
    m_col = std::clamp(m_col, m_fixedCols, std::max(m_fixedCols, cols - 1));
    m_row = std::clamp(m_row, m_fixedRows, std::max(m_fixedRows, rows - 1));
    updateBars();
    viewport()->update();
}

void CalendarGrid::SetColCount(int n) { resizeCells(std::max(1, n), m_rows); }
void CalendarGrid::SetRowCount(int n) { resizeCells(m_cols, std::max(1, n)); }

void CalendarGrid::SetFixed(int cols, int rows)
{
    m_fixedCols = std::clamp(cols, 0, m_cols - 1);
    m_fixedRows = std::clamp(rows, 0, m_rows - 1);
    // The counts do not change; the call is made for its clamps, which push the scroll position
    // and the current cell out of the new fixed area.
    resizeCells(m_cols, m_rows);
}

void CalendarGrid::SetDefaultColWidth(int w)
{
    m_defaultWidth = w;
    m_widths.fill(w);
    updateBars();
    viewport()->update();
}

void CalendarGrid::SetDefaultRowHeight(int h)
{
    m_defaultHeight = h;
    m_heights.fill(h);
    updateBars();
    viewport()->update();
}

void CalendarGrid::SetColWidth(int c, int w)
{
    if (c < 0 || c >= m_cols) return;
    m_widths[c] = w;
    updateBars();
    viewport()->update();
}

void CalendarGrid::SetRowHeight(int r, int h)
{
    if (r < 0 || r >= m_rows) return;
    m_heights[r] = h;
    updateBars();
    viewport()->update();
}

QString CalendarGrid::Cell(int c, int r) const
{
    if (c < 0 || r < 0 || c >= m_cols || r >= m_rows) return {};
    return m_cells.at(index(c, r));
}

void CalendarGrid::SetCell(int c, int r, const QString &text)
{
    if (c < 0 || r < 0 || c >= m_cols || r >= m_rows) return;
    m_cells[index(c, r)] = text;
    const QRect rect = CellRect(c, r);
    // A cell scrolled out of view has an empty rectangle: its text is stored and nothing is
    // repainted.
    if (!rect.isEmpty()) viewport()->update(rect);
}

void CalendarGrid::ClearCells()
{
    for (QString &s : m_cells) s.clear();
    viewport()->update();
}

// Both functions hold this grid's pointer and must not be called after the grid is gone. A kept
// cell beyond the new counts is dropped and the current cell stays; one inside the fixed area is
// moved out by SetCurrent.
GridWindowDeclaration::Cell CalendarGrid::keptCell()
{
    return {.get = [this] { return QPoint(m_col, m_row); },
            .set = [this](const QPoint &at) {
                if (at.x() < m_cols && at.y() < m_rows) SetCurrent(at.x(), at.y());
            }};
}

void CalendarGrid::SetCurrent(int c, int r)
{
    c = std::clamp(c, m_fixedCols, std::max(m_fixedCols, m_cols - 1));
    r = std::clamp(r, m_fixedRows, std::max(m_fixedRows, m_rows - 1));
    // The new cell is stored before ensureVisible, so that a listener of topLeftChanged already
    // reads it. cellSelected follows even when the cell is the same as before.
    m_col = c;
    m_row = r;
    ensureVisible(c, r);
    viewport()->update();
    emit cellSelected(c, r);
}

void CalendarGrid::SetLeftCol(int c)
{
    c = std::clamp(c, m_fixedCols, std::max(m_fixedCols, maxLeft()));
    // topLeftChanged is sent only for a real move, which lets ensureVisible call this without
    // checking first.
    if (c == m_left) return;
    m_left = c;
    updateBars();
    viewport()->update();
    emit topLeftChanged();
}

void CalendarGrid::SetTopRow(int r)
{
    r = std::clamp(r, m_fixedRows, std::max(m_fixedRows, maxTop()));
    if (r == m_top) return;
    m_top = r;
    updateBars();
    viewport()->update();
    emit topLeftChanged();
}

int CalendarGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < m_fixedCols; ++c) w += m_widths.at(c);
    return w;
}

int CalendarGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < m_fixedRows; ++r) h += m_heights.at(r);
    return h;
}

// The leftmost scrolled column that still fills the view with the last columns.
int CalendarGrid::maxLeft() const
{
    const int room = viewport()->width() - fixedWidth();
    // The widths are added up from the last column backwards until they exceed the room. With 5
    // columns of 64, one of them fixed, and room 200, columns 4, 3 and 2 use 192 and column 1
    // would make 256, so the answer is 2.
    int used = 0, c = m_cols - 1;
    for (; c >= m_fixedCols; --c) {
        used += m_widths.at(c);
        // When even the last column is wider than the room, c + 1 would be past the end; the last
        // column is returned instead.
        if (used > room) return std::min(c + 1, m_cols - 1);
    }
    return m_fixedCols;
}

int CalendarGrid::maxTop() const
{
    const int room = viewport()->height() - fixedHeight();
    int used = 0, r = m_rows - 1;
    for (; r >= m_fixedRows; --r) {
        used += m_heights.at(r);
        if (used > room) return std::min(r + 1, m_rows - 1);
    }
    return m_fixedRows;
}

void CalendarGrid::updateBars()
{
    // Setting a range or value makes Qt call scrollContentsBy, which would copy a half-updated bar
    // back into m_left or m_top. The flag holds it off until both bars are right.
    m_scrolling = true;
    horizontalScrollBar()->setRange(0, std::max(0, maxLeft() - m_fixedCols));
    horizontalScrollBar()->setPageStep(3);
    // The bars count from the first scrolled column: m_left 4 with one fixed column is bar value
    // 3.
    horizontalScrollBar()->setValue(m_left - m_fixedCols);
    verticalScrollBar()->setRange(0, std::max(0, maxTop() - m_fixedRows));
    verticalScrollBar()->setPageStep(3);
    verticalScrollBar()->setValue(m_top - m_fixedRows);
    m_scrolling = false;
}

void CalendarGrid::ensureVisible(int c, int r)
{
    if (c >= m_fixedCols) {
        if (c < m_left) SetLeftCol(c);
        else {
            const int room = viewport()->width() - fixedWidth();
            // Columns are dropped at the left until c fits. With room 200, widths of 64, m_left 1
            // and c 4, the 256 pixels needed fall to 192 when column 1 goes, so left becomes 2.
            // The loop stops at c itself, so a column wider than the room is shown from its left
            // edge.
            int left = m_left, used = 0;
            for (int i = left; i <= c; ++i) used += m_widths.at(i);
            while (used > room && left < c) used -= m_widths.at(left++);
            SetLeftCol(left);
        }
    }
    if (r >= m_fixedRows) {
        if (r < m_top) SetTopRow(r);
        else {
            const int room = viewport()->height() - fixedHeight();
            int top = m_top, used = 0;
            for (int i = top; i <= r; ++i) used += m_heights.at(i);
            while (used > room && top < r) used -= m_heights.at(top++);
            SetTopRow(top);
        }
    }
}

// The extent is half-open, and {0, 0} means hidden. With one fixed column, widths of 64 and m_left
// 3, column 3 gives {64, 128} while columns 1 and 2 give {0, 0}. The end may lie beyond the
// viewport when the last column is only partly visible.
QPair<int, int> CalendarGrid::ColSpan(int c) const
{
    if (c < 0 || c >= m_cols) return {0, 0};
    int x = 0;
    if (c < m_fixedCols) {
        for (int i = 0; i < c; ++i) x += m_widths.at(i);
        return {x, x + m_widths.at(c)};
    }
    if (c < m_left) return {0, 0};
    x = fixedWidth();
    for (int i = m_left; i < c; ++i) x += m_widths.at(i);
    if (x >= viewport()->width()) return {0, 0};
    return {x, x + m_widths.at(c)};
}

QPair<int, int> CalendarGrid::RowSpan(int r) const
{
    if (r < 0 || r >= m_rows) return {0, 0};
    int y = 0;
    if (r < m_fixedRows) {
        for (int i = 0; i < r; ++i) y += m_heights.at(i);
        return {y, y + m_heights.at(r)};
    }
    if (r < m_top) return {0, 0};
    y = fixedHeight();
    for (int i = m_top; i < r; ++i) y += m_heights.at(i);
    if (y >= viewport()->height()) return {0, 0};
    return {y, y + m_heights.at(r)};
}

QRect CalendarGrid::CellRect(int c, int r) const
{
    const auto [x0, x1] = ColSpan(c);
    const auto [y0, y1] = RowSpan(r);
    if (x1 <= x0 || y1 <= y0) return {};
    // QRect counts its corner points as inside, hence the - 1: the extent 64 to 128 becomes left
    // 64, right 127, width 64.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

// Column and row are searched separately, so one can be -1 while the other is valid; callers have
// to test both.
QPoint CalendarGrid::CellAt(const QPoint &p) const
{
    int col = -1, row = -1;
    for (int c = 0; c < m_cols && col < 0; ++c) {
        const auto [a, b] = ColSpan(c);
        if (b > a && p.x() >= a && p.x() < b) col = c;
    }
    for (int r = 0; r < m_rows && row < 0; ++r) {
        const auto [a, b] = RowSpan(r);
        if (b > a && p.y() >= a && p.y() < b) row = r;
    }
    return QPoint(col, row);
}

QList<QStringList> CalendarGrid::Rows() const
{
    QList<QStringList> out;
    for (int r = 0; r < m_rows; ++r) out << m_cells.mid(r * m_cols, m_cols);
    return out;
}

void CalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QColor line = palette().color(QPalette::Mid);
    const auto paintCell = [&](int c, int r) {
        const QRect rect = CellRect(c, r);
        if (rect.isEmpty()) return;
        // Save and restore keep a pen, font or clip set by drawCell from reaching the next cell
        // and the grid lines.
        p.save();
        p.setClipRect(rect);
        if (drawCell) {
            drawCell(p, c, r, rect);
        } else {
            p.setPen(palette().color(QPalette::Text));
            p.drawText(rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop, Cell(c, r));
        }
        p.restore();
        p.setPen(line);
        p.drawLine(rect.topRight() + QPoint(1, 0), rect.bottomRight() + QPoint(1, 1));
        p.drawLine(rect.bottomLeft() + QPoint(0, 1), rect.bottomRight() + QPoint(1, 1));
    };
    for (int r = 0; r < m_rows; ++r) {
        if (r >= m_fixedRows && r < m_top) continue;
        for (int c = 0; c < m_cols; ++c) {
            if (c >= m_fixedCols && c < m_left) continue;
            paintCell(c, r);
        }
    }
}

void CalendarGrid::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A larger view lowers maxLeft and maxTop, so the old position could leave empty space after
    // the last column or row.
    m_left = std::clamp(m_left, m_fixedCols, std::max(m_fixedCols, maxLeft()));
    m_top = std::clamp(m_top, m_fixedRows, std::max(m_fixedRows, maxTop()));
    updateBars();
    // Sent even when the position is unchanged, because the visible extents also depend on the
    // viewport's size and the rulers must redraw.
    emit topLeftChanged();
}

void CalendarGrid::mousePressEvent(QMouseEvent *e)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = CellAt(e->position().toPoint());
    if (cell.x() < 0 || cell.y() < 0) return;
    // Other buttons are reported for title cells too and leave the current cell where it is; a
    // left press moves it only within the scrolled cells.
    if (e->button() != Qt::LeftButton) {
        emit otherButtonPressed(cell.x(), cell.y());
        return;
    }
    if (cell.x() >= m_fixedCols && cell.y() >= m_fixedRows) SetCurrent(cell.x(), cell.y());
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint cell = CellAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && cell.x() >= m_fixedCols && cell.y() >= m_fixedRows)
        emit cellDoubleClicked(cell.x(), cell.y());
}

void CalendarGrid::keyPressEvent(QKeyEvent *e)
{
    // The targets may lie outside the grid, as SetCurrent clamps them: PageUp from row 2 asks for
    // row -1 and ends on the first row below the titles.
    switch (e->key()) {
    case Qt::Key_Left: SetCurrent(m_col - 1, m_row); break;
    case Qt::Key_Right: SetCurrent(m_col + 1, m_row); break;
    case Qt::Key_Up: SetCurrent(m_col, m_row - 1); break;
    case Qt::Key_Down: SetCurrent(m_col, m_row + 1); break;
    case Qt::Key_PageUp: SetCurrent(m_col, m_row - 3); break;
    case Qt::Key_PageDown: SetCurrent(m_col, m_row + 3); break;
    case Qt::Key_Home: SetCurrent(m_fixedCols, m_row); break;
    case Qt::Key_End: SetCurrent(m_cols - 1, m_row); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit enterPressed(); break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    e->accept();
}

void CalendarGrid::wheelEvent(QWheelEvent *e)
{
    // A wheel notch is 120 units and a positive delta scrolls up: 240 units move m_top from 5 to
    // 3.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0) SetTopRow(m_top - steps);
    e->accept();
}

void CalendarGrid::scrollContentsBy(int, int)
{
    // Past this point the change comes from the bars themselves, so they need no update. The pixel
    // distances Qt passes are ignored, since the bar values count whole cells.
    if (m_scrolling) return;
    const int left = m_fixedCols + horizontalScrollBar()->value();
    const int top = m_fixedRows + verticalScrollBar()->value();
    if (left == m_left && top == m_top) return;
    m_left = left;
    m_top = top;
    viewport()->update();
    emit topLeftChanged();
}

void CalendarGrid::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void CalendarGrid::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

#include "moc_CalendarGrid.cpp"
