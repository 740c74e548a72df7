# 入金一覧表: a heading line, then 38 lines a page from row 4; the total
# takes the line after the last payment.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "入金一覧表"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:H41
col A 11mm
col B 18mm
col C 22mm
col D 36mm
col E 36mm
col F 16mm
col G 20mm
col H 30mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 5.8mm
merge A1:H1 "入金一覧表" title
cell A3 "No" head
cell B3 "入金日" head
cell C3 "契約先区分" head
cell D3 "契約先" head
cell E3 "請求先" head
cell F3 "入金区分" head
cell G3 "入金額" head
cell H3 "備考" head
cell A4 "**NO" line align=center
cell B4 "**N_DATE" line align=center numfmt="yyyy/mm/dd"
cell C4 "**SYOZOKU" line
cell D4 "**CUST" line
cell E4 "**BASYO" line
cell F4 "**SYUBETSU" line align=center
cell G4 "**NYUKIN" line align=right numfmt="#,##0"
cell H4 "**BIKOU" line
format A5:A41 line align=center
format B5:B41 line align=center numfmt="yyyy/mm/dd"
format C5:E41 line
format F5:F41 line align=center
format G5:G41 line align=right numfmt="#,##0"
format H5:H41 line
frame A3:H41 medium
