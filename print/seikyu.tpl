# 請求一覧表: the period in the heading, 38 lines a page from row 5; the total takes a line after a blank one.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "請求一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I42
col A 20mm
col B 16mm
col C 40mm
col D 40mm
col E 50mm
col F 14mm
col G 14mm
col H 22mm
col I 40mm
row 1 10mm
row 2 6mm
row 3 3mm
row 4 6mm
row 5:42 4.6mm
merge A1:I1 "請求一覧表" title
merge A2:C2 "**DATE" align=left valign=center bold
cell A4 "発行日" head
cell B4 "No" head
cell C4 "契約先" head
cell D4 "請求先" head
cell E4 "宛先" head
cell F4 "自" head
cell G4 "至" head
cell H4 "請求金額" head
cell I4 "覚書" head
cell A5 "**HAKKO" line align=center numfmt="yyyy/mm/dd"
cell B5 "**NO" line align=center
cell C5 "**CUST" line
cell D5 "**BASYO" line
cell E5 "**SAKI" line
cell F5 "**S_DATE" line align=center numfmt="m/d"
cell G5 "**E_DATE" line align=center numfmt="m/d"
cell H5 "**SEIKYU" line align=right numfmt="#,##0"
cell I5 "**BIKOU" line
format A6:A42 line align=center numfmt="yyyy/mm/dd"
format B6:B42 line align=center
format C6:C42 line
format D6:D42 line
format E6:E42 line
format F6:F42 line align=center numfmt="m/d"
format G6:G42 line align=center numfmt="m/d"
format H6:H42 line align=right numfmt="#,##0"
format I6:I42 line
frame A4:I42 medium
