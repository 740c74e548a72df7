# 請求先一覧表: a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "請求先一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I41
col A 12mm
col B 45mm
col C 55mm
col D 45mm
col E 24mm
col F 24mm
col G 12mm
col H 18mm
col I 22mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 4.3mm
merge A1:I1 "請求先一覧表" title
cell A3 "No" head
cell B3 "請求先名" head
cell C3 "請求書宛名" head
cell D3 "契約先名" head
cell E3 "電話番号" head
cell F3 "FAX番号" head
cell G3 "締日" head
cell H3 "入金日" head
cell I3 "担当者" head
cell A4 "**NO" line align=center
cell B4 "**BASYO" line
cell C4 "**SEIKYUSAKI" line
cell D4 "**CUST" line
cell E4 "**TEL" line
cell F4 "**FAX" line
cell G4 "**SHIMEBI" line align=center
cell H4 "**NYUKINBI" line align=center
cell I4 "**TANTO" line
format A5:A41 line align=center
format B5:F41 line
format G5:H41 line align=center
format I5:I41 line
frame A3:I41 medium
