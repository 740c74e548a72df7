# 教育実施（月次）: the month and the filters, the weekday heading and six
# week rows of seven day cells, each up to eight lines.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style day   border=thin valign=top wrap

sheet "教育実施"
paper B4 landscape
margins 10 10 10 10 5 5
fit 1 1
print_area A1:G10
col A:G 48mm
row 1 11mm
row 2 6mm
row 3 6mm
row 4:9 35mm
merge A1:C1 "教育実施（月次）" title
merge D1:G1 "**KIKAN" align=right valign=center size=12
merge A2:G2 "**JOKEN" valign=center
cell A3 "日" head
cell B3 "月" head
cell C3 "火" head
cell D3 "水" head
cell E3 "木" head
cell F3 "金" head
cell G3 "土" head
cell A4 "**YOTEI" day
format A4:G9 day
frame A3:G9 medium
