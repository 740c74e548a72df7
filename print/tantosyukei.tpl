# The totals per person in charge: "**TITLE" names the kind of person,
# "**DATE" the period; 56 lines a page from row 4, the totals line below
# them, written on the last page only.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style cap   fill=#D9D9D9 align=center valign=center border=thin
style val   border=thin valign=center shrink
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style amount border=thin valign=center numfmt="#,##0" align=right
style date  align=right valign=center
style pct   border=thin valign=center numfmt="0.0%" align=right
style total fill=#F2F2F2 border=thin valign=center bold align=center
style sum   fill=#F2F2F2 border=thin valign=center bold numfmt="#,##0" align=right

sheet "担当者別集計表"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:F60
col A 50mm
col B 28mm
col C 28mm
col D 28mm
col E 28mm
col F 20mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:59 4.2mm
row 60 6mm
merge A1:F1 "**TITLE" title
merge A2:F2 "**DATE" date
cell A3 "担当者" head
cell B3 "請求金額" head
cell C3 "請求値引" head
cell D3 "原価" head
cell E3 "粗利益" head
cell F3 "利益率" head
cell A4 "**KANSEIKAN" line
cell B4 "**SEIKYU" amount
cell C4 "**NEBIKI" amount
cell D4 "**KYUYO" amount
cell E4 "**RIEKI" amount
cell F4 "**RITSU" pct
format A5:A59 line
format B5:E59 amount
format F5:F59 pct
cell A60 "**TOTAL" total
cell B60 "**SUM_SEIKYU" sum
cell C60 "**SUM_NEBIKI" sum
cell D60 "**SUM_KYUYO" sum
cell E60 "**SUM_RIEKI" sum
cell F60 - total
frame A3:F60 medium
