#pragma once
#include "AmountRange.h"

#include <QString>
#include <QtGlobal>

#include <initializer_list>

// Money arithmetic in four-decimal fixed point (see AmountRange.h): the one
// place where products and quotients are formed, rounded and held.
//
// Products and quotients stay in 128 bits until the caller has rounded them
// as its rule says; held() then brings the result into a qint64, a value past
// the amount limit held at the first whole yen beyond it. A sum with a held
// value in it stays held (sum()), so a total built on a product past the
// range is itself past it and refused by the save, never brought back into
// the range by the other lines.
namespace ds::fixed {

using Wide = __int128;
constexpr qint64 kOne = ds::amount::kOne4;

enum class Rounding {
    HalfAway,   // 四捨五入: halves away from zero
    HalfEven,   // halves to the even neighbour (the workbook's four places)
    Up,         // 切上げ: toward plus infinity
    Down,       // 切捨て: toward zero
    None,       // 端数処理しない: toYen() keeps the fraction
};

// The rounding a company or site setting names; otherwise for any other word.
inline Rounding roundingOf(const QString &word, Rounding otherwise)
{
    if (word == QStringLiteral("四捨五入")) return Rounding::HalfAway;
    if (word == QStringLiteral("切上げ")) return Rounding::Up;
    if (word == QStringLiteral("切捨て")) return Rounding::Down;
    return otherwise;
}

// n / d to a whole number (d != 0; None truncates like Down).
inline Wide divide(Wide n, Wide d, Rounding mode)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide whole = n / d;   // toward zero
    const Wide rest = n % d;    // with the sign of n
    if (rest == 0) return whole;
    const Wide twice = (rest < 0 ? -rest : rest) * 2;
    const Wide away = n < 0 ? whole - 1 : whole + 1;
    switch (mode) {
    case Rounding::HalfAway: return twice >= d ? away : whole;
    case Rounding::HalfEven: return twice > d || (twice == d && whole % 2 != 0) ? away : whole;
    case Rounding::Up: return n > 0 ? whole + 1 : whole;
    case Rounding::Down:
    case Rounding::None: return whole;
    }
    return whole;
}

// a × b of four-decimal values, to four decimals.
inline Wide times(Wide a, Wide b, Rounding mode = Rounding::HalfAway)
{
    return divide(ds::amount::times(a, b), kOne, mode);
}
// a × b × c of four-decimal values, rounded once to four decimals.
inline Wide times(Wide a, Wide b, Wide c, Rounding mode = Rounding::HalfAway)
{
    return divide(ds::amount::times(ds::amount::times(a, b), c), Wide(kOne) * kOne, mode);
}
// a / b of four-decimal values, to four decimals (b != 0).
inline Wide over(Wide a, Wide b, Rounding mode = Rounding::HalfAway)
{
    return divide(ds::amount::times(a, kOne), b, mode);
}
// A four-decimal value rounded to whole yen, still in four decimals.
inline Wide toYen(Wide x4, Rounding mode)
{
    return mode == Rounding::None ? x4 : divide(x4, kOne, mode) * kOne;
}

// Into a qint64: past the limit held at the first whole yen beyond it.
inline qint64 held(Wide x4) { return ds::amount::narrow(x4); }
// The same for a result in whole yen.
inline qint64 heldYen(Wide yen)
{
    constexpr Wide beyond = ds::amount::kBeyond4 / kOne;
    return qint64(yen > beyond ? beyond : yen < -beyond ? -beyond : yen);
}

// A four-decimal value past the range (a held one among them).
inline bool isPast(qint64 x4) { return x4 > ds::amount::kLargest4 || x4 < -ds::amount::kLargest4; }

// The sum of four-decimal values: a value past the range in it keeps the sum
// held past it, with that value's sign. Values within the range add up
// exactly (see AmountRange.h for why they cannot wrap).
inline qint64 sum(std::initializer_list<qint64> values)
{
    qint64 total = 0;
    for (qint64 v : values) {
        if (isPast(v)) return v > 0 ? ds::amount::kBeyond4 : -ds::amount::kBeyond4;
        total += v;
    }
    return total;
}
// a + b, as sum().
inline qint64 add(qint64 a, qint64 b) { return sum({a, b}); }

}
