#include "WindowPlace.h"

#include <QEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Puts the frame's corner at corner once the window system has drawn the
// frame (a window manager does that after the showing, and may have put the
// inner area where the frame was asked for). Without a frame nothing moves;
// the watch ends with the frame's arrival or the window's hiding.
class FrameSettle : public QObject {
public:
    FrameSettle(QWidget *window, const QPoint &corner) : QObject(window), m_window(window), m_corner(corner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window) return false;
        if (e->type() == QEvent::Hide) {
            end();
        } else if (e->type() == QEvent::Move || e->type() == QEvent::Show || e->type() == QEvent::Paint
                   || e->type() == QEvent::WindowActivate) {
            // The frame's arrival moves nothing inside: look again at each of these.
            const QRect frame = m_window->frameGeometry(), inner = m_window->geometry();
            if (m_window->isVisible() && frame.topLeft() != inner.topLeft()) {
                if (frame.topLeft() != m_corner)
                    m_window->setGeometry(QRect(m_corner + (inner.topLeft() - frame.topLeft()), inner.size()));
                end();
            }
        }
        return false;
    }

private:
    void end()
    {
        m_window->removeEventFilter(this);
        deleteLater();
    }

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
            WindowPlace::place(w, QRect(m_corner, w->size()));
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
    window->move(r.topLeft());
    new FrameSettle(window, r.topLeft());
}

void keepAcrossShowings(QWidget *window)
{
    new ShowingKeeper(window);
}

}
