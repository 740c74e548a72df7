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

namespace {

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

void install(QWidget *window, QWidget *preferred)
{
    if (!window) return;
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
