#include "GridPress.h"

#include "Messages.h"
#include "TMultiTitleRxDBGrid.h"

#include "core/dataset/DataSetError.h"
#include "core/dataset/RecordMark.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QStyleHints>
#include <QTimer>

#include <optional>
#include <utility>

namespace GridPress {

namespace {

const char *const kKeepsCell = "keepsOpenCell";

// The text an editor holds (its user property, as the delegate reads it).
QString editorText(const QWidget *editor)
{
    if (!editor) return {};
    const QMetaProperty p = editor->metaObject()->userProperty();
    return p.isValid() ? p.read(editor).toString() : QString();
}

// w is the editor or lies in it, a popup of its own (a word list) included.
bool within(const QWidget *editor, const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (w == editor) return true;
    return false;
}

// The window of w is the editor's window or one of the windows it stands
// over (its owner, the owner's owner...).
bool windowAbove(const QWidget *editor, const QWidget *w)
{
    if (!editor || !w) return false;
    const QWidget *top = w->window();
    for (const QWidget *win = editor->window(); win; win = win->parentWidget() ? win->parentWidget()->window() : nullptr)
        if (win == top) return true;
    return false;
}

class Cycle;

QList<QPointer<Cycle>> &cycles()
{
    static QList<QPointer<Cycle>> all;
    return all;
}

// Holds an editor's deletion until its write is over: the line written can
// go while the model answers (a code list left, a line dropped, a message's
// own event loop), and the view uses the editor again after the answer.
class KeptUntilWritten : public QObject {
public:
    explicit KeptUntilWritten(QWidget *editor) : m_editor(editor) { editor->installEventFilter(this); }
    ~KeptUntilWritten() override
    {
        if (!m_editor) return;
        m_editor->removeEventFilter(this);
        if (m_deleteWanted) m_editor->deleteLater();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::DeferredDelete) return false;
        m_deleteWanted = true;
        return true;
    }

private:
    QPointer<QWidget> m_editor;
    bool m_deleteWanted = false;
};

// One grid's open cell and mouse gesture.
class Cycle : public QObject {
public:
    explicit Cycle(TMultiTitleRxDBGrid *grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(name());
        grid->viewport()->installEventFilter(this);
        cycles() << this;
    }
    ~Cycle() override { cycles().removeAll(nullptr); cycles().removeAll(this); }

    static Cycle *of(const TMultiTitleRxDBGrid *grid)
    {
        if (!grid) return nullptr;
        for (const QPointer<Cycle> &c : cycles())
            if (c && c->m_grid == grid) return c;
        return nullptr;
    }
    static QString name() { return QStringLiteral("GridEditCycle"); }

    TMultiTitleRxDBGrid *grid() const { return m_grid; }

    QWidget *openEditor() const
    {
        if (!m_grid->isEditingCell()) return nullptr;
        const QModelIndex current = m_grid->currentIndex();
        return current.isValid() ? m_grid->indexWidget(current) : nullptr;
    }

    bool write(QWidget *editor)
    {
        QPointer<QWidget> alive(editor);
        QAbstractItemDelegate *delegate = m_grid->itemDelegate();
        if (!delegate || !editor) return true;
        const QString text = editorText(editor);
        bool refused = false;
        QMetaObject::Connection said, saidItself;
        if (ds::DataSetModel *m = m_grid->Model()) {
            said = QObject::connect(m, &ds::DataSetModel::error, this, [&refused] { refused = true; });
            saidItself = QObject::connect(m, &ds::DataSetModel::refused, this, [&refused] { refused = true; });
        }
        const bool outer = !writing;
        writing = true;
        {
            const KeptUntilWritten kept(editor);
            emit delegate->commitData(editor);
        }
        QObject::disconnect(said);
        QObject::disconnect(saidItself);
        if (outer) {
            const auto held = std::exchange(refusals, {});
            // The same text refused again within one action of the clerk
            // (the focus leaving, then the press that took it): said once.
            const bool again = refused && m_refused.editor == editor && m_refused.text == text && !m_refused.acted;
            saying = true;
            if (!again)
                for (const auto &[message, icon] : held)
                    Msg::Show({.text = message, .icon = icon, .parent = m_grid});
            saying = false;
            writing = false;
        }
        if (!refused) {
            if (m_refused.editor == editor) m_refused = {};
            return true;
        }
        m_refused = {.editor = editor, .text = text, .acted = false};
        if (alive) {
            if (QWidget *w = alive->window(); w && !w->isActiveWindow()) w->activateWindow();
            alive->setFocus();
        }
        return false;
    }

