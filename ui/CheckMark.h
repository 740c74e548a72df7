#pragma once
#include <QRect>

class QPainter;

// The check mark of a ticked row in a grid cell: two navy strokes of pen
// width 2 from (centre - 5, top + 9) to (centre - 2, top + 12) and on to
// (centre + 5, top + 5).
namespace CheckMark {
void draw(QPainter *p, const QRect &cell);
}
