#pragma once

class TDM_db_seikyu;

namespace ledger {

// Declares the fields of the sales ledger dataset.
void setUpRecords(TDM_db_seikyu &dm);

}
