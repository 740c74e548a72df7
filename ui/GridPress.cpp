#include "GridPress.h"

#include "FocusReturn.h"
#include "Messages.h"
#include "DbControls.h"
#include "TMultiTitleRxDBGrid.h"

#include "core/dataset/DataSetError.h"
#include "core/dataset/RecordMark.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QStringList>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <utility>

namespace GridPress {

namespace {
const char *const kKeepsCell = "keepsOpenCell";
}

// A press on w runs an action that works on the open cell itself or is a
// way out of its window: the cell is not written first (its button, or a
// tool button of its action).
bool keepsCellAt(const QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(kKeepsCell).toBool()) return true;
        if (auto *b = qobject_cast<const QToolButton *>(w); b && b->defaultAction()
            && b->defaultAction()->property(kKeepsCell).toBool())
            return true;
    }
    return false;
}

namespace {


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

// A press or key in w leaves the editor: w's window is the editor's, one it
// stands over, or a window of its own (the allowance window over its entry
// window), not a box or menu that works for the cell (a code list, a
// message, a pop-up menu).
bool leaves(const QWidget *editor, const QWidget *w)
{
    if (windowAbove(editor, w)) return true;
    if (!editor || !w || QApplication::activeModalWidget()) return false;
    const QWidget *top = w->window();
    const Qt::WindowType type = top->windowType();
    if (type == Qt::Popup) {
        // A list box's list is the box: a line chosen there is an action
        // of the box's window, unless the box works for the cell.
        for (const QWidget *p = top->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QComboBox *>(p)) return !within(editor, p) && leaves(editor, p);
        return false;
    }
    if (top->isModal() || type == Qt::ToolTip) return false;
    return windowAbove(top, editor);
}

class Cycle;

QList<QPointer<Cycle>> &cycles()
{
    static QList<QPointer<Cycle>> all;
    return all;
}
// The cycles as they are now: a write may make or end grids (a code list
// coming up, a window closing) while they are gone through.
QList<QPointer<Cycle>> cyclesNow()
{
    return cycles();
}

// A press whose focus change wrote a place that left its code list: the
// press, arriving next, goes no further (see stopPress).
bool s_pressStopped = false;

// True while the focus goes back to a refused text: the place it leaves
// writes nothing on the way (what was typed there waits for a later
// leaving), so two refused places never pass the focus to each other.
bool s_holding = false;

void holdFocusOn(QWidget *where)
{
    if (!where || !where->isVisible()) return;
    const QScopedValueRollback holding(s_holding, true);
    if (QWidget *w = where->window(); w && !w->isActiveWindow()) w->activateWindow();
    where->setFocus();
}

// Holds an editor's deletion until its write is over: the line written can
// go while the model answers (a code list left, a line dropped, a message's
// own event loop), and the view uses the editor again after the answer.
// (An editor the view lets go meanwhile hands the keys it holds to its grid
// as it hides, as every editor does: FocusReturn.)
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

using Held = QList<std::pair<QString, Msg::Icon>>;

// What was refused where (an open cell's editor or a data box) and whether
// the clerk acted since: the same text refused again within one action of
// the clerk is not said again. A press that takes the focus from a place
// being typed in writes it before the press itself is seen; what that write
// says waits for the press, which tells whether it starts a new action (the
// second press of a double click does not).
class Said {
public:
    static Said &the()
    {
        static Said s;
        return s;
    }

    // Messages said while a write runs are held for it; the outermost write
    // says them once it knows whether they were said before. A modal window
    // opened during a write (a field's handler's dialog) is a place of its
    // own: what it says is said at once, over it, and its own writes hold theirs.
    class Write {
    public:
        Write() : m_level(Msg::dialogsOpen()), m_outer(the().m_depth[m_level]++ == 0) {}
        ~Write() { --the().m_depth[m_level]; }
        bool outer() const { return m_outer; }
        int level() const { return m_level; }

    private:
        int m_level;
        bool m_outer;
    };
    bool hold(const QString &text, Msg::Icon icon)
    {
        const int level = Msg::dialogsOpen();
        if (m_depth.value(level) == 0 || m_saying) return false;
        m_held[level].append({text, icon});
        return true;
    }
    bool saying() const { return m_saying; }

