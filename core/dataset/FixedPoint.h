#pragma once
#include "AmountRange.h"

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <limits>

// Money arithmetic in four-decimal fixed point (see AmountRange.h): the one
// place where sums, products and quotients are formed, rounded and held.
//
// Held means a held value: a number past the amount range (typed by an older
// version, stored past it, or computed past it) is held at the first whole
// yen beyond the limit, and every figure computed from it is held too: a sum
// with a held line in it (Sum), a product, a quotient or a rounding of a held
// value (times, over, toYen). Values within the range add up exactly whatever
// their order, past the range too; a sum is held only for a held line, never
// for a running total that passes the limit on the way.
// Products and quotients stay in 128 bits until the caller has rounded them
// as its rule says; held() then brings the result into a qint64.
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

// A four-decimal value past the range (a held one among them).
inline bool isPast(Wide x4) { return x4 > ds::amount::kLargest4 || x4 < -ds::amount::kLargest4; }

// The held result of a figure computed from held values: beyond the limit
// with the sign the figure would have.
inline Wide heldFrom(std::initializer_list<Wide> inputs)
{
    bool negative = false;
    for (Wide v : inputs)
        if (v < 0) negative = !negative;
    return negative ? -Wide(ds::amount::kBeyond4) : Wide(ds::amount::kBeyond4);
}
inline bool anyPast(std::initializer_list<Wide> inputs)
{
    for (Wide v : inputs)
        if (isPast(v)) return true;
    return false;
}

// a × b of four-decimal values, to four decimals; held when a or b is.
inline Wide times(Wide a, Wide b, Rounding mode = Rounding::HalfAway)
{
    if (anyPast({a, b})) return heldFrom({a, b});
    return divide(ds::amount::times(a, b), kOne, mode);
}
// a × b × c of four-decimal values, rounded once to four decimals; held when one of them is.
inline Wide times(Wide a, Wide b, Wide c, Rounding mode = Rounding::HalfAway)
{
    if (anyPast({a, b, c})) return heldFrom({a, b, c});
    return divide(ds::amount::times(ds::amount::times(a, b), c), Wide(kOne) * kOne, mode);
}
// a / b of four-decimal values, to four decimals (b != 0); held when a or b is.
inline Wide over(Wide a, Wide b, Rounding mode = Rounding::HalfAway)
{
    if (anyPast({a, b})) return heldFrom({a, b});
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

// The sum of four-decimal lines. Lines within the range add up exactly in
// any order (an exact total past the range is shown "###" and refused by the
// saves as any value past it); a held line holds the sum (with the sign of
// its held lines). value() past the range is a held line of the next sum.
class Sum {
public:
    Sum() = default;
    Sum(std::initializer_list<qint64> lines)
    {
        for (qint64 v : lines) *this += v;
    }
    Sum &operator+=(qint64 line)
    {
        if (isPast(Wide(line))) {
            m_heldLine = true;
            m_heldLines += line;
        }
        m_exact += line;
        return *this;
    }
    Sum &operator-=(qint64 line) { return *this += -line; }
    Sum &operator+=(const Sum &other)
    {
        m_heldLine = m_heldLine || other.m_heldLine;
        m_heldLines += other.m_heldLines;
        m_exact += other.m_exact;
        return *this;
    }
    // A held line in it.
    bool isHeld() const { return m_heldLine; }
    qint64 value() const
    {
        if (m_heldLine) return qint64(heldFrom({m_heldLines != 0 ? m_heldLines : m_exact}));
        // Lines within the range cannot reach this bound (see AmountRange.h).
        constexpr Wide bound = std::numeric_limits<qint64>::max();
        return qint64(m_exact > bound ? bound : m_exact < -bound ? -bound : m_exact);
    }

private:
    Wide m_exact = 0, m_heldLines = 0;
    bool m_heldLine = false;
};

inline qint64 sum(std::initializer_list<qint64> values) { return Sum(values).value(); }

// A sum for a page or a file: held only for a held line (AmountRange.h).
inline QVariant figure(const Sum &s) { return ds::amount::figure(double(s.value()) / double(kOne), s.isHeld()); }

}
