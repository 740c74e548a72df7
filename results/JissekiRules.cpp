/*
 * Works out shift times, hours and money for results, without reading or changing any dataset.
 * Hours and amounts travel as integers in ten-thousandths, so 8 hours is 80000, and an empty Fixed
 * means no value, mostly counted as 0 in arithmetic. Times are first placed on a day, spans and
 * worked hours follow from them, and those feed the regular and night hours. classify turns a
 * calculation kind into the price kind that basicAmount uses to choose its formula. Money
 * functions round under a company or billing mode and pass their result through the amount limit
 * at the end.
 */
#include "JissekiRules.h"

#include "core/PatternRules.h"
#include "core/Periods.h"
#include "core/dataset/FixedPoint.h"

using namespace Qt::StringLiterals;

namespace jisseki {

namespace {

// Money arithmetic stays in 128 bits from the first product to the whole
// yen, and only the result is held past the amount limit: a product past
// the range then stays past it whatever rounding follows.
using ds::fixed::Rounding;
using ds::fixed::Wide;
using ds::fixed::held;
using ds::fixed::times;
using ds::fixed::toYen;

// From 22:00 to 05:00 the next day is one day of 86400000 ms minus 17 hours, which leaves 25200000
// ms or 7 hours.
qint64 msecsBetween(const QDateTime &from, const QDateTime &to)
{
    // Calendar difference, so no time-zone shift enters a span.
    return qint64(from.date().daysTo(to.date())) * 86400000LL + from.time().msecsTo(to.time());
}

bool before(const QDateTime &a, const QDateTime &b) { return msecsBetween(a, b) > 0; }
// Both ends belong to the range.
bool within(const QDateTime &x, const QDateTime &from, const QDateTime &to)
{
    return !before(x, from) && !before(to, x);
}

}

QVariant variant(const Fixed &value)
{
    return value ? QVariant(patterns::fromFixed4(*value)) : QVariant();
}

// The order of the arguments does not matter, as the sign is dropped. One unit is 360 ms, and
// adding 180 rounds to the nearest: 20 minutes are 1200000 ms and give 3333.
qint64 spanHours(const QDateTime &from, const QDateTime &to)
{
    qint64 ms = msecsBetween(from, to);
    if (ms < 0) ms = -ms;
    return (ms + 180) / 360;
}

ResultTimes placeResultTimes(const QDate &day, const QDateTime &start, const QDateTime &end)
{
    ResultTimes t{QDateTime(day, start.time()), QDateTime(day, end.time())};
    // An end at or before the start belongs to the next day, so equal times make a 24-hour shift.
    if (!before(t.start, t.end)) t.end = t.end.addDays(1);
    return t;
}

// A 9-hour span with a 1-hour break gives 90000 − 10000 = 80000, or the full 90000 when breaks are
// paid. An empty break counts as 0.
qint64 workedHours(const QDateTime &start, const QDateTime &end, const Fixed &breakHours, bool breaksPaid)
{
    const qint64 span = spanHours(start, end);
    return breaksPaid ? span : span - orZero(breakHours);
}

// Caps the worked hours at the code's hours: 10 worked against 8 give 8. Empty code hours count as
// 0, so no positive hours are regular then.
qint64 regularHours(qint64 worked, const Fixed &codeHours)
{
    const qint64 code = orZero(codeHours);
    return worked <= code ? worked : code;
}

// Compares the shift with two night windows a day apart and returns a case number with the night
// hours. The tests run in order and the first match wins.
Night nightHours(const NightInput &in)
{
    // Only the calendar parts enter the comparisons: fixed-offset values
    // spare the time-zone look-up of local ones.
    QDateTime S(in.day, in.windowStart, Qt::UTC), E(in.day, in.windowEnd, Qt::UTC);
    // A window of 22:00 to 05:00 crosses midnight, so the first one opens the evening before and
    // the second at 22:00 on the day itself.
    if (!before(S, E)) S = S.addDays(-1);
    const QDateTime S2 = S.addDays(1), E2 = E.addDays(1);
    const QDateTime &s = in.start, &e = in.end;
    // A break as long as the night part or longer gives an empty value, not 0.
    const auto deduct = [&in](qint64 x) -> Fixed {
        if (in.breaksPaid) return x;
        const qint64 bn = orZero(in.nightBreak);
        return bn < x ? Fixed(x - bn) : Fixed();
    };
    const bool sInFirst = within(s, S, E), sInSecond = within(s, S2, E2);
    // Strict on both sides, because the window borders already count as night: a start at exactly
    // 05:00 falls in the first window, not in the day.
    const bool sInDay = before(E, s) && before(s, S2);
    const bool eInFirst = within(e, S, E), eInSecond = within(e, S2, E2);
    const bool eInDay = before(E, e) && before(e, S2);
    // The shift spans the whole day gap, 17 hours for 22:00 to 05:00. Worked hours beyond it are
    // night: 20 worked leave 3.
    if (sInFirst && eInSecond) {
        const qint64 gap = spanHours(E, S2);
        return {1, in.worked <= gap ? Fixed() : Fixed(in.worked - gap)};
    }
    if (sInFirst && eInFirst) return {2, in.worked, true};
    if (sInFirst && eInDay) return {3, deduct(spanHours(s, E))};
    if (sInSecond && eInSecond) return {4, in.worked};
    // From 18:00 to 02:00 the night part runs from 22:00, 4 hours, and an unpaid night break of 1
    // hour leaves 30000.
    if (sInDay && eInSecond) return {5, deduct(spanHours(S2, e))};
    if (sInSecond && before(E2, e)) return {6, deduct(spanHours(s, E2)), in.breaksPaid};
    if (sInDay && before(E2, e)) return {7, deduct(spanHours(S2, E2))};
    // A start ahead of the first window can occur when the window lies within one day: for 01:00
    // to 05:00, a shift from 00:30 to 09:00 covers all 4 hours.
    if (before(s, S) && eInDay) return {8, deduct(spanHours(S, E))};
    if (before(s, S) && eInFirst) return {9, deduct(spanHours(S, e))};
    return {};
}

// classify relies on this order: three guard kinds at 0 to 2, six hourly at 3 to 8, six daily from
// 9.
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

// "日額C" is at index 11 and becomes FixedDay with price index 2. An unknown text gives the default
// KindOf.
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

qint64 roundHalfAway(qint64 value) { return held(toYen(value, Rounding::HalfAway)); }
qint64 roundUp(qint64 value) { return held(toYen(value, Rounding::Up)); }
qint64 truncate(qint64 value) { return held(toYen(value, Rounding::Down)); }

namespace {

// The company's rounding of a wage to yen: the daily round-up always rounds up.
Rounding wageRounding(const CompanyRounding &rounding)
{
    // The daily round-up takes precedence over the company's mode.
    return rounding.dailyRoundUp ? Rounding::Up : ds::fixed::roundingOf(rounding.mode, Rounding::None);
}

}

// Day kinds multiply rate and day price; hour kinds multiply hours, hour price and rate, so 8
// hours at 1000 and 1.25 make 10000. Other kinds, the monthly salary among them, have no daily
// amount and return empty.
Fixed basicAmount(PriceKind kind, const Fixed &rate, const Fixed &dayPrice, const Fixed &hourPrice,
                  const Fixed &hours, const CompanyRounding &rounding)
{
    Wide x;
    if (isDayKind(kind)) x = times(orZero(rate), orZero(dayPrice));
    else if (isHourKind(kind)) x = times(orZero(hours), orZero(hourPrice), orZero(rate));
    else return {};
    // 切捨て leaves the four decimals as they are.
    const Rounding mode = wageRounding(rounding);
    return held(toYen(x, mode == Rounding::Down ? Rounding::None : mode));
}

qint64 premiumAmount(const Fixed &hours, const Fixed &rate, const Fixed &hourPrice, const CompanyRounding &rounding,
                     bool deduction)
{
    const Wide h = orZero(hours), q = orZero(rate), p = orZero(hourPrice);
    Wide amount;
    const Rounding mode = wageRounding(rounding);
    // This must come before the mode test, since wageRounding gives Up here too but the rounding
    // point differs. For 1.5 hours, rate 1.25 and price 1001, the product 1876.875 becomes 1877;
    // rounding the hourly 1251.25 up first would give 1878.
    if (rounding.dailyRoundUp) amount = toYen(times(h, q, p), Rounding::Up);
    // The company-wide mode rounds the one-hour price before the hours multiply it.
    // That price is a step of this figure, not a figure of its own: past the
    // range it does not hold the amount, a held input does.
    else if (mode == Rounding::Up || mode == Rounding::HalfAway)
        amount = ds::fixed::anyPast({h, q, p})
                     ? ds::fixed::heldFrom({h, q, p})
                     : ds::fixed::divide(ds::amount::times(toYen(times(q, p), mode), h), ds::fixed::kOne, Rounding::HalfAway);
    else amount = times(h, q, p);
    // The sign comes after rounding, so a deduction has the same size as the matching premium.
    return held(deduction ? -amount : amount);
}

qint64 absenceDeduction(const Fixed &rate, const Fixed &dayPrice)
{
    return held(-times(orZero(rate), orZero(dayPrice)));
}

qint64 billedAmount(const Fixed &hours, const Fixed &price, const QString &HASU_SYORI)
{
    return held(toYen(times(orZero(hours), orZero(price)), ds::fixed::roundingOf(HASU_SYORI, Rounding::HalfAway)));
}

// Empty values count as 0 and a zero sum comes back empty, so 5000 and −5000 give the same as no
// values at all.
Fixed totalOf(std::initializer_list<Fixed> values)
{
    ds::fixed::Sum total;
    for (const Fixed &v : values) total += orZero(v);
    return nullIfZero(total.value());
}

// Returns whole yen, not ten-thousandths: 1080 at 8 percent gives 1000. An empty rate counts as 0.
std::optional<qint64> priceWithoutTax(const Fixed &price, const Fixed &ratePercent)
{
    if (!price) return std::nullopt;
    if (ds::fixed::anyPast({*price, orZero(ratePercent)})) return ds::fixed::heldYen(ds::fixed::heldFrom({*price, orZero(ratePercent)}));
    // Both in ten-thousandths: price × 100 / (100 + rate).
    const Wide den = Wide(100) * kOne + orZero(ratePercent);
    // A rate of −100 percent would divide by zero.
    if (den == 0) return std::nullopt;
    // The quotient is cut to four decimals before it is rounded to yen, so digits past the fourth
    // cannot affect the result.
    const Wide q4 = ds::fixed::divide(Wide(*price) * 100 * kOne, den, Rounding::Down);
    return qint64(ds::fixed::divide(q4, kOne, Rounding::HalfAway));
}

}
