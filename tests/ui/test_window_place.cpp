// A stored placement (the frame's corner and the inner size) fitted onto a
// known screen, and windows placed by it under a window manager.
#include "support/WindowManager.h"
#include "ui/WindowPlace.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The frame of a placement: its corner is the frame's, its size the inner area's.
QRect frameOf(const QRect &placement, const QMargins &m)
{
    return QRect(placement.topLeft(), placement.size() + QSize(m.left() + m.right(), m.top() + m.bottom()));
}

}

TEST(WindowPlace, FitsTheWholeFrameOntoTheScreen)
{
    const QRect screen(0, 0, 1440, 960);
    const QMargins frame(1, 20, 1, 5);   // a title bar and thin borders
    const struct {
        const char *what;
        QRect stored;
        QRect placed;
        QRect available = {};
        QMargins margins = {1, 20, 1, 5};
        QSize minimum = {};
    } cases[] = {
        {"a normal place", {200, 150, 402, 325}, {200, 150, 402, 325}},
        {"at the corner of the screen", {0, 0, 402, 325}, {0, 0, 402, 325}},
        {"touching the bottom right corner", {1036, 610, 402, 325}, {1036, 610, 402, 325}},
        {"larger with the frame than the screen holds", {100, 150, 1400, 940}, {38, 0, 1400, 935}},
        {"fits, but its buttons below the edge", {100, 150, 1400, 900}, {38, 35, 1400, 900}},
        {"larger than the screen", {50, 60, 2000, 1500}, {0, 0, 1438, 935}},
        {"far off the bottom right", {5000, 5000, 402, 325}, {1036, 610, 402, 325}},
        {"far off the top left", {-5000, -5000, 402, 325}, {0, 0, 402, 325}},
        {"off the left edge", {-300, 300, 402, 325}, {0, 300, 402, 325}},
        {"off the top edge", {300, -10, 402, 325}, {300, 0, 402, 325}},
        {"off the right edge", {1300, 300, 402, 325}, {1036, 300, 402, 325}},
        {"off the bottom edge", {300, 900, 402, 325}, {300, 610, 402, 325}},
        {"below a panel", {10, 5, 800, 640}, {10, 30, 800, 640}, {0, 30, 1440, 930}},
        {"on a second screen", {1500, 40, 800, 640}, {1500, 40, 800, 640}, {1440, 0, 1280, 1024}},
        {"frame not drawn yet", {70, 990, 900, 700}, {70, 260, 900, 700}, {}, {}},
        {"frame not drawn yet, taller", {0, 10, 900, 1400}, {0, 0, 900, 960}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect area = c.available.isValid() ? c.available : screen;
        const QRect r = WindowPlace::onScreen(c.stored, area, c.margins, c.minimum);
        EXPECT_EQ(r, c.placed);
        EXPECT_TRUE(area.contains(frameOf(r, c.margins))) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_LE(r.width() + c.margins.left() + c.margins.right(), area.width());
        EXPECT_LE(r.height() + c.margins.top() + c.margins.bottom(), area.height());
    }
    // Only a window whose minimum is larger than the screen stays partly off it.
    const QRect big = WindowPlace::onScreen({300, 200, 2000, 1500}, screen, frame, {1600, 700});
    EXPECT_EQ(big, QRect(0, 0, 1600, 935));
    // Without a screen nothing is known: the placement as stored.
    EXPECT_EQ(WindowPlace::onScreen({5000, 5000, 402, 325}, QRect(), frame), QRect(5000, 5000, 402, 325));
}

// Placed by a stored placement and shown over a shown owner, as a picker or a
// small window opens: the whole frame on the screen by the frame the window
// manager drew, a normal place exactly as stored.
class WindowPlaceUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!WindowManager::present()) GTEST_SKIP() << WindowManager::missing();
        owner.setGeometry(100, 100, 900, 600);
        owner.show();
        ASSERT_TRUE(WindowManager::settled(&owner));
    }
    QMainWindow owner;
};

