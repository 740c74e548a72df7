# 管制表: sites by 8 day columns (the last page column may be the totals);
# the line height follows the guards a site shows.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "管制表2"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:J20
col A 30mm
col B 36mm
col C:J 26mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:20 11mm
merge A1:H1 "管　制　表" title
merge A3:A4 "契約先" head
merge B3:B4 "業務" head
format C3:J4 head
cell C3 "**DAY" head
format A5:B20 tall
cell A5 "**CUST" tall
cell B5 "**GENBA" tall
format C5:J20 data
cell C5 "**DATA" data

sheet "管制表4"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:J14
col A 30mm
col B 36mm
col C:J 26mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:14 18mm
merge A1:H1 "管　制　表" title
merge A3:A4 "契約先" head
merge B3:B4 "業務" head
format C3:J4 head
cell C3 "**DAY" head
format A5:B14 tall
cell A5 "**CUST" tall
cell B5 "**GENBA" tall
format C5:J14 data
cell C5 "**DATA" data

sheet "管制表6"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:J11
col A 30mm
col B 36mm
col C:J 26mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:11 26mm
merge A1:H1 "管　制　表" title
merge A3:A4 "契約先" head
merge B3:B4 "業務" head
format C3:J4 head
cell C3 "**DAY" head
format A5:B11 tall
cell A5 "**CUST" tall
cell B5 "**GENBA" tall
format C5:J11 data
cell C5 "**DATA" data
