#pragma once
#include <QMargins>
#include <QRect>

class QWidget;
class Registry;

// Where a window is kept between showings and in the settings (Top, Left,
// Width, Height): the top-left corner of its frame (title bar and borders
// included, as pos() gives it) and the size of its inner area. Storing the
// frame's corner and giving it back to the frame keeps a window exactly where
// it was, whatever frame the window system draws around it.
namespace WindowPlace {

// A placement (the frame's corner and the inner size) fitted into the
// available area, the frame being the inner size plus its borders: the size
// made no larger than the area holds (nor smaller than the minimum), then the
// corner moved so that the whole frame is on the area; a frame larger than
// the area (by its minimum) has its corner at the area's.
QRect onScreen(const QRect &placement, const QRect &available, const QMargins &frame = {},
               const QSize &minimum = {});
// The available area of the screen holding point (the primary screen when
// none does).
QRect availableAt(const QPoint &point);

// The placement to store: the frame's corner and the inner size.
QRect stored(const QWidget *window);
// Places the window by a stored placement brought onto the screen (its
// frame's corner at placement's corner, its inner size placement's size).
// Once shown, a frame that the window system put elsewhere is moved back.
void place(QWidget *window, const QRect &placement);
// Places the window's frame corner at a stored corner, keeping its size.
void placeAt(QWidget *window, const QPoint &corner);
// Writes the placement to Top and Left, and with the size to Width and Height.
void write(Registry &reg, const QWidget *window, bool withSize = true);

// A dialog shown again and again (a condition dialog) opens where its frame
// was when it was last hidden.
void keepAcrossShowings(QWidget *window);

}
