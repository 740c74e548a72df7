#pragma once

class TDM_db_kyoiku;

// The course (T_KOSYU) and guidance content (T_SHIDO) datasets:
// one row by its key with the names of its codes, and the list windows'
// lists with the names and SORT_COLUMN. Code fields come with the pickers
// (training::installPickers).
namespace courses {
void setUpRecords(TDM_db_kyoiku &dm);
}
