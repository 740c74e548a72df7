/*
 * Builds the three sliders and two rulers around a calendar grid and keeps the slider values in
 * the registry. A changed width or height slider writes its value to the columns or rows the
 * declaration names, while the font slider only repaints and tells the window. Load works by
 * setting the sliders, so stored values take the same path as a user's move, and the declaration's
 * functions must already be able to answer then. The rulers hold no position of their own and ask
 * the grid for the current cell's extent at each paint.
 */
#include "CalendarGridSettings.h"

#include "CalendarGrid.h"

#include "platform/Registry.h"
#include "ui/MainLink.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {
// Pixels, used for both rulers and in offset(), which relies on the left ruler being exactly this
// wide.
constexpr int RulerThickness = 4;
}

CalendarRuler::CalendarRuler(CalendarGrid *grid, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_orientation(orientation)
{
    if (orientation == Qt::Horizontal) setFixedHeight(RulerThickness);
    else setFixedWidth(RulerThickness);
    setFocusPolicy(Qt::NoFocus);
    connect(grid, &CalendarGrid::topLeftChanged, this, qOverload<>(&QWidget::update));
    connect(grid, &CalendarGrid::cellSelected, this, qOverload<>(&QWidget::update));
}

// The top ruler starts left of the grid by the left ruler's width.
int CalendarRuler::offset() const
{
    // The spans count from the viewport, which lies inside the grid's frame. With a frame of 1 the
    // top ruler adds 1 + 4 = 5 and the left ruler adds 1.
    return m_grid->frameWidth() + (m_orientation == Qt::Horizontal ? RulerThickness : 0);
}

QPair<int, int> CalendarRuler::Mark() const
{
    const auto [a, b] = m_orientation == Qt::Horizontal ? m_grid->ColSpan(m_grid->Col()) : m_grid->RowSpan(m_grid->Row());
    // Tested before the offset is added, otherwise a hidden cell's {0, 0} would lose its meaning.
    // With offset 5, a column at 64 to 128 is marked from 69 to 133.
    if (b <= a) return {0, 0};
    return {a + offset(), b + offset()};
}

void CalendarRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const auto [a, b] = Mark();
    if (b <= a) return;
    const QColor mark = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    if (m_orientation == Qt::Horizontal) p.fillRect(QRect(a, 0, b - a, height()), mark);
    else p.fillRect(QRect(0, a, width(), b - a), mark);
}

void CalendarRuler::mousePressEvent(QMouseEvent *e)
{
    m_grid->setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) QWidget::mousePressEvent(e);
}

CalendarGridSettings::CalendarGridSettings(CalendarGrid *grid, CalendarGridDeclaration decl, QObject *parent)
    : QObject(parent), m_grid(grid), m_decl(std::move(decl))
{
    TB_FONT = bar("TB_FONT", u"セルのフォントサイズを変更します。"_s, m_decl.font, 78);
    TB_TATE = bar("TB_TATE", u"セルの高さを変更します。"_s, m_decl.height, 150);
    TB_YOKO = bar("TB_YOKO", u"セルの幅を変更します。"_s, m_decl.width, 150);
    // This row and the framed grid are created without a parent; they get one when the window puts
    // them into its layout.
    m_bars = new QWidget;
    m_bars->setObjectName(QStringLiteral("P_BARS"));
    auto *h = new QHBoxLayout(m_bars);
    h->setContentsMargins(0, 0, 4, 0);
    h->setSpacing(6);
    h->addStretch(1);
    for (QSlider *s : {TB_FONT, TB_TATE, TB_YOKO}) h->addWidget(s);

    SG_TOP = new CalendarRuler(grid, Qt::Horizontal);
    SG_TOP->setObjectName(QStringLiteral("SG_TOP"));
    SG_LEFT = new CalendarRuler(grid, Qt::Vertical);
    SG_LEFT->setObjectName(QStringLiteral("SG_LEFT"));
    m_framed = new QWidget;
    auto *g = new QGridLayout(m_framed);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    g->addWidget(SG_TOP, 0, 0, 1, 2);
    g->addWidget(SG_LEFT, 1, 0);
    // The layout takes the grid over as a child of the frame, so the window places framed() and
    // not the grid itself.
    g->addWidget(grid, 1, 1);
    // The rulers show the grid's context menu.
    for (CalendarRuler *r : {SG_TOP, SG_LEFT}) {
        r->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(r, &QWidget::customContextMenuRequested, grid, [grid, r](const QPoint &p) {
            // The point is converted to the grid's viewport, as for a menu opened on the grid
            // itself. From the top ruler y comes out negative, so CellAt finds no row there.
            emit grid->customContextMenuRequested(grid->viewport()->mapFromGlobal(r->mapToGlobal(p)));
        });
    }

    // Connected after bar() has set the design values, so those do not resize the grid.
    connect(TB_YOKO, &QSlider::valueChanged, this, &CalendarGridSettings::ApplyWidth);
    connect(TB_TATE, &QSlider::valueChanged, this, &CalendarGridSettings::ApplyHeight);
    connect(TB_FONT, &QSlider::valueChanged, this, [this](int v) {
        m_grid->viewport()->update();
        emit fontChanged(v);
    });
}

