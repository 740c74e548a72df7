# 隊員別資格一覧表: a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "隊員別資格一覧表"
paper A4 landscape
margins 8 8 10 8 5 5
fit 1 1
print_area A1:I41
col A 16mm
col B 32mm
col C 26mm
col D 20mm
col E 50mm
col F 34mm
col G 22mm
col H 32mm
col I 28mm
row 1 11mm
row 2 3mm
row 3 7mm
row 4:41 4.5mm
merge A1:I1 "隊員別資格一覧表" title
cell A3 "No" head
cell B3 "隊員" head
cell C3 "隊員所属" head
cell D3 "雇用区分" head
cell E3 "資格" head
cell F3 "交付公安委員会" head
cell G3 "交付年月日" head
cell H3 "交付番号" head
cell I3 "業務区分" head
cell A4 "**NO" line align=center
cell B4 "**SYAIN" line
cell C4 "**SYOZOKU" line align=center
cell D4 "**KOYO_KUBUN" line align=center
cell E4 "**SYUBETSU" line
cell F4 "**IINKAI" line align=center
cell G4 "**KOFU_DATE" line align=center
cell H4 "**KOFU_NO" line align=center
cell I4 "**G_KUBUN" line align=center
format A5:A41 line align=center
format B5:B41 line
format C5:D41 line align=center
format E5:E41 line
format F5:I41 line align=center
frame A3:I41 medium
