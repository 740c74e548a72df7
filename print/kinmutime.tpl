# 勤務実績表: the hours sheet with 31 day columns and the amounts sheet with
# 16, each 51 grid rows a page under the date and weekday headings; the
# period total right of the days.
font "ＭＳ Ｐゴシック" 8
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style guard border=thin valign=center shrink
style label border=thin align=center valign=center shrink
style num   border=thin align=right valign=center shrink
style total border=thin align=right valign=center shrink fill=#EDEDED

sheet "勤務実績表・時間"
paper B4 landscape
margins 8 8 10 8 5 5
fit 1 1
print_area A1:AH54
col A 30mm
col B 16mm
col C:AG 9mm
col AH 13mm
row 1 9mm
row 2:3 4.5mm
row 4:54 4.1mm
merge A1:AH1 "勤務実績表・時間" title
merge A2:A3 "" head
merge B2:B3 "区分" head
cell C2 "**DAY" head
cell C3 "" head
format D2:AG3 head
merge AH2:AH3 "合　計" head
cell A4 "**SYAIN_NAME" guard
cell B4 "**KUBUN" label
cell C4 "**DATA" num
cell AH4 "**TOTAL" total
format A5:A54 guard
format B5:B54 label
format D4:AG4 num
format C5:AG54 num
format AH5:AH54 total
frame A2:AH54 medium

sheet "勤務実績表・金額"
paper B4 landscape
margins 8 8 10 8 5 5
fit 1 1
print_area A1:S54
col A 34mm
col B 16mm
col C:R 17mm
col S 22mm
row 1 9mm
row 2:3 4.5mm
row 4:54 4.1mm
merge A1:S1 "勤務実績表・金額" title
merge A2:A3 "" head
merge B2:B3 "区分" head
cell C2 "**DAY" head
cell C3 "" head
format D2:R3 head
merge S2:S3 "合　計" head
cell A4 "**SYAIN_NAME" guard
cell B4 "**KUBUN" label
cell C4 "**DATA" num
cell S4 "**TOTAL" total
format A5:A54 guard
format B5:B54 label
format D4:R4 num
format C5:R54 num
format S5:S54 total
frame A2:S54 medium
