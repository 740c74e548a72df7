#pragma once
#include "ui/DetailGrid.h"

#include <QHash>
#include <functional>

class QMenu;

// The editable rows of the control edit window (guards, vehicles): a detail
// grid that draws its cells itself (the focused cell in the entry colour,
// read-only columns in the read-only colour, numbers below zero red, with the
// cancel rule the TYUSHI_FLG cell of a cancelled row red, the current row
// framed) and adds:
// - flag columns: no cell editor; the focused cell shows a check box ticked
//   when it holds the column's mark; Space or a click on the focused cell
//   puts the mark in or takes it out (the row stays in edit);
// - Enter in a cell editor holding nothing (or the empty time mask) fills an
//   empty field from the row above (copyFromAbove) and moves on;
// - a locked column (codeLocked) takes no typing: only arrows and Tab, Enter
//   moves on;
// - its popup menu only while no cell editor is open.
class KanseiRowGrid : public DetailGrid {
    Q_OBJECT
public:
    explicit KanseiRowGrid(ds::ClientDataSet &dataSet, QWidget *parent = nullptr);
    using DetailGrid::edit;

    // Field -> mark ("MINARAI_FLG" -> "＊").
    void setFlagColumns(const QHash<QString, QString> &marks) { m_marks = marks; }
    bool isFlagColumn(const QString &field) const { return m_marks.contains(field); }
    // Turns the mark of the current flag cell round; false outside a flag column.
    bool toggleFlag();
    // The TYUSHI_FLG cell of a row holding "中止" is drawn red.
    void setCancelRule(bool on) { m_cancelRule = on; }
    // A cell editor is open.
    bool editorOpen() const;
    // The colours a data cell is drawn in.
    GridCellColors colorsOf(const QModelIndex &index) const;

    std::function<void()> copyFromAbove;
    // The column that takes no typing while this says so.
    QString lockedField;
    std::function<bool()> codeLocked;
    QMenu *popupMenu = nullptr;
    // Runs before the popup shows (enabling its actions by the column).
    std::function<void()> beforePopup;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool columnLocked() const;
    bool drawFlag(QPainter *p, const QRect &rect, const QModelIndex &index) const;
    void enterInEditor(QWidget *editor);

    QHash<QString, QString> m_marks;
    bool m_cancelRule = false;
    QColor m_readOnlyColor;
};
