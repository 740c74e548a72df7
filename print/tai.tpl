# 警備隊一覧表: the site column is headed by the company's word for a site;
# a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "警備隊一覧表"
paper A4 portrait
margins 8 8 12 10 6 6
fit 1 1
print_area A1:H41
col A 12mm
col B 26mm
col C 44mm
col D 48mm
col E 20mm
col F 20mm
col G 11mm
col H 11mm
row 1 12mm
row 2 4mm
row 3 7mm
row 4:41 6mm
merge A1:H1 "警備隊一覧表" title
cell A3 "No" head
cell B3 "所属" head
cell C3 "警備隊名" head
cell D3 "**GENBA_NAME" head
cell E3 "契約開始日" head
cell F3 "契約終了日" head
cell G3 "人数" head
cell H3 "終了" head
cell A4 "**NO" line align=center
cell B4 "**SYOZOKU" line
cell C4 "**TAI" line
cell D4 "**GENBA" line
cell E4 "**S_DATE" line numfmt="yyyy/mm/dd" align=center
cell F4 "**E_DATE" line numfmt="yyyy/mm/dd" align=center
cell G4 "**SU" line numfmt="0" align=right
cell H4 "**END_FLG" line align=center
format A5:A41 line align=center
format B5:D41 line
format E5:F41 line numfmt="yyyy/mm/dd" align=center
format G5:G41 line numfmt="0" align=right
format H5:H41 line align=center
frame A3:H41 medium
