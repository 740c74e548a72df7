# 配置一覧: the site word in the heading, then 38 lines a page from row 4,
# one placement row a line.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style time  line align=center numfmt="h:mm"

sheet "配置一覧"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:J41
col A 16mm
col B 36mm
col C 30mm
col D:E 11mm
col F 14mm
col G 20mm
col H 26mm
col I:J 11mm
row 1 10mm
row 2 3mm
row 3 7mm
row 4:41 6mm
merge A1:J1 "配　置　一　覧" title
cell A3 "コードNo" head
cell C3 "契約先" head
cell D3 "開始" head
cell E3 "終了" head
cell F3 "隊員No" head
cell G3 "所属" head
cell H3 "隊員" head
cell I3 "上番" head
cell J3 "下番" head
cell B3 "**GENBA_NAME" head
cell A4 "**GENBA_NO" line
cell B4 "**GENBA" line
cell C4 "**CUST" line
cell D4 "**KAISHI" time
cell E4 "**SYURYO" time
cell F4 "**SYAIN_NO" line
cell G4 "**SYOZOKU" line
cell H4 "**SYAIN" line
cell I4 "**JOBAN" time
cell J4 "**GEBAN" time
format A5:A41 line
format B5:B41 line
format C5:C41 line
format D5:D41 time
format E5:E41 time
format F5:F41 line
format G5:G41 line
format H5:H41 line
format I5:I41 time
format J5:J41 time
