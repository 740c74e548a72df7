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

} // namespace xls
