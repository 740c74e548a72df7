/*
 * Edits a dataset's rows in a grid, deciding for a cell its colours, whether it can be edited,
 * which words it offers and where the keys lead. The constructor gives the delegate callbacks that
 * find the column's field and answer from the sets and maps filled by the setters, so later calls
 * to the setters still count. Going past the last row or cell appends a line; a line left blank is
 * cancelled on Esc, when the focus moves to another control of the window, or before posting.
 * postPending() writes an open cell editor first and posts the row after it.
 */
#include "DetailGrid.h"
#include "ListCells.h"

#include "FramedGridDelegate.h"
#include "GridPress.h"
#include "MainLink.h"
#include "Messages.h"
#include "core/dataset/DataSetError.h"
#include "Theme.h"

#include <QAction>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QStyle>

namespace {

QColor setting(int MainSettings::*member, const QColor &fallback)
{
    // The settings are read only while there is a main window; otherwise the fallback colour
    // serves.
    return MainLink::window() ? MainLink::settings().Color(member) : fallback;
}

// Esc on a new line that holds nothing: the line goes, with the cell
// editor when it holds the line's own text (false: not such a line).
bool dropBlankLine(DetailGrid *g, QWidget *editor = nullptr, QAbstractItemDelegate *delegate = nullptr)
{
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive() || !d->isBlankNewLine()) return false;
    if (editor && delegate) {
        // The user property is the value an editor exchanges with the model, for a line edit its
        // text. If it differs from the cell's edit text, something was typed: with "" in the cell
        // and "a" in the editor the answer is false, and Esc takes its usual course.
        const QMetaProperty p = editor->metaObject()->userProperty();
        const QModelIndex at = g->currentIndex();
        if (p.isValid() && at.isValid() && p.read(editor).toString() != at.data(Qt::EditRole).toString()) return false;
        emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    // The editor is closed before this, because cancelling takes away the row it stands on.
    d->cancel();
    g->setFocus();
    return true;
}

// Key cells open their editor with a button asking for the picker.
class KeyCellDelegate : public FramedGridDelegate {
public:
    KeyCellDelegate(DetailGrid *grid, std::function<bool(const QModelIndex &)> isKey)
        : FramedGridDelegate(grid), m_grid(grid), m_isKey(std::move(isKey)) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = FramedGridDelegate::createEditor(parent, option, index);
        auto *e = qobject_cast<QLineEdit *>(w);
        if (e && m_isKey(index)) {
            QAction *b = e->addAction(m_grid->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                      QLineEdit::TrailingPosition);
            // Queued, so the picker is asked for after the button's own event has ended.
            // takeEditingText() closes this editor, and the button belongs to it.
            QObject::connect(b, &QAction::triggered, m_grid, &DetailGrid::pickRequested, Qt::QueuedConnection);
        }
        return w;
    }

protected:
    bool eventFilter(QObject *object, QEvent *e) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        // Esc in the untouched cell of a new line that holds nothing drops the line.
        if (e->type() == QEvent::KeyPress && editor) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && dropBlankLine(m_grid, editor, this))
                return true;
        }
        if (e->type() != QEvent::FocusOut) return FramedGridDelegate::eventFilter(object, e);
        // The cell left for another control of the window drops an empty new
        // line, as the grid left does: whichever key made the line.
        const bool taken = FramedGridDelegate::eventFilter(object, e);
        // The base filter has run by now, so whatever it wrote into the row counts before the row
        // is tested for being blank. Focus moving within the grid or to another window, such as a
        // message, drops nothing.
        if (QWidget *to = QApplication::focusWidget(); to && to != m_grid && !m_grid->isAncestorOf(to) && to->window() == m_grid->window())
            m_grid->dropEmptyNewRow();
        return taken;
    }

private:
    DetailGrid *m_grid;
    std::function<bool(const QModelIndex &)> m_isKey;
};

}

