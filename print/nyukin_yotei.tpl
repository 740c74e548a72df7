# 入金予定一覧表: the amount titles of the window in the heading on every page,
# 48 lines a page from row 5; the totals take the line after the last client.
font "ＭＳ Ｐゴシック" 8
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style line  border=thin valign=center shrink

sheet "入金予定一覧表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:P52
col A 16mm
col B 46mm
col C 20mm
col D 20mm
col E 20mm
col F 20mm
col G 20mm
col H 20mm
col I 18mm
col J 20mm
col K 20mm
col L 20mm
col M 12mm
col N 16mm
col O 16mm
col P 18mm
row 1 10mm
row 2 4mm
row 3 3mm
row 4 8mm
row 5:52 4.6mm
merge A1:P1 "入金予定一覧表" title
cell A4 "コードNo" head
cell B4 "契約先" head
cell C4 "契約先区分" head
cell D4 "**TITLE1" head
cell E4 "**TITLE2" head
cell F4 "**TITLE3" head
cell G4 "**TITLE4" head
cell H4 "**TITLE5" head
cell I4 "**TITLE6" head
cell J4 "**TITLE7" head
cell K4 "**TITLE8" head
cell L4 "**TITLE9" head
cell M4 "締め日" head
cell N4 "入金日" head
cell O4 "入金方法" head
cell P4 "担当者" head
cell A5 "**NO" line align=center
cell B5 "**CUST" line
cell C5 "**SYOZOKU" line align=center
cell D5 "**SEIKYU-2" line align=right numfmt="#,##0"
cell E5 "**SEIKYU-1" line align=right numfmt="#,##0"
cell F5 "**SEIKYU" line align=right numfmt="#,##0"
cell G5 "**YOTEI" line align=right numfmt="#,##0"
cell H5 "**NYUKIN" line align=right numfmt="#,##0"
cell I5 "**NEBIKI" line align=right numfmt="#,##0"
cell J5 "**ZANDAKA" line align=right numfmt="#,##0"
cell K5 "**YOTEI1" line align=right numfmt="#,##0"
cell L5 "**YOTEI2" line align=right numfmt="#,##0"
cell M5 "**SHIMEBI" line align=center
cell N5 "**NYUKINBI" line align=center
cell O5 "**NYUKIN_HOU" line align=center
cell P5 "**TANTO" line align=center
format A6:A52 line align=center
format B6:B52 line
format C6:C52 line align=center
format D6:D52 line align=right numfmt="#,##0"
format E6:E52 line align=right numfmt="#,##0"
format F6:F52 line align=right numfmt="#,##0"
format G6:G52 line align=right numfmt="#,##0"
format H6:H52 line align=right numfmt="#,##0"
format I6:I52 line align=right numfmt="#,##0"
format J6:J52 line align=right numfmt="#,##0"
format K6:K52 line align=right numfmt="#,##0"
format L6:L52 line align=right numfmt="#,##0"
format M6:M52 line align=center
format N6:N52 line align=center
format O6:O52 line align=center
format P6:P52 line align=center
frame A4:P52 medium
