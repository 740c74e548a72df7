#pragma once
#include "TMultiTitleRxDBGrid.h"

#include <QStyledItemDelegate>

class QKeyEvent;
#include <functional>

// A data-cell painter and editor for grids that draw every cell themselves:
// the owner decides each cell's colours, the current row is framed with a
// solid line (top and bottom of every cell, the left edge at the first
// column, the right edge at the last), read-only columns get no editor, and
// columns with a word list edit in a drop-down box whose words may also be
// typed. Enter in a cell editor moves to the next cell, as Tab does.
class FramedGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FramedGridDelegate(TMultiTitleRxDBGrid *grid);

    // Colours of a data cell; selected is true for the grid's current cell.
    std::function<void(const QModelIndex &index, bool selected, GridCellColors &colors)> cellColors;
    // Colour of the current row's frame (none when invalid).
    QColor borderColor;
    // The frame is drawn only while this says so (unset: always).
    std::function<bool()> framed;
    // The frame's left and right edges (off where the row goes on in a grid beside).
    bool leftEdge = true, rightEdge = true;
    // A second line one pixel inside each frame line while this says so (large fonts).
    std::function<bool()> doubleFrame;
    // Draws a cell's content itself over its background (true), instead of
    // the default text (false).
    std::function<bool(QPainter *p, const QRect &rect, const QModelIndex &index)> drawCell;
    // Columns without an editor.
    std::function<bool(const QModelIndex &index)> readOnly;
    // A key pressed in a cell editor, before the delegate's own keys (true: taken).
    std::function<bool(QWidget *editor, const QModelIndex &index, QKeyEvent *key)> editorKey;
    // Words of a cell's drop-down list (empty: a plain editor).
    std::function<QStringList(const QModelIndex &index)> pickList;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *e) override;

private:
    TMultiTitleRxDBGrid *m_grid;
};
