/*
 * Checks the age, length-of-service, site-period, equipment stock and receipts-and-issues
 * calculations against literal expected results. Reference dates are passed in as arguments, so no
 * result hangs on the day the tests run. Small helpers turn text into dates and one-day periods,
 * and grouped rows are sorted and flattened to strings before comparison, so a failure prints
 * readable rows and the order the grouping returns them in seldom matters.
 */
#include "core/GuardRecords.h"

#include <gtest/gtest.h>

using namespace guards;

namespace {

// Text that doesn't match the pattern gives an invalid QDate, so "" in a case table means "no
// date". A mistyped date turns invalid just as quietly.
QDate d(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy/MM/dd")); }

SitePeriod day(const char *site, const char *date)
{
    SitePeriod p;
    p.genbaId = QString::fromLatin1(site);
    p.start = p.end = d(date);
    return p;
}

// History rows carry their own day count, unlike the placement rows from day(), which leave days
// untouched.
SitePeriod historyDay(const char *site, const char *date)
{
    SitePeriod p = day(site, date);
    p.days = 1;
    return p;
}

// "site start-end days" per row, in the order of the guard dialog: end, then start.
QStringList shown(QList<SitePeriod> rows)
{
    // Rows equal in both dates keep the order in which they were returned, so such ties still
    // depend on the grouping itself.
    std::stable_sort(rows.begin(), rows.end(), [](const SitePeriod &a, const SitePeriod &b) {
        return a.end != b.end ? a.end < b.end : a.start < b.start;
    });
    QStringList out;
    // The multi-argument arg() takes strings only; the number goes through a second call, which
    // fills the remaining %4.
    for (const SitePeriod &r : rows)
        out << QStringLiteral("%1 %2-%3 %4").arg(r.genbaId, r.start.toString(QStringLiteral("MM/dd")),
                                                 r.end.toString(QStringLiteral("MM/dd")))
                   .arg(r.days);
    return out;
}

}

TEST(GuardAge, CountsWholeYearsFromTheBirthday)
{
    // On 2024/03/14 the year difference is 24, less one because the birthday is a day away.
    // Someone born on 29 February turns a year older on 1 March in a common year, not on 28
    // February.
    struct Case { const char *birth, *today; int age; } cases[] = {
        {"2000/03/15", "2024/03/14", 23},
        {"2000/03/15", "2024/03/15", 24},
        {"2000/03/15", "2024/02/28", 23},   // earlier month
        {"2000/03/15", "2024/04/01", 24},   // later month, earlier day
        {"2000/02/29", "2023/02/28", 22},
        {"2000/02/29", "2023/03/01", 23},
    };
    for (const Case &c : cases) {
        const auto a = age(d(c.birth), d(c.today));
        // Must be an ASSERT: it leaves the test before an empty optional is dereferenced below.
        ASSERT_TRUE(a.has_value()) << c.birth;
        EXPECT_EQ(*a, c.age) << c.birth << " on " << c.today;
    }
    EXPECT_FALSE(age(QDate(), d("2024/03/15")).has_value());
}

TEST(GuardService, CountsMonthsAndTheDayOnlyInTheSameMonth)
{
    // The day of the month lowers the count only when the end falls in the hiring month.
    // 2020/05/20 to 2024/05/19 is 48 months less one, so 3 years 11; to 2024/07/01 it stays 50, so
    // 4 years 2, although day 1 is before day 20. An end before the hiring date gives zero, not a
    // negative length.
    struct Case { const char *hired, *left, *today, *text; } cases[] = {
        {"2020/05/20", "", "2024/05/19", "3年11ヶ月"},
        {"2020/05/20", "", "2024/05/20", "4年0ヶ月"},
        {"2020/05/20", "", "2024/07/01", "4年2ヶ月"},
        {"2020/05/31", "", "2020/06/01", "0年1ヶ月"},
        {"2020/01/31", "", "2020/02/01", "0年1ヶ月"},
        {"2024/05/20", "", "2024/05/20", "0年0ヶ月"},                 // hired today
        {"2020/03/15", "2021/03/14", "2030/01/01", "0年11ヶ月"},     // the leaving date ends it
        {"2020/03/15", "2021/03/15", "2030/01/01", "1年0ヶ月"},
        {"2020/03/15", "2019/12/01", "2030/01/01", "0年0ヶ月"},      // left before hired
    };
    for (const Case &c : cases) {
        // An empty leaving date becomes an invalid QDate, and service then runs to today.
        const auto s = lengthOfService(d(c.hired), d(c.left), d(c.today));
        ASSERT_TRUE(s.has_value()) << c.hired;
        EXPECT_EQ(s->text(), QString::fromUtf8(c.text)) << c.hired << " " << c.left << " " << c.today;
    }
    const auto s = lengthOfService(d("2020/05/20"), QDate(), d("2024/05/19"));
    // months is the remainder beyond full years, not the total of 47.
    EXPECT_EQ(s->years, 3);
    EXPECT_EQ(s->months, 11);
    EXPECT_FALSE(lengthOfService(QDate(), QDate(), d("2024/05/19")).has_value());
}

TEST(SitesWorked, GroupsPlacementDaysPerPeriodOrPerSite)
{
    // 05/04 is missing, which splits the run per period. Per site the row spans 05/01-05/05 but
    // counts 4, the days worked rather than the length of the span.
    const QList<SitePeriod> may{day("A", "2024/05/01"), day("A", "2024/05/02"), day("A", "2024/05/03"),
                                day("A", "2024/05/05")};
    EXPECT_EQ(shown(groupSitesWorked(may, {}, false)),
              (QStringList{"A 05/01-05/03 3", "A 05/05-05/05 1"}));
    EXPECT_EQ(shown(groupSitesWorked(may, {}, true)), (QStringList{"A 05/01-05/05 4"}));

    // Another site starts a row of its own; a second placement on one day counts once.
    const QList<SitePeriod> two{day("A", "2024/05/01"), day("A", "2024/05/01"), day("A", "2024/05/02"),
                                day("B", "2024/05/03"), day("B", "2024/05/04")};
    EXPECT_EQ(shown(groupSitesWorked(two, {}, false)),
              (QStringList{"A 05/01-05/02 2", "B 05/03-05/04 2"}));
}

TEST(SitesWorked, HistoryDaysExtendTheRunThatFollowsThem)
{
    const QList<SitePeriod> may{day("A", "2024/05/01"), day("A", "2024/05/02")};
    // 04/30 and 05/01 are adjacent across the month end, so 3 history days and 2 placements form
    // one run of 5.
    const QList<SitePeriod> april{historyDay("A", "2024/04/28"), historyDay("A", "2024/04/29"),
                                  historyDay("A", "2024/04/30")};
    EXPECT_EQ(shown(groupSitesWorked(may, april, false)), (QStringList{"A 04/28-05/02 5"}));
    EXPECT_EQ(shown(groupSitesWorked(may, april, true)), (QStringList{"A 04/28-05/02 5"}));

    // A gap keeps the history apart per period; per site it still joins.
    const QList<SitePeriod> gap{historyDay("A", "2024/04/20"), historyDay("A", "2024/04/21")};
    EXPECT_EQ(shown(groupSitesWorked(may, gap, false)),
              (QStringList{"A 04/20-04/21 2", "A 05/01-05/02 2"}));
    EXPECT_EQ(shown(groupSitesWorked(may, gap, true)), (QStringList{"A 04/20-05/02 4"}));

    // History of a site without placements makes rows of its own.
    EXPECT_EQ(shown(groupSitesWorked({}, {historyDay("C", "2024/04/01")}, false)),
              (QStringList{"C 04/01-04/01 1"}));
}

TEST(EquipmentStock, LentIsLentMinusReturnedAndStockTheRest)
{
    // An empty lent or returned quantity counts as zero: 15 - (7 - 2) = 10. Without purchases the
    // stock goes to 0 - 3 = -3 and is not clamped, while su stays empty instead of becoming 0.
    struct Case { QVariant purchased, lent, returned, su; qint64 kashi, zaiko; } cases[] = {
        {15, 7, 2, 15, 5, 10},                        // purchases 10+5, lendings 3 (2 back) + 4
        {15, QVariant(), QVariant(), 15, 0, 15},      // nothing lent
        {QVariant(), 3, QVariant(), QVariant(), 3, -3},   // no purchase: SU stays empty
    };
    for (const Case &c : cases) {
        const Stock s = stockFigures(c.purchased, c.lent, c.returned);
        EXPECT_EQ(s.su, c.su);
        EXPECT_EQ(s.kashiSu, c.kashi);
        EXPECT_EQ(s.zaikoSu, c.zaiko);
    }
}

TEST(EquipmentBook, OrdersByDateThenPurchasesReturnsLendings)
{
    const QList<Purchase> purchases{{d("2024/05/10"), QStringLiteral("問屋"), 10, 1200.0, QString()},
                                    {d("2024/05/01"), QStringLiteral("商店"), 5, 1000.0, QString()}};
    // A lending gives an issue line and, once something came back, a receipt line too. The first
    // one yields both, the second only an issue, which with two purchases makes five lines.
    const QList<Lending> lendings{
        {QStringLiteral("山田"), 3, d("2024/05/10"), 2, d("2024/05/10"), QString()},
        {QStringLiteral("佐藤"), 1, d("2024/05/03"), QVariant(), QDate(), QString()},
    };
    QStringList got;
    // sortId breaks ties within a date: 1 purchase, 2 return, 3 lending, as the three lines of
    // 05/10 show. The unused side of a line is an empty QVariant and prints as nothing after "in"
    // or "out".
    for (const BookLine &l : receiptsAndIssues(purchases, lendings))
        got << QStringLiteral("%1 %2 %3 in%4 out%5").arg(l.date.toString(QStringLiteral("MM/dd")), l.party)
                   .arg(l.sortId).arg(l.inSu.toString(), l.outSu.toString());
    EXPECT_EQ(got, (QStringList{"05/01 商店 1 in5 out", "05/03 佐藤 3 in out1", "05/10 問屋 1 in10 out",
                                "05/10 山田 2 in2 out", "05/10 山田 3 in out3"}));
}
