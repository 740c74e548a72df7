#pragma once
#include <QString>

namespace billing {
// The demonstration invoices of January 2011: one per billing destination
// with placement rows that month, built from the work results and saved,
// some issued, one locked, one with prices including tax, one with a
// tax-exempt item. The database at path is filled and closed already.
void addSampleInvoices(const QString &path);
}
