/*
 * Date, time and hour arithmetic on plain values, with no state, so the functions can be called in
 * any order.
 */
#include "KyoikuRules.h"

#include "core/PatternRules.h"

#include <cmath>

namespace kyoiku {

int trainingYear(const QDate &today)
{
    // A plan made on 2024-09-01 belongs to 2025, one made on 2024-08-31 to 2024.
    return today.month() >= 9 ? today.year() + 1 : today.year();
}

int recordYear(const QDate &held)
{
    return held.month() <= 3 ? held.year() - 1 : held.year();
}

double lineHours(const QTime &start, const QTime &end)
{
    int seconds = start.secsTo(end);
    // 22:00 to 05:30 gives -59400 seconds, plus 86400 is 27000, so 7.5 hours. Equal times give 0,
    // not 24.
    if (seconds < 0) seconds += 24 * 3600;
    return std::round(seconds / 3600.0 * 10000.0) / 10000.0;
}

QTime endOfLine(const QTime &start, double hours)
{
    const auto minutes = static_cast<int>(std::trunc(hours * 60.0));
    // addSecs wraps at midnight: 23:00 with 1.75 hours is 105 minutes, so 00:45.
    return start.addSecs(minutes * 60);
}

QString periodText(const QVariant &nendo, const QVariant &hanki)
{
    QString text = (nendo.isNull() ? QString() : QString::number(nendo.toInt())) + QStringLiteral("年度");
    if (!hanki.isNull() && hanki.toInt() == 1) text += QStringLiteral(" 前期");
    if (!hanki.isNull() && hanki.toInt() == 2) text += QStringLiteral(" 後期");
    return text;
}

SummaryTotals summaryTotals(const QVariant &shinnin1, const QVariant &shinnin2, const QVariant &gennin1,
                            const QVariant &gennin2)
{
    // Sums run on integers, so decimals add up exactly; a value that toFixed4 can't give counts as
    // 0.
    const auto fixed = [](const QVariant &v) { return patterns::toFixed4(v).value_or(0); };
    const auto shown = [](qint64 v) { return v == 0 ? QVariant() : QVariant(patterns::fromFixed4(v)); };
    const qint64 s = fixed(shinnin1) + fixed(shinnin2);
    const qint64 g = fixed(gennin1) + fixed(gennin2);
    return {shown(s), shown(g), shown(s + g)};
}

QVariant hoursForKind(const QString &kind, const QVariant &jikan1, const QVariant &jikan2, const QVariant &jikan3)
{
    if (kind == QStringLiteral("新任教育（一般）")) return jikan1;
    if (kind == QStringLiteral("新任教育（特例）")) return jikan2;
    if (kind == QStringLiteral("現任教育")) return jikan3;
    return {};
}

}
