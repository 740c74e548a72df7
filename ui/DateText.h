#pragma once
#include <QDate>
#include <QString>

// Typed dates: "2011/1/5", "11-1-5", "1/5" (this year); a time after the date
// is dropped. Never the locale.
namespace DateText {

// The text as "yyyy/mm/dd" when it reads as a date, otherwise the text itself.
QString normalised(const QString &text);
// The date the text stands for (invalid when it does not read as one).
QDate parse(const QString &text);
// "yyyy/mm/dd".
QString format(const QDate &date);

}
