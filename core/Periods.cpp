/*
 * Works out the first and last day of a closing period from its month and closing-day text, the
 * end of a fiscal period, and half-away rounding. A period starts the day after the previous
 * month's closing day, so successive periods with one closing day join without a gap. Text that is
 * no whole number raises ConversionError.
 */
#include "Periods.h"

#include <cmath>

namespace periods {

ConversionError::ConversionError(const QString &text)
    : std::runtime_error("invalid closing day"),
      m_message(QStringLiteral("'%1' は有効な整数値ではありません。").arg(text))
{
}

namespace {
bool isMonthEnd(const QString &s) { return s == QStringLiteral("末日") || s == QStringLiteral("31"); }

int closingDayNumber(const QString &s)
{
    bool ok = false;
    const int d = s.trimmed().toInt(&ok);
    if (!ok) throw ConversionError(s);
    return d;
}
}

QDate calcEndDate(int y, int m, const QString &closingDay)
{
    if (isMonthEnd(closingDay)) return QDate(y, m, 1).addMonths(1).addDays(-1);
    // Closing day 30 in February 2025 steps down to 28.
    int d = closingDayNumber(closingDay);
    while (d > 1 && !QDate::isValid(y, m, d)) --d;
    return QDate(y, m, d);
}

QDate calcStartDate(int y, int m, const QString &closingDay)
{
    if (isMonthEnd(closingDay)) return QDate(y, m, 1);
    const int d = closingDayNumber(closingDay) + 1;
    const int py = m == 1 ? y - 1 : y;
    const int pm = m == 1 ? 12 : m - 1;
    // Closing day 20 for January 2025 gives 21 December 2024; 30 for March finds no 31 February
    // and gives 1 March.
    if (QDate::isValid(py, pm, d)) return QDate(py, pm, d);
    return QDate(y, m, 1);
}

QDate fiscalPeriodEnd(const QDate &start)
{
    if (!start.isValid()) return {};
    const int y = start.year() + 1;
    const QDate next = QDate::isValid(y, start.month(), start.day()) ? QDate(y, start.month(), start.day())
                                                                       : QDate(y, 3, 1);
    return next.addDays(-1);
}

}

qint64 Roundoff(long double x)
{
    return x >= 0 ? qint64(std::trunc(x + 0.5L)) : qint64(std::trunc(x - 0.5L));
}
