/*
 * Chooses an installed font for a workbook's font name and sizes it for the painter's device.
 */
#include "XlsFonts.h"

#include "platform/FontMap.h"

#include <QHash>

#include <algorithm>

namespace xls {

QString fontFamilyFor(const QString& workbookName)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("メイリオ"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("Meiryo"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("Calibri"), QStringLiteral("IPAPGothic")},
    };
    if (workbookName.isEmpty()) return QStringLiteral("IPAPGothic");
    // The fallback argument is evaluated before the lookup, so FontMap::family runs even for a
    // name found in the table.
    return map.value(workbookName, FontMap::family(workbookName));
}

QFont fontFor(const QString& workbookName, double sizeInUnits, int deviceDpiY)
{
    QFont f(fontFamilyFor(workbookName));
    // Units are device dots, 72 points to the inch: 100 units at 600 dpi give 12 pt. The inner
    // bound prevents a division by zero, the outer one keeps the size positive, as QFont requires.
    f.setPointSizeF(std::max(0.1, sizeInUnits * 72.0 / std::max(1, deviceDpiY)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    // Japanese text falls back to the IPA Gothic when the family lacks a glyph.
    f.setFamilies({f.family(), QStringLiteral("IPAPGothic")});
    return f;
}

} // namespace xls
