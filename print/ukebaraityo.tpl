# 受払帳: the item above a heading line; 44 lines a page from row 5.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style count border=thin valign=center numfmt="#,##0" align=right

sheet "受払帳"
paper A4 portrait
margins 12 12 10 8 5 5
fit 1 1
print_area A1:G48
col A 22mm
col B 52mm
col C 18mm
col D 15mm
col E 15mm
col F 15mm
col G 49mm
row 1 10mm
row 2 7mm
row 3 2mm
row 4 6mm
row 5:48 5.2mm
merge A1:G1 "受払帳" title
merge A2:G2 "**HINMEI" bold size=11 valign=center
cell A4 "日付" head
cell B4 "仕入先・隊員" head
cell C4 "単価" head
cell D4 "受入" head
cell E4 "払出" head
cell F4 "残" head
cell G4 "備考" head
cell A5 "**DATE" line numfmt="yyyy/mm/dd" align=center
cell B5 "**SHIIRESAKI" line
cell C5 "**TANKA" count
cell D5 "**IN_SU" count
cell E5 "**OUT_SU" count
cell F5 "**ZAN_SU" count
cell G5 "**BIKOU" line
format A6:A48 line numfmt="yyyy/mm/dd" align=center
format B6:B48 line
format C6:F48 count
format G6:G48 line
frame A4:G48 medium
