#pragma once
#include <QColor>

// Colours as the settings store them: Windows colour values, red in the low byte.
namespace WinColor {
inline QColor toQColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline int fromQColor(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
}
