/*
 * Steers the cursor of a grid past columns that cannot be edited and keeps cell editors shut while
 * the grid is locked. The keys record a direction in m_keyRight, a reference to the caller's
 * variable that must outlive the grid, and currentChanged reads it to choose the way. Enter
 * pressed inside a cell editor goes to that editor and not to the grid, so edit() installs the
 * grid as its event filter to record that key too.
 */
#include "StatementGrid.h"

#include "FramedGridDelegate.h"
#include "NumberFit.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {

bool isEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}

StatementGrid::StatementGrid(ds::ClientDataSet &dataSet, bool &keyRightFlg, QWidget *parent)
    : DetailGrid(dataSet, parent), m_keyRight(keyRightFlg)
{
    // Lets right clicks arrive at contextMenuEvent, which shows popupMenu.
    setContextMenuPolicy(Qt::DefaultContextMenu);
    SetTitleHeight(32);
    // Room for the cells of two lines.
    verticalHeader()->setDefaultSectionSize(2 * fontMetrics().height() + 4);
    if (auto *d = qobject_cast<FramedGridDelegate *>(itemDelegate())) {
        // Looks drawCell up at each painting, so the owner may assign it after construction; an
        // empty one leaves the standard text.
        d->drawCell = [this](QPainter *p, const QRect &rect, const QModelIndex &index) {
            return drawCell && drawCell(p, rect, index);
        };
    }
}

void StatementGrid::drawTwoLines(QPainter *p, const QRect &rect, const QString &upper, const QString &lower,
                                 Qt::Alignment align, const QColor &pen)
{
    const QRect r = rect.adjusted(2, 2, -2, -2);
    // The lower line takes the odd pixel: an inner height of 33 splits into 16 and 17.
    const int half = r.height() / 2;
    p->save();
    p->setPen(pen);
    // A number (right-aligned) wider than the cell shows as not fitting.
    const auto shown = [&](const QString &t) {
        return align.testFlag(Qt::AlignRight) ? NumberFit::fitted(t, p->fontMetrics(), r.width()) : t;
    };
    p->drawText(QRect(r.left(), r.top(), r.width(), half), align | Qt::AlignVCenter, shown(upper));
    p->drawText(QRect(r.left(), r.top() + half, r.width(), r.height() - half), align | Qt::AlignVCenter, shown(lower));
    p->restore();
}

void StatementGrid::changeEvent(QEvent *e)
{
    DetailGrid::changeEvent(e);
    // Keeps two lines fitting after a font change: a font 16 high gives rows of 36, and the 2
    // pixels drawTwoLines leaves free above and below make that 32.
    if (e->type() == QEvent::FontChange) verticalHeader()->setDefaultSectionSize(2 * fontMetrics().height() + 4);
}

void StatementGrid::setLocked(bool on)
{
    m_locked = on;
    // The open editor is closed without committing, so the text typed so far is dropped.
    if (on && editorOpen()) {
        if (QWidget *editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void StatementGrid::keyPressEvent(QKeyEvent *e)
{
    // Arrows with Ctrl leave the remembered direction as it was.
    if (e->key() == Qt::Key_Left && !(e->modifiers() & Qt::ControlModifier)) m_keyRight = false;
    if (e->key() == Qt::Key_Right && !(e->modifiers() & Qt::ControlModifier)) m_keyRight = true;
    if (m_locked && e->key() == Qt::Key_Down) {
        // No new row below the last one.
        ds::ClientDataSet *d = DataSet();
        // With 5 visible rows the key is swallowed from row 4 on; in the rows above it moves the
        // cursor as usual.
        if (!d || d->isEmpty() || currentIndex().row() >= d->visibleRowCount() - 1) {
            e->accept();
            return;
        }
    }
    try {
        DetailGrid::keyPressEvent(e);
    } catch (const ds::Abort &) {
        // A row the dataset refused.
    }
}

void StatementGrid::contextMenuEvent(QContextMenuEvent *e)
{
    if (!editorOpen() && popupMenu) popupMenu->popup(e->globalPos());
    // Accepted even when no menu opens, so the event does not travel on to the parent widget.
    e->accept();
}

bool StatementGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_locked && trigger != QAbstractItemView::CurrentChanged) return false;
    const bool opened = DetailGrid::edit(index, trigger, event);
    if (opened && trigger != QAbstractItemView::CurrentChanged) {
        // Installed after the delegate's filter, so it sees Enter first.
        if (QWidget *w = indexWidget(index)) w->installEventFilter(this);
    }
    return opened;
}

bool StatementGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && watched != this) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only the direction is noted here; the key itself goes on to the base filter.
        if (w && isAncestorOf(w) && isEnter(static_cast<QKeyEvent *>(e))) m_keyRight = true;
    }
    return DetailGrid::eventFilter(watched, e);
}

void StatementGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    DetailGrid::currentChanged(current, previous);
    // setCurrentIndex() below calls this method again; the inner call stops here and the outer one
    // sets the input method.
    if (!current.isValid() || m_skipping) return;
    if (previous.isValid() && previous.column() == current.column() && previous.row() == current.row()) return;
    // The cursor passes over read-only columns in its direction.
    const ds::Field *f = FieldOf(current.column());
    // A move up or down within a read-only column stays in it; only a change of column makes the
    // cursor pass on.
    if (f && isReadOnlyColumn(f->name()) && (!previous.isValid() || previous.column() != current.column())) {
        const int step = m_keyRight ? 1 : -1;
        const QHeaderView *h = horizontalHeader();
        // Walks by visual position because header sections can stand in another order than the
        // model's columns. Going right from position 1 with 2 and 3 read-only lands on 4. When no
        // editable column follows before the edge, the cursor stays where it is.
        for (int v = h->visualIndex(current.column()) + step; v >= 0 && v < h->count(); v += step) {
            const int c = h->logicalIndex(v);
            if (isColumnHidden(c)) continue;
            const ds::Field *g = FieldOf(c);
            if (g && isReadOnlyColumn(g->name())) continue;
            m_skipping = true;
            setCurrentIndex(model()->index(current.row(), c));
            m_skipping = false;
            Ime::apply(this, ColumnImeMode(c));
            return;
        }
    }
    Ime::apply(this, ColumnImeMode(current.column()));
}

#include "moc_StatementGrid.cpp"
