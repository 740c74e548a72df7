#pragma once
#include "KanseihyoCells.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// The month calendar of one site (the monthly control), without a screen:
// where each day sits, what its cell says and how it is shaded.
namespace monthly {

// The weekday of a month's first day, 0 = Sunday.
int firstColumn(int year, int month);
// The cell of day d: x = weekday (0 = Sunday), y = week row (1 = first week).
QPoint cellOf(int firstCol, int day);
// The number of week rows of the month (4 to 6).
int weekRows(int year, int month);

// A control record of a day, in the order the month was read.
struct Record {
    QString KANSEI_ID;
    int YOTEI_SU = 0, FUSOKU_SU = 0;
    QString TYUSHI_FLG, K_KAKUTEI_FLG, BIKOU;
    QVariant JOBAN, GEBAN, S_SUMI_FLG;
};
// A placement row of a day (SORT_ID order); rows of every record of the day.
using Row = kanseihyo::Row;

struct DayCell {
    QString text;
    int shortage = 0;      // sum of the records' FUSOKU_SU
    bool results = false;  // the last record with rows has both patterns on each
};

// The cell of day `day`: the day line, then per record its line, its remark
// line and its guards; without allLines at most five lines after the day
// line and a closing count of what did not fit. guidance: guidance plans of
// the site on the day.
DayCell dayCell(int day, const QList<Record> &records, const QList<Row> &rows, bool allLines,
                const QString &siteWord, int guidance);

// The status line of the month's counts.
QString countsText(qint64 planned, qint64 placed, qint64 cancelled);
// "【2025年4月度】"
QString periodText(int year, int month);

// Background of a cell: the selection, the results mark, the shortage, a
// non-working weekday (weekMark "×") of the month, or plain.
kanseihyo::Shade shadeOf(bool selectedWithFocus, bool results, int shortage, const QString &weekMark,
                         bool dayCell);

// The month before or after (year, month).
QDate previousMonth(int year, int month);
QDate nextMonth(int year, int month);

}
