# 契約先一覧表: a heading line, then 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "契約先一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:J41
col A 12mm
col B 45mm
col C 70mm
col D 24mm
col E 24mm
col F 12mm
col G 18mm
col H 18mm
col I 28mm
col J 22mm
row 1 10mm
row 2 4mm
row 3 6mm
row 4:41 4.3mm
merge A1:J1 "契約先一覧表" title
cell A3 "No" head
cell B3 "契約先名" head
cell C3 "住所" head
cell D3 "電話番号" head
cell E3 "FAX番号" head
cell F3 "締日" head
cell G3 "入金日" head
cell H3 "区分" head
cell I3 "代表者" head
cell J3 "担当者" head
cell A4 "**NO" line align=center
cell B4 "**CUST" line
cell C4 "**ADDRESS" line
cell D4 "**TEL" line
cell E4 "**FAX" line
cell F4 "**SHIMEBI" line align=center
cell G4 "**NYUKINBI" line align=center
cell H4 "**SYOZOKU" line
cell I4 "**DAIHYO" line
cell J4 "**TANTO" line
format A5:A41 line align=center
format B5:E41 line
format F5:G41 line align=center
format H5:J41 line
frame A3:J41 medium
