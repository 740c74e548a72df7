#include "WindowPlace.h"

#include "platform/FrameExtents.h"
#include "platform/Registry.h"

#include <QEvent>
#include <QMargins>
#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame's borders around the inner area: as Qt knows them, else as the
// window manager announced them; none while the window system has told
// nothing (the frame's corner is then the inner area's).
QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    if (frame.topLeft() != inner.topLeft())
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    return FrameExtents::of(window);
}
bool framed(const QWidget *window) { return !marginsOf(window).isNull(); }
QPoint toInner(const QMargins &m) { return QPoint(m.left(), m.top()); }

// Puts the frame's corner at corner with the inner size: by the inner area
// once the borders are known, by the frame's corner before.
void putFrame(QWidget *window, const QPoint &corner, const QSize &size, const QMargins &m)
{
    if (m.isNull()) {
        window->resize(size);
        window->move(corner);
    } else {
        window->setGeometry(QRect(corner + toInner(m), size));
    }
}

// One per window, installed once: puts the frame's corner where it was asked
// for once the window system has drawn the frame (a window manager does that
// after the showing, and may have put the inner area where the frame was
// asked for; without a frame nothing moves), fitting the whole frame onto the
// screen by its real borders, and for a window kept across showings takes
// its place on hiding and gives it back on showing.
class FramePlace : public QObject {
public:
    explicit FramePlace(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        static const bool listening = [] {
            // Borders announced after Qt last looked: settle by them.
            FrameExtents::onAnnounce([](QWidget *w) {
                for (QObject *child : w->children())
                    if (auto *p = dynamic_cast<FramePlace *>(child)) p->settle();
            });
            return true;
        }();
        Q_UNUSED(listening);
    }

    static FramePlace *of(QWidget *window)
    {
        for (QObject *child : window->children())
            if (auto *p = dynamic_cast<FramePlace *>(child)) return p;
        return new FramePlace(window);
    }
    // Wants the frame's corner there, or (inner) the inner area's corner.
    void settleAt(const QPoint &corner, bool inner = false)
    {
        m_wanted = corner;
        m_wantedInner = inner;
        m_settling = true;
    }
    void keep() { m_keep = true; }
    // The borders last seen around this window, else around its owner.
    QMargins margins() const
    {
        if (const QMargins m = marginsOf(m_window); !m.isNull()) return m;
        if (m_haveMargins) return m_margins;
        const QWidget *owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
        return owner && owner->isVisible() && framed(owner) ? marginsOf(owner) : QMargins();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window) return false;
        switch (e->type()) {
        case QEvent::Hide:
            if (e->spontaneous()) break;
            if (m_keep) take();
            m_settling = false;
            break;
        case QEvent::Show:
            if (!e->spontaneous() && m_keep && m_haveKept) giveBack();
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
    // Hidden before the frame was drawn (a quick click, a busy window
    // system), the frame's corner is not known: the corner asked for stands,
    // else the inner area's corner, which the window system did report.
    void take()
    {
        m_haveKept = true;
        if (const QMargins m = marginsOf(m_window); !m.isNull()) {
            m_kept = m_window->geometry().topLeft() - toInner(m);
            m_keptInner = false;
        } else if (m_settling) {
            m_kept = m_wanted;
            m_keptInner = m_wantedInner;
        } else {
            m_kept = m_window->geometry().topLeft();
            m_keptInner = true;
        }
    }
    void giveBack()
    {
        const QMargins m = margins();
        const QPoint corner = m_keptInner ? m_kept - toInner(m) : m_kept;
        const QRect r = WindowPlace::onScreen(QRect(corner, m_window->size()), WindowPlace::availableAt(corner), m,
                                              m_window->minimumSize());
        if (m_keptInner) {
            m_window->setGeometry(QRect(r.topLeft() + toInner(m), r.size()));
            settleAt(r.topLeft() + toInner(m), true);
        } else {
            putFrame(m_window, r.topLeft(), r.size(), marginsOf(m_window));
            settleAt(r.topLeft());
        }
    }

public:
    void settle()
    {
        if (!m_settling || !m_window->isVisible()) return;
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            m_settling = false;   // the window manager places it
            return;
        }
        const QMargins m = marginsOf(m_window);
        if (m.isNull()) return;   // no frame (yet)
        m_settling = false;
        m_margins = m;
        m_haveMargins = true;
        const QPoint corner = m_wantedInner ? m_wanted - toInner(m) : m_wanted;
        const QRect r = WindowPlace::onScreen(QRect(corner, m_window->size()), WindowPlace::availableAt(corner), m,
                                              m_window->minimumSize());
        const QRect inner(r.topLeft() + toInner(m), r.size());
        if (inner != m_window->geometry()) m_window->setGeometry(inner);
    }

private:
    QWidget *m_window;
    QPoint m_wanted, m_kept;
    QMargins m_margins;
    bool m_settling = false, m_wantedInner = false, m_keep = false, m_haveKept = false, m_keptInner = false,
         m_haveMargins = false;
};

}

namespace WindowPlace {

QRect onScreen(const QRect &placement, const QRect &available, const QMargins &frame, const QSize &minimum)
{
    if (!available.isValid()) return placement;
    const int extraW = frame.left() + frame.right(), extraH = frame.top() + frame.bottom();
    // The size first: the whole frame no larger than the area, but not below the window's minimum.
    QSize size = placement.size().boundedTo(QSize(available.width() - extraW, available.height() - extraH));
    size = size.expandedTo(minimum.expandedTo(QSize(1, 1)));
    // Then the corner: the whole frame on the area; a frame larger than the area at its corner.
    const int w = size.width() + extraW, h = size.height() + extraH;
    const int left = std::max(available.left(), std::min(placement.left(), available.right() + 1 - w));
    const int top = std::max(available.top(), std::min(placement.top(), available.bottom() + 1 - h));
    return QRect(QPoint(left, top), size);
}

QRect availableAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect stored(const QWidget *window)
{
    return QRect(window->geometry().topLeft() - toInner(marginsOf(window)), window->size());
}

void place(QWidget *window, const QRect &placement)
{
    FramePlace *p = FramePlace::of(window);
    const QRect r = onScreen(placement, availableAt(placement.topLeft()), p->margins(), window->minimumSize());
    putFrame(window, r.topLeft(), r.size(), marginsOf(window));
    p->settleAt(r.topLeft());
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
