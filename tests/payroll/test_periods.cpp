// The pay-period rules: monthly from the closing and pay days, weekly from
// today's weekday, daily today.
#include "payroll/PayPeriods.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how payPeriod turns a pay type, the settings, a year and month and today's date into a
// first day, last day and pay day, and how weekdayNumber maps words and dates to 1 to 7. The
// monthly and weekly tests build a PaySettings from each table row and compare the three dates.
// Today is passed in as a fixed date, so results don't depend on when the tests run.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

TEST(PayPeriods, MonthlyRule)
{
    // The period starts the day after the previous month's closing day: closing 20 for 2025/3
    // gives 21 February to 20 March. A day the month lacks becomes its last day, so closing 30
    // ends February 2025 on the 28th, yet that period starts on 31 January, the day after the
    // 30th.
    struct Case {
        const char *closing;
        int y, m;
        const char *payDay, *payMonth;
        QDate first, last, pay;
    } cases[] = {
        {"20", 2025, 3, "25", "翌月", D(2025, 2, 21), D(2025, 3, 20), D(2025, 4, 25)},
        {"20", 2025, 3, "31", "翌月", D(2025, 2, 21), D(2025, 3, 20), D(2025, 4, 30)},
        {"20", 2025, 3, "", "翌月", D(2025, 2, 21), D(2025, 3, 20), D(2025, 4, 30)},
        {"20", 2025, 3, "25", "当月", D(2025, 2, 21), D(2025, 3, 20), D(2025, 3, 25)},
        {"30", 2025, 3, "25", "当月", D(2025, 3, 1), D(2025, 3, 30), D(2025, 3, 25)},
        {"30", 2025, 2, "25", "当月", D(2025, 1, 31), D(2025, 2, 28), D(2025, 2, 25)},
        {"末日", 2011, 1, "25", "翌月", D(2011, 1, 1), D(2011, 1, 31), D(2011, 2, 25)},
        {"末日", 2024, 1, "30", "翌月", D(2024, 1, 1), D(2024, 1, 31), D(2024, 2, 29)},
        {"末日", 2024, 1, "末日", "", D(2024, 1, 1), D(2024, 1, 31), D(2024, 1, 31)},
        // The last day moved a month on is held to that month's end.
        {"31", 2025, 1, "31", "翌月", D(2025, 1, 1), D(2025, 1, 31), D(2025, 2, 28)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3 %4 %5").arg(QString::fromUtf8(c.closing)).arg(c.y).arg(c.m)
                         .arg(QString::fromUtf8(c.payDay), QString::fromUtf8(c.payMonth)).toStdString());
        const kyuyo::PaySettings s{.K_SHIMEBI = QString::fromUtf8(c.closing), .SHIKYUBI = QString::fromUtf8(c.payDay),
                                   .SHIKYU_TSUKI = QString::fromUtf8(c.payMonth)};
        // The pay type and today do not matter for a monthly-paid guard.
        for (const QString &type : {u"月払い"_s, QString()}) {
            // Today lies years after every row, so a date taken from it would fail the comparison.
            const kyuyo::PayPeriod p = kyuyo::payPeriod(type, s, c.y, c.m, D(2030, 6, 11));
            EXPECT_EQ(p.first, c.first);
            EXPECT_EQ(p.last, c.last);
            EXPECT_EQ(p.payDay, c.pay);
        }
    }
}

