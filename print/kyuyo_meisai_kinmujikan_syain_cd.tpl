# kyuyo_meisai_kinmujikan with the guard code before the name.
include "kyuyo_meisai_kinmujikan.tpl"
edit "勤務実績明細書・労働時間有"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "勤務実績明細書・労働時間休憩有"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "勤務実績明細書・労働時間休憩深夜有"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書2"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書2・縦"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書"
cell A3 "**SYAIN_CD" align=center valign=center size=11
edit "手当明細書・縦"
cell A3 "**SYAIN_CD" align=center valign=center size=11
