# 苦情処理簿一覧表: the site column is headed by the company's word for a
# site; a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "苦情処理簿一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:F41
col A 22mm
col B 42mm
col C 42mm
col D 30mm
col E 105mm
col F 30mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 4.3mm
merge A1:F1 "苦情処理簿一覧表" title
cell A3 "受付日" head
cell B3 "契約先" head
cell C3 "**GENBA_NAME" head
cell D3 "申告者" head
cell E3 "内容" head
cell F3 "担当者" head
cell A4 "**U_DATE" line numfmt="yyyy/mm/dd" align=center
cell B4 "**CUST" line
cell C4 "**GENBA" line
cell D4 "**SHINKOKUSYA" line
cell E4 "**NAIYO" line
cell F4 "**TANTO" line
format A5:A41 line numfmt="yyyy/mm/dd" align=center
format B5:F41 line
frame A3:F41 medium
