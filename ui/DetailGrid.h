#pragma once
#include "ui/TMultiTitleRxDBGrid.h"

#include <QStringList>
#include <functional>

class FramedGridDelegate;

// The editable grid of an edit dialog's detail rows (purchases, lendings):
// cells edited in place, a new row appended by the Down arrow on the last row
// or by entering an empty grid, a new row left untouched dropped when the
// focus leaves the grid, read-only columns in ReadOnlyColor, and "…" buttons
// on the cells of the columns named in ButtonFields (ButtonClicked, also F4
// through RunButton). Insert and Ctrl+Delete do nothing.
class DetailGrid : public TMultiTitleRxDBGrid {
    Q_OBJECT
public:
    explicit DetailGrid(QWidget *parent = nullptr);

    FramedGridDelegate *Delegate;
    QStringList ReadOnlyFields;
    QStringList ButtonFields;
    // Words of a column's drop-down list (none: a plain editor).
    std::function<QStringList(const QString &fieldName)> PickList;

    // The field of the current column ("" without one).
    QString CurrentField() const;
    // Runs the button of the current column; false when it has none.
    bool RunButton();
    // After a button wrote its value: the next column becomes current.
    void MoveToNextColumn();
    // A pending row is posted; a new row nobody typed into is dropped.
    void PostPending();

signals:
    // editorText: the text of the cell editor open when the button was
    // pressed (the editor closes without writing), else the cell's text.
    void ButtonClicked(const QString &fieldName, const QString &editorText);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void appendRow();
    void dropUntouchedRow();
};
