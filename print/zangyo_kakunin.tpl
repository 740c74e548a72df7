# 時間外労働確認表: 22 columns of days and totals by 52 rows of guards
# (13 blocks of four) a page, under the date and weekday headings.
font "ＭＳ Ｐゴシック" 8
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style guard border=thin valign=center shrink
style label border=thin align=center valign=center
style num   border=thin align=right valign=center shrink

sheet "時間外労働確認表"
paper B4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:X55
col A 32mm
col B 13mm
col C:X 13.5mm
row 1 10mm
row 2:3 5mm
row 4:55 4.1mm
merge A1:X1 "時間外労働確認表" title
merge A2:A3 "隊員" head
merge B2:B3 "区分" head
cell C2 "**DAY" head
format D2:X3 head
cell C3 "" head
cell A4 "**SYAIN_NAME" guard
cell B4 "**KUBUN" label
cell C4 "**DATA" num
format A5:A55 guard
format B5:B55 label
format D4:X4 num
format C5:X55 num
frame A2:X55 medium
