# 護身用具一覧表: the date and the company name above a heading line; 52 line
# positions from row 8 in columns A to C. An item of several rows is merged
# over them by the report.
font "ＭＳ Ｐゴシック" 10
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center wrap

sheet "護身用具一覧表"
paper A4 portrait
margins 12 12 10 8 5 5
fit 1 1
print_area A1:C59
col A 70mm
col B 30mm
col C 86mm
row 1 10mm
row 2 4mm
row 3 5.5mm
row 4 5.5mm
row 5 3mm
row 6 3mm
row 7 6mm
row 8:59 4.4mm
merge A1:C1 "護身用具一覧表" title
merge B3:C3 "**DATE" align=right
merge B4:C4 "**KAISYA_NAME" align=right
cell A7 "品名・種別" head
cell B7 "数量" head
cell C7 "備考" head
cell A8 "**HINMEI" line
cell B8 "**SU" line align=right
cell C8 "**BIKOU" line
format A9:A59 line
format B9:B59 line align=right
format C9:C59 line
frame A7:C59 medium
