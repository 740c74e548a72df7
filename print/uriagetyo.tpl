# 売上帳: the client in the heading on every page, 44 lines a page from row 5.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "売上帳"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:G48
col A 20mm
col B 52mm
col C 18mm
col D 22mm
col E 22mm
col F 24mm
col G 32mm
row 1 10mm
row 2 6mm
row 3 3mm
row 4 6mm
row 5:48 5.4mm
merge A1:G1 "売上帳" title
merge A2:D2 "**CUST_NAME" align=left valign=center bold
cell A4 "日付" head
cell B4 "請求No・請求先" head
cell C4 "区分" head
cell D4 "売上金額" head
cell E4 "入金額" head
cell F4 "残高" head
cell G4 "備考" head
cell A5 "**DATE" line align=center numfmt="yyyy/mm/dd"
cell B5 "**GENBA" line
cell C5 "**SYUBETSU" line align=center
cell D5 "**KEI" line align=right numfmt="#,##0"
cell E5 "**KESSAI" line align=right numfmt="#,##0"
cell F5 "**ZANDAKA" line align=right numfmt="#,##0"
cell G5 "**BIKOU" line
format A6:A48 line align=center numfmt="yyyy/mm/dd"
format B6:B48 line
format C6:C48 line align=center
format D6:D48 line align=right numfmt="#,##0"
format E6:E48 line align=right numfmt="#,##0"
format F6:F48 line align=right numfmt="#,##0"
format G6:G48 line
frame A4:G48 medium
