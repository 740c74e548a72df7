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
    if (ms <= 0) ms += 24LL * 3600 * 1000;
    return double(ms) / 3600000.0;
}

QVariant ageOn(const QVariant &birth, const QDate &day)
{
    if (birth.isNull()) return QVariant();
    const QDate b = birth.toDateTime().date();
    if (!b.isValid() || !day.isValid()) return QVariant();
    int years = day.year() - b.year();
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
    return {shortage, placed - off, shortage + off};
}

QString quotedKeys(const QStringList &keys)
{
    QStringList quoted;
    for (const QString &k : keys) quoted << QLatin1Char('\'') + k + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

}
