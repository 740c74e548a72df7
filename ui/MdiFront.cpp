#include "MdiFront.h"
#include "FocusReturn.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

void MdiFront::attach(const Options &options)
{
    m_options = options;
    FocusReturn::install(m_window);
    if (!m_filtering) {
        m_window->installEventFilter(this);
        m_filtering = true;
    }
    QWidget *p = m_window->parentWidget();
    while (p && !qobject_cast<QMdiSubWindow *>(p)) p = p->parentWidget();
    auto *sub = qobject_cast<QMdiSubWindow *>(p);
    if (sub != m_sub) {
        m_sub = sub;
        if (sub && m_options.followSubWindowState) {
            connect(sub, &QMdiSubWindow::windowStateChanged, m_window,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        const bool was = before & Qt::WindowActive, is = now & Qt::WindowActive;
                        if (!was && is && !m_front) activated();
                        else if (was && !is && m_front) deactivated();
                    });
        } else if (sub && sub->mdiArea()) {
            // Only a change of the front child counts: the main window losing
            // and regaining the focus around a message does not.
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, m_window, [this](QMdiSubWindow *w) {
                if (!w) return;
                if (w == m_sub && !m_front) activated();
                else if (w != m_sub && m_front) deactivated();
            });
        } else if (!sub && !m_ownMenuBar && m_options.layout && m_options.menu) {
            m_ownMenuBar = new QMenuBar;
            m_ownMenuBar->addMenu(m_options.menu);
            m_options.layout->setMenuBar(m_ownMenuBar);
        }
    }
    QTimer::singleShot(0, m_window, [this] {
        const bool active = m_sub ? (m_sub->mdiArea() && m_sub->mdiArea()->activeSubWindow() == m_sub)
                                  : m_window->isActiveWindow();
        if (active && !m_front) activated();
    });
}

bool MdiFront::eventFilter(QObject *watched, QEvent *event)
{
    // A window of its own comes to the front each time it becomes the active window.
    if (watched == m_window && event->type() == QEvent::ActivationChange && !m_sub && m_window->isVisible()) {
        if (m_window->isActiveWindow()) activated();
        else if (m_front) deactivated();
    }
    return false;
}

void MdiFront::activated()
{
    m_front = true;
    if (m_options.switchShortcuts)
        for (QAction *a : m_window->actions()) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    setMenuMerged(true);
    if (m_options.onFront) m_options.onFront();
}

void MdiFront::deactivated()
{
    m_front = false;
    setMenuMerged(false);
    if (m_options.switchShortcuts)
        for (QAction *a : m_window->actions()) a->setShortcutContext(Qt::WidgetShortcut);
}

namespace {
// The child whose menu is in the main menu bar: one at a time.
MdiFront *g_mergedFront = nullptr;
}

void MdiFront::setMenuMerged(bool on)
{
    if (!m_options.menu) return;
    if (!on) {
        if (m_mergedInto) m_mergedInto->removeAction(m_options.menu->menuAction());
        m_mergedInto = nullptr;
        if (g_mergedFront == this) g_mergedFront = nullptr;
        return;
    }
    if (!m_sub || m_mergedInto) return;
    // The child that was in front gives its menu back first: the bar never
    // holds two (the MDI area tells the new front child before the old one).
    if (g_mergedFront && g_mergedFront != this) g_mergedFront->setMenuMerged(false);
    auto *main = qobject_cast<QMainWindow *>(m_window->window());
    if (!main) return;
    QMenuBar *bar = main->menuBar();
    const QList<QAction *> menus = bar->actions();
    bar->insertAction(menus.size() > 1 ? menus.at(1) : nullptr, m_options.menu->menuAction());
    m_mergedInto = bar;
    g_mergedFront = this;
}
