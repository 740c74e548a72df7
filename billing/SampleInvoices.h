#pragma once
#include <QString>

class TDM_db_m;
class TDM_db_seikyu;

namespace billing {
// The demonstration invoices of January 2011: one per billing destination
// with placement rows that month, built from the work results and saved,
// some issued, one locked, one with prices including tax, one with a
// tax-exempt item. The database at path is filled and closed already.
void addSampleInvoices(const QString &path);
// Opening balances of the first clients with invoices (the sales ledger
// carries them forward).
void addSampleOpeningBalances(TDM_db_m &dm);
// Payment slips of January 2011 of several kinds against those invoices.
void addSamplePayments(TDM_db_m &dm, TDM_db_seikyu &seikyu);
}
