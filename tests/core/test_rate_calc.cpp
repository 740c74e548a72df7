// The rate calculators' arithmetic: formulas, rounding and the results that
// cannot be computed.
#include "core/RateCalc.h"

#include <gtest/gtest.h>

namespace {

using rates::Rounding;

// Yearly pay is divided by the working days, and by the daily hours where needed: 200000 * 12 /
// ((365 - 105) * 8) = 1153.8462. Without rounding the result still stops at four decimals. Round
// and Up give whole yen, and Up leaves an exact 1200 alone.
TEST(RateCalc, FormulasAndRounding)
{
    struct Case {
        const char *what;
        std::optional<double> result;
        double expected;
    };
    const QString h8 = QStringLiteral("8"), d365 = QStringLiteral("365"), k105 = QStringLiteral("105");
    const Case cases[] = {
        {"monthly to hourly, round", rates::monthlyToHourly(200000, d365, k105, h8, Rounding::Round), 1154},
        {"monthly to hourly, up", rates::monthlyToHourly(200000, d365, k105, h8, Rounding::Up), 1154},
        {"monthly to hourly, none", rates::monthlyToHourly(200000, d365, k105, h8, Rounding::None), 1153.8462},
        {"daily to hourly", rates::dailyToHourly(9000, QStringLiteral("7.5"), Rounding::None), 1200},
        {"daily to hourly, up", rates::dailyToHourly(9000, QStringLiteral("7.5"), Rounding::Up), 1200},
        {"monthly to daily, up", rates::monthlyToDaily(250000, d365, QStringLiteral("120"), Rounding::Up), 12245},
        {"monthly to daily, round", rates::monthlyToDaily(250000, d365, QStringLiteral("120"), Rounding::Round), 12245},
        {"monthly to daily, none", rates::monthlyToDaily(250000, d365, QStringLiteral("120"), Rounding::None), 12244.898},
        {"empty holidays count 0", rates::monthlyToDaily(365000, d365, QString(), Rounding::None), 12000},
        {"half yen rounds away from zero", rates::dailyToHourly(1001, QStringLiteral("2"), Rounding::Round), 501},
        {"up from a fraction", rates::dailyToHourly(1000.5, QStringLiteral("1"), Rounding::Up), 1001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(c.result.has_value());
        EXPECT_DOUBLE_EQ(*c.result, c.expected);
    }
}

TEST(RateCalc, NoResultWithoutWorkingDaysHoursOrNumbers)
{
    const QString d365 = QStringLiteral("365");
    // Unlike empty holidays, which count as 0, empty hours give no result, just like zero,
    // negative or non-numeric text.
    for (const char *hours : {"", "0", "0.0", "00", "-1", "abc"}) {
        SCOPED_TRACE(hours);
        EXPECT_FALSE(rates::dailyToHourly(9000, QString::fromLatin1(hours), Rounding::None));
        EXPECT_FALSE(rates::monthlyToHourly(200000, d365, QStringLiteral("105"), QString::fromLatin1(hours), Rounding::None));
    }
    // 365 holidays leave 365 - 365 = 0 working days and 366 leave -1; neither can be divided by.
    for (const char *holidays : {"365", "366", "x"}) {
        SCOPED_TRACE(holidays);
        EXPECT_FALSE(rates::monthlyToDaily(200000, d365, QString::fromLatin1(holidays), Rounding::None));
        EXPECT_FALSE(rates::monthlyToHourly(200000, d365, QString::fromLatin1(holidays), QStringLiteral("8"), Rounding::None));
    }
    // A null preset shows as "0", and other numbers keep only the decimals they need.
    EXPECT_EQ(rates::presetText(QVariant()), QStringLiteral("0"));
    EXPECT_EQ(rates::presetText(7.5), QStringLiteral("7.5"));
    EXPECT_EQ(rates::presetText(105), QStringLiteral("105"));
    // Display text has two decimals and thousands separators, so the four-decimal 1153.8462 is
    // rounded again.
    EXPECT_EQ(rates::amountText(1153.8462), QStringLiteral("1,153.85"));
}

}
