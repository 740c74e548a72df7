/*
 * Checks how a year, a month and a closing day given as text turn into the first and last date of
 * a period, and how Roundoff treats halves. A table pins single periods, and a sweep then proves
 * that consecutive periods join without a gap, whichever closing day from 1 to 30 is used.
 */
#include "core/Periods.h"

#include <gtest/gtest.h>

namespace {
struct PeriodCase { int y, m; const char *day; QDate start, end; };
}

TEST(Periods, ClosingPeriodsCutTheCalendar)
{
    // A closing day beyond the month's end is cut to its last day, and the next period starts the
    // day after: with "30", February 2023 ends on the 28th, so March starts on the 1st. "31" acts
    // like 末日.
    const PeriodCase cases[] = {
        {2024, 3, "15", {2024, 2, 16}, {2024, 3, 15}},
        {2024, 1, "20", {2023, 12, 21}, {2024, 1, 20}},
        {2023, 2, "30", {2023, 1, 31}, {2023, 2, 28}},
        {2023, 3, "30", {2023, 3, 1}, {2023, 3, 30}},
        {2024, 4, "30", {2024, 3, 31}, {2024, 4, 30}},
        {2024, 5, "30", {2024, 5, 1}, {2024, 5, 30}},
        {2024, 3, "29", {2024, 3, 1}, {2024, 3, 29}},
        {2024, 2, "29", {2024, 1, 30}, {2024, 2, 29}},
        {2024, 2, "末日", {2024, 2, 1}, {2024, 2, 29}},
        {2024, 2, "31", {2024, 2, 1}, {2024, 2, 29}},
        {2023, 2, "末日", {2023, 2, 1}, {2023, 2, 28}},
    };
    for (const PeriodCase &c : cases) {
        const QString day = QString::fromUtf8(c.day);
        EXPECT_EQ(periods::calcStartDate(c.y, c.m, day), c.start) << c.y << "/" << c.m << " " << c.day;
        EXPECT_EQ(periods::calcEndDate(c.y, c.m, day), c.end) << c.y << "/" << c.m << " " << c.day;
    }
}

TEST(Periods, NoGapsOrOverlapsForEveryClosingDay)
{
    for (int day = 1; day <= 30; ++day) {
        const QString s = QString::number(day);
        // A common year and a leap year, so both lengths of February are covered.
        for (int year : {2023, 2024}) {
            for (int m = 1; m <= 12; ++m) {
                const QDate end = periods::calcEndDate(year, m, s);
                // December is followed by January of the next year.
                const int ny = m == 12 ? year + 1 : year, nm = m == 12 ? 1 : m + 1;
                EXPECT_EQ(end.addDays(1), periods::calcStartDate(ny, nm, s))
                    << "day " << day << " " << year << "/" << m;
            }
        }
    }
}

TEST(Periods, BadClosingDayRaisesConversionError)
{
    for (const QString s : {QString(), QStringLiteral("abc")}) {
        EXPECT_THROW(periods::calcStartDate(2024, 1, s), periods::ConversionError);
        EXPECT_THROW(periods::calcEndDate(2024, 1, s), periods::ConversionError);
    }
}

TEST(Periods, RoundoffHalfAwayFromZero)
{
    // These halves are exact in binary, so each tie is a real one.
    const std::pair<long double, qint64> cases[] = {
        {2.5L, 3}, {-2.5L, -3}, {2.4999L, 2}, {-2.4999L, -2}, {0.0L, 0}, {1234567.5L, 1234568}};
    for (const auto &[x, want] : cases) EXPECT_EQ(Roundoff(x), want) << double(x);
}
