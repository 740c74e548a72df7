#pragma once
// Placement as a clerk sees it needs a window manager: it draws the frame
// after the showing and moves windows by it. The suites that need one end in
// "UnderWindowManager" and run under the CTest label wm (tools/test.sh runs
// them on Xvfb with openbox); on the offscreen platform they are skipped.
// Frames are read from the X server itself, not from Qt.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <ostream>

namespace WindowManager {

inline bool present() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
inline const char *missing() { return "needs an X display with a window manager: ctest -L wm (tools/test.sh)"; }

inline xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
// The outermost window below the root that holds the window id (the window
// manager's frame once it has taken it); the root through `root`.
inline xcb_window_t outermost(xcb_connection_t *c, xcb_window_t id, xcb_window_t *root = nullptr)
{
    xcb_window_t top = id;
    for (;;) {
        xcb_query_tree_reply_t *t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!t) return XCB_NONE;
        if (root) *root = t->root;
        const bool atRoot = t->parent == t->root || t->parent == XCB_NONE;
        const xcb_window_t parent = t->parent;
        std::free(t);
        if (atRoot) return top;
        top = parent;
    }
}

// The highest window shown below the root (its children are listed from the
// bottom up) whose outer rectangle on the screen is one `wanted` takes;
// XCB_NONE: none.
template <typename Wanted>
xcb_window_t highestShown(xcb_connection_t *c, xcb_window_t root, Wanted wanted)
{
    xcb_query_tree_reply_t *t = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!t) return XCB_NONE;
    const xcb_window_t *children = xcb_query_tree_children(t);
    xcb_window_t found = XCB_NONE;
    for (int i = xcb_query_tree_children_length(t) - 1; i >= 0 && found == XCB_NONE; --i) {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        if (!viewable) continue;
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
        if (!g) continue;
        if (wanted(QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width))) found = children[i];
        std::free(g);
    }
    std::free(t);
    return found;
}

// The window's outermost window below the root: the window manager's frame
// once it has taken the window, else the window itself.
struct XFrame {
    QRect rect;
    bool framed = false;
};
inline XFrame xframe(const QWidget *w)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = xcb_window_t(w->internalWinId());
    if (!c || !id) return {w->frameGeometry(), false};
    const xcb_window_t top = outermost(c, id);
    if (top == XCB_NONE) return {};
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    if (!g) return {};
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return {r, top != id};
}
// The frame on the screen as the window manager drew it.
inline QRect frame(const QWidget *w) { return xframe(w).rect; }
// The window on the screen above every other that shows over it: the
// outermost window below the root of `w` is the last of the root's viewable
// children that meets its rectangle (the root lists its children from the
// bottom up).
inline bool onTop(const QWidget *w)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = xcb_window_t(w->internalWinId());
    if (!c || !id) return false;
    xcb_window_t root = XCB_NONE;
    const xcb_window_t top = outermost(c, id, &root);
    if (top == XCB_NONE) return false;
    const QRect mine = xframe(w).rect;
    return highestShown(c, root, [&mine](const QRect &r) { return r.intersects(mine); }) == top;
}

// The X server's input focus is in the window (as the window manager set it).
inline bool hasInputFocus(const QWidget *w)
{
    xcb_connection_t *c = connection();
    const xcb_window_t id = xcb_window_t(w->internalWinId());
    if (!c || !id) return false;
    xcb_get_input_focus_reply_t *f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!f) return false;
    const xcb_window_t focus = f->focus;
    std::free(f);
    return focus == id;
}

// A key pressed and released through the X server, as a hand does it: it
// goes to the window holding the X input focus (the window manager's
// choice). The key by its X keysym (0xff1b Escape, 0xff0d Return, '0'..'9').
inline bool pressKey(uint32_t keysym)
{
    xcb_connection_t *c = connection();
    if (!c) return false;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *m =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr);
    if (!m) return false;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(m);
    const int per = m->keysyms_per_keycode;
    int code = -1;
    for (int i = 0; i < count && code < 0; ++i)
        if (syms[i * per] == keysym) code = first + i;
    std::free(m);
    if (code < 0) return false;
    xcb_test_fake_input(c, XCB_KEY_PRESS, uint8_t(code), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, uint8_t(code), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
    return true;
}
inline constexpr uint32_t Escape = 0xff1b, Return = 0xff0d;

// The outermost window below the root shown at a point of the screen (the
// root's children are listed from the bottom up); XCB_NONE: none there.
inline xcb_window_t shownAt(QPoint p)
{
    xcb_connection_t *c = connection();
    if (!c) return XCB_NONE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return highestShown(c, root, [p](const QRect &r) { return r.contains(p); });
}

