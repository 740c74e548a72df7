#include "JissekiRules.h"

#include "core/PatternRules.h"
#include "core/Periods.h"
#include "core/dataset/AmountRange.h"

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {

// Money arithmetic stays in 128 bits from the first product to the whole
// yen, and only the result is held past the amount limit (narrow): a product
// past the range then stays past it whatever rounding follows.
using Wide = __int128;

// n / d rounded half away from zero (d > 0).
Wide divRound(Wide n, Wide d)
{
    const Wide half = d / 2;
    return n >= 0 ? (n + half) / d : (n - half) / d;
}

// Products brought back to four decimals, rounded once.
Wide product(Wide a, Wide b) { return divRound(ds::amount::times(a, b), kOne); }
Wide product(Wide a, Wide b, Wide c)
{
    return divRound(ds::amount::times(ds::amount::times(a, b), c), Wide(kOne) * kOne);
}

// Whole yen of a four-decimal value.
Wide wideHalfAway(Wide x) { return divRound(x, kOne) * kOne; }
Wide wideUp(Wide x)
{
    const Wide whole = x / kOne;   // toward zero
    return (x > 0 && x % kOne != 0 ? whole + 1 : whole) * kOne;
}
Wide wideTruncate(Wide x) { return x / kOne * kOne; }

qint64 msecsBetween(const QDateTime &from, const QDateTime &to)
{
    // Calendar difference, so no time-zone shift enters a span.
    return qint64(from.date().daysTo(to.date())) * 86400000LL + from.time().msecsTo(to.time());
}

bool before(const QDateTime &a, const QDateTime &b) { return msecsBetween(a, b) > 0; }
bool within(const QDateTime &x, const QDateTime &from, const QDateTime &to)
{
    return !before(x, from) && !before(to, x);
}

}

QVariant variant(const Fixed &value)
{
    return value ? QVariant(patterns::fromFixed4(*value)) : QVariant();
}

qint64 spanHours(const QDateTime &from, const QDateTime &to)
{
    qint64 ms = msecsBetween(from, to);
    if (ms < 0) ms = -ms;
    return (ms + 180) / 360;
}

ResultTimes placeResultTimes(const QDate &day, const QDateTime &start, const QDateTime &end)
{
    ResultTimes t{QDateTime(day, start.time()), QDateTime(day, end.time())};
    if (!before(t.start, t.end)) t.end = t.end.addDays(1);
    return t;
}

qint64 workedHours(const QDateTime &start, const QDateTime &end, const Fixed &breakHours, bool breaksPaid)
{
    const qint64 span = spanHours(start, end);
    return breaksPaid ? span : span - orZero(breakHours);
}

qint64 regularHours(qint64 worked, const Fixed &codeHours)
{
    const qint64 code = orZero(codeHours);
    return worked <= code ? worked : code;
}

Night nightHours(const NightInput &in)
{
    // Only the calendar parts enter the comparisons: fixed-offset values
    // spare the time-zone look-up of local ones.
    QDateTime S(in.day, in.windowStart, Qt::UTC), E(in.day, in.windowEnd, Qt::UTC);
    if (!before(S, E)) S = S.addDays(-1);
    const QDateTime S2 = S.addDays(1), E2 = E.addDays(1);
    const QDateTime &s = in.start, &e = in.end;
    const auto deduct = [&in](qint64 x) -> Fixed {
        if (in.breaksPaid) return x;
        const qint64 bn = orZero(in.nightBreak);
        return bn < x ? Fixed(x - bn) : Fixed();
    };
    const bool sInFirst = within(s, S, E), sInSecond = within(s, S2, E2);
    const bool sInDay = before(E, s) && before(s, S2);
    const bool eInFirst = within(e, S, E), eInSecond = within(e, S2, E2);
    const bool eInDay = before(E, e) && before(e, S2);
    if (sInFirst && eInSecond) {
        const qint64 gap = spanHours(E, S2);
        return {1, in.worked <= gap ? Fixed() : Fixed(in.worked - gap)};
    }
    if (sInFirst && eInFirst) return {2, in.worked, true};
    if (sInFirst && eInDay) return {3, deduct(spanHours(s, E))};
    if (sInSecond && eInSecond) return {4, in.worked};
    if (sInDay && eInSecond) return {5, deduct(spanHours(S2, e))};
    if (sInSecond && before(E2, e)) return {6, deduct(spanHours(s, E2)), in.breaksPaid};
    if (sInDay && before(E2, e)) return {7, deduct(spanHours(S2, E2))};
    if (before(s, S) && eInDay) return {8, deduct(spanHours(S, E))};
    if (before(s, S) && eInFirst) return {9, deduct(spanHours(S, e))};
    return {};
}

