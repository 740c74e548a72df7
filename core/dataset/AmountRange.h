#pragma once
#include "platform/AmountLimit.h"

#include <QString>
#include <QVariant>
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

// Whether a figure is held, decided here and nowhere else: a value of one
// line (a stored, typed or computed number of a record) when it is past the
// range; a figure formed from lines (a sum or an average over records, a
// fixed::Sum) when a held line is in it, never by its size (a sum of lines
// within the range shows its number, past ten digits too). A held figure is
// shown, printed and written to every file as "###", any other as its
// number. A key ("_ID") or a count of records is never held.
inline bool isHeldLine(double value) { return amountlimit::isHeldLine(value); }
bool isHeld(const Field &field);
// The field's figure for a page or a file (null when the field is): the
// number with what isHeld says (see amountlimit::Figure).
QVariant figure(const Field &field);
// A figure of a value formed elsewhere, told whether it is held.
inline QVariant figure(double value, bool held) { return QVariant::fromValue(amountlimit::Figure{value, held}); }

inline bool inRange(double value) { return amountlimit::inRange(value); }

// What a grid or a box shows for an amount that does not fit, as a
// spreadsheet does (never another number).
inline QString notFitting() { return amountlimit::notFitting(); }
// The text of a number in a file: "###" when held, else text as given.
inline QString fileText(bool held, const QString &text) { return held ? notFitting() : text; }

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