// The pointer's first button pressed and released at a point of the screen
// through the X server, as a hand does it: the window manager and whatever
// shows there see an ordinary press.
inline void click(QPoint p)
{
    xcb_connection_t *c = connection();
    if (!c) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(p.x()), int16_t(p.y()), 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

// The window activated as a clerk does it: a press on its frame where it
// shows (its title bar, else the frame's edge), which the window manager
// answers by activating and raising it; no widget of the window gets the
// press. False when no part of its frame shows, or it was not active in time.
inline bool activateByPress(QWidget *w, int timeout = 3000)
{
    QWidget *top = w->window();
    xcb_connection_t *c = connection();
    const xcb_window_t id = xcb_window_t(top->internalWinId());
    if (!c || !id) return false;
    xcb_window_t root = XCB_NONE;
    const xcb_window_t frame = outermost(c, id, &root);
    if (frame == id || frame == XCB_NONE) return false;   // not framed
    const QRect outer = xframe(top).rect;
    // The window's contents on the screen.
    xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    QRect inner;
    if (at && g) inner = QRect(at->dst_x, at->dst_y, g->width, g->height);
    std::free(at);
    std::free(g);
    if (inner.isEmpty()) return false;
    // The title bar's middle band away from its buttons, then the edges. Two
    // presses on one title bar are a double click (it maximizes): the frame
    // pressed last is pressed on its sides or bottom, which take no double click.
    static xcb_window_t lastFrame = XCB_NONE;
    const bool again = std::exchange(lastFrame, frame) == frame;
    QList<QPoint> points;
    if (!again && inner.top() - outer.top() >= 6) {
        const int y = (outer.top() + inner.top()) / 2;
        for (int dx = 0; dx < outer.width() / 2; dx += 16)
            for (const int x : {outer.center().x() - dx, outer.center().x() + dx})
                if (x > outer.left() + 40 && x < outer.right() - 90) points << QPoint(x, y);
    }
    for (int x = inner.left() + 8; x < inner.right() - 8; x += 16)
        for (const int y : {outer.top(), outer.bottom()})
            if (!inner.contains(QPoint(x, y)) && !(again && y == outer.top())) points << QPoint(x, y);
    for (int y = inner.top() + 8; y < inner.bottom() - 8; y += 16)
        for (const int x : {outer.left(), outer.right()})
            if (!inner.contains(QPoint(x, y))) points << QPoint(x, y);
    for (const QPoint &p : std::as_const(points)) {
        if (shownAt(p) != frame) continue;
        click(p);
        return QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, timeout);
    }
    return false;
}

// A round trip through the window manager: a request it answers (the frame
// extents of a window it does not manage) sent after all that the program
// asked of it so far. Once answered, it has dealt with all of that, and
// the events of its doing have reached the program.
inline bool sync(int timeout = 3000)
{
    xcb_connection_t *c = connection();
    if (!c) return false;
    const auto atom = [c](const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
        std::free(r);
        return a;
    };
    static const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS"), extents = atom("_NET_FRAME_EXTENTS");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    static xcb_window_t probe = XCB_NONE;
    if (probe == XCB_NONE) {
        probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    QGuiApplication::sync();   // what the program asked is at the server
    xcb_delete_property(c, probe, extents);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = probe;
    m.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&m));
    xcb_flush(c);
    const bool answered = QTest::qWaitFor([c] {
        xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool set = r && r->value_len == 4;
        std::free(r);
        return set;
    }, timeout);
    QGuiApplication::sync();
    return answered;
}

// The window manager has drawn the window's frame.
inline bool framed(const QWidget *w) { return xframe(w).framed; }

// Shown, framed, and no longer moving: frame and inner area unchanged for
// 250 ms (a late move of the frame comes well within that).
inline bool settled(const QWidget *w, int timeout = 4000)
{
    QRect frame, inner;
    QElapsedTimer still;
    still.start();
    return QTest::qWaitFor([&] {
        const XFrame f = xframe(w);
        if (!w->isVisible() || !f.framed || f.rect != frame || w->geometry() != inner) {
            frame = f.rect;
            inner = w->geometry();
            still.restart();
            return false;
        }
        return still.elapsed() >= 250;
    }, timeout);
}

}

// Points and rectangles in failure messages as numbers, not bytes.
inline void PrintTo(const QPoint &p, std::ostream *os) { *os << p.x() << "," << p.y(); }
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
