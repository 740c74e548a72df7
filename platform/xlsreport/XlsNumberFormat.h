#pragma once
// Display text of a cell value under a spreadsheet number format code.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace xls {

// Serial day numbers of the 1900 date system (1899/12/30 is 0), time as the fraction of a day.
double dateTimeToSerial(const QDateTime& dt);
QDateTime serialToDateTime(double serial);

// True when the value is written to the workbook as a number (numbers, dates and times).
bool isNumericValue(const QVariant& v);
double numericValue(const QVariant& v);

// The text shown for value under format (empty or "General" = the general format);
// *isNumber tells whether it was formatted as a number (general alignment is then right).
QString formatValue(const QVariant& value, const QString& format, bool* isNumber = nullptr);

// True when the format code shows dates or times.
bool isDateFormat(const QString& format);

// The Japanese era of a date (the table the "g" and "e" codes use): its name ("平成"),
// its letter ('H') and the year within the era (1 for its first year). An invalid date or one
// before the first era gives an empty name and the year of the calendar.
struct Era {
    QString name;
    QChar letter;
    int year = 0;
};
Era eraOf(const QDate& date);

} // namespace xls