DetailGrid::DetailGrid(ds::ClientDataSet &dataSet, QWidget *parent) : TMultiTitleRxDBGrid(parent)
{
    SetGridImeMode(ImeMode::Close);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    // The window's field behaviour stays out of the cells: the grid keeps its keys.
    setProperty("fieldBehaviour", 0);

    m_readOnlyColor = MainLink::readOnlyColour();
    SetEnterColor(setting(&MainSettings::EnterColor, ui::Theme::current().enter));
    SetSelectGridColor(setting(&MainSettings::SelectGridColor, SelectGridColor()));

    // Columns are known by field name, not by position, so the answer follows the field that a
    // column shows.
    m_delegate = new KeyCellDelegate(this, [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        return f && m_keys.contains(f->name());
    });
    m_delegate->borderColor = setting(&MainSettings::SelectGridBorderColor, QColor(0x66, 0xA7, 0xE8));
    // The focus is inside a child widget while a cell is being edited, and the frame has to stay
    // then too.
    m_delegate->framed = [this] { return hasFocus() || isAncestorOf(QApplication::focusWidget()); };
    m_delegate->cellColors = [this](const QModelIndex &index, bool selected, GridCellColors &colors) {
        // The grid's own colours come first, so that OnDrawColumnCell can override them.
        colors = cellColors(index);
        if (OnDrawColumnCell) OnDrawColumnCell(index, selected, colors);
    };
    m_delegate->readOnly = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        // A column without a field counts as read-only.
        return !f || isReadOnlyCell(index.row(), f->name());
    };
    m_delegate->pickList = [this](const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        return f ? m_pickLists.value(f->name()) : QStringList();
    };
    setItemDelegate(m_delegate);
    ListCells::declare(this, [this](const QModelIndex &index, const QString &text, const QString &caption) {
        const ds::Field *f = FieldOf(index.column());
        // Only columns given words by setPickList() have an entry here; for the others an empty
        // string means no refusal. For a listed column the text from ListCells::refusedText() is
        // used, unless setPickList() was given a refusal of its own, which then replaces it. That
        // own text appears only when the typed text is refused at all.
        const auto list = f ? m_listRefusals.constFind(f->name()) : m_listRefusals.constEnd();
        if (list == m_listRefusals.constEnd()) return QString();
        const QString refusal = ListCells::refusedText(m_pickLists.value(f->name()), text, caption);
        return refusal.isEmpty() || list->isEmpty() ? refusal : *list;
    });
    // The dataset comes last, when the delegate and its callbacks are in place to show it.
    SetDataSet(&dataSet);
}

void DetailGrid::setReadOnlyColumns(const QStringList &fields)
{
    m_readOnly = QSet<QString>(fields.begin(), fields.end());
}

bool DetailGrid::isReadOnlyCell(int row, const QString &field) const
{
    // The per-cell callback is optional and can only add to the read-only columns, not free a cell
    // of one.
    return m_readOnly.contains(field) || (m_readOnlyCells && m_readOnlyCells(row, field));
}

void DetailGrid::setKeyColumns(const QStringList &fields) { m_keys = QSet<QString>(fields.begin(), fields.end()); }

void DetailGrid::setPickList(const QString &field, const QStringList &words, const QString &refusal)
{
    m_pickLists.insert(field, words);
    // The entry is made even for an empty refusal: its presence is what makes the list binding,
    // its text only replaces the usual message.
    m_listRefusals.insert(field, refusal);
    SetColumnWords(field, words);
}

void DetailGrid::setSuggestions(const QString &field, const QStringList &words)
{
    m_pickLists.insert(field, words);
    // Without an entry the words are mere suggestions and other text is accepted, also in a column
    // that had a binding list before.
    m_listRefusals.remove(field);
    SetColumnWords(field, words);
}



QString DetailGrid::currentField() const
{
    const ds::Field *f = FieldOf(currentIndex().column());
    return f ? f->name() : QString();
}

QString DetailGrid::takeEditingText()
{
    if (state() == QAbstractItemView::EditingState) {
        // The open editor is recognised as the focused line edit inside the grid. When the focus
        // is elsewhere, the current cell's display text is returned and the editor is left alone.
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()); e && isAncestorOf(e)) {
            const QString text = e->text();
            // Taken, not written: a refused text goes with it.
            closeEditor(e, QAbstractItemDelegate::RevertModelCache);
            return text;
        }
    }
    const QModelIndex i = currentIndex();
    return i.isValid() ? model()->data(i, Qt::DisplayRole).toString() : QString();
}

void DetailGrid::moveToNextCell()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return;
    // Counts columns in logical order, not in the order shown by the header, and stays on the row:
    // with no visible column to the right the current cell does not change.
    for (int c = i.column() + 1; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c)) continue;
        setCurrentIndex(model()->index(i.row(), c));
        return;
    }
}

void DetailGrid::dropEmptyNewRow()
{
    ds::ClientDataSet *d = DataSet();
    // A line that already holds something is kept for the clerk to finish or post.
    if (d && d->isActive() && d->isBlankNewLine()) d->cancel();
}

