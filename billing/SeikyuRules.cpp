#include "SeikyuRules.h"

#include "core/PatternRules.h"
#include "core/Periods.h"
#include "core/dataset/AmountRange.h"

namespace seikyu {

namespace {

constexpr qint64 kOne = 10000;

}

qint64 fixed(const QVariant &value)
{
    return patterns::toFixed4(value).value_or(0);
}

QVariant stored(qint64 value4, bool nullWhenZero)
{
    if (nullWhenZero && value4 == 0) return QVariant();
    return QVariant(patterns::fromFixed4(value4));
}

qint64 roundYen(__int128 num, __int128 den, const QString &HASU_SYORI)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 whole = num / den;   // toward zero
    // Past the amount limit the result is held just beyond it, never wrapped.
    constexpr __int128 beyond = ds::amount::kBeyond4 / ds::amount::kOne4;
    if (whole >= beyond) return qint64(beyond);
    if (whole <= -beyond) return -qint64(beyond);
    const bool exact = num % den == 0;
    if (HASU_SYORI == RoundUp) return qint64(num > 0 && !exact ? whole + 1 : whole);
    if (HASU_SYORI == RoundDown) return qint64(whole);
    // Both operands are exact integers, so the quotient is correctly rounded
    // and a true half stays a half.
    return Roundoff((long double)num / (long double)den);
}

qint64 roundFixed(qint64 x4, const QString &HASU_SYORI)
{
    return roundYen(x4, kOne, HASU_SYORI);
}

qint64 roundProduct(qint64 a4, qint64 b4, const QString &HASU_SYORI)
{
    return roundYen(__int128(a4) * b4, __int128(kOne) * kOne, HASU_SYORI);
}

std::optional<qint64> taxOf(qint64 base4, qint64 rate4, const QString &TAX_KUBUN, const QString &HASU_SYORI)
{
    const __int128 num = __int128(base4) * rate4;
    if (TAX_KUBUN == TaxIncluded) {
        const __int128 divisor = __int128(100) * kOne + rate4;
        if (divisor == 0) return std::nullopt;
        return roundYen(num, divisor * kOne, HASU_SYORI);
    }
    return roundYen(num, __int128(100) * kOne * kOne, HASU_SYORI);
}

QString invoiceNumber(qint64 newId)
{
    return QStringLiteral("%1").arg(newId, 6, 10, QLatin1Char('0'));
}

}
