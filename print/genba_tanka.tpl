# 請求単価一覧表: a heading line, then 58 lines a page from row 4 (the
# header line of a site is merged over A:I by the report).
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "請求単価一覧表"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I61
col A 12mm
col B 24mm
col C 20mm
col D 18mm
col E 18mm
col F 22mm
col G 22mm
col H 22mm
col I 22mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:61 4.3mm
merge A1:I1 "請求単価一覧表" title
cell A3 "No" head
cell B3 "勤務区分" head
cell C3 "休日区分" head
cell D3 "基本時間" head
cell E3 "休憩時間" head
cell F3 "単価" head
cell G3 "計算区分" head
cell H3 "早出単価" head
cell I3 "残業単価" head
cell A4 "**NO" line align=center
cell B4 "**WORK_KUBUN" line align=center
cell C4 "**KYUJITSU_KUBUN" line align=center
cell D4 "**KIHON_JIKAN" line numfmt="0.00" align=right
cell E4 "**KYUKEI_JIKAN" line numfmt="0.00" align=right
cell F4 "**TANKA" line numfmt="#,##0" align=right
cell G4 "**CAL_KUBUN" line align=center
cell H4 "**HAYADE_TANKA" line numfmt="#,##0" align=right
cell I4 "**ZANGYO_TANKA" line numfmt="#,##0" align=right
format A5:C61 line align=center
format D5:E61 line numfmt="0.00" align=right
format F5:F61 line numfmt="#,##0" align=right
format G5:G61 line align=center
format H5:I61 line numfmt="#,##0" align=right
frame A3:I61 medium
