# 隊員別実績入力明細表: the layout of 実績入力明細表 with the guard in the
# heading and the row's site as the record's third cell.
include "jisseki_genba_meisai.tpl"

copy "隊員別実績入力明細表" "実績入力明細表"
clear A1:AC2
merge A1:AC1 "隊員別実績入力明細表" title
merge A2:B2 "**GENBA_NAME" align=right valign=center bold
merge C2:M2 "**SYAIN" align=left valign=center bold
cell B3 "業務" head
cell B5 "**GENBA" line text
