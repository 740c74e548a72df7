# 貸与簿: title, company, guard and his remark above a heading line; 30 lines
# a page from row 7.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style count border=thin valign=center numfmt="#,##0" align=right
style day   border=thin valign=center numfmt="yyyy/mm/dd" align=center

sheet "貸与簿"
paper A4 landscape
margins 12 12 10 8 5 5
fit 1 1
print_area A1:G36
col A 62mm
col B 34mm
col C 16mm
col D 26mm
col E 16mm
col F 26mm
col G 84mm
row 1 10mm
row 2 6mm
row 3 12mm
row 4 2mm
row 5 2mm
row 6 6mm
row 7:36 5mm
merge A1:G1 "**TITLE" title
cell A2 "氏名" bold
merge B2:D2 "**SYAIN_NAME" border-bottom=thin size=11
merge E2:G2 "**KAISYA_NAME" align=right
cell A3 "備考" bold valign=top
merge B3:G3 "**TAIYOBO_BIKOU" wrap valign=top border=thin
cell A6 "品名" head
cell B6 "種別・サイズ" head
cell C6 "貸与数" head
cell D6 "貸与日" head
cell E6 "返却数" head
cell F6 "返却日" head
cell G6 "備考" head
cell A7 "**HINMEI" line
cell B7 "**SYUBETSU" line align=center
cell C7 "**OUT_SU" count
cell D7 "**OUT_DATE" day
cell E7 "**IN_SU" count
cell F7 "**IN_DATE" day
cell G7 "**BIKOU" line
format A8:A36 line
format B8:B36 line align=center
format C8:C36 count
format D8:D36 day
format E8:E36 count
format F8:F36 day
format G8:G36 line
frame A6:G36 medium
