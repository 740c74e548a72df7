#include "WindowPlace.h"

#include <QEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// After the showing's events: the frame back at corner when the window
// system put it elsewhere.
void settle(QWidget *window, const QPoint &corner)
{
    QPointer<QWidget> w = window;
    QMetaObject::invokeMethod(
        window,
        [w, corner] {
            if (w && w->isVisible() && w->frameGeometry().topLeft() != corner) w->move(corner);
        },
        Qt::QueuedConnection);
}

// Moves the frame back to where it was asked for once the window is shown: a
// window system that adds its frame after the showing may have put the inner
// area there instead.
class FrameCheck : public QObject {
public:
    FrameCheck(QWidget *window, const QPoint &corner) : QObject(window), m_window(window), m_corner(corner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window && e->type() == QEvent::Show) {
            settle(m_window, m_corner);
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QPoint m_corner;
};

// The frame's corner taken on hiding and given back on the next showing.
class ShowingKeeper : public QObject {
public:
    explicit ShowingKeeper(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        auto *w = static_cast<QWidget *>(watched);
        if (e->type() == QEvent::Hide && !e->spontaneous() && w->isWindow()) {
            m_corner = w->frameGeometry().topLeft();
            m_kept = true;
        } else if (e->type() == QEvent::Show && !e->spontaneous() && m_kept) {
            const QPoint corner = WindowPlace::onScreen(QRect(m_corner, w->size()), WindowPlace::availableAt(m_corner)).topLeft();
            w->move(corner);
            settle(w, corner);
        }
        return false;
    }

private:
    QPoint m_corner;
    bool m_kept = false;
};

}

namespace WindowPlace {

QRect onScreen(const QRect &frame, const QRect &available)
{
    if (!available.isValid()) return frame;
    constexpr int kInView = 100;
    QRect r = frame;
    if (r.top() < available.top()) r.moveTop(available.top());
    if (r.top() > available.bottom() - kInView) r.moveTop(std::max(available.top(), available.bottom() - kInView));
    if (r.right() < available.left() + kInView) r.moveLeft(available.left());
    if (r.left() > available.right() - kInView) r.moveLeft(std::max(available.left(), available.right() - kInView));
    return r;
}

QRect availableAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect stored(const QWidget *window)
{
    return QRect(window->frameGeometry().topLeft(), window->size());
}

void place(QWidget *window, const QRect &placement)
{
    const QRect r = onScreen(placement, availableAt(placement.topLeft()));
    window->resize(r.size());
    window->move(r.topLeft());   // a window's move() places its frame
    if (!window->isVisible()) new FrameCheck(window, r.topLeft());
}

void keepAcrossShowings(QWidget *window)
{
    new ShowingKeeper(window);
}

}
