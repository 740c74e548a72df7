# 警備員教育計画書: the head (period, kind, plan date, guards, category,
# time of year, company), 30 course rows from row 6 (a course line takes a
# block of at least five rows, joined and lined by the program) and the
# total of the hours. The second sheet carries the plan's implementers in
# the head instead of a column of the lines.
font "ＭＳ 明朝" 10
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style label fill=#EDEDED border=thin align=center valign=center
style v border=thin valign=center shrink
style names border=thin valign=center wrap shrink size=9
style head fill=#D9D9D9 border=thin align=center valign=center bold
style line border-left=thin border-right=thin valign=top wrap
style lineL border-left=thin valign=top wrap
style lineR border-right=thin valign=top wrap
style company align=right valign=bottom size=11
style drawn align=right valign=center

sheet "警備員教育計画書"
paper A4 portrait
margins 12 12 12 10 5 5
fit 1 1
print_area A1:I36
col A 3mm
col B:C 22mm
col D:F 22mm
col G 22mm
col H 15mm
col I 29mm
row 1 12mm
row 2:4 7mm
row 5 7mm
row 6:35 5.6mm
row 36 7mm
merge B1:F1 "警備員教育計画書" title
merge G1:I1 "**KAISYA" company
cell B2 "教育期" label
cell C2 "**KYOIKUKI" v
cell D2 "種別" label
merge E2:F2 "**SHINNIN" v
merge G2:I2 "**KEIKAKU_DATE" drawn
cell B3 "対象" label
merge C3:I3 "**SYAIN_KUBUN" v
cell B4 "教育区分" label
merge C4:E4 "**KIHON" v
cell F4 "実施時期" label
merge G4:I4 "**JIKI" v
merge B5:C5 "教育事項" head
merge D5:F5 "具体的内容" head
cell G5 "教育方法" head
cell H5 "時間" head
cell I5 "実施者" head
cell B6 "**KOSYU" lineL
format C6:C35 lineR
cell D6 "**NAIYO" lineL
format F6:F35 lineR
cell G6 "**HOUHOU" line
cell H6 "**JIKAN" line numfmt="0.0###" align=right
cell I6 "**J_SYAIN_NAME" line shrink
format B7:B35 lineL
format D7:D35 lineL
format G7:G35 line
format H7:H35 line numfmt="0.0###" align=right
format I7:I35 line shrink
frame B5:I35 medium
cell G36 "合計" label
cell H36 "**JIKAN_KEI" v numfmt="0.0###" align=right

sheet "警備員教育計画書2"
paper A4 portrait
margins 12 12 12 10 5 5
fit 1 1
print_area A1:I36
col A 3mm
col B:C 22mm
col D:F 22mm
col G 22mm
col H 15mm
col I 29mm
row 1 12mm
row 2 7mm
row 3 13mm
row 4 7mm
row 5 7mm
row 6:35 5.6mm
row 36 7mm
merge B1:F1 "警備員教育計画書" title
merge G1:I1 "**KAISYA" company
cell B2 "教育期" label
cell C2 "**KYOIKUKI" v
cell D2 "種別" label
merge E2:F2 "**SHINNIN" v
merge G2:I2 "**KEIKAKU_DATE" drawn
cell B3 "対象" label
merge C3:F3 "**SYAIN_KUBUN" v
cell G3 "実施者" label
merge H3:I3 "**J_SYAIN_NAME" names
cell B4 "教育区分" label
merge C4:E4 "**KIHON" v
cell F4 "実施時期" label
merge G4:I4 "**JIKI" v
merge B5:C5 "教育事項" head
merge D5:F5 "具体的内容" head
cell G5 "教育方法" head
cell H5 "時間" head
cell I5 "備考" head
cell B6 "**KOSYU" lineL
format C6:C35 lineR
cell D6 "**NAIYO" lineL
format F6:F35 lineR
cell G6 "**HOUHOU" line
cell H6 "**JIKAN" line numfmt="0.0###" align=right
format B7:B35 lineL
format D7:D35 lineL
format G7:G35 line
format H7:H35 line numfmt="0.0###" align=right
format I6:I35 line
frame B5:I35 medium
cell G36 "合計" label
cell H36 "**JIKAN_KEI" v numfmt="0.0###" align=right
