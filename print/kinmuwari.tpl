# 勤務割表: the roster by site, 7 days of two columns (guard, times) and 60
# lines a page; client and site on the left.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "勤務割表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:P63
col A 30mm
col B 34mm
col C:P 18mm
row 1 9mm
row 2 5mm
row 3:3 5mm
row 4:63 3.4mm
merge A1:H1 "勤　務　割　表" title
merge I2:P2 "**KIKAN" align=right valign=center
cell A3 "契約先" head
cell B3 "業務" head
merge C3:D3 "**DAY" head
merge E3:F3 - head
merge G3:H3 - head
merge I3:J3 - head
merge K3:L3 - head
merge M3:N3 - head
merge O3:P3 - head
format A4:B63 label
cell A4 "**CUST" label
cell B4 "**GENBA" label
format C4:P63 data
cell C4 "**DATA" data
