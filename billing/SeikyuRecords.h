#pragma once
#include <QString>

class TDM_db_seikyu;

namespace seikyu {

// Declares the fields and binds the events of the module's datasets.
void setUpRecords(TDM_db_seikyu &dm);
// SEIKYU_ID of the open invoice ("" when none is open).
QString openInvoiceKey(const TDM_db_seikyu &dm);

}
