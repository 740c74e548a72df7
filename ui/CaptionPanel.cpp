/*
 * Paints field captions as a framed gradient with text and styles window titles to match. The
 * panel's size comes from sizeHint under a fixed size policy, but a layout may set a narrower
 * width, so an event filter and setText both call widenToText. The painting reads the current
 * theme each time, whereas styleWindowTitle fixes the settings' colours in a style sheet when it
 * is called.
 */
#include "CaptionPanel.h"
#include <QLabel>
#include "platform/WinColor.h"
#include "platform/FontMap.h"
#include "MainSettings.h"
#include "MainLink.h"
#include "Theme.h"

#include <QEvent>
#include <QPainter>

namespace {

// A width set narrower than the text (drawn 4 pixels in from each side) is
// widened to hold it.
void widenToText(CaptionPanel *panel)
{
    // The 10 pixels are the 4 left free on each side plus the frame: a text 100 wide needs 110, so
    // a maximum of 90 is raised to 110.
    const int needed = panel->fontMetrics().boundingRect(QRect(), Qt::AlignCenter, panel->text()).width() + 10;
    if (panel->maximumWidth() >= needed) return;
    // Equal limits mean a fixed width, which has to stay fixed; otherwise only the upper limit is
    // raised and the minimum is kept.
    if (panel->minimumWidth() == panel->maximumWidth()) panel->setFixedWidth(needed);
    else panel->setMaximumWidth(needed);
}

// Checks the width as the panel shows and when its font changes.
class WidenToText : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The cast relies on this filter being installed on caption panels only.
        if (e->type() == QEvent::Show || e->type() == QEvent::FontChange) widenToText(static_cast<CaptionPanel *>(o));
        return false;
    }
};

}

CaptionPanel::CaptionPanel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The panel owns the filter as its child, so both go together.
    installEventFilter(new WidenToText(this));
}

void CaptionPanel::setText(const QString &text)
{
    m_text = text;
    widenToText(this);
    // Tells the layout that sizeHint has changed; update alone would only repaint.
    updateGeometry();
    update();
}

QSize CaptionPanel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {qMax(80, fm.horizontalAdvance(m_text) + 16), qMax(21, fm.height() + 8)};
}

void CaptionPanel::paintEvent(QPaintEvent *)
{
    const ui::Theme &t = ui::Theme::current();
    QPainter p(this);
    const QRect r = rect();
    // As many colour steps as the panel is high less the frame.
    const int steps = qMax(1, r.height() - 2);
    for (int i = 0; i < steps; ++i) {
        // Runs from 0 at the top to 1 at the bottom. A panel 21 high has 19 steps, so i = 9 gives
        // 9 / 18 = 0.5; a single step would divide by 0 and is set to 0.
        const double f = steps == 1 ? 0 : double(i) / (steps - 1);
        const QColor c = QColor::fromRgbF(t.titleFrom.redF() + (t.title.redF() - t.titleFrom.redF()) * f,
                                          t.titleFrom.greenF() + (t.title.greenF() - t.titleFrom.greenF()) * f,
                                          t.titleFrom.blueF() + (t.title.blueF() - t.titleFrom.blueF()) * f);
        p.fillRect(1, 1 + i, r.width() - 2, 1, c);
    }
    p.setPen(t.captionPanelFrame);
    // drawRect's outline reaches one pixel past the given width and height, hence the rectangle
    // smaller by one.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(t.titleFont);
    p.drawText(r.adjusted(4, 0, -4, 0), int(m_align), m_text);
}

void CaptionPanel::styleWindowTitle(QLabel *title)
{
    QFont f = FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 15);
    f.setBold(true);
    title->setFont(f);
    const MainSettings &m = MainLink::settings();
    title->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 1px 8px; background: qlineargradient(x1:0,"
                                        " y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); border: 1px solid %4; }")
                             .arg(m.Color(&MainSettings::TitleFontColor).name(),
                                  m.Color(&MainSettings::TitleFromColor).name(), m.Color(&MainSettings::TitleColor).name(),
                                  WinColor::toQColor(m.CaptionPanelColor).name()));
}

#include "moc_CaptionPanel.cpp"
