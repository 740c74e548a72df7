# The statement workbook without its deduction names "**KOJO".
include "../../../print/kyuyo_meisai.tpl"
edit "勤務実績明細書・縦"
clear F56:G56
