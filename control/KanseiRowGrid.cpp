/*
 * Extends the detail grid with mark cells that toggle on Space or a click, colours chosen per
 * cell, a lock on one code column and its own handling of Enter. The constructor hooks colouring,
 * read-only and drawing callbacks into the delegate, and these read the dataset whenever they are
 * called. Keys and clicks pass the lock and mark checks first and reach DetailGrid when those do
 * not claim them. An editor opened through edit() gets this grid as event filter, which passes
 * Enter on a blank text to enterInEditor().
 */
#include "KanseiRowGrid.h"
#include "ui/GridPress.h"

#include "ui/FramedGridDelegate.h"
#include "ui/TimeEditor.h"
#include "ui/MainLink.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

const QString kCancelled = QStringLiteral("中止");

bool isEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Nothing typed: an empty text or the empty time mask.
bool blank(const QString &text)
{
    // Trimming alone misses the empty mask: its colons remain, so "  :  :  " becomes ":  :" and
    // needs its own comparison.
    return text.trimmed().isEmpty() || text == QStringLiteral("  :  :  ") || text == QStringLiteral("__:__:__");
}

}

KanseiRowGrid::KanseiRowGrid(ds::ClientDataSet &dataSet, QWidget *parent) : DetailGrid(dataSet, parent)
{
    m_readOnlyColor = MainLink::readOnlyColour();
    setContextMenuPolicy(Qt::DefaultContextMenu);
    if (auto *d = qobject_cast<FramedGridDelegate *>(itemDelegate())) {
        d->cellColors = [this](const QModelIndex &index, bool, GridCellColors &colors) { colors = colorsOf(index); };
        // Mark columns are reported as read-only here although toggleFlag() can still change them;
        // a column without a field is read-only too.
        d->readOnly = [this](const QModelIndex &index) {
            const ds::Field *f = FieldOf(index.column());
            return !f || isReadOnlyColumn(f->name()) || m_marks.contains(f->name()) || f->isReadOnly()
                   || f->kind() == ds::FieldKind::Lookup;
        };
        d->drawCell = [this](QPainter *p, const QRect &rect, const QModelIndex &index) {
            return drawFlag(p, rect, index);
        };
    }
}

bool KanseiRowGrid::editorOpen() const { return state() == QAbstractItemView::EditingState; }

// The callback is asked on each call, so the lock can come and go with the data. Without a
// lockedField or a codeLocked callback nothing is locked.
bool KanseiRowGrid::columnLocked() const
{
    return !lockedField.isEmpty() && currentField() == lockedField && codeLocked && codeLocked();
}

GridCellColors KanseiRowGrid::colorsOf(const QModelIndex &index) const
{
    GridCellColors c;
    c.background = palette().color(QPalette::Base);
    c.text = palette().color(QPalette::WindowText);
    const ds::Field *f = FieldOf(index.column());
    ds::ClientDataSet *d = DataSet();
    // A row past the visible count keeps the palette colours, and valueAt() is not called for it.
    if (!f || !d || index.row() >= d->visibleRowCount()) return c;
    const QVariant v = d->valueAt(index.row(), *f);
    if (m_cancelRule && f->name() == QLatin1String("TYUSHI_FLG") && v.toString() == kCancelled) {
        // The cancel mark and a negative Float both give red text: -1.5 turns red, while 0 and
        // null keep the normal colour.
        c.text = QColor(0xFF, 0x00, 0x00);
    } else if (f->type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0) {
        c.text = QColor(0xFF, 0x00, 0x00);
    }
    // While an editor is open the focus sits in a child widget, so descendants count as focus too.
    // The current cell's colour wins over the read-only background.
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    if (focused && currentIndex() == index) c.background = EnterColor();
    else if (isReadOnlyColumn(f->name()) || f->kind() == ds::FieldKind::Lookup) c.background = m_readOnlyColor;
    return c;
}

// The focused flag cell shows a check box ticked when the cell holds the mark.
bool KanseiRowGrid::drawFlag(QPainter *p, const QRect &rect, const QModelIndex &index) const
{
    const ds::Field *f = FieldOf(index.column());
    if (!f || !m_marks.contains(f->name()) || index != currentIndex()) return false;
    if (!(hasFocus() || isAncestorOf(QApplication::focusWidget()))) return false;
    ds::ClientDataSet *d = DataSet();
    const bool ticked = d && index.row() < d->visibleRowCount()
                        && d->valueAt(index.row(), *f).toString() == m_marks.value(f->name());
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    const QSize s(13, 13);
    // Centres the box with integer division: in a cell 40 wide starting at 100, the left edge is
    // 100 + 27 / 2 = 113.
    box.rect = QRect(rect.left() + (rect.width() - s.width()) / 2, rect.top() + (rect.height() - s.height()) / 2,
                     s.width(), s.height());
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, this);
    return true;
}

