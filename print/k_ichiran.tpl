# 隊員別登録控除一覧表: a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style money border=thin valign=center shrink numfmt="#,##0" align=right

sheet "隊員別登録控除一覧表"
paper A4 portrait
margins 10 10 12 10 5 5
fit 1 1
print_area A1:F41
col A 16mm
col B 36mm
col C 30mm
col D 22mm
col E 56mm
col F 28mm
row 1 11mm
row 2 3mm
row 3 7mm
row 4:41 6mm
merge A1:F1 "隊員別登録控除一覧表" title
cell A3 "No" head
cell B3 "隊員" head
cell C3 "隊員所属" head
cell D3 "雇用区分" head
cell E3 "控除" head
cell F3 "金額" head
cell A4 "**NO" line align=center
cell B4 "**SYAIN" line
cell C4 "**SYOZOKU" line align=center
cell D4 "**KOYO_KUBUN" line align=center
cell E4 "**KOJO" line
cell F4 "**KIN" money
format A5:A41 line align=center
format B5:B41 line
format C5:D41 line align=center
format E5:E41 line
format F5:F41 money
frame A3:F41 medium
