#include "SiteResultsLink.h"

#include "core/Periods.h"

namespace kansei {

std::function<bool(const SiteResults &)> &openSiteResults()
{
    static std::function<bool(const SiteResults &)> opener;
    return opener;
}

Period billingPeriodOf(const QDate &day, const QString &closingDay)
{
    const QString closing = closingDay.trimmed().isEmpty() ? QStringLiteral("末日") : closingDay;
    Period p{periods::calcStartDate(day.year(), day.month(), closing),
             periods::calcEndDate(day.year(), day.month(), closing)};
    if (!p.start.isValid() || !p.end.isValid())
        return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    if (day > p.end) {
        // One month later, keeping the day numbers (the month's last day where it has none).
        auto later = [](const QDate &d) {
            const QDate first = QDate(d.year(), d.month(), 1).addMonths(1);
            return QDate(first.year(), first.month(), qMin(d.day(), first.daysInMonth()));
        };
        p = {later(p.start), later(p.end)};
    }
    return p;
}

}
