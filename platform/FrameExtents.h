#pragma once
#include <QMargins>
#include <functional>

class QWidget;

// The borders a window manager draws around a top-level window, as it
// announces them on X11 (_NET_FRAME_EXTENTS). Qt reads them once after each
// configure notification: borders announced later (a busy window manager)
// leave its frameGeometry() without a frame. Nothing off X11.
namespace FrameExtents {

// The window's announced borders; none before the announcement, for a window
// not yet made, or off X11.
QMargins of(const QWidget *window);

// Calls announced(window) each time the window manager announces the borders
// of a top-level widget.
void onAnnounce(std::function<void(QWidget *)> announced);

}
