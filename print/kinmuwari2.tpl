# 隊員別勤務割表: the roster by guard, 7 days of two columns and 12 lines a page.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "隊員別勤務割表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:O15
col A 36mm
col B:O 17mm
row 1 9mm
row 2 5mm
row 3:3 5mm
row 4:15 14mm
merge A1:G1 "隊員別勤務割表" title
merge H2:O2 "**KIKAN" align=right valign=center
cell A3 "隊員" head
merge B3:C3 "**DAY" head
merge D3:E3 - head
merge F3:G3 - head
merge H3:I3 - head
merge J3:K3 - head
merge L3:M3 - head
merge N3:O3 - head
format A4:A15 label
cell A4 "**SYAIN" label
format B4:O15 data
cell B4 "**DATA" data
