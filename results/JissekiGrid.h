#pragma once
#include "JissekiCells.h"

#include "control/KanseiRowGrid.h"

#include <functional>

// A grid of the result entry windows over the placement rows (two-line
// cells), over the allowance rows (one line) or over the equipment items
// (the day over its weekday, the rest one line):
// - cells of a billing field in a billing-locked row, or of a pay field in
//   a pay-locked row, take no typing (arrows and Tab still move);
// - the date and site columns are always left to the right, the computed
//   amount and kind columns in the direction of the last move (right after
//   Right, Tab and Enter, left after Left);
// - Enter moves to the next column also without an open cell editor (an
//   empty cell first takes the value above when copyFromAbove says so);
// - placement cells are drawn on two lines with the amounts on a lower
//   band, the lock colour on locked cells, the current row framed.
class JissekiGrid : public KanseiRowGrid {
    Q_OBJECT
public:
    enum class Kind { Placements, Allowances, Items };
    JissekiGrid(ds::ClientDataSet &rows, Kind kind, bool &direction, QWidget *parent = nullptr);

    using KanseiRowGrid::edit;
    Kind kind() const { return m_kind; }
    // The company's lock and amount flags (read again before each showing).
    jisseki::CompanyFlags company;
    // The current row is painted in the selection colour (the allowance
    // window of the row is the active window).
    std::function<bool()> rowHighlighted;
    // Columns with a separator on their right edge.
    QStringList separated;

    // The cell at the current index takes no typing.
    bool currentLocked() const;
    // The colours of a cell as the grid paints it.
    GridCellColors cellColors(const QModelIndex &index) const;
    // Moves to the next visible column to the right (false at the last).
    bool stepColumn(bool right);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void changeEvent(QEvent *e) override;

private:
    bool drawTwoLines(QPainter *p, const QRect &rect, const QModelIndex &index) const;
    // The lines a cell draws (none: its display text), for the number widths.
    QStringList drawnTexts(const QModelIndex &index) const;
    bool lockedAt(const QModelIndex &index) const;
    void skipColumn();
    bool skippedInDirection(const QString &field) const;
    void twoLineRows();
    void fitWrapped(int first, int last);

    Kind m_kind;
    bool &m_direction;
    bool m_skipping = false;
    QColor m_readOnly, m_lock, m_select;
};
