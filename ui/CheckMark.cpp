/*
 * Draws a tick centred across the cell but at a fixed distance from its top, leaving the painter's
 * state as it was.
 */
#include "CheckMark.h"

#include <QPainter>

namespace CheckMark {

void draw(QPainter *p, const QRect &cell)
{
    const int cx = cell.left() + cell.width() / 2, top = cell.top();
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    const QPoint a(cx - 5, top + 9), b(cx - 5 + 3, top + 12), e(cx + 5, top + 5);
    p->drawLine(a, b);
    p->drawLine(b, e);
    p->restore();
}

}
