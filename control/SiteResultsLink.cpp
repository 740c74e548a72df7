/*
 * Finds the billing period around a day from a closing day text, falling back to the calendar
 * month when no valid period results.
 */
#include "SiteResultsLink.h"

#include "core/Periods.h"

namespace kansei {

Period billingPeriodOf(const QDate &day, const QString &closingDay)
{
    const QString closing = closingDay.trimmed().isEmpty() ? QStringLiteral("末日") : closingDay;
    const Period calendar{QDate(day.year(), day.month(), 1),
                          QDate(day.year(), day.month(), day.daysInMonth())};
    try {
        Period p{periods::calcStartDate(day.year(), day.month(), closing),
                 periods::calcEndDate(day.year(), day.month(), closing)};
        if (!p.start.isValid() || !p.end.isValid()) return calendar;
        // With closing on the 20th, 25 December lies after 20 December and moves to the period
        // closing in January; addMonths also carries the year.
        if (day > p.end) {
            // The period of the next month, so the day is always inside.
            const QDate next = QDate(day.year(), day.month(), 1).addMonths(1);
            p = {periods::calcStartDate(next.year(), next.month(), closing),
                 periods::calcEndDate(next.year(), next.month(), closing)};
        }
        return p;
    } catch (const periods::ConversionError &) {
        return calendar;
    }
}

}