    // A write of `where` ended (its text, refused or not).
    void written(const Write &w, QWidget *where, const QString &text, bool refused, QWidget *parent)
    {
        if (!w.outer()) return;
        Held held = m_held.take(w.level());
        m_entries.removeIf([](const Entry &e) { return !e.where; });
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [where](const Entry &e) { return e.where == where; });
        const bool again = refused && it != m_entries.end() && it->text == text && !it->acted;
        // Said as its window was left: the press that comes with it says it no second time.
        const bool saidAsLeft = (m_byActivation && !again) || (again && it->byActivation);
        if (it != m_entries.end()) m_entries.erase(it);
        if (refused)
            m_entries.append({.where = where, .text = text, .acted = false, .byPress = m_byPress,
                              .byActivation = saidAsLeft});
        if (m_byPress) {
            m_pending.held += held;
            m_pending.again = m_pending.again && again;
            m_pending.parent = parent;
            // Said by the press; at the latest when the events run again.
            QTimer::singleShot(0, qApp, [] { the().pressArrives(true, nullptr); });
        } else if (!again) {
            say(held, parent);
        }
    }

    // `where` holds the text refused there last.
    bool holds(const QWidget *where, const QString &text) const
    {
        return where && std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
                   return e.where == where && e.text == text;
               });
    }
    void forget(const QWidget *where)
    {
        m_entries.removeIf([where](const Entry &e) { return !e.where || e.where == where; });
    }

    // The focus goes for a press not yet seen.
    void pressTakesFocus() { m_byPress = true; }
    // The window is left for another one: a press there, the next one, is
    // the same action of the clerk (the window manager activates a window
    // before or after the press that asked for it).
    void windowLeft(bool on) { m_byActivation = on; }
    bool leftWindow() const { return m_byActivation; }
    // A press or shortcut of the clerk being handled (its writes are its own).
    bool acting = false;
    // A press seen: a new action of the clerk, or the second press of a
    // double click (w: where it went).
    void pressArrives(bool newAction, const QWidget *w)
    {
        for (Entry &e : m_entries) {
            // A refusal this very press met is no older action.
            if (std::exchange(e.byPress, false) | std::exchange(e.byActivation, false)) continue;
            if (newAction && e.where && leaves(e.where, w)) e.acted = true;
        }
        if (std::exchange(m_byPress, false)) {
            const Pending p = std::exchange(m_pending, {});
            if (newAction || !p.again) say(p.held, p.parent);
        }
    }
    // A key or shortcut of the clerk in w's window.
    void keyArrives(const QWidget *w)
    {
        for (Entry &e : m_entries) {
            e.byActivation = false;
            if (e.where && leaves(e.where, w)) e.acted = true;
        }
    }

private:
    void say(const Held &held, QWidget *parent)
    {
        m_saying = true;
        for (const auto &[message, icon] : held) Msg::Show({.text = message, .icon = icon, .parent = parent});
        m_saying = false;
    }

    struct Entry {
        QPointer<QWidget> where;
        QString text;
        bool acted = false;    // an action of the clerk started since it was said
        bool byPress = false;  // said by a press not yet seen
        bool byActivation = false;   // said as its window was left
    };
    struct Pending {
        Held held;
        bool again = true;
        QPointer<QWidget> parent;
    };
    QList<Entry> m_entries;
    QHash<int, Held> m_held;     // by the modal windows open (Msg::dialogsOpen)
    Pending m_pending;
    QHash<int, int> m_depth;
    bool m_saying = false;
    bool m_byPress = false;
    bool m_byActivation = false;
};

