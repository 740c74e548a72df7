#pragma once
#include <QDate>
#include <QDateTime>
#include <QVariant>

// Rules of control records and placement rows that need no database.
namespace kansei {

// The on-duty and off-duty times of a row moved onto its day: both set, the
// off-duty time moves to the next day only when it is earlier than the
// on-duty time; one set, that one is moved onto the day; nulls stay null.
struct DutyTimes {
    QVariant on;
    QVariant off;
};
DutyTimes placeOnDay(const QDate &day, const QVariant &on, const QVariant &off);

// The shift of a new record of a site on a day: the day plus the time of day
// of the site's start and end (0:00 when missing); the end moves to the next
// day only when the start is later.
DutyTimes siteShift(const QDate &day, const QVariant &START_TIME, const QVariant &END_TIME);

// Planned hours of a record (KADO_JIKAN): equal times count as 24 hours;
// null unless both times are set.
QVariant plannedHours(const QVariant &joban, const QVariant &geban);

// Full years from birth to the day (null birth: null).
QVariant ageOn(const QVariant &birth, const QDate &day);

// SORT_ID of a new row: one more than the last row's in the present order,
// 1 when there is none (null last value counts as 0).
int nextSortId(bool hasRows, const QVariant &lastSortId);

// Headcounts of a record of the daily control.
struct Headcounts {
    QVariant FUSOKU_SU;
    QVariant CAL_HAICHI_SU;
    QVariant CAL_FUSOKU_SU;
};
Headcounts headcounts(bool cancelled, const QVariant &YOTEI_SU, const QVariant &HAICHI_SU,
                      const QVariant &TYUSHI_SU, bool cancelledCountAsPlaced);

// Headcounts of a heading row of the confirmation board.
struct BoardCounts {
    QVariant CAL_HAICHI_SU;
    QVariant CAL_FUSOKU_SU;
};
BoardCounts boardCounts(const QVariant &HAICHI_SU, const QVariant &FUSOKU_SU, const QVariant &TYUSHI_SU,
                        bool cancelledCountAsPlaced);

// Whole minutes from now to the target, fractions dropped toward zero:
// positive ahead, negative once passed. A bare time (on the base date) is
// taken on now's day. Null without a target.
QVariant minutesLeft(const QDateTime &now, const QVariant &target);
// The planned dispatch: on-duty time minus the minutes before it (null
// minutes: none). Null without an on-duty time.
QVariant dispatchTime(const QVariant &onDuty, const QVariant &minutesBefore);
// Hours from start to end as stored, with fractions (no day shift); null
// unless both are set.
QVariant spanHours(const QVariant &start, const QVariant &end);

// "'a','b'" of the keys (empty: "").
QString quotedKeys(const QStringList &keys);

// The texts of the flag fields.
inline const QString Cancelled = QStringLiteral("中止");
inline const QString Confirmed = QStringLiteral("確");

}
