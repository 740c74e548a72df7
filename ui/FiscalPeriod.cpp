/*
 * Reads the fiscal period's two dates from the company data set, giving an invalid QDate while
 * that set is unavailable, closed or empty.
 */
#include "FiscalPeriod.h"

#include "core/TDM_db_lookup.h"

namespace {

QDate fiscalCompanyDate(const char *field)
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(QString::fromLatin1(field)).value().toDateTime().date();
}

}

namespace FiscalPeriod {

QDate start() { return fiscalCompanyDate("KISYU"); }
QDate end() { return fiscalCompanyDate("KIMATSU"); }

}
