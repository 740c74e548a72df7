# 請求書検索: 38 lines a page from row 4; the total takes a line after a blank one.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "請求書検索"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I41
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
row 2 4mm
row 3 6mm
row 4:41 4.6mm
merge A1:I1 "請求書検索" title
cell A3 "発行日" head
cell B3 "No" head
cell C3 "契約先" head
cell D3 "請求先" head
cell E3 "宛先" head
cell F3 "自" head
cell G3 "至" head
cell H3 "請求金額" head
cell I3 "覚書" head
cell A4 "**HAKKO" line align=center numfmt="yyyy/mm/dd"
cell B4 "**NO" line align=center
cell C4 "**CUST" line
cell D4 "**BASYO" line
cell E4 "**SAKI" line
cell F4 "**S_DATE" line align=center numfmt="m/d"
cell G4 "**E_DATE" line align=center numfmt="m/d"
cell H4 "**SEIKYU" line align=right numfmt="#,##0"
cell I4 "**BIKOU" line
format A5:A41 line align=center numfmt="yyyy/mm/dd"
format B5:B41 line align=center
format C5:C41 line
format D5:D41 line
format E5:E41 line
format F5:F41 line align=center numfmt="m/d"
format G5:G41 line align=center numfmt="m/d"
format H5:H41 line align=right numfmt="#,##0"
format I5:I41 line
frame A3:I41 medium