    bool holdsRefused(QWidget *editor) const
    {
        return editor && m_refused.editor == editor && editorText(editor) == m_refused.text;
    }
    void closed(QWidget *editor)
    {
        if (m_refused.editor == editor) m_refused = {};
    }
    // A clerk's action started in the window of a refused editor or above
    // it: the next refusal is said again.
    void acted(const QWidget *w)
    {
        if (std::exchange(m_pressTookFocus, false)) return;   // counted when it took the focus
        if (m_refused.editor && windowAbove(m_refused.editor, w)) m_refused.acted = true;
    }
    // A press elsewhere takes the focus from the editor before the press
    // itself is delivered: its action starts here.
    void pressTakesFocus()
    {
        m_refused.acted = true;
        m_pressTookFocus = true;
    }

    bool defer(QWidget *editor)
    {
        QWidget *to = QApplication::focusWidget();
        if (writing || !editor || (to != m_grid && to != m_grid->viewport())) return false;
        deferred = editor;
        // A press elsewhere on the grid (a title, a scroll bar) writes it as
        // any leaving does.
        QTimer::singleShot(0, this, [this] { writeDeferred(); });
        return true;
    }

    bool writing = false;     // a cell being written, its refusal said
    bool saying = false;      // its held refusals being said
    QList<std::pair<QString, Msg::Icon>> refusals;   // held until the view's write is over

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_grid->viewport() || m_passing) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: return press(static_cast<QMouseEvent *>(e));
        case QEvent::MouseMove: return held(static_cast<QMouseEvent *>(e));
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return m_gesture && forward(static_cast<QMouseEvent *>(e));
        default: return false;
        }
    }

private:
    // Writes and closes a deferred editor, or the open one; false when refused.
    bool writeOpen()
    {
        QPointer<QWidget> editor = std::exchange(deferred, nullptr);
        if (!editor) editor = openEditor();
        if (!editor) return true;
        if (!write(editor)) return false;
        if (editor && m_grid->itemDelegate())
            emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    void writeDeferred()
    {
        if (deferred) writeOpen();
    }

    // A refused leaving: the view stays on the row left, in the column pressed.
    void stayOnRowLeft(int column)
    {
        const int pos = m_grid->DataSet()->recNo() - 1;
        if (pos >= 0 && pos < m_grid->model()->rowCount() && column >= 0)
            m_grid->setCurrentIndex(m_grid->model()->index(pos, column));
    }

    // The second press of a double click belongs to the first one's gesture.
    bool continues(const QMouseEvent *e) const
    {
        if (!m_gesture || !m_gesture->released || e->button() != m_gesture->button) return false;
        const QStyleHints *hints = QGuiApplication::styleHints();
        const QPoint moved = e->position().toPoint() - m_gesture->at;
        return e->timestamp() - m_gesture->time < ulong(hints->mouseDoubleClickInterval())
               && moved.manhattanLength() <= std::max(hints->mouseDoubleClickDistance(), 4);
    }

    bool press(QMouseEvent *e)
    {
        if (continues(e)) {
            m_gesture->released = false;
            return forward(e);
        }
        m_gesture.reset();
        ds::ClientDataSet *d = m_grid->DataSet();
        if (!d || !d->isActive() || !m_grid->Model()) return false;
        // The line under the pointer as the clerk sees it, before the cell
        // and the line being left are written.
        m_grid->settleLayout();
        const QPoint pos = e->position().toPoint();
        const QModelIndex at = m_grid->indexAt(pos);
        Gesture g{.column = at.column(), .at = pos, .time = e->timestamp(), .button = e->button()};
        if (at.isValid()) g.mark = ds::markAt(*d, at.row());
        if (!writeOpen()) {
            // Refused: the editor keeps the text, the gesture does nothing.
            g.stopped = true;
            m_gesture = g;
            return true;
        }
        if (!at.isValid()) return false;
        int row = -1;
        try {
            row = ds::leaveRowFor(*d, g.mark);
        } catch (const ds::Abort &) {
            g.stopped = true;
        } catch (const ShownError &err) {
            Msg::Error(err.message(), m_grid);
            g.stopped = true;
        }
        if (g.stopped) {
            stayOnRowLeft(at.column());
            m_gesture = g;
            return true;
        }
        m_gesture = g;
        if (row < 0) {
            // The line pressed went: the line that took its place, no editor.
            m_grid->settleLayout();
            const int place = ds::placeOf(*d, g.mark);
            if (place >= 0) m_grid->setCurrentIndex(m_grid->model()->index(place, at.column()));
            m_gesture->stopped = true;
            return true;
        }
        return forward(e);
    }

    // Moves with a button held change nothing (no drag selection).
    bool held(const QMouseEvent *e) const
    {
        if (e->buttons() == Qt::NoButton || m_grid->dragEnabled()) return false;
        const auto mode = m_grid->selectionMode();
        return m_gesture.has_value() || mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::NoSelection;
    }

    // An event of the gesture goes to the line pressed, where the view has
    // it drawn now; nothing when the gesture stopped or the line went.
    bool forward(QMouseEvent *e)
    {
        if (e->type() == QEvent::MouseButtonRelease) m_gesture->released = true;
        if (m_gesture->stopped) return true;
        if (m_gesture->mark.pos < 0) return false;
        ds::ClientDataSet *d = m_grid->DataSet();
        if (!d || !d->isActive()) return true;
        m_grid->settleLayout();
        const int row = ds::posOf(*d, m_gesture->mark);
        if (row < 0 || row >= m_grid->model()->rowCount()) {
            m_gesture->stopped = true;
            return true;
        }
        const QModelIndex target = m_grid->model()->index(row, m_gesture->column);
        QRect cell = m_grid->visualRect(target);
        if (!m_grid->viewport()->rect().contains(cell.center())) {
            m_grid->scrollTo(target);
            m_grid->settleLayout();
            cell = m_grid->visualRect(target);
        }
        const QPoint pos = e->position().toPoint();
        if (cell.contains(pos)) return false;
        const QPoint moved = cell.center();
        QMouseEvent again(e->type(), moved, m_grid->viewport()->mapToGlobal(moved), e->button(), e->buttons(),
                          e->modifiers(), e->pointingDevice());
        again.setTimestamp(e->timestamp());
        m_passing = true;
        QCoreApplication::sendEvent(m_grid->viewport(), &again);
        m_passing = false;
        return true;
    }

    struct Gesture {
        ds::RecordMark mark;       // the line pressed (pos -1: none)
        int column = -1;
        QPoint at;                 // where it was pressed
        ulong time = 0;
        Qt::MouseButton button = Qt::NoButton;
        bool released = false;
        bool stopped = false;      // refused, or the line went: the rest does nothing
    };
    struct Refused {
        QPointer<QWidget> editor;  // the editor holding a refused text
        QString text;
        bool acted = false;        // an action of the clerk ended since it was said
    };

    TMultiTitleRxDBGrid *m_grid;
    QPointer<QWidget> deferred;
    bool m_passing = false;
    std::optional<Gesture> m_gesture;
    Refused m_refused;
    bool m_pressTookFocus = false;
};

