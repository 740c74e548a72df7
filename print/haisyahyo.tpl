# 配車表: vehicles by 7 days of two columns; 12 lines a page, or 8 taller
# lines when the cells list the guards (a cell with more lines than its
# height holds is drawn smaller).
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "配車表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:O15
col A 30mm
col B:O 22mm
row 1 9mm
row 2 5mm
row 3:3 5mm
row 4:15 14mm
merge A1:G1 "配　車　表" title
merge H2:O2 "**KIKAN" align=right valign=center
cell A3 "車両" head
format B3:O3 head
cell B3 "**DAY" head
format A4:A15 label
cell A4 "**SYARYO" label
format B4:O15 data
cell B4 "**DATA" data

sheet "配車表隊員あり"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:O11
col A 30mm
col B:O 22mm
row 1 9mm
row 2 5mm
row 3:3 5mm
row 4:11 27mm
merge A1:G1 "配　車　表" title
merge H2:O2 "**KIKAN" align=right valign=center
cell A3 "車両" head
format B3:O3 head
cell B3 "**DAY" head
format A4:A11 label
cell A4 "**SYARYO" label
format B4:O11 data
cell B4 "**DATA" data
