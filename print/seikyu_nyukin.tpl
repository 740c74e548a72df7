# 請求入金一覧表: the range of billing months in the heading, 38 lines a page
# from row 5; the totals take the line after the last row.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "請求入金一覧表"
paper B4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:H42
col A 30mm
col B 55mm
col C 55mm
col D 14mm
col E 14mm
col F 26mm
col G 26mm
col H 26mm
row 1 12mm
row 2 6mm
row 3 3mm
row 4 7mm
row 5:42 7mm
merge A1:H1 "請求入金一覧表" title
merge A2:C2 "**DATE" align=left valign=center bold
cell A4 "契約先区分" head
cell B4 "契約先" head
cell C4 "請求先" head
cell D4 "請求数" head
cell E4 "入金数" head
cell F4 "請求金額" head
cell G4 "入金額" head
cell H4 "差引残高" head
cell A5 "**SYOZOKU" line align=center
cell B5 "**CUST" line
cell C5 "**BASYO" line
cell D5 "**S_SU" line align=right numfmt="#,##0"
cell E5 "**N_SU" line align=right numfmt="#,##0"
cell F5 "**S_GOKEI" line align=right numfmt="#,##0"
cell G5 "**N_GOKEI" line align=right numfmt="#,##0"
cell H5 "**MISYU" line align=right numfmt="#,##0"
format A6:A42 line align=center
format B6:B42 line
format C6:C42 line
format D6:D42 line align=right numfmt="#,##0"
format E6:E42 line align=right numfmt="#,##0"
format F6:F42 line align=right numfmt="#,##0"
format G6:G42 line align=right numfmt="#,##0"
format H6:H42 line align=right numfmt="#,##0"
frame A4:H42 medium
