/*
 * Works out duty times, hours, ages, headcounts and countdowns from values passed in, keeping no
 * state. Missing input mostly gives a null QVariant, so an empty field stays empty rather than
 * showing 0. The two shift builders put times of day on a calendar day and carry an earlier end
 * over midnight, and spanHours depends on that, since it subtracts stored date-times as they are.
 */
#include "KanseiRules.h"

#include <QStringList>

namespace kansei {

namespace {
QDateTime onDay(const QDate &day, const QVariant &time)
{
    return QDateTime(day, time.toDateTime().time());
}
}

DutyTimes placeOnDay(const QDate &day, const QVariant &on, const QVariant &off)
{
    DutyTimes out{on, off};
    if (!on.isNull() && !off.isNull()) {
        const QDateTime s = onDay(day, on);
        QDateTime e = onDay(day, off);
        // 22:00 to 6:00 ends on the next day; equal times stay on the same day, a span of zero,
        // while plannedHours counts them as 24 hours.
        if (s > e) e = e.addDays(1);
        out = {s, e};
    } else if (!on.isNull()) {
        out.on = onDay(day, on);
    } else if (!off.isNull()) {
        out.off = onDay(day, off);
    }
    return out;
}

QVariant plannedHours(const QVariant &joban, const QVariant &geban)
{
    if (joban.isNull() || geban.isNull()) return QVariant();
    const QTime s = joban.toDateTime().time(), e = geban.toDateTime().time();
    qint64 ms = s.msecsTo(e);
    // 22:00 to 6:00 gives -16 hours, plus 24 is 8.0; equal times give 0 and become 24.0.
    if (ms <= 0) ms += 24LL * 3600 * 1000;
    return double(ms) / 3600000.0;
}

QVariant ageOn(const QVariant &birth, const QDate &day)
{
    if (birth.isNull()) return QVariant();
    const QDate b = birth.toDateTime().date();
    if (!b.isValid() || !day.isValid()) return QVariant();
    int years = day.year() - b.year();
    // The year counts only once the birthday is reached: born 2000-05-10, the age on 2024-05-09 is
    // 23.
    if (day.month() < b.month() || (day.month() == b.month() && day.day() < b.day())) --years;
    return qint64(years);
}

int nextSortId(bool hasRows, const QVariant &lastSortId)
{
    return hasRows ? int(lastSortId.toLongLong()) + 1 : 1;
}

Headcounts headcounts(bool cancelled, const QVariant &YOTEI_SU, const QVariant &HAICHI_SU,
                      const QVariant &TYUSHI_SU, bool cancelledCountAsPlaced)
{
    if (cancelled) return {qint64(0), QVariant(), QVariant()};
    const qint64 planned = YOTEI_SU.toLongLong(), placed = HAICHI_SU.toLongLong();
    const qint64 shortage = planned - placed;
    if (cancelledCountAsPlaced) return {shortage, placed, shortage};
    const qint64 off = TYUSHI_SU.toLongLong();
    // Planned 5, placed 4, cancelled 1: the plain shortage is 1, the adjusted counts are 3 placed
    // and 2 short.
    return {shortage, placed - off, shortage + off};
}

BoardCounts boardCounts(const QVariant &HAICHI_SU, const QVariant &FUSOKU_SU, const QVariant &TYUSHI_SU,
                        bool cancelledCountAsPlaced)
{
    if (cancelledCountAsPlaced) return {HAICHI_SU, FUSOKU_SU};
    const qint64 off = TYUSHI_SU.toLongLong();
    return {HAICHI_SU.toLongLong() - off, FUSOKU_SU.toLongLong() + off};
}

QVariant minutesLeft(const QDateTime &now, const QVariant &target)
{
    if (target.isNull() || !now.isValid()) return QVariant();
    QDateTime t = target.toDateTime();
    // The day is always now's: at 23:50 a bare 0:30 gives -1400, not 40.
    if (t.date().year() < 1900) t = QDateTime(now.date(), t.time());
    return qint64(now.msecsTo(t) / 60000);
}

QVariant dispatchTime(const QVariant &onDuty, const QVariant &minutesBefore)
{
    if (onDuty.isNull()) return QVariant();
    return onDuty.toDateTime().addSecs(-60 * minutesBefore.toLongLong());
}

QVariant spanHours(const QVariant &start, const QVariant &end)
{
    if (start.isNull() || end.isNull()) return QVariant();
    return double(start.toDateTime().msecsTo(end.toDateTime())) / 3600000.0;
}

QString quotedKeys(const QStringList &keys)
{
    QStringList quoted;
    for (const QString &k : keys) quoted << QLatin1Char('\'') + k + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

DutyTimes siteShift(const QDate &day, const QVariant &START_TIME, const QVariant &END_TIME)
{
    // A missing end counts as 0:00, so a start at 8:00 ends at midnight of the next day.
    const auto timeOf = [](const QVariant &v) { return v.isNull() ? QTime(0, 0) : v.toDateTime().time(); };
    const QDateTime on(day, timeOf(START_TIME));
    QDateTime off(day, timeOf(END_TIME));
    if (on > off) off = off.addDays(1);
    return {on, off};
}

}
