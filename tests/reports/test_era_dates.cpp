// Era dates as the reports print them.
#include "platform/xlsreport/XlsEraDate.h"
#include "platform/xlsreport/XlsReport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pairs the last day of one era with the first day of the next: 1989-01-07 is still year 64, the
// day after is year 1. A first year is printed as the digit 1, and a null date gives empty texts
// throughout.
TEST(EraDates, EraBoundariesAndNull)
{
    struct Case {
        QDate date;
        const char *nengo, *year, *month, *day, *text;
    };
    const Case cases[] = {
        {QDate(1989, 1, 7), "昭和", "64", "1", "7", "昭和64年1月7日"},
        {QDate(1989, 1, 8), "平成", "1", "1", "8", "平成1年1月8日"},
        {QDate(2019, 4, 30), "平成", "31", "4", "30", "平成31年4月30日"},
        {QDate(2019, 5, 1), "令和", "1", "5", "1", "令和1年5月1日"},
        {QDate(2008, 4, 1), "平成", "20", "4", "1", "平成20年4月1日"},
        {QDate(), "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const xls::EraDateTexts t = xls::eraDateTexts(c.date);
        // The parentheses around the braced value are needed, because the macro would otherwise
        // take its commas as separators between arguments.
        EXPECT_EQ(t, (xls::EraDateTexts{QString::fromUtf8(c.nengo), QString::fromUtf8(c.year), QString::fromUtf8(c.month), QString::fromUtf8(c.day)}));
        EXPECT_EQ(xls::eraDateText(c.date), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(xls::acquisitionDateText(QDate(2008, 4, 1)), u"平成20年4月1日取得"_s);
    EXPECT_EQ(xls::acquisitionDateText(QDate()), QString());
    // Timestamps of the database count by their day; null stays null.
    EXPECT_EQ(xls::dateOf(QDateTime(QDate(2019, 5, 1), QTime(23, 59))), QDate(2019, 5, 1));
    EXPECT_FALSE(xls::dateOf(QVariant()).isValid());
}

// The four cells, and what a null date writes under each rule.
TEST(EraDates, FourCells)
{
    struct Case {
        QVariant date;
        xls::NullEraDate onNull;
        QStringList written;   // "name=value" in order
    };
    // The current day is passed in, so the null date case does not depend on when the test runs.
    // One day later the era name expected for it would be 令和.
    const QDate today(2019, 4, 30);
    const Case cases[] = {
        {QDateTime(QDate(2019, 5, 1), QTime(0, 0)), xls::NullEraDate::CurrentEraName,
         {u"**B_NENGO=令和"_s, u"**B_Y=1"_s, u"**B_M=5"_s, u"**B_D=1"_s}},
        {QDate(1989, 1, 7), xls::NullEraDate::Nothing,
         {u"**B_NENGO=昭和"_s, u"**B_Y=64"_s, u"**B_M=1"_s, u"**B_D=7"_s}},
        {QVariant(), xls::NullEraDate::CurrentEraName, {u"**B_NENGO=平成"_s}},
        {QVariant(), xls::NullEraDate::Nothing, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        XlsReport rep;
        rep.setFileName(QStringLiteral(ERA_TEST_TEMPLATE));
        // The report is started and has a page before the date is written, as the cells belong to
        // a page.
        rep.report().start();
        rep.page().add(u"和暦"_s);
        QStringList written;
        // Keeps cell values only, as "name=value" in the order written, so a missing, extra or
        // reordered cell fails the comparison.
        rep.setRecorder([&](const XlsCall &call) {
            if (call.kind == XlsCall::CellValue) written << call.name + QLatin1Char('=') + call.value.toString();
        });
        xls::writeEraDate(rep, QStringLiteral("**B"), c.date, c.onNull, 0, today);
        EXPECT_EQ(written, c.written);
    }
}

}