void DetailGrid::postPending()
{
    ds::ClientDataSet *d = DataSet();
    if (!d || !d->isActive()) return;
    // The order matters: the editor's text has to reach the row before the row is judged blank, or
    // a line whose only entry is still in the editor would be cancelled. Callers must expect
    // ds::Abort when that text is refused.
    if (QWidget *editor = GridPress::openEditor(this)) {
        // A refused text stops whatever wanted the rows posted.
        if (!GridPress::writeCell(this, editor)) throw ds::Abort();
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    dropEmptyNewRow();
    // Cancelling a blank line may have ended the edit, so the state is asked again before posting.
    if (d->isEditing()) d->post();
}

namespace {

// Drawing and measuring share this inset and these flags. If they differed, the text would break
// elsewhere than measured and its last lines could be cut off.
constexpr int kWrapInset = 2;
constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}

void DetailGrid::setWrappedColumns(const QStringList &fields, int minRowHeight)
{
    m_wrapped = QSet<QString>(fields.begin(), fields.end());
    m_minRowHeight = minRowHeight;
    // Looks the column up at each painting, so a later call with other fields needs no new
    // delegate. It answers false, having drawn nothing, for a column that does not wrap.
    m_delegate->drawCell = [this](QPainter *p, const QRect &rect, const QModelIndex &index) {
        const ds::Field *f = FieldOf(index.column());
        if (!f || !m_wrapped.contains(f->name())) return false;
        p->save();
        p->setClipRect(rect);
        p->setFont(font());
        p->setPen(palette().color(QPalette::Text));
        p->drawText(rect.adjusted(kWrapInset, kWrapInset, -kWrapInset, -kWrapInset), kWrapFlags,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
        return true;
    };
    // Connected once only; otherwise a second call would make each change fit the heights twice.
    if (!m_fitConnected) {
        m_fitConnected = true;
        QAbstractItemModel *m = model();
        connect(m, &QAbstractItemModel::modelReset, this, &DetailGrid::fitRowHeights);
        connect(m, &QAbstractItemModel::layoutChanged, this, &DetailGrid::fitRowHeights);
        connect(m, &QAbstractItemModel::rowsInserted, this, &DetailGrid::fitRowHeights);
        connect(m, &QAbstractItemModel::dataChanged, this, &DetailGrid::fitRowHeights);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DetailGrid::fitRowHeights);
    }
    fitRowHeights();
}

int DetailGrid::wrappedRowHeight(int row) const
{
    // A minimum of zero or less means the header's default row height.
    const int usual = m_minRowHeight > 0 ? m_minRowHeight : verticalHeader()->defaultSectionSize();
    int height = usual;
    const QFontMetrics metrics(font());
    for (int c = 0; c < model()->columnCount(); ++c) {
        const ds::Field *f = FieldOf(c);
        if (!f || !m_wrapped.contains(f->name()) || isColumnHidden(c)) continue;
        const QString text = model()->index(row, c).data(Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        // A column 100 wide leaves 96 for the text. A column narrower than the insets would give
        // zero or less, hence the floor of 1.
        const int width = std::max(1, columnWidth(c) - 2 * kWrapInset);
        // The rectangle is made so tall that only the width limits the text. Text measuring 45
        // high then needs 49 with the insets, which wins over a usual height of 20.
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1 << 20), kWrapFlags, text);
        height = std::max(height, needed.height() + 2 * kWrapInset);
    }
    return height;
}

void DetailGrid::fitRowHeights()
{
    if (m_wrapped.isEmpty() || !model()) return;
    for (int r = 0; r < model()->rowCount(); ++r) {
        const int h = wrappedRowHeight(r);
        // Rows also shrink back when their text gets shorter. Setting only changed heights spares
        // needless layout, and row heights do not set off the horizontal header's signal, so this
        // does not call itself.
        if (rowHeight(r) != h) setRowHeight(r, h);
    }
}

GridCellColors DetailGrid::cellColors(const QModelIndex &index) const
{
    GridCellColors c;
    c.background = palette().color(QPalette::Base);
    c.text = palette().color(QPalette::WindowText);
    const ds::Field *f = FieldOf(index.column());
    ds::ClientDataSet *d = DataSet();
    if (!f || !d) return c;
    // The model may be asked about a row the dataset does not show, so the row is checked before
    // its value is read. A value of -5 is drawn red; zero and null keep the normal colour.
    if ((f->type() == ds::FieldType::Float || f->type() == ds::FieldType::Integer) && index.row() < d->visibleRowCount()) {
        const QVariant v = d->valueAt(index.row(), *f);
        if (!v.isNull() && v.toDouble() < 0) c.text = Qt::red;
    }
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    // The current cell is tested first, so a read-only cell shows the enter colour while the
    // cursor is on it, and its read-only colour again when the cursor or the focus leaves.
    if (focused && currentIndex() == index) c.background = EnterColor();
    else if (isReadOnlyCell(index.row(), f->name())) c.background = m_readOnlyColor;
    return c;
}

