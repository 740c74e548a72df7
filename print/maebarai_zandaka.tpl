# 前払金残高一覧表: 57 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "前払金残高一覧表"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:E60
col A 20mm
col B 55mm
col C 50mm
col D 18mm
col E 30mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:60 4.2mm
merge A1:E1 "前払金残高一覧表" title
cell A3 "コード" head
cell B3 "隊員" head
cell C3 "所属" head
cell D3 "件数" head
cell E3 "残高" head
cell A4 "**NO" line align=center
format A5:A60 line align=center
cell B4 "**SYAIN" line
format B5:B60 line
cell C4 "**SYOZOKU" line
format C5:C60 line
cell D4 "**KARI_SU" line align=right numfmt="General"
format D5:D60 line align=right numfmt="General"
cell E4 "**KINGAKU" line align=right numfmt="#,##0"
format E5:E60 line align=right numfmt="#,##0"
frame A3:E60 medium