TEST_F(WindowPlaceUnderWindowManager, StoredPlacesOpenWhollyOnTheScreen)
{
    const QRect screen = owner.screen()->availableGeometry();
    const struct {
        const char *what;
        QRect stored;
    } cases[] = {
        {"a normal place", {200, 150, 402, 325}},
        {"near the top edge", {200, 5, 402, 325}},
        {"larger with its frame than the screen", {100, 150, screen.width() - 40, screen.height() - 60}},
        {"larger than the screen", {50, 60, screen.width() + 500, screen.height() + 300}},
        {"far off the bottom right", {5000, 5000, 402, 325}},
        {"far off the top left", {-5000, -5000, 402, 325}},
        {"off the right edge", {screen.right() - 100, 300, 402, 325}},
        {"off the bottom edge", {300, screen.bottom() - 100, 402, 325}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QDialog d(&owner);
        d.setMinimumSize(200, 150);
        WindowPlace::place(&d, c.stored);
        d.show();
        ASSERT_TRUE(WindowManager::settled(&d));
        const QRect frame = WindowManager::frame(&d);
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_LE(d.width(), c.stored.width());
        EXPECT_LE(d.height(), c.stored.height());
        if (screen.contains(QRect(c.stored.topLeft(), c.stored.size() + QSize(40, 40)))) {
            EXPECT_EQ(frame.topLeft(), c.stored.topLeft());
            EXPECT_EQ(d.size(), c.stored.size());
        }
    }
}

// A window that reads its placement when it is first shown, as the preview
// does; or before, as pickers do.
class PlacedDialog : public QDialog {
public:
    PlacedDialog(QWidget *owner, const QRect &stored, bool onShowing) : QDialog(owner), m_stored(stored)
    {
        if (!onShowing) place();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        place();
        QDialog::showEvent(e);
    }

private:
    void place()
    {
        if (std::exchange(m_placed, true)) return;
        WindowPlace::place(this, m_stored);
    }
    QRect m_stored;
    bool m_placed = false;
};

// Window after window opened at a stored place: each frame exactly there,
// and that place is what it stores.
TEST_F(WindowPlaceUnderWindowManager, EachNewWindowOpensExactlyAtItsStoredPlace)
{
    for (int i = 0; i < 16; ++i) {
        const QPoint corner(150 + i * 37 % 300, i % 4 == 0 ? i % 20 : 40 + i * 53 % 400);
        PlacedDialog d(&owner, QRect(corner, QSize(402, 325)), i % 2 == 0);
        d.show();
        ASSERT_TRUE(WindowManager::settled(&d));
        EXPECT_EQ(WindowManager::frame(&d).topLeft(), corner) << "opening " << i + 1;
        EXPECT_EQ(WindowPlace::stored(&d), QRect(corner, QSize(402, 325))) << "opening " << i + 1;
    }
}

// Borders announced after Qt has looked for them (announced here by the test
// itself, as a window manager does, on a window no manager handles): the
// frame's corner still goes where it was asked for, and is what it stores.
TEST_F(WindowPlaceUnderWindowManager, BordersAnnouncedLateStillPlaceTheFrame)
{
    QDialog d(&owner);
    d.setWindowFlag(Qt::X11BypassWindowManagerHint);
    const QPoint corner(300, 200);
    WindowPlace::place(&d, QRect(corner, QSize(402, 325)));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_EQ(d.geometry().topLeft(), corner);
    ASSERT_EQ(d.frameGeometry().topLeft(), corner);   // Qt knows no frame

    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    xcb_connection_t *c = x11->connection();
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    ASSERT_TRUE(atom);
    const quint32 extents[4] = {1, 1, 20, 5};   // left, right, top, bottom
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(d.winId()), atom->atom, XCB_ATOM_CARDINAL, 32, 4, extents);
    std::free(atom);
    xcb_flush(c);

    EXPECT_TRUE(QTest::qWaitFor([&] { return d.geometry().topLeft() == corner + QPoint(1, 20); }, 2000))
        << d.geometry().x() << "," << d.geometry().y();
    EXPECT_EQ(WindowPlace::stored(&d), QRect(corner, QSize(402, 325)));
}
