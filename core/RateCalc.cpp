/*
 * Turns the texts of the calculator's boxes into hourly or daily pay. Each calculation reads its
 * boxes through boxValue, gives up with an empty result when working days or hours are not above
 * zero, then divides and passes the quotient to rounded. The text functions at the end turn
 * numbers back into box and display text.
 */
#include "RateCalc.h"

#include "core/Periods.h"
#include "core/dataset/DisplayFormat.h"

#include <QVariant>
#include <cmath>

namespace rates {

namespace {

// Fixed point with 4 decimals.
double fixed4(long double x) { return double(std::round(x * 10000.0L) / 10000.0L); }

std::optional<double> positiveHours(const QString &text)
{
    // An empty box reads as 0 and so is refused here, which keeps zero out of the divisors.
    const auto h = boxValue(text);
    if (!h || *h <= 0) return std::nullopt;
    return h;
}

std::optional<double> workingDays(const QString &days, const QString &holidays)
{
    const auto n = boxValue(days);
    const auto k = boxValue(holidays);
    if (!n || !k || *n - *k <= 0) return std::nullopt;
    return *n - *k;
}

}

Rounding roundingFromIndex(int index)
{
    switch (index) {
    case 0: return Rounding::Round;
    case 1: return Rounding::Up;
    default: return Rounding::None;
    }
}

std::optional<double> boxValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

double rounded(double x, Rounding r)
{
    // Cutting to 4 decimals first keeps division noise away from the ceiling: 1200.00000001
    // becomes 1200, not 1201.
    const double f = fixed4(x);
    switch (r) {
    case Rounding::Round: return double(Roundoff(f));
    case Rounding::Up: return std::ceil(f);
    case Rounding::None: break;
    }
    return f;
}

std::optional<double> monthlyToHourly(double monthly, const QString &days, const QString &holidays,
                                      const QString &hours, Rounding r)
{
    const auto h = positiveHours(hours);
    const auto w = workingDays(days, holidays);
    if (!h || !w) return std::nullopt;
    // 210000 a month, 365 days, 125 holidays and 7.5 hours: 240 / 12 * 7.5 = 150 hours, so 1400.
    return rounded(double(monthly / (*w / 12.0L * *h)), r);
}

std::optional<double> dailyToHourly(double daily, const QString &hours, Rounding r)
{
    const auto h = positiveHours(hours);
    if (!h) return std::nullopt;
    return rounded(daily / *h, r);
}

std::optional<double> monthlyToDaily(double monthly, const QString &days, const QString &holidays, Rounding r)
{
    const auto w = workingDays(days, holidays);
    if (!w) return std::nullopt;
    return rounded(double(monthly / (*w / 12.0L)), r);
}

QString presetText(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return QStringLiteral("0");
    return QString::number(value.toDouble(), 'g', 15);
}

QString amountText(double value) { return ds::formatShown(QStringLiteral(",0.##"), value); }

}