// One grid's open cell and mouse gesture.
class Cycle : public QObject {
public:
    explicit Cycle(TMultiTitleRxDBGrid *grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(name());
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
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
        if (QWidget *w = current.isValid() ? m_grid->indexWidget(current) : nullptr) return w;
        // An editor the current cell moved away from is still the open one.
        QWidget *viewport = m_grid->viewport();
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->parentWidget() == viewport) return w;
        return nullptr;
    }

    bool write(QWidget *editor)
    {
        QPointer<QWidget> alive(editor);
        QAbstractItemDelegate *delegate = m_grid->itemDelegate();
        if (!delegate || !editor) return true;
        lineWent = false;
        const QString text = editorText(editor);
        // The keys were the editor's: they stay with the grid if its line goes.
        const bool typing = within(editor, QApplication::focusWidget());
        bool refused = false;
        QMetaObject::Connection said, saidItself;
        if (ds::DataSetModel *m = m_grid->Model()) {
            said = QObject::connect(m, &ds::DataSetModel::error, this, [&refused] { refused = true; });
            saidItself = QObject::connect(m, &ds::DataSetModel::refused, this, [&refused] { refused = true; });
        }
        const bool outer = !writing;
        writing = true;
        // Written while another window of the clerk's is active, by no press
        // or key of his: its window was left (an activation's own work).
        const bool left = outer && !Said::the().acting && !Said::the().leftWindow() && editor->window()
                          && !editor->window()->isActiveWindow() && QApplication::activeWindow()
                          && !QApplication::activeModalWidget();
        if (left) Said::the().windowLeft(true);
        // A code list the write opens over the grid's window, left without a choice.
        const int level = Msg::dialogsOpen();
        const int listsLeft = Msg::dialogsLeft(level);
        {
            const Said::Write w;
            {
                const KeptUntilWritten kept(editor);
                emit delegate->commitData(editor);
            }
            QObject::disconnect(said);
            QObject::disconnect(saidItself);
            Said::the().written(w, editor, text, refused, m_grid);
        }
        if (left) Said::the().windowLeft(false);
        listLeft = outer && Msg::dialogsLeft(level) != listsLeft;
        if (listLeft) {
            // The clerk left the list: the cell stays where it was, showing
            // what it held, framed, with the keys for the code he meant; what
            // started the write (Enter, a key, a press, a save) goes no further.
            // The editor going writes nothing again.
            if (alive) emit delegate->closeEditor(alive, QAbstractItemDelegate::RevertModelCache);
            frameCurrentLine(true);
            writing = false;
            return false;
        }
        if (outer) writing = false;
        if (!refused) {
            // The line went with its editor (a code already listed takes the
            // clerk to that line): the frame goes to the line the dataset
            // stands on, and the keys the editor had go to the grid.
            if (alive && alive->isHidden()) {
                lineWent = true;
                frameCurrentLine(typing);
            }
            return true;
        }
        holdFocusOn(alive);
        return false;
    }

    void frameCurrentLine(bool takeKeys)
    {
        m_grid->settleLayout();
        QAbstractItemModel *model = m_grid->model();
        ds::ClientDataSet *d = m_grid->DataSet();
        const int rows = model ? model->rowCount() : 0;
        if (rows > 0 && d && d->isActive()) {
            int column = m_grid->currentIndex().column();
            for (int c = 0; column < 0 && c < model->columnCount(); ++c)
                if (!m_grid->isColumnHidden(c)) column = c;
            const int row = std::clamp(d->recNo() - 1, 0, rows - 1);
            if (m_grid->currentIndex().row() != row || column != m_grid->currentIndex().column())
                m_grid->setCurrentIndex(model->index(row, column));
        }
        if (takeKeys) m_grid->setFocus();
    }

    bool holdsRefused(QWidget *editor) const { return Said::the().holds(editor, editorText(editor)); }
    void closed(QWidget *editor) { Said::the().forget(editor); }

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

    void dropDeferred() { deferred = nullptr; }

    bool writing = false;     // a cell being written, its refusal said
    // The last write ended with its code list left: the cell shows what it held.
    bool listLeft = false;
    // The last write took the editor's line away: what left the cell does
    // nothing more (no next cell, no move), as a press on a line that went.
    bool lineWent = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_grid) return e->type() == QEvent::KeyPress && keyStopped(static_cast<QKeyEvent *>(e));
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
    // A key the open editor left to the grid moves the cell: the cell is
    // written first, and a refused one stops the move (true: stopped).
    bool keyStopped(const QKeyEvent *k)
    {
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
            break;
        default:
            return false;
        }
        QPointer<QWidget> editor = openEditor();
        if (!editor) return false;
        if (writing || !write(editor) || lineWent) return true;
        // Written: the move starts from a closed cell, as it does in a grid not being typed in.
        if (editor && m_grid->itemDelegate())
            emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return false;
    }

    // Writes and closes a deferred editor, or the open one; false when refused.
    bool writeOpen()
    {
        QPointer<QWidget> editor = std::exchange(deferred, nullptr);
        if (!editor) editor = openEditor();
        if (!editor) return true;
        if (!write(editor)) return false;
        if (editor && !lineWent && m_grid->itemDelegate())
            emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    // Not while a refusal is being said (its box runs the events): the cell
    // stays open for the next leaving.
    void writeDeferred()
    {
        if (deferred && !writing && !Said::the().saying()) writeOpen();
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
        // The rest of the gesture comes here before any filter its window
        // put on the grid since: a double click whose first press was
        // stopped runs nothing, not even the window's own double-click action.
        QWidget *viewport = m_grid->viewport();
        viewport->removeEventFilter(this);
        viewport->installEventFilter(this);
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

    TMultiTitleRxDBGrid *m_grid;
    QPointer<QWidget> deferred;
    bool m_passing = false;
    std::optional<Gesture> m_gesture;
};

// The data boxes, each a widget and its binding.
struct Box {
    QPointer<QWidget> widget;
    DataControl *control = nullptr;
};
QList<Box> &boxes()
{
    static QList<Box> all;
    all.removeIf([](const Box &b) { return !b.widget; });
    return all;
}
// A box and what belongs to it: the list it edits for (its drop-down).
const QWidget *boxArea(const QWidget *box)
{
    auto *list = qobject_cast<const QComboBox *>(box->parentWidget());
    return list && list->lineEdit() == box ? list : box;
}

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
            FocusReturn::keepEverywhere();
            // What a field's own handler says while its cell is written is
            // the write's refusal, said once with it.
            Msg::setRefusalHold([](const QString &text, Msg::Icon icon) { return Said::the().hold(text, icon); });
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
                Said::the().pressArrives(startsAction(w, static_cast<QMouseEvent *>(e)), w);
                if (std::exchange(s_pressStopped, false)) return true;
                const QScopedValueRollback acting(Said::the().acting, true);
                return pressed(w);
            }
            return false;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            if (o->isWidgetType()) actingUntilDelivered();
            return false;
        case QEvent::KeyPress:
            if (auto *w = qobject_cast<QWidget *>(o); w && !static_cast<QKeyEvent *>(e)->isAutoRepeat())
                Said::the().keyArrives(w);
            if (o->isWidgetType()) actingUntilDelivered();
            return false;
        case QEvent::Shortcut: {
            const auto *se = static_cast<QShortcutEvent *>(e);
            const QScopedValueRollback acting(Said::the().acting, true);
            // While a tool window is active its keys are its own: a key it
            // holds runs its action (or nothing, while that is disabled),
            // never the window's under it; other keys go on to that window.
            auto *a = qobject_cast<QAction *>(o);
            const bool everywhere = a && a->shortcutContext() == Qt::ApplicationShortcut;
            if (QWidget *tool = activeToolWindow(); tool && !everywhere) {
                const bool own = shortcutWindow(o) == tool;
                if (own && !se->isAmbiguous()) return shortcut(o, false);
                if (QAction *run = own ? a : actionOfKey(tool, se->key())) {
                    if (run->isEnabled() && !shortcut(run, false)) run->trigger();
                    return true;
                }
            }
            return shortcut(o, se->isAmbiguous());
        }
        default: return false;
        }
    }

