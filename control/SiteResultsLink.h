#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>


// The result entry by site, opened from the control windows through
// control::links().openSiteResults (set by the results area).
namespace kansei {

struct SiteResults {
    QString genbaId;
    QDateTime start, end;   // both days included
    QString kanseiId;       // the record whose first row is made current ("" none)
};

// The billing period that holds day: the period closing in day's month by
// closingDay (empty: "末日"), one month later when day lies after its end;
// the calendar month of day when the closing day is not understood.
struct Period {
    QDate start, end;
};
Period billingPeriodOf(const QDate &day, const QString &closingDay);

}
