#pragma once
#include <QRect>
#include <QString>

class CalendarGrid;
class QPainter;

// What the month calendars paint alike.
namespace calendarpaint {

// A title cell: the settings' title gradient and its text centred 2 pixels
// below the top, in the painter's font.
void titleCell(QPainter &p, const QRect &rect, const QString &text);
// The outer frame (top of the title row, bottom of the last row, the sides
// of the first and last columns) in the caption panel colour, and the
// current week cell's frame.
void frames(QPainter &p, const CalendarGrid &grid, int c, int r, const QRect &rect);

}
