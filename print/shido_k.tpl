# 警備員指導計画書: the period and the company, then three plans side by side
# (each two columns wide, its cells named in the first plan column) and the
# target guards in six name columns of ten rows.
font "ＭＳ 明朝" 9
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style label fill=#EDEDED border=thin align=center valign=center wrap
style v border=thin valign=center shrink
style memo border=thin valign=top wrap size=8
style head fill=#D9D9D9 border=thin align=center valign=center bold
style company align=right valign=center size=11

sheet "警備員指導計画書"
paper A4 portrait
margins 12 12 12 10 5 5
fit 1 1
print_area A1:G22
col A 22mm
col B:G 27.5mm
row 1 14mm
row 2 8mm
row 3 8mm
row 4:5 8mm
row 6 16mm
row 7:8 34mm
row 9 8mm
row 10 16mm
row 11 26mm
row 12:21 6.5mm
row 22 4mm
merge A1:G1 "警備員指導計画書" title
cell A2 "期間" label
merge B2:C2 "**S_DATE" v align=center
cell D2 "～" align=center valign=center
merge E2:F2 "**E_DATE" v align=center
merge A3:G3 "**KAISYA_NAME" company
cell A4 "実施予定日" label
cell A5 "業務場所" label
cell A6 "担当業務" label
cell A7 "指導事項" label
cell A8 "指導方法" label
cell A9 "指導担当者" label
cell A10 "実施場所" label
cell A11 "摘要" label
merge B4:C4 "**SHIDO_DATE" v align=center
merge D4:E4 - v align=center
merge F4:G4 - v align=center
merge B5:C5 "**GENBA_NAME" v
merge D5:E5 - v
merge F5:G5 - v
merge B6:C6 "**TANTO_GYOMU" memo
merge D6:E6 - memo
merge F6:G6 - memo
merge B7:C7 "**SHIDO_JIKOU" memo
merge D7:E7 - memo
merge F7:G7 - memo
merge B8:C8 "**SHIDO_HOU" memo
merge D8:E8 - memo
merge F8:G8 - memo
merge B9:C9 "**S_SYAIN_NAME" v
merge D9:E9 - v
merge F9:G9 - v
merge B10:C10 "**SHIDO_BASYO" memo
merge D10:E10 - memo
merge F10:G10 - memo
merge B11:C11 "**BIKOU" memo
merge D11:E11 - memo
merge F11:G11 - memo
merge A12:A21 "対象警備員" label
cell B12 "**SYAIN_NAME" v
grid B12:G21 thin
frame A2:G21 medium
