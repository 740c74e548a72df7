/*
 * Draws title cells and cell frames for the calendars in the colours of the main settings, working
 * on the painter and cell rectangle it is handed.
 */
#include "CalendarPaint.h"

#include "CalendarGrid.h"

#include "platform/WinColor.h"
#include "ui/MainLink.h"

#include <QPainter>

namespace calendarpaint {

void titleCell(QPainter &p, const QRect &rect, const QString &text)
{
    const MainSettings &s = MainLink::settings();
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, s.Color(&MainSettings::TitleFromColor));
    g.setColorAt(1, s.Color(&MainSettings::TitleColor));
    p.fillRect(rect, g);
    p.setPen(s.Color(&MainSettings::TitleFontColor));
    const QFontMetrics fm(p.font());
    // Half the text width is taken from the middle: left 100, width 64 and a text of 40 give 100 +
    // 32 - 20 = 112.
    const int x = rect.left() + rect.width() / 2 - fm.horizontalAdvance(text) / 2;
    // This drawText takes the baseline, so the ascent is added to the top.
    p.drawText(QPoint(x, rect.top() + 2 + fm.ascent()), text);
}

void frames(QPainter &p, const CalendarGrid &grid, int c, int r, const QRect &rect)
{
    p.setPen(WinColor::toQColor(MainLink::settings().CaptionPanelColor));
    if (r == 0) p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    if (r == grid.RowCount() - 1) p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    if (c == 0) p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    if (c == grid.ColCount() - 1) p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    if (r >= grid.FixedRows() && c == grid.Col() && r == grid.Row()) {
        p.setPen(MainLink::settings().Color(&MainSettings::SelectGridBorderColor));
        // A one-pixel outline reaches one pixel past the rectangle's size, hence the - 1 at the
        // right and bottom.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

}
