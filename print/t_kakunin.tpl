# 手当確認表: the period in the heading, the site word over its column, then
# 37 allowance lines a page from row 4; the total follows one empty line.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style mid   line align=center
style num   line align=right numfmt="#,##0.##"

sheet "手当確認表"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:J40
col A 18mm
col B 9mm
col C 26mm
col D 18mm
col E 26mm
col F 30mm
col G 24mm
col H 13mm
col I 18mm
col J 1mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4:40 5.6mm
merge A1:I1 "手当確認表" title
merge E2:I2 "**KIKAN" align=right valign=center
cell A3 "稼働日" head
cell B3 "曜日" head
cell C3 "隊員" head
cell D3 "所属" head
cell E3 "契約先" head
cell F3 "**GENBA_NAME" head
cell G3 "手当" head
cell H3 "区分" head
cell I3 "金額" head
cell A4 "**DAY" mid numfmt="yyyy/mm/dd"
cell B4 "**YOBI" mid
cell C4 "**SYAIN" line
cell D4 "**SYOZOKU" mid
cell E4 "**CUST" line
cell F4 "**GENBA" line
cell G4 "**TEATE" line
cell H4 "**KUBUN" mid
cell I4 "**KINGAKU" num
format A5:A40 mid numfmt="yyyy/mm/dd"
format B5:B40 mid
format C5:C40 line
format D5:D40 mid
format E5:G40 line
format H5:H40 mid
format I5:I40 num
frame A3:I40 medium
