#pragma once

#include <QString>

class TMultiTitleRxDBGrid;
namespace ds { class ClientDataSet; }

// What a list of control records or placement rows draws beyond the shared cells.
struct PlacementCellOptions {
    // A row pay-locked by its own K_SUMI_FLG while the company's pay lock is
    // in use is drawn in LockColor too (placement rows).
    bool payLock = false;
    // No LockColor at all (rows of another day).
    bool lockColour = true;
    // A CAL_FUSOKU_SU above 0 in red bold, centred.
    bool shortage = false;
    // SYAIN_NAME followed by " ＊" for a trainee (MINARAI_FLG "＊"), word-wrapped.
    bool trainee = false;
};

// The cells of a list of control records (the double-booking dialog and the
// placed-guard search): the selected row of the focused grid in
// SelectGridColor framed in SelectGridBorderColor, a record billing-locked
// by its own mark while the company's billing lock is in use in LockColor,
// odd rows white and even rows in GridColor; the text red for a cancelled
// record, blue for a confirmed one; a red cross in the TYUSHI_FLG column of
// a cancelled record and a blue tick in the K_KAKUTEI_FLG column of a
// confirmed one instead of their words. The grid's dataset must be set.
void drawPlacementCells(TMultiTitleRxDBGrid *grid, const PlacementCellOptions &options = {});

// A grid listing the records of a day that hold a guard's placement (the
// double-booking dialog and the placed-guard search): its dataset, the
// columns "確;定", "中;止", "契約先", the site word, "業務区分", "開始",
// "終了" (the code hidden) and the cells above.
void setGuardPlacementColumns(TMultiTitleRxDBGrid *grid, ds::ClientDataSet *data, const QString &siteWord);
