#pragma once
#include "ui/DetailGrid.h"

#include <functional>

class QMenu;

// A grid of the invoice editor: the detail grid of the edit dialogs plus
// - the direction memory of the cursor (Left: to the left, Right and Enter in
//   an open cell editor: to the right), by which the cursor passes over the
//   read-only columns;
// - the input method of the column applied as the cursor enters it;
// - a read-only state (no cell editor, no new row below the last);
// - its popup menu while no cell editor is open;
// - cells its owner draws itself (drawCell).
class TF_seikyu_sub_grid : public DetailGrid {
    Q_OBJECT
public:
    explicit TF_seikyu_sub_grid(ds::ClientDataSet &dataSet, bool &keyRightFlg, QWidget *parent = nullptr);
    using DetailGrid::edit;

    void setLocked(bool on);
    bool isLocked() const { return m_locked; }
    bool editorOpen() const { return state() == QAbstractItemView::EditingState; }
    QMenu *popupMenu = nullptr;
    // Draws a cell's content over its background (true), else the standard text.
    std::function<bool(QPainter *p, const QRect &rect, const QModelIndex &index)> drawCell;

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