QSlider *CalendarGridSettings::bar(const char *name, const QString &hint, const CalendarBarRange &range, int width)
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setObjectName(QString::fromLatin1(name));
    // The range comes before the value, because a slider cuts its value to the range it has: a
    // design value of 120 would end at the default maximum of 99.
    s->setRange(range.min, range.max);
    s->setValue(range.design);
    s->setFixedWidth(width);
    s->setToolTip(hint);
    s->setFocusPolicy(Qt::NoFocus);
    // The position above the thumb while it moves.
    connect(s, &QSlider::sliderMoved, s, [s](int v) {
        const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, nullptr, QStyle::SC_SliderHandle, s);
        QToolTip::showText(s->mapToGlobal(QPoint(handle.center().x(), -24)), QString::number(v), s);
    });
    return s;
}

int CalendarGridSettings::ColWidth() const { return TB_YOKO->value(); }
int CalendarGridSettings::RowHeight() const { return TB_TATE->value(); }
int CalendarGridSettings::FontSize() const { return TB_FONT->value(); }

void CalendarGridSettings::Load()
{
    Registry reg(MainLink::settingsKey(m_decl.windowName));
    const struct { QSlider *bar; const char *name; int fallback; } values[] = {
        {TB_TATE, "RowHeight", m_decl.height.fallback},
        {TB_YOKO, "ColWidth", m_decl.width.fallback},
        {TB_FONT, "FontSize", m_decl.font.fallback},
    };
    for (const auto &v : values) {
        const std::optional<int> stored = reg.TryReadInteger(QString::fromLatin1(v.name));
        // An entry that cannot be read gives the fallback, not the design value. The slider cuts a
        // stored number to its range and reports only a change; for an equal value, ApplyWidth and
        // ApplyHeight set the sizes on request.
        v.bar->setValue(stored ? *stored : v.fallback);
    }
}

void CalendarGridSettings::Save() const
{
    // The key and the three value names must stay the same as in Load, or the settings are not
    // found again.
    Registry reg(MainLink::settingsKey(m_decl.windowName));
    reg.WriteInteger(QStringLiteral("ColWidth"), TB_YOKO->value());
    reg.WriteInteger(QStringLiteral("RowHeight"), TB_TATE->value());
    reg.WriteInteger(QStringLiteral("FontSize"), TB_FONT->value());
}

void CalendarGridSettings::ApplyWidth()
{
    if (!m_decl.sizedColumns) return;
    // Both ends are included: {1, 7} sets seven columns. The range is asked for at each call, so
    // it follows a rebuilt grid, and SetColWidth ignores numbers outside it.
    const auto [first, last] = m_decl.sizedColumns();
    for (int c = first; c <= last; ++c) m_grid->SetColWidth(c, TB_YOKO->value());
    // A new width sends neither topLeftChanged nor cellSelected, so the ruler has to be told here.
    SG_TOP->update();
}

// The same for the rows, with SG_LEFT as the ruler to redraw.
void CalendarGridSettings::ApplyHeight()
{
    if (!m_decl.sizedRows) return;
    const auto [first, last] = m_decl.sizedRows();
    for (int r = first; r <= last; ++r) m_grid->SetRowHeight(r, TB_TATE->value());
    SG_LEFT->update();
}

#include "moc_CalendarGridSettings.cpp"
