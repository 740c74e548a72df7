#pragma once
#include "ui/GridWindow.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

// A string grid of the planning calendars: texts in cells, fixed title rows
// and columns that stay while the rest scrolls by whole cells, per-column
// widths and per-row heights, a current cell. The window paints every cell
// through drawCell; the grid draws only its grid lines.
class CalendarGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CalendarGrid(QWidget *parent = nullptr);

    // The current cell as a grid window keeps it across a reload: put back
    // when it still lies inside the grid.
    GridWindowDeclaration::Cell keptCell();

    int ColCount() const { return m_cols; }
    int RowCount() const { return m_rows; }
    // Cells, widths and heights are kept where they still exist; new ones are
    // empty and take the default size.
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedCols() const { return m_fixedCols; }
    int FixedRows() const { return m_fixedRows; }
    void SetFixed(int cols, int rows);

    // Setting a default sets every column (row) to it.
    int DefaultColWidth() const { return m_defaultWidth; }
    int DefaultRowHeight() const { return m_defaultHeight; }
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    int ColWidth(int c) const { return c >= 0 && c < m_cols ? m_widths.at(c) : 0; }
    int RowHeight(int r) const { return r >= 0 && r < m_rows ? m_heights.at(r) : 0; }
    void SetColWidth(int c, int w);
    void SetRowHeight(int r, int h);

    QString Cell(int c, int r) const;
    void SetCell(int c, int r, const QString &text);
    // Every cell emptied (counts and sizes stay).
    void ClearCells();

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Moves the current cell (kept inside the grid and out of the fixed
    // cells), scrolls it into view and tells cellSelected.
    void SetCurrent(int c, int r);
    int LeftCol() const { return m_left; }
    int TopRow() const { return m_top; }
    void SetLeftCol(int c);
    void SetTopRow(int r);

    // The cell's rectangle in the viewport (empty when not on screen) and
    // the cell under a viewport point (-1 when none).
    QRect CellRect(int c, int r) const;
    QPoint CellAt(const QPoint &p) const;
    // The visible extent of a column or row along the viewport (empty when hidden).
    QPair<int, int> ColSpan(int c) const;
    QPair<int, int> RowSpan(int r) const;

    // Paints one cell; without it the text is drawn at the top left.
    std::function<void(QPainter &p, int c, int r, const QRect &rect)> drawCell;

    // The grid's texts as rows of cells (exports).
    QList<QStringList> Rows() const;

signals:
    void cellSelected(int col, int row);
    void topLeftChanged();
    void cellDoubleClicked(int col, int row);
    // A press of a mouse button other than the left one on a cell.
    void otherButtonPressed(int col, int row);
    void enterPressed();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int fixedWidth() const;
    int fixedHeight() const;
    int maxLeft() const;
    int maxTop() const;
    void updateBars();
    void ensureVisible(int c, int r);
    int index(int c, int r) const { return r * m_cols + c; }
    void resizeCells(int cols, int rows);

    int m_cols = 5, m_rows = 5, m_fixedCols = 1, m_fixedRows = 1;
    int m_defaultWidth = 64, m_defaultHeight = 24;
    QList<int> m_widths, m_heights;
    QStringList m_cells;
    int m_col = 1, m_row = 1, m_left = 1, m_top = 1;
    bool m_scrolling = false;
};
