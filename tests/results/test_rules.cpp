// The result rules without the database: spans, night cases, pay and billing
// amounts in four-decimal fixed point.
#include "core/dataset/AmountRange.h"
#include "results/JissekiRules.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

using namespace jisseki;

namespace {

QDateTime on(int d, int h, int m) { return QDateTime(QDate(2024, 4, d), QTime(h, m)); }
// Hours, rates and yen as fixed point with four decimals: 7.5 becomes 75000. The cast cuts toward
// zero, so half a unit is added away from zero first; otherwise a product that falls a hair short,
// as doubles may, would lose one unit.
qint64 x(double v) { return qint64(v * 10000 + (v < 0 ? -0.5 : 0.5)); }

TEST(ResultRules, SpansAndPlacedTimes)
{
    EXPECT_EQ(spanHours(on(1, 8, 0), on(1, 15, 30)), x(7.5));
    EXPECT_EQ(spanHours(on(1, 15, 30), on(1, 8, 0)), x(7.5));                  // absolute
    EXPECT_EQ(spanHours(on(1, 8, 0), on(1, 8, 20)), 3333);                     // 1/3 h to four decimals
    // Ten minutes are 0.16666... hours, so the last decimal is rounded and not cut, which would
    // give 1666.
    EXPECT_EQ(spanHours(on(1, 8, 0), on(1, 8, 10)), 1667);

    const QDate day(2024, 4, 1);
    const QDateTime typed(QDate(1899, 12, 31), QTime(8, 0));
    // Equal times mean 24 hours; an earlier end moves to the next day.
    ResultTimes t = placeResultTimes(day, typed, typed);
    // The typed value carries the date 1899-12-31. Only its time of day counts; the date comes
    // from the day of the result. The 22:00 to 6:00 case below shows the same with the 5th of the
    // month.
    EXPECT_EQ(t.start, on(1, 8, 0));
    EXPECT_EQ(t.end, on(2, 8, 0));
    t = placeResultTimes(day, on(5, 22, 0), on(5, 6, 0));
    EXPECT_EQ(t.start, on(1, 22, 0));
    EXPECT_EQ(t.end, on(2, 6, 0));
    t = placeResultTimes(day, on(1, 9, 0), on(1, 17, 0));
    EXPECT_EQ(t.end, on(1, 17, 0));

    // 8:00 to 19:00 is 11 hours. The 1 hour break comes off unless breaks are paid.
    EXPECT_EQ(workedHours(on(1, 8, 0), on(1, 19, 0), x(1), false), x(10));
    EXPECT_EQ(workedHours(on(1, 8, 0), on(1, 19, 0), x(1), true), x(11));
    EXPECT_EQ(workedHours(on(1, 8, 0), on(1, 9, 0), x(2), false), x(-1));     // no bound
    // Regular hours are the worked hours up to the limit: 7.5 stays under 8, 10 is cut to 8.
    // Without a limit there are none at all.
    EXPECT_EQ(regularHours(x(7.5), x(8)), x(7.5));
    EXPECT_EQ(regularHours(x(10), x(8)), x(8));
    EXPECT_EQ(regularHours(x(10), std::nullopt), 0);
}

TEST(ResultRules, NightCases)
{
    struct Case {
        int windowStart, windowEnd;
        QDateTime s, e;
        double nightBreak;
        bool breaksPaid;
        int nightCase;
        std::optional<double> hours;
    };
    // The hours are the overlap of the shift with the night window, less the night break unless
    // breaks are paid. 3:00 to 8:00 meets 22:00 to 5:00 for 2 hours: a break of 0.5 leaves 1.5, a
    // break of 2 leaves an empty result and not 0, and with paid breaks the 2 stay. 4:00 to 23:00
    // touches the window at both ends, 1 hour each.
    const Case cases[] = {
        {22, 5, on(1, 20, 0), on(2, 6, 0), 0, false, 7, 7},
        {22, 5, on(1, 23, 0), on(2, 4, 0), 0, false, 4, 5},
        {22, 5, on(1, 3, 0), on(1, 8, 0), 0.5, false, 3, 1.5},
        {22, 5, on(1, 3, 0), on(1, 8, 0), 2, false, 3, std::nullopt},
        {22, 5, on(1, 3, 0), on(1, 8, 0), 2, true, 3, 2},
        {22, 5, on(1, 21, 0), on(2, 2, 0), 0, false, 5, 4},
        {22, 5, on(1, 23, 0), on(2, 7, 0), 0, false, 6, 6},
        {22, 5, on(1, 1, 0), on(1, 4, 0), 0, false, 2, 3},
        {22, 5, on(1, 4, 0), on(1, 23, 0), 0, false, 1, 2},
        {22, 5, on(1, 5, 0), on(1, 22, 0), 0, false, 1, std::nullopt},      // W equals the day gap
        {1, 5, on(1, 0, 0), on(1, 3, 0), 0, false, 9, 2},
        {1, 5, on(1, 0, 0), on(1, 8, 0), 0, false, 8, 4},
        {22, 5, on(1, 8, 0), on(1, 17, 0), 0, false, 0, std::nullopt},      // day work only
        {22, 5, on(1, 22, 0), on(2, 5, 0), 0, false, 4, 7},                 // bounds included
    };
    for (const Case &c : cases) {
        NightInput in{.day = QDate(2024, 4, 1), .start = c.s, .end = c.e, .windowStart = QTime(c.windowStart, 0),
                      .windowEnd = QTime(c.windowEnd, 0), .worked = spanHours(c.s, c.e),
                      .nightBreak = x(c.nightBreak), .breaksPaid = c.breaksPaid};
        const Night n = nightHours(in);
        const QString label = c.s.toString(QStringLiteral("d h:mm")) + QLatin1Char('-') + c.e.toString(QStringLiteral("d h:mm"));
        // The case number is checked beside the hours because different branches can give the same
        // hours; 5:00 to 22:00 is case 1 although no hours come out.
        EXPECT_EQ(n.nightCase, c.nightCase) << label.toStdString();
        EXPECT_EQ(n.hours, c.hours ? Fixed(x(*c.hours)) : Fixed()) << label.toStdString();
    }
    // Case 2 and, when breaks are paid, case 6 are written even when unchanged.
    EXPECT_TRUE(nightHours({.day = QDate(2024, 4, 1), .start = on(1, 1, 0), .end = on(1, 4, 0),
                            .windowStart = QTime(22, 0), .windowEnd = QTime(5, 0), .worked = x(3)}).alwaysWrite);
    EXPECT_FALSE(nightHours({.day = QDate(2024, 4, 1), .start = on(1, 23, 0), .end = on(2, 7, 0),
                             .windowStart = QTime(22, 0), .windowEnd = QTime(5, 0), .worked = x(8)}).alwaysWrite);
    EXPECT_TRUE(nightHours({.day = QDate(2024, 4, 1), .start = on(1, 23, 0), .end = on(2, 7, 0),
                            .windowStart = QTime(22, 0), .windowEnd = QTime(5, 0), .worked = x(8),
                            .breaksPaid = true}).alwaysWrite);
}

TEST(ResultRules, KindsOfPay)
{
    EXPECT_EQ(calculationKinds().size(), 15);
    EXPECT_EQ(classify(u"隊員の日給"_s).kind, PriceKind::GuardDay);
    EXPECT_EQ(classify(u"隊員の時給"_s).kind, PriceKind::GuardHour);
    EXPECT_EQ(classify(u"隊員の月給"_s).kind, PriceKind::GuardMonth);
    EXPECT_EQ(classify(u"時間額B"_s).kind, PriceKind::FixedHour);
    // The letter is an index from 0 for A, so B is 1 and F is 5. F is the last one: G is no kind
    // at all, just like an empty text.
    EXPECT_EQ(classify(u"時間額B"_s).letter, 1);
    EXPECT_EQ(classify(u"日額F"_s).kind, PriceKind::FixedDay);
    EXPECT_EQ(classify(u"日額F"_s).letter, 5);
    EXPECT_EQ(classify(u"日額G"_s).kind, PriceKind::None);
    EXPECT_EQ(classify(QString()).kind, PriceKind::None);
}

TEST(ResultRules, PayAmounts)
{
    const CompanyRounding half{false, u"四捨五入"_s}, up{false, u"切上げ"_s}, none{false, u"端数処理しない"_s},
        daily{true, u"四捨五入"_s};
    // Basic amounts.
    EXPECT_EQ(basicAmount(PriceKind::FixedHour, x(1), std::nullopt, x(1101), x(7.5), half), x(8258));
    // 1,101 * 7.5 = 8,257.5, which becomes 8,258 when rounded and stays as it is without rounding.
    // For a daily wage the hours play no part: 9,001 * 1.1 = 9,901.1, rounded up to 9,902.
    EXPECT_EQ(basicAmount(PriceKind::FixedHour, x(1), std::nullopt, x(1101), x(7.5), none), x(8257.5));
    EXPECT_EQ(basicAmount(PriceKind::FixedHour, x(1), std::nullopt, x(1101), x(7.5), daily), x(8258));
    EXPECT_EQ(basicAmount(PriceKind::GuardDay, x(1.1), x(9001), x(1000), x(7.5), up), x(9902));
    EXPECT_EQ(basicAmount(PriceKind::GuardDay, x(1.1), x(9001), x(1000), x(7.5), none), x(9901.1));
    // A monthly wage, like no kind, gives no basic amount for the day. The result is empty, which
    // is not the same as 0.
    EXPECT_EQ(basicAmount(PriceKind::GuardMonth, x(1), x(9000), x(1000), x(8), half), std::nullopt);
    EXPECT_EQ(basicAmount(PriceKind::None, x(1), x(9000), x(1000), x(8), half), std::nullopt);

    struct Case {
        double hours, rate, price;
        CompanyRounding rounding;
        bool deduction;
        double expected;
    };
    // The exact amount is 2 * 1.25 * 1,101 = 2,752.5. Without the flag the price of one hour is
    // rounded first, 1,376.25 to 1,376 or 1,377, and then multiplied; the product is not rounded
    // again, hence -300.3. With the flag the whole amount is rounded up even under 四捨五入: 300.3
    // becomes 301.
    const Case cases[] = {
        {2, 1.25, 1101, half, false, 2752},      // one-hour price 1,376
        {2, 1.25, 1101, daily, false, 2753},     // the whole amount rounded up
        {2, 1.25, 1101, up, false, 2754},        // one-hour price 1,377
        {2, 1.25, 1101, none, false, 2752.5},
        {0.5, 1, 1000, half, true, -500},
        {0.3, 1, 1001, daily, true, -301},       // magnitude rounded up, then negated
        {0.3, 1, 1001, half, true, -300.3},
        {0, 1.25, 1101, half, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(premiumAmount(x(c.hours), x(c.rate), x(c.price), c.rounding, c.deduction), x(c.expected))
            << c.hours << " h at " << c.price;
    // Missing hours give 0 here, not an empty result as the basic amount does.
    EXPECT_EQ(premiumAmount(std::nullopt, std::nullopt, x(1000), half, false), 0);

    EXPECT_EQ(absenceDeduction(x(1), x(9000)), x(-9000));
    EXPECT_EQ(absenceDeduction(x(0.85), x(9001)), x(-7650.85));   // not rounded to yen
}

TEST(ResultRules, BilledAmountsAndTotals)
{
    struct Case {
        const char *rounding;
        double hours, price, expected;
    };
    // Here the product is rounded and not the price: 7.5 * 1,333 = 9,997.5 gives 9,998, or 9,997
    // when cut; 2.25 * 1,501 = 3,377.25 gives 3,377 or 3,378.
    const Case cases[] = {
        {"四捨五入", 7.5, 1333, 9998}, {"切捨て", 7.5, 1333, 9997}, {"切上げ", 7.5, 1333, 9998},
        {"切捨て", 2.25, 1501, 3377}, {"切上げ", 2.25, 1501, 3378}, {"", 2.5, 1001, 2503},
        {"四捨五入", 3, 1500, 4500},
    };
    for (const Case &c : cases)
        EXPECT_EQ(billedAmount(x(c.hours), x(c.price), QString::fromUtf8(c.rounding)), x(c.expected)) << c.rounding << ' ' << c.hours;

    // A sum of 0 is empty as well, not only a sum without any amounts. Empty entries beside filled
    // ones are skipped: 8,258 + 2,752 - 500 = 10,510.
    EXPECT_EQ(totalOf({x(100), std::nullopt, x(-100)}), std::nullopt);
    EXPECT_EQ(totalOf({std::nullopt, std::nullopt}), std::nullopt);
    EXPECT_EQ(totalOf({x(8258), x(2752), std::nullopt, x(-500)}), x(10510));
    // Exact in every order; held by a held line, whatever the others bring back.
    const qint64 L = ds::amount::kLargest4, held = ds::amount::kBeyond4;
    // L + L - L passes the range on its way and comes back to L, so limiting each step would make
    // the result depend on the order. A held amount instead decides the total and keeps its sign.
    for (const auto &[a, b, c, total] : {std::tuple{L, L, -L, L}, {L, -L, L, L}, {-L, L, L, L}, {held, -L, 0LL, held},
                                         {-L, held, 0LL, held}, {-held, L, L, -held}})
        EXPECT_EQ(totalOf({a, b, c}), total) << a << ", " << b << ", " << c;
    // Of a negative number, rounding up goes toward zero, -2.5 to -2. The deductions above round
    // the magnitude and negate afterwards, so 300.3 turns into -301.
    EXPECT_EQ(roundUp(x(-2.5)), x(-2));
    EXPECT_EQ(truncate(x(-2.5)), x(-2));
    EXPECT_EQ(roundHalfAway(x(-2.5)), x(-3));
}

}
