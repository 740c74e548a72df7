/*
 * Translates Windows font names to installed families by reducing each name to one plain spelling
 * and comparing it with fixed names.
 */
#include "FontMap.h"

namespace FontMap {

QString family(const QString &windowsName)
{
    QString n = windowsName.trimmed();
    // Full-width and half-width spellings of the same names.
    n.replace(QChar(0xFF2D), QLatin1Char('M')).replace(QChar(0xFF33), QLatin1Char('S'))
        .replace(QChar(0xFF30), QLatin1Char('P')).replace(QChar(0x3000), QLatin1Char(' '));
    // Spaces go too, so "ＭＳ Ｐゴシック" becomes "MSPゴシック" and gives IPAPGothic. The comparisons below
    // must therefore be written without spaces.
    n.remove(QLatin1Char(' '));
    if (n == QStringLiteral("MSPゴシック") || n == QStringLiteral("MSUIGothic")
        || n == QStringLiteral("MSPGothic"))
        return QStringLiteral("IPAPGothic");
    if (n == QStringLiteral("MSゴシック") || n == QStringLiteral("MSGothic"))
        return QStringLiteral("IPAGothic");
    if (n == QStringLiteral("MS明朝") || n == QStringLiteral("MSMincho"))
        return QStringLiteral("IPAMincho");
    if (n == QStringLiteral("MSP明朝") || n == QStringLiteral("MSPMincho"))
        return QStringLiteral("IPAPMincho");
    if (n == QStringLiteral("OCRB") || n == QStringLiteral("OCR-B"))
        return QStringLiteral("OCR B");   // Debian's fonts-ocr-b
    // Returns the untouched argument, not the reduced n, whose missing spaces would spoil an
    // unknown family name.
    return windowsName;
}

QFont font(const QString &windowsName, int pixelSize)
{
    QFont f(family(windowsName));
    // A pixel size keeps the text independent of the screen's DPI.
    f.setPixelSize(pixelSize);
    return f;
}

}
