# 控除一覧表: 38 lines a page from row 4; twelve deduction columns D to O, their names in row 3.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "控除一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:P41
col A 18mm
col B 12mm
col C 28mm
col D 16mm
col E 16mm
col F 16mm
col G 16mm
col H 16mm
col I 16mm
col J 16mm
col K 16mm
col L 16mm
col M 16mm
col N 16mm
col O 16mm
col P 20mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:41 4.4mm
merge A1:P1 "控除一覧表" title
merge A2:F2 "**DATE" bold valign=center
cell A3 "発行日" head
cell B3 "No" head
cell C3 "隊員" head
cell D3 "**TITLE" head shrink
cell E3 - head
cell F3 - head
cell G3 - head
cell H3 - head
cell I3 - head
cell J3 - head
cell K3 - head
cell L3 - head
cell M3 - head
cell N3 - head
cell O3 - head
cell P3 "控除合計" head
cell A4 "**HAKKO" line align=center numfmt="yyyy/mm/dd"
format A5:A41 line align=center numfmt="yyyy/mm/dd"
cell B4 "**NO" line align=center
format B5:B41 line align=center
cell C4 "**SYAIN" line
format C5:C41 line
cell D4 "**KOJO" line align=right numfmt="#,##0"
format D5:D41 line align=right numfmt="#,##0"
cell E4 - line align=right numfmt="#,##0"
format E5:E41 line align=right numfmt="#,##0"
cell F4 - line align=right numfmt="#,##0"
format F5:F41 line align=right numfmt="#,##0"
cell G4 - line align=right numfmt="#,##0"
format G5:G41 line align=right numfmt="#,##0"
cell H4 - line align=right numfmt="#,##0"
format H5:H41 line align=right numfmt="#,##0"
cell I4 - line align=right numfmt="#,##0"
format I5:I41 line align=right numfmt="#,##0"
cell J4 - line align=right numfmt="#,##0"
format J5:J41 line align=right numfmt="#,##0"
cell K4 - line align=right numfmt="#,##0"
format K5:K41 line align=right numfmt="#,##0"
cell L4 - line align=right numfmt="#,##0"
format L5:L41 line align=right numfmt="#,##0"
cell M4 - line align=right numfmt="#,##0"
format M5:M41 line align=right numfmt="#,##0"
cell N4 - line align=right numfmt="#,##0"
format N5:N41 line align=right numfmt="#,##0"
cell O4 - line align=right numfmt="#,##0"
format O5:O41 line align=right numfmt="#,##0"
cell P4 "**KEI" line align=right numfmt="#,##0"
format P5:P41 line align=right numfmt="#,##0"
frame A3:P41 medium
