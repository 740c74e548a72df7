#pragma once

class TDM_db_seikyu;

namespace nyukin {

// Declares the fields and binds the events of the payment datasets.
void setUpRecords(TDM_db_seikyu &dm);

}
