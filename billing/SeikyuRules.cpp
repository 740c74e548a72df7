/*
 * Computes invoice yen amounts and the tax from four-decimal fixed-point values. Products and
 * quotients are formed in 128 bits and rounded once, in roundYen, which the other roundings and
 * the tax share. An operand already past the amount limit skips the arithmetic and goes out as a
 * held amount.
 */
#include "SeikyuRules.h"

#include "core/PatternRules.h"
#include "core/Periods.h"
#include "core/dataset/FixedPoint.h"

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
    // Past the amount limit the result is held just beyond it, never wrapped.
    using ds::fixed::Rounding;
    return ds::fixed::heldYen(ds::fixed::divide(num, den, ds::fixed::roundingOf(HASU_SYORI, Rounding::HalfAway)));
}

qint64 roundFixed(qint64 x4, const QString &HASU_SYORI)
{
    return roundYen(x4, kOne, HASU_SYORI);
}

qint64 roundProduct(qint64 a4, qint64 b4, const QString &HASU_SYORI)
{
    if (ds::fixed::anyPast({a4, b4})) return ds::fixed::heldYen(ds::fixed::heldFrom({a4, b4}));
    return roundYen(__int128(a4) * b4, __int128(kOne) * kOne, HASU_SYORI);
}

std::optional<qint64> taxOf(qint64 base4, qint64 rate4, const QString &TAX_KUBUN, const QString &HASU_SYORI)
{
    // A tax of a held subtotal (or rate) is held.
    if (ds::fixed::anyPast({base4, rate4})) return ds::fixed::heldYen(ds::fixed::heldFrom({base4, rate4}));
    const __int128 num = __int128(base4) * rate4;
    if (TAX_KUBUN == TaxIncluded) {
        const __int128 divisor = __int128(100) * kOne + rate4;
        if (divisor == 0) return std::nullopt;
        // The base still contains the tax here. 11,000 yen at 10 percent gives 110,000,000 ×
        // 100,000 over 1,100,000 × 10,000, which is 1,000 yen.
        return roundYen(num, divisor * kOne, HASU_SYORI);
    }
    return roundYen(num, __int128(100) * kOne * kOne, HASU_SYORI);
}

QString invoiceNumber(qint64 newId)
{
    // Key 42 gives "000042"; 1234567 stays as it is.
    return QStringLiteral("%1").arg(newId, 6, 10, QLatin1Char('0'));
}

}
