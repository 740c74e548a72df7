# 教育計画一覧表: a heading line, then 38 plans a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "教育計画一覧表"
paper A4 landscape
margins 10 10 12 10 6 6
fit 1 1
print_area A1:H41
col A 22mm
col B 60mm
col C 28mm
col D 30mm
col E 26mm
col F 36mm
col G 30mm
col H 32mm
row 1 12mm
row 2 3mm
row 3 6mm
row 4:41 4.6mm
merge A1:H1 "教育計画一覧表" title
cell A3 "作成日" head
cell B3 "計画名" head
cell C3 "教育期" head
cell D3 "種別" head
cell E3 "教育区分" head
cell F3 "業務区分" head
cell G3 "実施時期" head
cell H3 "所属" head
cell A4 "**KEIKAKU_DATE" line numfmt="yyyy/mm/dd" align=center
cell B4 "**KEIKAKU_NAME" line
cell C4 "**KYOIKUKI" line align=center
cell D4 "**SHINNIN" line
cell E4 "**KUBUN_NAME" line
cell F4 "**G_SYOZOKU" line
cell G4 "**JIKI" line
cell H4 "**SYOZOKU" line
format A5:A41 line numfmt="yyyy/mm/dd" align=center
format B5:B41 line
format C5:C41 line align=center
format D5:H41 line
frame A3:H41 medium
