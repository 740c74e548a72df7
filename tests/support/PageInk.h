#pragma once
// The ink of a drawn cell, for tests that a printed value stands whole:
// the lines of text it shows and whether the ink runs to its edges, where
// text cut by the cell ends. Give them the cell's picture inside its lines.
#include "XlsRenderer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace pageink {

inline bool dark(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Bands of ink one above the other: the lines of text drawn.
inline int lines(const QImage &img)
{
    int count = 0;
    bool inLine = false;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < img.width() && !ink; ++x) ink = dark(img, x, y);
        count += ink && !inLine;
        inLine = ink;
    }
    return count;
}

inline bool atEdges(const QImage &img)
{
    for (int x = 0; x < img.width(); ++x)
        if (dark(img, x, 0) || dark(img, x, img.height() - 1)) return true;
    for (int y = 0; y < img.height(); ++y)
        if (dark(img, 0, y) || dark(img, img.width() - 1, y)) return true;
    return false;
}

// The share of dark pixels, 0 to 1: a smear is mostly ink.
inline double coverage(const QImage &img)
{
    qint64 n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += dark(img, x, y);
    return img.isNull() ? 0 : double(n) / (qint64(img.width()) * img.height());
}

constexpr double kPixelsPerMm = 96.0 / 25.4 * 3;   // 300 %

// A page drawn at 300 %.
inline QImage page(const xls::Book &book, const xls::Sheet &s)
{
    const QSizeF paper = xls::XlsRenderer::pageSizeMm(s);
    QImage image(QSize(int(paper.width() * kPixelsPerMm), int(paper.height() * kPixelsPerMm)), QImage::Format_RGB32);
    QPainter painter(&image);
    xls::XlsRenderer::paint(book, s, &painter, kPixelsPerMm);
    return image;
}

// The drawn page cut to the cell (or joined block) at a sheet row and column,
// inside its lines.
inline QImage cut(const QImage &drawn, const xls::Sheet &s, int row, int column)
{
    QRect block(column, row, 1, 1);
    if (const QRect *m = s.mergeAt(row, column)) block = *m;
    const double ptToPx = kPixelsPerMm * 25.4 / 72;
    const QSizeF paper = xls::XlsRenderer::pageSizeMm(s);
    const QRect area = s.setup.printArea;
    const double areaW = s.colLeftPt(area.right() + 1) - s.colLeftPt(area.left());
    const double areaH = s.rowTopPt(area.bottom() + 1) - s.rowTopPt(area.top());
    const double printW = (paper.width() - s.setup.marginLeft - s.setup.marginRight) * 72 / 25.4;
    const double printH = (paper.height() - s.setup.marginTop - s.setup.marginBottom) * 72 / 25.4;
    const double scale = s.setup.fitToPage ? std::min({1.0, printW / areaW, printH / areaH}) : s.setup.scale / 100.0;
    const auto x = [&](int c) {
        return s.setup.marginLeft * kPixelsPerMm + (s.colLeftPt(c) - s.colLeftPt(area.left())) * scale * ptToPx;
    };
    const auto y = [&](int r) {
        return s.setup.marginTop * kPixelsPerMm + (s.rowTopPt(r) - s.rowTopPt(area.top())) * scale * ptToPx;
    };
    const QRectF r(QPointF(x(block.left()), y(block.top())), QPointF(x(block.right() + 1), y(block.bottom() + 1)));
    return drawn.copy(r.adjusted(3, 3, -3, -3).toRect());
}

inline QImage cell(const xls::Book &book, const xls::Sheet &s, int row, int column)
{
    return cut(page(book, s), s, row, column);
}

}
