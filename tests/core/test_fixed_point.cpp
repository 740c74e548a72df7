// The one place of money arithmetic: the rounding modes on both signs and
// at exact halves, and the hold of a value past the range through sums.
#include "core/dataset/FixedPoint.h"

#include <gtest/gtest.h>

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

}
