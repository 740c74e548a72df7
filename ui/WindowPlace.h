#pragma once
#include <QRect>

class QWidget;
class Registry;

// Where a window is kept between showings and in the settings (Top, Left,
// Width, Height): the top-left corner of its frame (title bar and borders
// included, as pos() gives it) and the size of its inner area. Storing the
// frame's corner and giving it back to the frame keeps a window exactly where
// it was, whatever frame the window system draws around it.
namespace WindowPlace {

// A frame moved onto the available area: its top edge on the area with
// 100 pixels of it and below it in view, and 100 pixels of its width in view.
QRect onScreen(const QRect &frame, const QRect &available);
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
