#pragma once

class TDM_db_kyoiku;

namespace kyoiku {
// Fields, lookups and events of the training module's datasets.
void setUpRecords(TDM_db_kyoiku &k);
}
