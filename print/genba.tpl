# 業務一覧表: the title and the name column carry the company's word for a site;
# a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "業務一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:H41
col A 12mm
col B 52mm
col C 45mm
col D 78mm
col E 20mm
col F 20mm
col G 25mm
col H 14mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 4.3mm
merge A1:H1 "**TITLE" title
cell A3 "No" head
cell B3 "**GENBA_NAME" head
cell C3 "契約先名" head
cell D3 "住所" head
cell E3 "契約開始日" head
cell F3 "契約終了日" head
cell G3 "業務区分" head
cell H3 "終了" head
cell A4 "**NO" line align=center
cell B4 "**GENBA" line
cell C4 "**CUST" line
cell D4 "**ADDRESS" line
cell E4 "**S_DATE" line numfmt="yyyy/mm/dd" align=center
cell F4 "**E_DATE" line numfmt="yyyy/mm/dd" align=center
cell G4 "**G_SYOZOKU" line
cell H4 "**END_FLG" line align=center
format A5:A41 line align=center
format B5:D41 line
format E5:F41 line numfmt="yyyy/mm/dd" align=center
format G5:G41 line
format H5:H41 line align=center
frame A3:H41 medium