bool KanseiRowGrid::toggleFlag()
{
    ds::ClientDataSet *d = DataSet();
    const QString field = currentField();
    if (!d || !d->isActive() || d->isEmpty() || !m_marks.contains(field)) return false;
    ds::Field &f = d->fieldByName(field);
    const QString mark = m_marks.value(field);
    // Any content other than the exact mark counts as unset, so toggling replaces it with the
    // mark; a second toggle clears the field to null.
    const bool holds = f.asString() == mark;
    try {
        // A record already being edited or inserted stays in that state. Nothing is posted here,
        // so the change remains pending in the dataset.
        if (d->state() == ds::DataSetState::Browse) d->edit();
        if (holds) f.clear();
        else f.setValue(mark);
    } catch (const ds::Abort &) {
        return false;
    } catch (const ds::DataSetError &) {
        return false;
    }
    setFocus();
    viewport()->update();
    return true;
}

void KanseiRowGrid::keyPressEvent(QKeyEvent *e)
{
    // On the locked column, arrows and tabs leave the switch and continue below, Enter moves on,
    // and other keys are swallowed.
    if (columnLocked()) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveToNextCell();
            e->accept();
            return;
        default:
            e->accept();
            return;
        }
    }
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && m_marks.contains(currentField())) {
        toggleFlag();
        e->accept();
        return;
    }
    // Enter on a mark cell moves on and leaves the mark as it is.
    if (isEnter(e) && m_marks.contains(currentField())) {
        moveToNextCell();
        e->accept();
        return;
    }
    try {
        DetailGrid::keyPressEvent(e);
    } catch (const ds::Abort &) {
        // A row the dataset refuses (a confirmed record takes none).
    }
}

void KanseiRowGrid::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex at = indexAt(e->position().toPoint());
    // Only a click on the cell that is already current toggles it; a click elsewhere goes to the
    // base class first.
    if (e->button() == Qt::LeftButton && at.isValid() && at == currentIndex() && !editorOpen()) {
        const ds::Field *f = FieldOf(at.column());
        if (f && m_marks.contains(f->name())) {
            toggleFlag();
            e->accept();
            return;
        }
    }
    DetailGrid::mousePressEvent(e);
}

void KanseiRowGrid::contextMenuEvent(QContextMenuEvent *e)
{
    if (editorOpen() || !popupMenu) {
        // Accepting without showing a menu keeps the event from travelling on to the parent
        // widget.
        e->accept();
        return;
    }
    if (beforePopup) beforePopup();
    popupMenu->popup(e->globalPos());
    e->accept();
}

bool KanseiRowGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view also calls edit() with CurrentChanged whenever the current cell changes; that call
    // must pass the lock.
    if (trigger != QAbstractItemView::CurrentChanged && columnLocked()) return false;
    const bool opened = DetailGrid::edit(index, trigger, event);
    if (opened && trigger != QAbstractItemView::CurrentChanged) {
        // Qt runs the filter installed last first, so this grid sees Enter before filters already
        // on the editor. Installing it again on the same editor does not double it.
        if (QWidget *w = indexWidget(index)) w->installEventFilter(this);
    }
    return opened;
}

bool KanseiRowGrid::eventFilter(QObject *watched, QEvent *e)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (editor && e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(e)) && isAncestorOf(editor)) {
        QString text;
        if (auto *le = qobject_cast<QLineEdit *>(editor)) text = TimeEditor::typed(le);
        else if (auto *cb = qobject_cast<QComboBox *>(editor)) {
            // While the drop-down list is open, Enter belongs to the list.
            if (cb->view()->isVisible()) return DetailGrid::eventFilter(watched, e);
            text = cb->currentText();
        } else return DetailGrid::eventFilter(watched, e);
        if (!blank(text)) return DetailGrid::eventFilter(watched, e);   // the delegate moves on
        enterInEditor(editor);
        return true;
    }
    return DetailGrid::eventFilter(watched, e);
}

// The order matters: a failed write returns with the editor still open, and the null test comes
// after the write so that it sees the stored result. If the field is null, copyFromAbove runs
// before the move, while the current cell is still the one left blank. NoHint stops the view from
// moving by itself, leaving one step to moveToNextCell().
void KanseiRowGrid::enterInEditor(QWidget *editor)
{
    if (!GridPress::writeCell(this, editor)) return;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    ds::ClientDataSet *d = DataSet();
    const QString field = currentField();
    if (d && d->isActive() && !field.isEmpty() && d->fieldByName(field).isNull() && copyFromAbove) copyFromAbove();
    moveToNextCell();
    setFocus();
}

#include "moc_KanseiRowGrid.cpp"
