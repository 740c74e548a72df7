# 対応履歴一覧表: a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "対応履歴一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:F41
col A 22mm
col B 48mm
col C 28mm
col D 110mm
col E 22mm
col F 45mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 4.3mm
merge A1:F1 "対応履歴一覧表" title
cell A3 "日付" head
cell B3 "契約先" head
cell C3 "対応区分" head
cell D3 "内容" head
cell E3 "数量・金額" head
cell F3 "備考" head
cell A4 "**RIREKI_DATE" line numfmt="yyyy/mm/dd" align=center
cell B4 "**CUST_NAME" line
cell C4 "**R_KUBUN_NAME" line
cell D4 "**NAIYO" line
cell E4 "**KINGAKU" line numfmt="#,##0.####" align=right
cell F4 "**BIKOU" line
format A5:A41 line numfmt="yyyy/mm/dd" align=center
format B5:D41 line
format E5:E41 line numfmt="#,##0.####" align=right
format F5:F41 line
frame A3:F41 medium
