#pragma once
#include "DetailGrid.h"

#include <functional>

class QMenu;

// A grid of the statement editors (the invoice and the pay statement): the
// detail grid of the edit dialogs plus
// - the direction memory of the cursor (Left: to the left, Right and Enter in
//   an open cell editor: to the right), by which the cursor passes over the
//   read-only columns;
// - the input method of the column applied as the cursor enters it;
// - a read-only state (no cell editor, no new row below the last);
// - its popup menu while no cell editor is open;
// - cells its owner draws itself (drawCell).
class StatementGrid : public DetailGrid {
    Q_OBJECT
public:
    explicit StatementGrid(ds::ClientDataSet &dataSet, bool &keyRightFlg, QWidget *parent = nullptr);
    using DetailGrid::edit;

    void setLocked(bool on);
    bool isLocked() const { return m_locked; }
    bool editorOpen() const { return state() == QAbstractItemView::EditingState; }
    QMenu *popupMenu = nullptr;
    // Draws a cell's content over its background (true), else the standard text.
    std::function<bool(QPainter *p, const QRect &rect, const QModelIndex &index)> drawCell;
    // Two text lines in the upper and lower half of a cell, in pen.
    static void drawTwoLines(QPainter *p, const QRect &rect, const QString &upper, const QString &lower,
                             Qt::Alignment align, const QColor &pen);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool &m_keyRight;
    bool m_locked = false;
    bool m_skipping = false;
};