TEST(PayPeriods, WeeklyRule)
{
    // The last day is the latest closing weekday up to and including today: for 金, Wednesday 11
    // June goes back to the 6th, while Friday the 13th closes on itself. The pay day counts from
    // the Sunday-to-Saturday week of that last day, not of today: for the 6th, 月 gives 2 June, 翌週
    // the 9th, 翌々週 the 16th.
    struct Case {
        QDate today;
        const char *closing, *paying, *week;
        QDate first, last, pay;
    } cases[] = {
        {D(2025, 6, 11), "金", "月", "今週", D(2025, 5, 31), D(2025, 6, 6), D(2025, 6, 2)},
        {D(2025, 6, 11), "金", "月", "翌週", D(2025, 5, 31), D(2025, 6, 6), D(2025, 6, 9)},
        {D(2025, 6, 11), "金", "月", "翌々週", D(2025, 5, 31), D(2025, 6, 6), D(2025, 6, 16)},
        {D(2025, 6, 11), "金", "月", "", D(2025, 5, 31), D(2025, 6, 6), D(2025, 6, 16)},
        {D(2025, 6, 13), "金", "月", "今週", D(2025, 6, 7), D(2025, 6, 13), D(2025, 6, 9)},
        {D(2025, 6, 13), "金", "月", "翌週", D(2025, 6, 7), D(2025, 6, 13), D(2025, 6, 16)},
        {D(2025, 6, 13), "金", "月", "翌々週", D(2025, 6, 7), D(2025, 6, 13), D(2025, 6, 23)},
        {D(2025, 6, 14), "金", "月", "今週", D(2025, 6, 7), D(2025, 6, 13), D(2025, 6, 9)},
        {D(2025, 6, 14), "金", "月", "翌週", D(2025, 6, 7), D(2025, 6, 13), D(2025, 6, 16)},
        {D(2025, 6, 14), "金", "月", "", D(2025, 6, 7), D(2025, 6, 13), D(2025, 6, 23)},
        // Empty words: closing "土", paying "月", two weeks on.
        {D(2025, 6, 11), "", "", "", D(2025, 6, 1), D(2025, 6, 7), D(2025, 6, 16)},
        // An unknown closing word counts as "土"; Sunday closes on itself.
        {D(2025, 6, 11), "x", "月", "今週", D(2025, 6, 1), D(2025, 6, 7), D(2025, 6, 2)},
        {D(2025, 6, 15), "日", "水", "今週", D(2025, 6, 9), D(2025, 6, 15), D(2025, 6, 18)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.today.toString(Qt::ISODate), QString::fromUtf8(c.closing),
                                                       QString::fromUtf8(c.paying), QString::fromUtf8(c.week))
                         .toStdString());
        // The monthly closing word and the 2011/1 passed below must have no effect on a weekly
        // result.
        const kyuyo::PaySettings s{.K_SHIMEBI = u"末日"_s, .K_SHIMEBI_SYU = QString::fromUtf8(c.closing),
                                   .SHIKYUBI_SYU = QString::fromUtf8(c.paying), .SHIKYU_SYU = QString::fromUtf8(c.week)};
        const kyuyo::PayPeriod p = kyuyo::payPeriod(u"週払い"_s, s, 2011, 1, c.today);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.last, c.last);
        EXPECT_EQ(p.payDay, c.pay);
    }
}

TEST(PayPeriods, DailyAndOtherTypesGetTodayThreeTimes)
{
    // The monthly rule would give 21 February to 20 March here, so an unknown type must not fall
    // back to it.
    const kyuyo::PaySettings s{.K_SHIMEBI = u"20"_s, .SHIKYUBI = u"25"_s};
    for (const QString &type : {u"日払い"_s, u"その他"_s}) {
        const kyuyo::PayPeriod p = kyuyo::payPeriod(type, s, 2025, 3, D(2025, 6, 11));
        EXPECT_EQ(p.first, D(2025, 6, 11));
        EXPECT_EQ(p.last, D(2025, 6, 11));
        EXPECT_EQ(p.payDay, D(2025, 6, 11));
    }
}

TEST(PayPeriods, WeekdayNumbers)
{
    const char *words[] = {"日", "月", "火", "水", "木", "金", "土"};
    // Sunday is 1 here, whereas QDate::dayOfWeek() counts from Monday and gives Sunday 7.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(kyuyo::weekdayNumber(QString::fromUtf8(words[i])), i + 1);
    EXPECT_EQ(kyuyo::weekdayNumber(QString()), 7);
    EXPECT_EQ(kyuyo::weekdayNumber(D(2025, 6, 8)), 1);    // Sunday
    EXPECT_EQ(kyuyo::weekdayNumber(D(2025, 6, 14)), 7);   // Saturday
}

}