const QStringList &calculationKinds()
{
    static const QStringList kinds = [] {
        QStringList k{u"隊員の日給"_s, u"隊員の時給"_s, u"隊員の月給"_s};
        for (const QChar c : u"ABCDEF"_s) k << u"時間額"_s + c;
        for (const QChar c : u"ABCDEF"_s) k << u"日額"_s + c;
        return k;
    }();
    return kinds;
}

KindOf classify(const QString &kind)
{
    const int i = int(calculationKinds().indexOf(kind));
    if (i < 0) return {};
    if (i == 0) return {PriceKind::GuardDay};
    if (i == 1) return {PriceKind::GuardHour};
    if (i == 2) return {PriceKind::GuardMonth};
    if (i < 9) return {PriceKind::FixedHour, i - 3};
    return {PriceKind::FixedDay, i - 9};
}

bool isGuardPrice(PriceKind kind)
{
    return kind == PriceKind::GuardDay || kind == PriceKind::GuardHour || kind == PriceKind::GuardMonth;
}

bool isDayKind(PriceKind kind) { return kind == PriceKind::GuardDay || kind == PriceKind::FixedDay; }
bool isHourKind(PriceKind kind) { return kind == PriceKind::GuardHour || kind == PriceKind::FixedHour; }

qint64 roundHalfAway(qint64 value) { return qint64(wideHalfAway(value)); }
qint64 roundUp(qint64 value) { return qint64(wideUp(value)); }
qint64 truncate(qint64 value) { return qint64(wideTruncate(value)); }

Fixed basicAmount(PriceKind kind, const Fixed &rate, const Fixed &dayPrice, const Fixed &hourPrice,
                  const Fixed &hours, const CompanyRounding &rounding)
{
    Wide x;
    if (isDayKind(kind)) x = product(orZero(rate), orZero(dayPrice));
    else if (isHourKind(kind)) x = product(orZero(hours), orZero(hourPrice), orZero(rate));
    else return {};
    if (rounding.dailyRoundUp || rounding.mode == u"切上げ"_s) x = wideUp(x);
    else if (rounding.mode == u"四捨五入"_s) x = wideHalfAway(x);
    return ds::amount::narrow(x);
}

qint64 premiumAmount(const Fixed &hours, const Fixed &rate, const Fixed &hourPrice, const CompanyRounding &rounding,
                     bool deduction)
{
    const Wide h = orZero(hours), q = orZero(rate), p = orZero(hourPrice);
    Wide amount;
    if (rounding.dailyRoundUp) amount = wideUp(product(h, q, p));
    else if (rounding.mode == u"切上げ"_s) amount = product(wideUp(product(q, p)), h);
    else if (rounding.mode == u"四捨五入"_s) amount = product(wideHalfAway(product(q, p)), h);
    else amount = product(h, q, p);
    return ds::amount::narrow(deduction ? -amount : amount);
}

qint64 absenceDeduction(const Fixed &rate, const Fixed &dayPrice)
{
    return ds::amount::narrow(-product(orZero(rate), orZero(dayPrice)));
}

qint64 billedAmount(const Fixed &hours, const Fixed &price, const QString &HASU_SYORI)
{
    const Wide x = product(orZero(hours), orZero(price));
    if (HASU_SYORI == u"切上げ"_s) return ds::amount::narrow(wideUp(x));
    if (HASU_SYORI == u"切捨て"_s) return ds::amount::narrow(wideTruncate(x));
    return ds::amount::narrow(wideHalfAway(x));
}

Fixed totalOf(std::initializer_list<Fixed> values)
{
    qint64 sum = 0;
    for (const Fixed &v : values) sum += orZero(v);
    return nullIfZero(sum);
}

std::optional<qint64> priceWithoutTax(const Fixed &price, const Fixed &ratePercent)
{
    if (!price) return std::nullopt;
    // Both in ten-thousandths: price × 100 / (100 + rate).
    const __int128 den = __int128(100) * kOne + orZero(ratePercent);
    if (den == 0) return std::nullopt;
    const __int128 q4 = __int128(*price) * 100 * kOne / den;   // cut toward zero
    return Roundoff(static_cast<long double>(q4) / kOne);
}

}
