#pragma once

class TMultiTitleRxDBGrid;

// The cells of a list of control records (the double-booking dialog and the
// placed-guard search): the selected row of the focused grid in
// SelectGridColor framed in SelectGridBorderColor, a record billing-locked
// by its own mark while the company's billing lock is in use in LockColor,
// odd rows white and even rows in GridColor; the text red for a cancelled
// record, blue for a confirmed one; a red cross in the TYUSHI_FLG column of
// a cancelled record and a blue tick in the K_KAKUTEI_FLG column of a
// confirmed one instead of their words. The grid's dataset must be set.
void drawPlacementCells(TMultiTitleRxDBGrid *grid);
