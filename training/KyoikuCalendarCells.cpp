/*
 * Turns the training records of one day into the text of a calendar cell, and a year and month
 * into a heading, as plain strings without widgets or datasets.
 */
#include "KyoikuCalendarCells.h"

#include "core/text/Cp932.h"

using namespace Qt::StringLiterals;

namespace kyoikucal {

QString shortWorkCategory(const QString &name) { return cp932::truncate(name, 3); }

QString dayCell(int day, const QList<Record> &records)
{
    QString text = QString::number(day);
    // Grows by 2 per record written: 2, 4 and 6 for the first three, then 8, from where records
    // are only counted.
    int lines = 2, overflow = 0;
    for (const Record &r : records) {
        if (lines >= 8) {
            ++overflow;
            continue;
        }
        text += u"\r\n"_s + (r.SHINNIN == u"現任教育"_s ? u"●"_s : u"○"_s) + r.SHINNIN;
        QString kubun = r.KUBUN_NAME;
        kubun.remove(u"教育"_s);
        text += u"\r\n　["_s + kubun;
        if (!r.G_SYOZOKU_ID.isNull()) text += u' ' + shortWorkCategory(r.G_SYOZOKU_NAME);
        // Up to 15 significant digits without trailing zeros: 1.50 gives "1.5". A null leaves only
        // the unit.
        const QString hours = r.JIKAN.isNull() ? QString() : QString::number(r.JIKAN.toDouble(), 'g', 15);
        const QString people = r.NINZU.isNull() ? QString() : QString::number(r.NINZU.toLongLong());
        text += u' ' + hours + u"H "_s + u' ' + people + u"人]"_s;
        lines += 2;
    }
    if (overflow > 0) text += u" 他"_s;
    return text;
}

QString periodText(int year, int month)
{
    return u"【%1年%2月度】"_s.arg(year).arg(month);
}

}
