#pragma once
#include <QDateTime>
#include <QString>

// Display formats of fields, in the notation the windows declare them:
// numbers as "#,##0", ",0.##", "0.00##", "#,##0;-#,##0" (',' anywhere turns on
// thousands separators, '0' a required digit, '#' an optional one, ';' separates
// the positive, negative and zero sections, quoted or other text is literal);
// dates and times as "yyyy/mm/dd", "h:nn", "h:mm", "yyyy/mm/dd(ddd)"
// ('m' right after an hour is minutes; "ddd"/"aaa" is the Japanese weekday).
// Never the locale.
namespace ds {

QString formatFloat(const QString &format, double value);
// A number of a record as a window shows it: past the amount range
// (core/dataset/AmountRange.h) it shows as not fitting, never as a number a
// clerk could take for the amount (a product held past the limit, a stored
// value of an older version). Sums over many records use formatFloat.
QString formatShown(const QString &format, double value);
QString formatDateTime(const QString &format, const QDateTime &value);

}
