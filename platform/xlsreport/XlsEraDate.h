#pragma once
// Japanese era dates as the report front ends print them, from the era table of the number
// formats (xls::eraOf).

#include <QDate>
#include <QString>
#include <QVariant>

class XlsReport;

namespace xls {

// Era name, year within the era, month and day as texts without leading zeros
// ("平成", "20", "4", "1"); all empty for a null or invalid date.
struct EraDateTexts {
    QString nengo, year, month, day;
    bool operator==(const EraDateTexts&) const = default;
};
EraDateTexts eraDateTexts(const QDate& date);

// "平成20年4月1日" (era name, era year, "年", month, "月", day, "日"); empty for a null date.
QString eraDateText(const QDate& date);
// The same followed by "取得" ("平成20年4月1日取得"); empty for a null date.
QString acquisitionDateText(const QDate& date);

// A date value (QDate, QDateTime, or null) as a date; invalid when null.
QDate dateOf(const QVariant& value);

// What the four era cells get for a null date.
enum class NullEraDate {
    Nothing,          // no cell is written
    CurrentEraName,   // only <prefix>_NENGO, with the era name of today
};

// Writes the cells <prefix>_NENGO, <prefix>_Y, <prefix>_M and <prefix>_D (prefix "**B") of the
// current page as texts, at the row offset.
void writeEraDate(XlsReport& rep, const QString& prefix, const QVariant& date, NullEraDate onNull,
                  int rowOffset = 0, const QDate& today = QDate::currentDate());

} // namespace xls
