#pragma once
// The engine's look presets (attribute 614 of a report cell, SetCellAttribute of a workbook).

#include "XlsModel.h"

namespace xls {

// 21 heading line (bold on #D9D9D9), 22 totals (bold on #EDEDED), 23 right-aligned like the
// numbers of the column. Other values change nothing.
inline void applyLookPreset(Style& s, qint64 preset)
{
    if (preset == 21 || preset == 22) {
        s.bold = true;
        s.pattern = PatternSolid;
        s.fgColor = preset == 21 ? 0xffd9d9d9 : 0xffededed;
    } else if (preset == 23) {
        s.hAlign = HRight;
    }
}

} // namespace xls