// Presses and shortcuts of the window of an open cell, or of the windows
// above it, write the cell first; a refused one stops them.
class Gate : public QObject {
public:
    static void ensure()
    {
        static QPointer<Gate> gate;
        if (!gate && qApp) {
            gate = new Gate(qApp);
            qApp->installEventFilter(gate);
            // What a field's own handler says while its cell is written is
            // the write's refusal, said once with it.
            Msg::setRefusalHold([](const QString &text, Msg::Icon icon) {
                for (const QPointer<Cycle> &c : cycles()) {
                    if (!c || !c->writing || c->saying) continue;
                    c->refusals.append({text, icon});
                    return true;
                }
                return false;
            });
        }
    }

protected:
    explicit Gate(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto *w = qobject_cast<QWidget *>(o)) {
                if (startsAction(w, static_cast<QMouseEvent *>(e))) actionStarts(w);
                return pressed(w);
            }
            return false;
        case QEvent::KeyPress:
            if (auto *w = qobject_cast<QWidget *>(o); w && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) actionStarts(w);
            return false;
        case QEvent::Shortcut: return shortcut(o);
        default: return false;
        }
    }

private:
    // A new press or key of the clerk: a refusal it meets is said again
    // (the focus and activation moves a message makes are no new action).
    static void actionStarts(QWidget *w)
    {
        for (const QPointer<Cycle> &c : cycles())
            if (c) c->acted(w);
    }

    // The second press of a double click is the first one's action.
    bool startsAction(QWidget *w, const QMouseEvent *e)
    {
        if (e->type() == QEvent::MouseButtonDblClick) return false;
        const QStyleHints *hints = QGuiApplication::styleHints();
        const QPoint at = e->globalPosition().toPoint();
        const bool second = m_lastPress.widget == w && e->timestamp() - m_lastPress.time < ulong(hints->mouseDoubleClickInterval())
                            && (at - m_lastPress.at).manhattanLength() <= std::max(hints->mouseDoubleClickDistance(), 4);
        m_lastPress = {w, at, e->timestamp()};
        return !second;
    }
    struct LastPress {
        QPointer<QWidget> widget;
        QPoint at;
        ulong time = 0;
    } m_lastPress;

    bool pressed(QWidget *target)
    {
        for (const QPointer<Cycle> &c : cycles()) {
            if (!c || c->writing) continue;
            QWidget *editor = c->openEditor();
            if (!editor || within(editor, target)) continue;
            QWidget *viewport = c->grid()->viewport();
            if (target == viewport || viewport->isAncestorOf(target)) continue;   // the grid's own press
            if (!windowAbove(editor, target)) continue;
            if (!c->write(editor)) return true;
        }
        return false;
    }

    bool shortcut(QObject *o)
    {
        if (o->property(kKeepsCell).toBool()) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) w = QApplication::activeWindow();
        for (const QPointer<Cycle> &c : cycles()) {
            if (!c || c->writing) continue;
            QWidget *editor = c->openEditor();
            if (!editor || !windowAbove(editor, w) || within(editor, w)) continue;
            if (!c->write(editor)) return true;
        }
        return false;
    }
};

}

