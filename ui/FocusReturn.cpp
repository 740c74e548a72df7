#include "FocusReturn.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

bool usableIn(const QWidget *w, const QWidget *window)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && w->window() == window;
}

// The grid w is, or whose cell editor w lies in.
QAbstractItemView *gridOf(QWidget *w)
{
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto *v = qobject_cast<QAbstractItemView *>(p)) return v;
    return nullptr;
}

// The one owner of where the keys go when something over a window closes.
class KeysOwner : public QObject {
public:
    explicit KeysOwner(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { remember(now); });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate) {
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow()) giveBack(w);
        } else if (e->type() == QEvent::Hide) {
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow()) editorHidden(w);
        } else if (e->type() == QEvent::EnabledChange) {
            // Enabled again after a long step of its own, which dropped the keys.
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && w->isEnabled() && QApplication::activeWindow() == w)
                giveBack(w);
        }
        return false;
    }

private:
    // The place that last held a window's keys: a box, or a grid (and the
    // cell of it the frame stood on).
    struct Place {
        QPointer<QWidget> window;
        QPointer<QWidget> widget;
        QPointer<QAbstractItemView> grid;
        int row = -1, column = -1;
    };

    void remember(QWidget *now)
    {
        m_places.removeIf([](const Place &p) { return !p.window; });
        // A control the program gives the keys to for a moment (a tool bar
        // taking them from a cell so it is written) is no place of the clerk's.
        if (!now || now->focusPolicy() == Qt::NoFocus) return;
        QWidget *window = now->window();
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip) return;
        Place p{.window = window, .widget = now, .grid = gridOf(now)};
        if (p.grid) {
            const QModelIndex at = p.grid->currentIndex();
            p.row = at.row();
            p.column = at.column();
        }
        for (Place &old : m_places)
            if (old.window == window) {
                old = p;
                return;
            }
        m_places.append(p);
    }

    // The window is active again: when the place holding its keys went
    // meanwhile (a cell editor closed under a code list), they go back to
    // it, before the window would hand them to its first box.
    void giveBack(QWidget *window)
    {
        if (usableIn(window->focusWidget(), window)) return;
        const auto it = std::find_if(m_places.begin(), m_places.end(), [window](const Place &p) { return p.window == window; });
        if (it == m_places.end()) return;
        if (usableIn(it->widget, window)) {
            it->widget->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
        QAbstractItemView *grid = it->grid;
        if (!usableIn(grid, window)) return;
        QAbstractItemModel *model = grid->model();
        if (model && !grid->currentIndex().isValid() && model->rowCount() > 0 && it->column >= 0
            && it->column < model->columnCount())
            grid->setCurrentIndex(model->index(std::clamp(it->row, 0, model->rowCount() - 1), it->column));
        grid->setFocus(Qt::ActiveWindowFocusReason);
    }

    // A cell editor hidden (closed, or its line gone) while it holds the
    // keys hands them to its grid, as the grid does when it closes an editor
    // itself; the window would pass them to its next box.
    static void editorHidden(QWidget *w)
    {
        if (!w->isHidden()) return;   // hidden with its parent
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !(focus == w || w->isAncestorOf(focus))) return;
        QWidget *viewport = w->parentWidget();
        auto *grid = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        if (!grid || grid->viewport() != viewport || !grid->isVisible() || grid->focusPolicy() == Qt::NoFocus) return;
        grid->setFocus(Qt::OtherFocusReason);
    }

    QList<Place> m_places;
};

class Keeper : public QObject {
public:
    Keeper(QWidget *window, QWidget *preferred) : QObject(window), m_window(window), m_preferred(preferred)
    {
        setObjectName(QStringLiteral("focusReturn"));
        window->installEventFilter(this);
        attach();
        later();   // a dialog shown before the window was placed may have taken the focus
    }

    void setPreferred(QWidget *w) { if (w) m_preferred = w; }

    // The focus into the window when it is in front and the focus is not in it.
    void restore()
    {
        if (!m_window->isVisible() || QApplication::activeModalWidget() || !inFront()) return;
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == m_window || m_window->isAncestorOf(focus))) return;
        if (QWidget *t = target()) t->setFocus(Qt::ActiveWindowFocusReason);
    }

    void later()
    {
        QTimer::singleShot(0, this, [this] { restore(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::Show) attach();
        else if (watched == m_top && e->type() == QEvent::WindowActivate) later();
        // Enabled again (the window or the main window after a long step):
        // the focus that the disabling dropped comes back.
        else if ((watched == m_window || watched == m_top) && e->type() == QEvent::EnabledChange
                 && m_window->isEnabled())
            later();
        return false;
    }

private:
    static bool usable(const QWidget *w)
    {
        return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
    }

    QWidget *target() const
    {
        if (QWidget *last = m_window->focusWidget(); usable(last) && m_window->isAncestorOf(last)) return last;
        if (usable(m_preferred)) return m_preferred;
        if (QWidget *proxy = m_window->focusProxy(); usable(proxy)) return proxy;
        for (QAbstractItemView *v : m_window->findChildren<QAbstractItemView *>())
            if (usable(v)) return v;
        // A grid drawn by its window.
        for (QAbstractScrollArea *a : m_window->findChildren<QAbstractScrollArea *>())
            if (usable(a)) return a;
        return nullptr;
    }

    bool inFront() const
    {
        // The current child stays current while a dialog over the main window is active.
        if (m_sub) return m_sub->mdiArea() && m_sub->mdiArea()->currentSubWindow() == m_sub && m_sub->isActiveWindow();
        return m_window->isActiveWindow();
    }

    // The top-level window and the MDI child frame, known once the window is placed.
    void attach()
    {
        QWidget *top = m_window->window();
        if (top != m_top) {
            if (m_top) m_top->removeEventFilter(this);
            m_top = top;
            if (top != m_window) top->installEventFilter(this);
        }
        QWidget *p = m_window->parentWidget();
        while (p && !qobject_cast<QMdiSubWindow *>(p)) p = p->parentWidget();
        auto *sub = qobject_cast<QMdiSubWindow *>(p);
        if (sub == m_sub) return;
        m_sub = sub;
        if (sub && sub->mdiArea())
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
                if (w && w == m_sub) later();
            });
    }

    QWidget *m_window;
    QPointer<QWidget> m_preferred;
    QPointer<QWidget> m_top;
    QPointer<QMdiSubWindow> m_sub;
};

Keeper *keeperOf(QWidget *window)
{
    QObject *o = window ? window->findChild<QObject *>(QStringLiteral("focusReturn"), Qt::FindDirectChildrenOnly) : nullptr;
    return static_cast<Keeper *>(o);
}

}

namespace FocusReturn {

void keepEverywhere()
{
    static QPointer<KeysOwner> owner;
    if (!owner && qApp) owner = new KeysOwner(qApp);
}

void install(QWidget *window, QWidget *preferred)
{
    if (!window) return;
    keepEverywhere();
    if (Keeper *k = keeperOf(window)) k->setPreferred(preferred);
    else new Keeper(window, preferred);
}

void restore(QWidget *window)
{
    Keeper *k = keeperOf(window);
    // The main window: its front child.
    if (!k && window)
        if (auto *area = window->findChild<QMdiArea *>())
            if (QMdiSubWindow *sub = area->currentSubWindow()) k = keeperOf(sub->widget());
    if (!k) return;
    k->restore();
    k->later();
}

}
