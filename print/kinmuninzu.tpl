# 人数表: planned or placed heads, 31 day columns and the total, 51 site
# lines a page.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "予定人数表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:AH55
col A 30mm
col B 36mm
col C:AG 8mm
col AH 14mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:55 4.2mm
merge A1:H1 "予　定　人　数　表" title
merge A3:A4 "契約先" head
merge B3:B4 "業務" head
format C3:AG4 head
cell C3 "**DAY" head
merge AH3:AH4 "合計" head
format A5:B55 label
cell A5 "**CUST" label
cell B5 "**GENBA" label
format C5:AG55 num
cell C5 "**DATA" num
format AH5:AH55 num
cell AH5 "**TOTAL" num

sheet "配置人数表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:AH55
col A 30mm
col B 36mm
col C:AG 8mm
col AH 14mm
row 1 9mm
row 2 5mm
row 3:4 5mm
row 5:55 4.2mm
merge A1:H1 "配　置　人　数　表" title
merge A3:A4 "契約先" head
merge B3:B4 "業務" head
format C3:AG4 head
cell C3 "**DAY" head
merge AH3:AH4 "合計" head
format A5:B55 label
cell A5 "**CUST" label
cell B5 "**GENBA" label
format C5:AG55 num
cell C5 "**DATA" num
format AH5:AH55 num
cell AH5 "**TOTAL" num
