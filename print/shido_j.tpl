# 警備員指導実施簿: date and times, instructor, place, the guidance matters
# (800 bytes) in a wrapped block, the guided guards five down each of six
# columns, the confirmation date and the company.
font "ＭＳ 明朝" 10
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style label fill=#EDEDED border=thin align=center valign=center
style v border=thin valign=center shrink
style memo border=thin valign=top wrap size=9
style head fill=#D9D9D9 border=thin align=center valign=center bold
style company align=right valign=center size=11

sheet "警備員指導実施簿"
paper A4 portrait
margins 14 14 12 10 5 5
fit 1 1
print_area A1:F30
col A:F 30mm
row 1 14mm
row 2 4mm
row 3:4 8mm
row 5 14mm
row 6:20 6mm
row 21 4mm
row 22 7mm
row 23:27 7mm
row 28 4mm
row 29 8mm
row 30 4mm
merge A1:F1 "警備員指導実施簿" title
cell A3 "実施日時" label
merge B3:C3 "**SHIDO_DATE" v
cell D3 "**S_TIME" v align=center
merge E3:F3 "**E_TIME" v
cell A4 "指導担当者" label
merge B4:C4 "**S_SYAIN_NAME" v
cell D4 "確認日" label
merge E4:F4 "**KAKUNIN_DATE" v
cell A5 "実施場所" label
merge B5:F5 "**SHIDO_BASYO" memo valign=center
merge A6:A20 "指導事項" label
merge B6:F20 "**SHIDO_JIKOU" memo
merge A22:F22 "受指導者" head
cell A23 "**SYAIN_NAME" v
grid A23:F27 thin
frame A3:F20 medium
frame A22:F27 medium
merge A29:F29 "**KAISYA_NAME" company
