/*
 * Reads typed dates leniently and writes them in one fixed form; an invalid QDate is the sign for
 * unreadable text, which normalised hands back unchanged.
 */
#include "DateText.h"

#include <QRegularExpression>

namespace DateText {

QString normalised(const QString &text)
{
    const QDate date = parse(text);
    return date.isValid() ? format(date) : text;
}

QDate parse(const QString &text)
{
    // y/m/d (also with "-" or "."), m/d of this year; a time after it is dropped.
    static const QRegularExpression full(
        QStringLiteral(R"(^\s*(\d{1,4})([/\-.])(\d{1,2})\2(\d{1,2})(?:\s+\d{1,2}:\d{1,2}(?::\d{1,2})?)?\s*$)"));
    static const QRegularExpression md(QStringLiteral(R"(^\s*(\d{1,2})([/\-.])(\d{1,2})\s*$)"));
    int y = 0, m = 0, d = 0;
    if (auto r = full.match(text); r.hasMatch()) {
        y = r.captured(1).toInt();
        m = r.captured(3).toInt();
        d = r.captured(4).toInt();
        // One or two digits get a century: "29" is 2029 and "30" is 1930. Three digits stay as
        // typed.
        if (r.captured(1).size() <= 2) y += y < 30 ? 2000 : 1900;
    } else if (auto r2 = md.match(text); r2.hasMatch()) {
        y = QDate::currentDate().year();
        m = r2.captured(1).toInt();
        d = r2.captured(3).toInt();
    } else {
        return {};
    }
    // The patterns check digits only; a day such as 2/30 becomes an invalid date here.
    return QDate(y, m, d);
}

QString format(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

}
