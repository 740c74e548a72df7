/*
 * Reads the frame borders of a window from its X11 property and tells listeners when that property
 * changes. of() asks the X server directly, while onAnnounce() adds a callback to one shared
 * native event filter. Both depend on the X11 connection Qt already holds and do nothing without
 * it.
 */
#include "FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t extentsAtom(xcb_connection_t *c)
{
    // Kept after the first success, which saves a server round trip per event; a failed request is
    // tried again next time.
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        static const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (r) atom = r->atom;
        std::free(r);
    }
    return atom;
}

class Announcements : public QAbstractNativeEventFilter {
public:
    static Announcements &instance()
    {
        // Created and installed on first use, then kept for the rest of the run, so listeners are
        // not removed and whatever they capture must live as long.
        static Announcements *a = [] {
            auto *f = new Announcements;
            qGuiApp->installNativeEventFilter(f);
            return f;
        }();
        return *a;
    }
    std::vector<std::function<void(QWidget *)>> listeners;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t") return false;
        auto *e = static_cast<xcb_generic_event_t *>(message);
        // The mask drops the top bit, which marks events sent by another client.
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
        xcb_connection_t *c = connection();
        if (!c || p->atom != extentsAtom(c)) return false;
        if (QWidget *w = QWidget::find(p->window); w && w->isWindow())
            for (const auto &l : listeners) l(w);
        // False lets Qt process the event as well.
        return false;
    }
};

}

namespace FrameExtents {

QMargins of(const QWidget *window)
{
    xcb_connection_t *c = connection();
    // internalWinId() gives 0 for a window not yet created, where winId() would create it.
    const WId id = window ? window->internalWinId() : 0;
    if (!c || !id || !window->isWindow()) return {};
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(id), extentsAtom(c), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins m;
    // Four 32-bit values make 16 bytes; any other shape leaves the margins at zero.
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        // Left, right, top, bottom, in device pixels.
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(r));
        const qreal ratio = window->devicePixelRatioF();
        // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3. At ratio 2, the
        // values 2, 2, 60, 4 give 1, 30, 1, 2.
        m = QMargins(qRound(v[0] / ratio), qRound(v[2] / ratio), qRound(v[1] / ratio), qRound(v[3] / ratio));
    }
    std::free(r);
    return m;
}

void onAnnounce(std::function<void(QWidget *)> announced)
{
    if (!connection()) return;
    Announcements::instance().listeners.push_back(std::move(announced));
}

}
