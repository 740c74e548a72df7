# kyuyo_meisai with the guard code before the name.
include "kyuyo_meisai.tpl"
edit "勤務実績明細書"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "勤務実績明細書・休憩有"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "勤務実績明細書・縦"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "勤務実績明細書・縦・休憩有"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "勤務実績明細書・縦・手当別"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書2"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書2・縦"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書・縦"
cell A3 "**SYAIN_CD" align=center valign=center size=11
