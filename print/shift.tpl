# シフト表: guards by 32 narrow day columns, or 9 wide ones when the cells show
# sites, clients, times or extra items.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "シフト表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:AG30
col A 36mm
col B:AG 8.5mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:30 7mm
merge A1:G1 "シ　フ　ト　表" title
merge A3:A4 "隊員" head
format B3:AG4 head
cell B3 "**DAY" head
format A5:A30 label
cell A5 "**SYAIN" label
format B5:AG30 data
cell B5 "**DATA" data

sheet "シフト表2"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:J14
col A 36mm
col B:J 28mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:14 18mm
merge A1:G1 "シ　フ　ト　表" title
merge A3:A4 "隊員" head
format B3:J4 head
cell B3 "**DAY" head
format A5:A14 label
cell A5 "**SYAIN" label
format B5:J14 data
cell B5 "**DATA" data
