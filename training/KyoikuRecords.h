#pragma once

class TDM_db_kyoiku;

namespace kyoiku {
// Fields, lookups and events of the training module's datasets (the
// courses and guidance contents included).
void setUpRecords(TDM_db_kyoiku &k);
}
