#pragma once
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include <functional>

class QLayout;
class QMenu;
class QWidget;

// An area window's place among the MDI children: while its child is in front
// its menu is merged into the main menu bar and its shortcuts work; another
// child in front takes both away. Outside an MDI area the window carries its
// menu on a bar of its own.
class MdiFront : public QObject {
public:
    struct Options {
        QMenu *menu = nullptr;
        QLayout *layout = nullptr;           // gets the own menu bar outside an MDI area
        std::function<void()> onFront;       // run each time the window comes to the front
        bool switchShortcuts = true;         // shortcuts live only while in front
        // The front state follows the sub-window's own active state (the
        // list windows) rather than the area's change of front child.
        bool followSubWindowState = false;
    };

    explicit MdiFront(QWidget *window) : m_window(window) {}
    ~MdiFront() override { detach(); }

    // At the first showing: finds the sub-window and, once the event loop
    // runs, brings a window that is already in front to the front state.
    void attach(const Options &options);
    // The menu taken back from the main menu bar (the window closes).
    void detach() { setMenuMerged(false); }
    QMdiSubWindow *sub() const { return m_sub; }
    bool inFront() const { return m_front; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activated();
    void deactivated();
    void setMenuMerged(bool on);

    QWidget *m_window;
    Options m_options;
    bool m_front = false;
    bool m_filtering = false;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QMenuBar> m_mergedInto;
    QMenuBar *m_ownMenuBar = nullptr;
};
