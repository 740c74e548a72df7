#pragma once
#include "TMultiTitleRxDBGrid.h"

#include <QHash>
#include <QSet>

#include <functional>

class FramedGridDelegate;

// The editable grid of an edit dialog's detail rows (a guard's allowances,
// a site's patterns...): cells edited in place through the fields' set-text
// handlers, Down below the last row appends a row, leaving the grid drops a
// new row that holds nothing, Insert and Ctrl+Delete do nothing. Read-only
// columns take the read-only colour, the focused cell the entry colour,
// numbers below zero are red, the current row is framed; OnDrawColumnCell
// may change a cell's colours after these. Tab and Enter past
// the last column go to the next row, appending one after the last (never
// back to the top). Key columns carry
// a button in their cell editor that asks the owner for the picker:
//     auto *g = new DetailGrid(DM_db_m->CDS_SYAIN_TEATE);
//     g->SetColumns({{"TEATE_ID", "コードNo", 60}, {"TEATE_NAME", "手当", 160}, {"KIN", "金額", 80}});
//     g->setReadOnlyColumns({"TEATE_NAME"});
//     g->setKeyColumns({"TEATE_ID"});
//     connect(g, &DetailGrid::pickRequested, this, ...);   // also F4 through the dialog
class DetailGrid : public TMultiTitleRxDBGrid {
    Q_OBJECT
public:
    explicit DetailGrid(ds::ClientDataSet &dataSet, QWidget *parent = nullptr);

    void setReadOnlyColumns(const QStringList &fields);
    // Cells read-only beyond those columns, as their row decides (row 0-based).
    void setReadOnlyCells(std::function<bool(int row, const QString &field)> readOnly)
    {
        m_readOnlyCells = std::move(readOnly);
    }
    void setKeyColumns(const QStringList &fields);
    // A list cell: the column's cells take only its words (or nothing, which
    // clears them); any other text is refused at the write, by refusal or
    // else by listRefusedText.
    void setPickList(const QString &field, const QStringList &words, const QString &refusal = {});
    // Words offered in a column's cell editor while typing stays free (the
    // values stored elsewhere).
    void setSuggestions(const QString &field, const QStringList &words);
    bool isReadOnlyColumn(const QString &field) const { return m_readOnly.contains(field); }
    bool isReadOnlyCell(int row, const QString &field) const;
    bool isKeyColumn(const QString &field) const { return m_keys.contains(field); }

    // Columns drawn word-wrapped inside their cells (2 pixels inset); every
    // row is as tall as its tallest wrapped text, never lower than
    // minRowHeight (0: the grid's usual row height), and is sized again when
    // its text or a column width changes.
    void setWrappedColumns(const QStringList &fields, int minRowHeight = 0);
    bool isWrappedColumn(const QString &field) const { return m_wrapped.contains(field); }
    // The height a row needs for its wrapped texts at the current widths.
    int wrappedRowHeight(int row) const;

    // Tab, Enter and the arrows pass over the read-only columns.
    void setTravelSkipsReadOnly(bool skip) { m_skipReadOnly = skip; }

    // The field of the current column.
    QString currentField() const;
    // The text being typed in the open cell editor, else the current cell's
    // text; the editor is closed without writing.
    QString takeEditingText();
    // The focus moves on to the next cell, as by the Tab key.
    void moveToNextCell();
    // Drops a new row that holds nothing (as leaving the grid does).
    void dropEmptyNewRow();
    // Writes the open cell editor, drops a new row that holds nothing and
    // posts the row being edited (a page of the dialog being left). A
    // refused text stays in its editor and throws ds::Abort (said).
    void postPending();

signals:
    // The button of a key cell was pressed.
    void pickRequested();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    GridCellColors cellColors(const QModelIndex &index) const;
    // Appends a row after posting the current one; false when that was refused.
    bool appendRow();
    void fitRowHeights();
    FramedGridDelegate *m_delegate;
    QSet<QString> m_wrapped;
    int m_minRowHeight = 0;
    bool m_fitConnected = false;
    QSet<QString> m_readOnly;
    std::function<bool(int, const QString &)> m_readOnlyCells;
    QSet<QString> m_keys;
    QHash<QString, QStringList> m_pickLists;
    QHash<QString, QString> m_listRefusals;   // the closed lists, with their own refusal (or empty)
    QColor m_readOnlyColor;
    bool m_skipReadOnly = false;
};