void DetailGrid::keyPressEvent(QKeyEvent *e)
{
    ds::ClientDataSet *d = DataSet();
    // Insert and Ctrl+Delete are accepted without doing anything, which keeps them from the base
    // grid.
    if (e->key() == Qt::Key_Insert || (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))) {
        e->accept();
        return;
    }
    // While a cell is being edited, the delegate's event filter handles Esc, since it must compare
    // the editor's text first.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState
        && dropBlankLine(this)) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Down && d && d->isActive() && state() != QAbstractItemView::EditingState) {
        // With three rows, row 2 is the last. An empty dataset counts as standing on its last row,
        // so Down starts the first line.
        const bool last = d->isEmpty() || currentIndex().row() >= d->visibleRowCount() - 1;
        if (last && !d->isBlankNewLine()) {
            // Without a current cell the column is -1, and the new line is entered at column 0.
            const int column = qMax(0, currentIndex().column());
            e->accept();
            // The row count is read after appending: three rows have become four, so the cursor
            // goes to row 3. If the append was refused, it stays where it was.
            if (appendRow()) setCurrentIndex(model()->index(d->visibleRowCount() - 1, column));
            return;
        }
    }
    TMultiTitleRxDBGrid::keyPressEvent(e);
}

bool DetailGrid::appendRow()
{
    try {
        // Both kinds of failure end in false, which tells the callers to leave the cursor in
        // place.
        DataSet()->append();
        return true;
    } catch (const ds::Abort &) {
        // The row being left was refused: it stays, in edit, with its message said.
    } catch (const ds::DataSetError &err) {
        Msg::Error(err.message(), this);
    }
    return false;
}

QModelIndex DetailGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // MoveNext and MovePrevious (Tab and Shift+Tab) run on from row to row. Right and Left are
    // handled here only when read-only columns are skipped, and they stay on their row.
    const bool across = action == MoveNext || action == MovePrevious;
    const bool within = m_skipReadOnly && (action == MoveRight || action == MoveLeft);
    ds::ClientDataSet *d = DataSet();
    const QModelIndex from = currentIndex();
    if ((!across && !within) || !d || !d->isActive() || !from.isValid())
        return TMultiTitleRxDBGrid::moveCursor(action, modifiers);
    QHeaderView *h = horizontalHeader();
    const int step = action == MoveNext || action == MoveRight ? 1 : -1;
    const int columns = model()->columnCount();
    const auto stops = [&](int logical) {
        if (isColumnHidden(logical)) return false;
        const ds::Field *f = FieldOf(logical);
        // Only columns that are read-only as a whole are skipped; cells made read-only one by one
        // remain stops.
        return !(m_skipReadOnly && f && m_readOnly.contains(f->name()));
    };
    int row = from.row();
    // The walk uses visual positions, so it follows the columns as shown even after they were
    // moved.
    int visual = h->visualIndex(from.column());
    // Enough steps to finish this row, turn, and try every column of the next. The bound ends the
    // walk when no column is a stop, and the cursor then stays.
    for (int guard = 0; guard <= 2 * columns; ++guard) {
        visual += step;
        if (visual < 0 || visual >= columns) {
            if (within || (step < 0 && row == 0)) return from;
            if (step > 0 && row >= model()->rowCount() - 1) {
                // Past the last cell: a new row, as Down below the last row.
                if (d->isBlankNewLine()) return from;
                if (!appendRow()) return from;
            }
            row += step;
            // One position outside the row, so the next step lands on its first or last column.
            // With three columns, Tab from position 2 reaches 3, turns to the next row at -1, and
            // then tries position 0.
            visual = step > 0 ? -1 : columns;
            continue;
        }
        const int logical = h->logicalIndex(visual);
        if (stops(logical)) return model()->index(row, logical);
    }
    return from;
}

void DetailGrid::focusInEvent(QFocusEvent *e)
{
    TMultiTitleRxDBGrid::focusInEvent(e);
    // The current cell's colour and the frame depend on the focus, so the cells are painted again.
    viewport()->update();
}

void DetailGrid::focusOutEvent(QFocusEvent *e)
{
    TMultiTitleRxDBGrid::focusOutEvent(e);
    // Leaving for another control of the window (not for a cell editor, a
    // picker or a message) drops an empty new row.
    QWidget *to = QApplication::focusWidget();
    // No widget has the focus when another application takes it, and the line is kept then.
    if (to && !isAncestorOf(to) && to->window() == window()) dropEmptyNewRow();
    viewport()->update();
}

#include "moc_DetailGrid.cpp"
