# 休日予定表: the month calendar of one guard, weeks from Sunday.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "休日予定表"
paper A4 portrait
margins 10 10 10 10 5 5
fit 1 1
print_area A1:G10
col A:G 26mm
row 1 10mm
row 2 7mm
row 3 7mm
row 4 6mm
row 5:10 36mm
merge A1:G1 "休　日　予　定　表" title
merge A2:C2 "**KIKAN" valign=center bold
merge D2:G2 "**SYAIN" valign=center bold size=11
cell A4 "日" head color=#FF0000
cell B4 "月" head
cell C4 "火" head
cell D4 "水" head
cell E4 "木" head
cell F4 "金" head
cell G4 "土" head color=#0000FF
format A5:G10 data size=10
cell A5 "**YOTEI" data size=10