private:
    // A release or key of the clerk is being delivered: what its handler
    // writes (a button's action runs at the release) is his own action, not
    // the work of a window's activation.
    void actingUntilDelivered()
    {
        Said::the().acting = true;
        if (std::exchange(m_actingEnds, true)) return;
        QTimer::singleShot(0, this, [this] {
            m_actingEnds = false;
            Said::the().acting = false;
        });
    }
    bool m_actingEnds = false;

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
        if (keepsCellAt(target)) return false;
        if (leavePlaces(target, true)) return false;
        // The press stops here: a cell it took the focus from waits, open,
        // for a later leaving.
        for (const QPointer<Cycle> &c : cyclesNow())
            if (c) c->dropDeferred();
        return true;
    }

    // The active window when it is a tool window.
    static QWidget *activeToolWindow()
    {
        QWidget *active = QApplication::activeWindow();
        return active && active->windowType() == Qt::Tool ? active : nullptr;
    }
    // The window a shortcut belongs to: its widget's, or that of the
    // widgets its action was added to (not a menu's).
    static QWidget *shortcutWindow(QObject *o)
    {
        if (auto *w = qobject_cast<QWidget *>(o)) return w->window();
        auto *a = qobject_cast<QAction *>(o);
        if (!a) return nullptr;
        for (QObject *x : a->associatedObjects())
            if (auto *w = qobject_cast<QWidget *>(x); w && w->window()->windowType() != Qt::Popup) return w->window();
        auto *owner = qobject_cast<QWidget *>(a->parent());
        return owner ? owner->window() : nullptr;
    }
    // The action of window w that holds the key.
    static QAction *actionOfKey(QWidget *w, const QKeySequence &key)
    {
        for (QAction *a : w->findChildren<QAction *>())
            if (a->shortcuts().contains(key) && shortcutWindow(a) == w) return a;
        return nullptr;
    }

    // A shortcut's action o is about to run: the places its window leaves
    // are written first (true: one was refused, the action does nothing).
    bool shortcut(QObject *o, bool ambiguous)
    {
        if (o->property(kKeepsCell).toBool()) return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w) w = QApplication::activeWindow();
        // A shortcut's key reaches no widget: the action starts here.
        if (!ambiguous) Said::the().keyArrives(w);
        return !leavePlaces(w, false);
    }

    // Writes the open cells and the boxes being typed in that a press
    // (byPress) or a shortcut at `at` leaves, the place holding the focus
    // first: a refused text there is what the clerk hears, and the focus
    // never goes to another place to be sent back. False when one was
    // refused (said, its place focused again).
    static bool leavePlaces(QWidget *at, bool byPress)
    {
        const QWidget *focus = QApplication::focusWidget();
        // Taken as they are now: a write may make or end grids and boxes.
        QList<QPointer<Cycle>> cells = cyclesNow();
        QList<Box> typed = boxes();
        const auto cellFocused = [focus](const QPointer<Cycle> &c) {
            QWidget *editor = c ? c->openEditor() : nullptr;
            return editor && within(editor, focus);
        };
        const auto boxFocused = [focus](const Box &b) { return b.widget && within(boxArea(b.widget), focus); };
        std::stable_partition(cells.begin(), cells.end(), cellFocused);
        std::stable_partition(typed.begin(), typed.end(), boxFocused);
        const auto writeCells = [&] {
            for (const QPointer<Cycle> &c : cells) {
                if (!c || c->writing) continue;
                QWidget *editor = c->openEditor();
                if (!editor || within(editor, at) || !leaves(editor, at)) continue;
                QWidget *viewport = c->grid()->viewport();
                if (byPress && (at == viewport || viewport->isAncestorOf(at))) continue;   // the grid's own press
                if (!c->write(editor)) return false;
            }
            return true;
        };
        const auto writeBoxes = [&] {
            for (const Box &b : typed) {
                if (!b.widget || !b.widget->isVisible() || !b.control->isDirty()) continue;
                if (within(boxArea(b.widget), at) || !leaves(b.widget, at)) continue;
                if (!b.control->updateRecord()) {
                    holdFocusOn(b.widget);
                    return false;
                }
            }
            return true;
        };
        if (std::any_of(typed.begin(), typed.end(), boxFocused)) return writeBoxes() && writeCells();
        return writeCells() && writeBoxes();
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
    return c && c->writing && Said::the().hold(message, Msg::IconError);
}

