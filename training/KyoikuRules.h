#pragma once
#include <QDate>
#include <QTime>
#include <QVariant>

#include <optional>

// The arithmetic of the training records, free of datasets.
namespace kyoiku {

// The training year of a plan made on that day: the calendar year from
// January to August, the next one from September.
int trainingYear(const QDate &today);

// The training year of a record held on that day: the calendar year from
// April, the previous one from January to March.
int recordYear(const QDate &held);

// Hours from start to end as times of day, four decimals rounded half away
// from zero; an end earlier than the start lies on the next day.
double lineHours(const QTime &start, const QTime &end);

// The end of a line that starts at start and lasts hours: the whole minutes
// of hours (truncated toward zero) after the start, as a time of day.
QTime endOfLine(const QTime &start, double hours);

// "2024年度 前期" / " 後期" / "2024年度" / "年度" (HANKI other than 1 and 2: none).
QString periodText(const QVariant &nendo, const QVariant &hanki);

// The row totals of the hours summary: new-guard hours, incumbent hours
// and both, in four-decimal arithmetic, an empty column counting as 0 and
// a total of 0 given as empty.
struct SummaryTotals {
    QVariant shinnin, gennin, jikan;
};
SummaryTotals summaryTotals(const QVariant &shinnin1, const QVariant &shinnin2, const QVariant &gennin1,
                            const QVariant &gennin2);

// The hours of a course for a training kind ("新任教育（一般）" JIKAN1,
// "新任教育（特例）" JIKAN2, "現任教育" JIKAN3); null for any other kind.
QVariant hoursForKind(const QString &kind, const QVariant &jikan1, const QVariant &jikan2, const QVariant &jikan3);

}
