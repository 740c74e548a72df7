#pragma once
#include <QDate>
#include <QString>
#include <stdexcept>

// Closing periods and rounding shared by control, billing and payroll.
namespace periods {

// A closing day that is neither "末日" nor a whole number.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &text);
    QString message() const { return m_message; }
private:
    QString m_message;
};

// First day of the closing period that ends in month m of year y.
QDate calcStartDate(int y, int m, const QString &closingDay);
// Last day of that period.
QDate calcEndDate(int y, int m, const QString &closingDay);

// Last day of the fiscal period that starts on start: the day before the same
// date a year later, that date moved to 1 March when it does not exist
// (2024/04/01 gives 2025/03/31, 2024/02/29 gives 2025/02/28).
QDate fiscalPeriodEnd(const QDate &start);

}

// Rounds half away from zero.
qint64 Roundoff(long double x);