void addBox(QWidget *box, DataControl *control)
{
    Gate::ensure();
    boxes().append({box, control});
}

bool writeBox(QWidget *box, const std::function<bool()> &write)
{
    const QString text = editorText(box);
    const Said::Write w;
    const bool written = write();
    Said::the().written(w, box, text, !written, box);
    return written;
}

void pressTakesFocus() { Said::the().pressTakesFocus(); }

void stopPress()
{
    s_pressStopped = true;
    // The press comes within the same event; none came: nothing to stop.
    QTimer::singleShot(0, qApp, [] { s_pressStopped = false; });
}

void givenUp(QWidget *where) { Said::the().forget(where); }

bool saying() { return Said::the().saying(); }

void holdFocus(QWidget *where) { holdFocusOn(where); }

bool holdingFocus() { return s_holding; }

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

bool leaveCells(QWidget *window, bool windowLeft)
{
    Said::the().windowLeft(windowLeft);
    const auto done = qScopeGuard([] { Said::the().windowLeft(false); });
    for (const QPointer<Cycle> &c : cyclesNow()) {
        if (!c || c->writing) continue;
        QWidget *editor = c->openEditor();
        if (editor && windowAbove(editor, window) && !c->write(editor)) return false;
    }
    return true;
}

void keepsCell(QObject *actionOrButton)
{
    if (!actionOrButton) return;
    actionOrButton->setProperty(kKeepsCell, true);
    // Its press leaves the keys where they are: with the cell, when the
    // window stays (中止 answered いいえ).
    if (auto *b = qobject_cast<QAbstractButton *>(actionOrButton); b && (b->focusPolicy() & Qt::ClickFocus))
        b->setFocusPolicy(Qt::TabFocus);
}

