# 教育実施簿: the head (category, date and times, place, company, confirmation
# date), 30 detail rows from row 6 (a course line takes a block of at least
# five rows, joined and lined by the program) and the attendee grid below
# (five names a row; the narrow hours column stays empty).
font "ＭＳ 明朝" 10
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style label fill=#EDEDED border=thin align=center valign=center
style v border=thin valign=center shrink
style head fill=#D9D9D9 border=thin align=center valign=center bold
style line border-left=thin border-right=thin valign=top wrap
style lineL border-left=thin valign=top wrap
style lineR border-right=thin valign=top wrap
style company align=right valign=center size=11

sheet "教育実施簿"
paper A4 portrait
margins 12 12 12 10 5 5
fit 1 1
print_area A1:G42
col A 32mm
col B:D 29mm
col E 20mm
col F 17mm
col G 28mm
row 1 12mm
row 2:4 7mm
row 5 7mm
row 6:35 5.6mm
row 36 3mm
row 37 6mm
row 38:42 6.5mm
merge A1:G1 "教育実施簿" title
cell A2 "教育区分" label
merge B2:D2 "**TITLE" v
cell E2 "実施場所" label
merge F2:G2 "**JISSHI_BASYO" v
cell A3 "実施日時" label
merge B3:G3 "**JISSHI_DATE" v
cell A4 "確認日" label
merge B4:D4 "**KAKUNIN_DATE" v
merge E4:G4 "**KAISYA" company
cell A5 "教育事項" head
merge B5:D5 "具体的内容" head
cell E5 "教育方法" head
cell F5 "時間" head
cell G5 "実施者" head
cell A6 "**KOSYU" line
cell B6 "**NAIYO" lineL
cell E6 "**HOUHOU" line
cell F6 "**JIKAN" line align=right
cell G6 "**J_SYAIN_NAME" line shrink
format A7:A35 line
format B7:B35 lineL
format D6:D35 lineR
format E7:E35 line
format F7:F35 line align=right
format G7:G35 line shrink
frame A5:G35 medium
merge A37:G37 "受講者" head
merge A38:A42 "氏名" label
cell B38 "**SYAIN" v
grid B38:G42 thin
frame A37:G42 medium
