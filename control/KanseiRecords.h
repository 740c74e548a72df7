#pragma once

class TDM_db_kansei;
namespace ds { class Field; }

// The fields and events of the control module's datasets.
namespace kansei {

// CDS_KANSEI, CDS_KANSEI_MEISAI, CDS_KANSEI_HAISYA: lookups, computed values,
// code and time typing, the completion of rows before post.
void setUpEditingChain(TDM_db_kansei &dm);
// CDS_D_KANSEI with its headcounts and sums, and its open, close and scroll events.
void setUpDailyDataSets(TDM_db_kansei &dm);

// CDS_KANSEI_IMPORT: exact site and guard codes, the site's names and client.
void setUpImportGrid(TDM_db_kansei &dm);
// CDS_KANSEI_MEISAI_IKKATSU: weekday marks, guard typing without duplicates.
void setUpBulkGrid(TDM_db_kansei &dm);
// The read-only datasets of the planning windows and views: formats,
// calculated fields, sums, the largest count per group and the sort reset.
void setUpViewDataSets(TDM_db_kansei &dm);
// The confirmation board's datasets and their grid synchronisation.
void setUpBoardDataSets(TDM_db_kansei &dm);

// The site change of CDS_KANSEI: the site's category, billing destination,
// code, name and mark; the planned headcount only while it is empty. The edit
// window runs it again after opening an existing record.
void CDS_KANSEIGENBA_IDChange(TDM_db_kansei &dm, ds::Field &field);

}
