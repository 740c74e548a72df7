# The site totals: "**DATE" the period, "**TITLE" and the name column's
# heading carry the company's word for a site; 36 lines a page from row 4,
# the totals line below them, written on the last page only.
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

sheet "業務別集計表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:J40
col A 16mm
col B 50mm
col C 60mm
col D 26mm
col E 20mm
col F 22mm
col G 22mm
col H 22mm
col I 22mm
col J 16mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:39 4.3mm
row 40 6mm
merge A1:J1 "**TITLE" title
merge A2:J2 "**DATE" date
cell A3 "No" head
cell B3 "契約先" head
cell C3 "**GENBA_NAME" head
cell D3 "業務区分" head
cell E3 "契約区分" head
cell F3 "請求金額" head
cell G3 "請求値引" head
cell H3 "原価" head
cell I3 "粗利益" head
cell J3 "利益率" head
cell A4 "**NO" line align=center
cell B4 "**CUST" line
cell C4 "**GENBA" line
cell D4 "**G_SYOZOKU" line
cell E4 "**END_FLG" line align=center
cell F4 "**SEIKYU" amount
cell G4 "**NEBIKI" amount
cell H4 "**KYUYO" amount
cell I4 "**RIEKI" amount
cell J4 "**RITSU" pct
format A5:A39 line align=center
format B5:D39 line
format E5:E39 line align=center
format F5:I39 amount
format J5:J39 pct
merge A40:E40 "**TOTAL" total
cell F40 "**SUM_SEIKYU" sum
cell G40 "**SUM_NEBIKI" sum
cell H40 "**SUM_KYUYO" sum
cell I40 "**SUM_RIEKI" sum
cell J40 - total
frame A3:J40 medium
