#pragma once
#include "platform/AmountLimit.h"

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>

// The range of amounts (and of every number typed into a number field
// without a range of its own: hours, rates and quantities are multiplied
// with amounts).
//
// Amounts are added and multiplied in four-decimal fixed point: a qint64 of
// ten-thousandths holds ±922,337,203,685,477 yen. An amount of at most ten
// digits is at most 99,999,999,999,990,000 ten-thousandths (about 10^14), so
// 92,233 of them add up without wrapping: more than any sum the program
// makes (the lines of a statement or an invoice, the statements or invoices
// of a list or a report, the invoices of a client). A product of such
// values (hours × price × rate, quantity × price) is formed and rounded in
// 128 bits and held past the limit when it goes beyond it (narrow), so it
// cannot wrap in a sum either, nor come back within the range by a later
// rounding (core/dataset/FixedPoint.h does this arithmetic); the saves
// refuse any amount past the limit by name.
namespace ds {
class Field;
}

namespace ds::amount {

constexpr double kLargest = amountlimit::kLargest;
constexpr qint64 kOne4 = 10000;
constexpr qint64 kLargest4 = qint64(kLargest) * kOne4;
// Where a value past the limit is held: the first whole yen beyond it, which
// every rounding to yen keeps where it is.
constexpr qint64 kBeyond4 = kLargest4 + kOne4;
// The held value in whole units, as a sum over records with a held line is.
constexpr double kHeld = kLargest + 1.0;
inline bool isHeld(double value) { return std::fabs(value) == kHeld; }
// A number of a field held past the range (typed or stored past it, or
// computed from such a number; a sum over records only for a held line):
// shown, printed and exported as "###", never as a number (Field.cpp).
bool isHeld(const Field &field);

inline bool inRange(double value) { return amountlimit::inRange(value); }

// What a grid or a box shows for an amount that does not fit, as a
// spreadsheet does (never another number).
inline QString notFitting() { return amountlimit::notFitting(); }

// a × b in 128 bits; a product past what 128 bits hold stays far past the
// limit, with its sign.
inline __int128 times(__int128 a, __int128 b)
{
    __int128 r = 0;
    if (!__builtin_mul_overflow(a, b, &r)) return r;
    constexpr __int128 far = __int128(1) << 120;
    return (a < 0) != (b < 0) ? -far : far;
}

// A fixed-point result into a qint64: a value past the limit is held at
// kBeyond4 (with its sign), never wrapped.
inline qint64 narrow(__int128 value4)
{
    if (value4 > kBeyond4) return kBeyond4;
    if (value4 < -kBeyond4) return -kBeyond4;
    return qint64(value4);
}

}
