// The one place of money arithmetic: the rounding modes on both signs and
// at exact halves, and the hold of a value past the range through sums.
#include "core/dataset/FixedPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ds::fixed::Rounding;

TEST(FixedPoint, EachRoundingOnBothSidesOfZeroAndAtHalves)
{
    struct Case {
        qint64 n, d;
        qint64 halfAway, halfEven, up, down;
    };
    const Case cases[] = {
        {5, 2, 3, 2, 3, 2},       // 2.5
        {7, 2, 4, 4, 4, 3},       // 3.5
        {-5, 2, -3, -2, -2, -2},  // −2.5: up goes toward plus infinity
        {-7, 2, -4, -4, -3, -3},
        {7, 3, 2, 2, 3, 2},       // 2.33…
        {-8, 3, -3, -3, -2, -2},  // −2.67
        {5, -2, -3, -2, -2, -2},  // a negative divisor
        {6, 3, 2, 2, 2, 2},       // exact
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
        EXPECT_EQ(qint64(ds::fixed::divide(c.n, c.d, Rounding::HalfAway)), c.halfAway);
        EXPECT_EQ(qint64(ds::fixed::divide(c.n, c.d, Rounding::HalfEven)), c.halfEven);
        EXPECT_EQ(qint64(ds::fixed::divide(c.n, c.d, Rounding::Up)), c.up);
        EXPECT_EQ(qint64(ds::fixed::divide(c.n, c.d, Rounding::Down)), c.down);
    }
    // The settings' words.
    EXPECT_EQ(ds::fixed::roundingOf(QStringLiteral("四捨五入"), Rounding::None), Rounding::HalfAway);
    EXPECT_EQ(ds::fixed::roundingOf(QStringLiteral("切上げ"), Rounding::None), Rounding::Up);
    EXPECT_EQ(ds::fixed::roundingOf(QStringLiteral("切捨て"), Rounding::None), Rounding::Down);
    EXPECT_EQ(ds::fixed::roundingOf(QStringLiteral("端数処理しない"), Rounding::None), Rounding::None);
}

// A product past the range is held, and a sum with it stays past the range
// whatever the other values bring back; sums within the range are exact.
TEST(FixedPoint, SumsOfAHeldProductStayHeld)
{
    constexpr qint64 one = ds::fixed::kOne, largest = ds::amount::kLargest4, beyond = ds::amount::kBeyond4;
    const qint64 product = ds::fixed::held(ds::fixed::times(2 * one, largest));
    EXPECT_EQ(product, beyond);
    EXPECT_EQ(ds::fixed::held(ds::fixed::times(-2 * one, largest)), -beyond);
    struct Case {
        const char *what;
        std::initializer_list<qint64> values;
        qint64 sum;
    };
    const Case cases[] = {
        {"held and its negative line", {product, -largest}, beyond},
        {"negative line first", {-largest, product}, beyond},
        {"held negative and a positive", {-beyond, largest, one}, -beyond},
        {"two largest, past but exact", {largest, largest}, 2 * largest},
        {"within", {largest, -one, one}, largest},
        {"past on the way, back within", {largest, largest, -largest}, largest},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ds::fixed::sum(c.values), c.sum) << c.what;
        EXPECT_TRUE(ds::fixed::isPast(c.sum) == (c.sum != largest)) << c.what;
    }
}

// Held means a held line: lines within the range give their exact total in
// every order, and a held line holds the sum in every order, whatever the
// other lines bring back; a held sum is a held line of the next sum.
TEST(FixedPoint, ASumIsHeldByAHeldLineInEveryOrderAndExactOtherwise)
{
    constexpr qint64 L = ds::amount::kLargest4, beyond = ds::amount::kBeyond4;
    struct Case {
        const char *what;
        std::vector<qint64> lines;
        qint64 sum;
        bool held;
    };
    const Case cases[] = {
        {"L, L, -L", {L, L, -L}, L, false},
        {"-L, -L, L", {-L, -L, L}, -L, false},
        {"held and -L", {beyond, -L}, beyond, true},
        {"held, -L, -L: the held line's sign", {beyond, -L, -L}, beyond, true},
        {"-held, L, L", {-beyond, L, L}, -beyond, true},
        {"a stored value past the range and its negative line", {2 * L, -L}, beyond, true},
        {"L, L: past the range, exact", {L, L}, 2 * L, false},
    };
    for (const Case &c : cases) {
        std::vector<qint64> order = c.lines;
        std::sort(order.begin(), order.end());
        do {
            ds::fixed::Sum s;
            for (qint64 v : order) s += v;
            EXPECT_EQ(s.value(), c.sum) << c.what;
            EXPECT_EQ(s.isHeld(), c.held) << c.what;
            // A sum past the range stays past it as a line of the next one.
            EXPECT_TRUE(ds::fixed::isPast(ds::fixed::sum({s.value(), s.value() > 0 ? -L : L})) == ds::fixed::isPast(s.value()))
                << c.what;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// A figure computed from a held value is held, with the sign it would have:
// a product, a quotient, a rounding (the rules built on them: see the
// payroll and billing tests).
TEST(FixedPoint, AFigureComputedFromAHeldValueIsHeld)
{
    constexpr qint64 one = ds::fixed::kOne, beyond = ds::amount::kBeyond4;
    const qint64 tenPercent = one / 10, hours = 8 * one;
    using ds::fixed::held;
    using ds::fixed::isPast;
    struct Case {
        const char *what;
        qint64 result;
        qint64 expected;
    };
    const Case cases[] = {
        {"a tenth of it", held(ds::fixed::times(beyond, tenPercent)), beyond},
        {"a negative tenth", held(ds::fixed::times(beyond, -tenPercent)), -beyond},
        {"times zero", held(ds::fixed::times(0, beyond)), beyond},
        {"hours × held price × rate", held(ds::fixed::times(hours, beyond, tenPercent)), beyond},
        {"per hour", held(ds::fixed::over(beyond, hours)), beyond},
        {"over a held divisor", held(ds::fixed::over(one, beyond)), beyond},
        {"rounded to yen", held(ds::fixed::toYen(-beyond, Rounding::Down)), -beyond},
        {"a stored value past the range, per hour", held(ds::fixed::over(3 * beyond, hours)), beyond},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
        EXPECT_TRUE(isPast(c.result)) << c.what;
    }
    // Within the range they are what they were.
    EXPECT_EQ(held(ds::fixed::times(1000 * one, tenPercent)), 100 * one);
    EXPECT_EQ(held(ds::fixed::over(8000 * one, hours)), 1000 * one);
}

}
