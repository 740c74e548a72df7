/*
 * Finds out whether the text of a grid cell fits into the cell, without looking at pixels.
 * drawnInCell lets the grid's own delegate paint one cell onto a DrawnTexts, whose engine keeps
 * the text items and drops pixmaps, polygons and paths. Each kept text is then measured in its own
 * font against the cell's left and right edges, and the texts are returned in drawing order.
 */
#pragma once
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>

// The texts a painting draws, where and in which font (a paint device that
// records text and draws nothing).
class DrawnTexts : public QPaintDevice {
public:
    struct Item {
        QPointF at;
        QString text;
        QFont font;
    };
    explicit DrawnTexts(const QWidget *like) : m_like(like) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<Item> &items() const { return m_engine.items; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2000;
        case PdmHeight: return 1000;
        // The widget's resolution is used so that fonts sized in points come out as wide here as
        // on the grid.
        case PdmDpiX: case PdmPhysicalDpiX: return m_like->logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_like->logicalDpiY();
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine : QPaintEngine {
        // Claiming all features keeps QPainter from emulating some of them itself.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &ti) override { items << Item{p, ti.text(), ti.font()}; }
        Type type() const override { return QPaintEngine::User; }
        QList<Item> items;
    };
    const QWidget *m_like;
    // Mutable because paintEngine() is const but must return a pointer through which the painter
    // changes the engine.
    mutable Engine m_engine;
};

// The texts a grid cell draws; every one of them must lie inside the cell.
inline QStringList drawnInCell(QAbstractItemView *grid, const QModelIndex &cell)
{
    DrawnTexts device(grid);
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    // Replaces the rectangle of the whole viewport that initFrom has just set.
    option.rect = grid->visualRect(cell);
    option.font = grid->font();
    option.fontMetrics = grid->fontMetrics();
    {
        QPainter p(&device);
        p.setFont(grid->font());
        grid->itemDelegate()->paint(&p, option, cell);
    }
    QStringList out;
    for (const DrawnTexts::Item &i : device.items()) {
        const double width = QFontMetricsF(i.font).horizontalAdvance(i.text);
        EXPECT_GE(i.at.x(), option.rect.left() - 0.5) << i.text.toStdString();
        // QRect::right() is one less than the true edge, so 1.5 allows half a pixel, as on the
        // left: left 10 and width 100 give right() 109 and a limit of 110.5.
        EXPECT_LE(i.at.x() + width, option.rect.right() + 1.5) << i.text.toStdString();
        out << i.text;
    }
    return out;
}

