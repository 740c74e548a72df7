#pragma once
#include <QString>

namespace payroll {
// The pay data of the demonstration guards: besides the monthly-paid
// majority, one guard paid weekly, one paid daily and one on a monthly
// salary; the company's weekly pay words; standing allowances and
// deductions, advances, and the January 2011 statements of the monthly,
// weekly and daily paid guards built from their results and saved (all but
// the last of each pay type issued, none locked); a CSV column list of a
// dozen items. The database at path is filled and closed already.
void addSamplePayData(const QString &path);
// For the profit ledgers: one issued January 2011 statement of a monthly
// salary whose regular and actual hours are 0 (its one day line at a site
// has none), which no site can take, for the last guard registered without a
// statement of the month; saved as the statement window saves one.
void addSampleUnallocatedPay(const QString &path);
}
