#include "WindowPlace.h"

#include "platform/Registry.h"

#include <QEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// One per window, installed once: puts the frame's corner where it was asked
// for once the window system has drawn the frame (a window manager does that
// after the showing, and may have put the inner area where the frame was
// asked for; without a frame nothing moves), and for a window kept across
// showings takes the frame's corner on hiding and gives it back on showing.
class FramePlace : public QObject {
public:
    explicit FramePlace(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    static FramePlace *of(QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *p = dynamic_cast<FramePlace *>(child)) return p;
        return new FramePlace(window);
    }
    void settleAt(const QPoint &corner)
    {
        m_wanted = corner;
        m_settling = true;
    }
    void keep() { m_keep = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window) return false;
        switch (e->type()) {
        case QEvent::Hide:
            if (e->spontaneous()) break;
            m_settling = false;
            if (m_keep) {
                m_kept = m_window->frameGeometry().topLeft();
                m_haveKept = true;
            }
            break;
        case QEvent::Show:
            if (!e->spontaneous() && m_keep && m_haveKept) {
                const QRect r = WindowPlace::onScreen(QRect(m_kept, m_window->size()), WindowPlace::availableAt(m_kept));
                m_window->move(r.topLeft());
                settleAt(r.topLeft());
            }
            settle();
            break;
        case QEvent::Move:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            // The frame's arrival moves nothing inside: look again at each of these.
            settle();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void settle()
    {
        if (!m_settling || !m_window->isVisible()) return;
        const QRect frame = m_window->frameGeometry(), inner = m_window->geometry();
        if (frame.topLeft() == inner.topLeft()) return;   // no frame (yet)
        m_settling = false;
        if (frame.topLeft() != m_wanted)
            m_window->setGeometry(QRect(m_wanted + (inner.topLeft() - frame.topLeft()), inner.size()));
    }

    QWidget *m_window;
    QPoint m_wanted, m_kept;
    bool m_settling = false, m_keep = false, m_haveKept = false;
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
    FramePlace::of(window)->settleAt(r.topLeft());
}

void placeAt(QWidget *window, const QPoint &corner)
{
    place(window, QRect(corner, window->size()));
}

void write(Registry &reg, const QWidget *window, bool withSize)
{
    const QRect placement = stored(window);
    reg.WriteInteger(QStringLiteral("Top"), placement.top());
    reg.WriteInteger(QStringLiteral("Left"), placement.left());
    if (!withSize) return;
    reg.WriteInteger(QStringLiteral("Width"), placement.width());
    reg.WriteInteger(QStringLiteral("Height"), placement.height());
}

void keepAcrossShowings(QWidget *window)
{
    FramePlace::of(window)->keep();
}

}
