# 被服・装備品一覧表: a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style count border=thin valign=center numfmt="#,##0" align=right

sheet "被服・装備品一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:J41
col A 14mm
col B 30mm
col C 55mm
col D 26mm
col E 10mm
col F 14mm
col G 14mm
col H 14mm
col I 12mm
col J 72mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 4.3mm
merge A1:J1 "被服・装備品一覧表" title
cell A3 "No" head
cell B3 "分類" head
cell C3 "品名" head
cell D3 "種別・サイズ" head
cell E3 "届出" head
cell F3 "総数" head
cell G3 "貸与数" head
cell H3 "在庫数" head
cell I3 "単位" head
cell J3 "備考" head
cell A4 "**NO" line align=center
cell B4 "**HINMOKU" line
cell C4 "**HINMEI" line
cell D4 "**SYUBETSU" line align=center
cell E4 "**TODOKEDE_FLG" line align=center
cell F4 "**SU" count
cell G4 "**KASHI_SU" count
cell H4 "**ZAIKO_SU" count
cell I4 "**TANI" line align=center
cell J4 "**BIKOU" line
format A5:A41 line align=center
format B5:C41 line
format D5:E41 line align=center
format F5:H41 count
format I5:I41 line align=center
format J5:J41 line
frame A3:J41 medium