void uninstall(TMultiTitleRxDBGrid *grid)
{
    delete Cycle::of(grid);
}

void install(TMultiTitleRxDBGrid *grid)
{
    Gate::ensure();
    if (!Cycle::of(grid)) new Cycle(grid);
}

bool writeCell(TMultiTitleRxDBGrid *grid, QWidget *editor)
{
    Cycle *c = Cycle::of(grid);
    return c ? c->write(editor) : true;
}

bool writing(const TMultiTitleRxDBGrid *grid)
{
    const Cycle *c = Cycle::of(grid);
    return c && c->writing;
}

bool deferWrite(TMultiTitleRxDBGrid *grid, QWidget *editor)
{
    Cycle *c = Cycle::of(grid);
    return c && c->defer(editor);
}

bool holdRefusal(TMultiTitleRxDBGrid *grid, const QString &message)
{
    Cycle *c = Cycle::of(grid);
    if (!c || !c->writing) return false;
    c->refusals.append({message, Msg::IconError});
    return true;
}

bool holdsRefused(const TMultiTitleRxDBGrid *grid, QWidget *editor)
{
    const Cycle *c = Cycle::of(grid);
    return c && c->holdsRefused(editor);
}

void editorClosed(TMultiTitleRxDBGrid *grid, QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    if (Cycle *c = Cycle::of(grid)) c->closed(editor);
}

QWidget *openEditor(const TMultiTitleRxDBGrid *grid)
{
    const Cycle *c = Cycle::of(grid);
    return c ? c->openEditor() : nullptr;
}

bool leaveCells(QWidget *window)
{
    for (const QPointer<Cycle> &c : cycles()) {
        if (!c || c->writing) continue;
        QWidget *editor = c->openEditor();
        if (editor && windowAbove(editor, window) && !c->write(editor)) return false;
    }
    return true;
}

void keepsCell(QAction *action)
{
    if (action) action->setProperty(kKeepsCell, true);
}

std::optional<bool> editorEvent(TMultiTitleRxDBGrid *grid, QAbstractItemDelegate *delegate, QWidget *editor, QEvent *e)
{
    Cycle *c = Cycle::of(grid);
    if (!c || !editor) return std::nullopt;
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide) {
        // A refusal's message takes the focus from the editor, which must
        // not write (and refuse) again.
        if (c->writing) return false;
        if (e->type() == QEvent::Hide) return std::nullopt;
        // Left for a press on the grid: the press writes it once it knows
        // the line under the pointer.
        const bool byPress = static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
        if (byPress && c->defer(editor)) return false;
        // A drop-down of the editor's own is no leaving.
        if (within(editor, QApplication::focusWidget())) return false;
        QPointer<QWidget> alive(editor);
        if (byPress) c->pressTakesFocus();
        if (c->write(editor) && alive) emit delegate->closeEditor(alive, QAbstractItemDelegate::NoHint);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return std::nullopt;
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (!enter && !(tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) return std::nullopt;
    // A text the model refuses (and says so) stays in its cell: what is
    // typed next puts it right.
    QPointer<QWidget> alive(editor);
    if (!c->write(editor) || !alive) return true;
    emit delegate->closeEditor(editor, k->key() == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                                                     : QAbstractItemDelegate::EditNextItem);
    return true;
}

}