void giveUpCells(QWidget *window)
{
    for (const QPointer<Cycle> &c : cyclesNow()) {
        if (!c) continue;
        QPointer<QWidget> editor = c->openEditor();
        if (!editor || !windowAbove(editor, window)) continue;
        Said::the().forget(editor);
        if (QAbstractItemDelegate *delegate = c->grid()->itemDelegate())
            emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

std::optional<bool> editorEvent(TMultiTitleRxDBGrid *grid, QAbstractItemDelegate *delegate, QWidget *editor, QEvent *e)
{
    Cycle *c = Cycle::of(grid);
    if (!c || !editor) return std::nullopt;
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide) {
        // A refusal's message takes the focus from the editor, which must
        // not write (and refuse) again; nor does the focus going back to
        // another refused place write it.
        if (c->writing || Said::the().saying() || s_holding) return false;
        if (e->type() == QEvent::Hide) return std::nullopt;
        // Left for a press on the grid: the press writes it once it knows
        // the line under the pointer.
        const bool byPress = static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason;
        if (byPress && c->defer(editor)) return false;
        // A drop-down of the editor's own is no leaving, nor a button that
        // works on the cell itself or leads out of the window.
        if (within(editor, QApplication::focusWidget()) || keepsCellAt(QApplication::focusWidget())) return false;
        // Nor is a box coming up over the editor's window (a message, a
        // question, a list): the cell keeps its text, open, for the clerk's
        // next leaving, and nothing starts from it meanwhile.
        const bool activation = static_cast<QFocusEvent *>(e)->reason() == Qt::ActiveWindowFocusReason;
        if (const QWidget *box = QApplication::activeModalWidget(); activation && box && box != editor->window())
            return false;
        QPointer<QWidget> alive(editor);
        if (byPress) Said::the().pressTakesFocus();
        // Another window of the clerk's taking the activation.
        Said::the().windowLeft(activation && !QApplication::activeModalWidget());
        const bool written = c->write(editor);
        Said::the().windowLeft(false);
        if (!written && byPress && c->listLeft) stopPress();
        if (written && alive && !c->lineWent) emit delegate->closeEditor(alive, QAbstractItemDelegate::NoHint);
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
    if (!c->write(editor) || !alive || c->lineWent) return true;
    emit delegate->closeEditor(editor, k->key() == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                                                     : QAbstractItemDelegate::EditNextItem);
    return true;
}

}
