// Era dates as the reports print them.
#include "platform/xlsreport/XlsEraDate.h"

#include <gtest/gtest.h>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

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
        EXPECT_EQ(t, (xls::EraDateTexts{S(c.nengo), S(c.year), S(c.month), S(c.day)}));
        EXPECT_EQ(xls::eraDateText(c.date), S(c.text));
    }
    EXPECT_EQ(xls::acquisitionDateText(QDate(2008, 4, 1)), S("平成20年4月1日取得"));
    EXPECT_EQ(xls::acquisitionDateText(QDate()), QString());
    // Timestamps of the database count by their day; null stays null.
    EXPECT_EQ(xls::dateOf(QDateTime(QDate(2019, 5, 1), QTime(23, 59))), QDate(2019, 5, 1));
    EXPECT_FALSE(xls::dateOf(QVariant()).isValid());
}

}
