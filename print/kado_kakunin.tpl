# 上番確認リスト: the clock and the site word in the heading, then 37 lines a
# page from row 4; a second sheet for the board with heading rows.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold wrap
style line  border=thin valign=center shrink
style mid   line align=center
style time  line align=center numfmt="h:mm"
style day   line align=center numfmt="m/d"
style cnt   line align=center numfmt="0"
style cross line align=center color=#FF0000 bold

sheet "上番確認リスト"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:M40
col A 14mm
col B 16mm
col C 52mm
col D 8mm
col E 8mm
col F 26mm
col G 12mm
col H 12mm
col I 14mm
col J 14mm
col K 14mm
col L 12mm
col M 42mm
row 1 10mm
row 2 5mm
row 3 8mm
row 4:40 4.6mm
merge A1:M1 "上番確認リスト" title
merge J2:M2 "**NOW" align=right valign=center
cell A3 "日付" head
cell A4 "**DATE" day
format A5:A40 day
cell B3 "コードNo" head
cell B4 "**NO" line
format B5:B40 line
cell C3 "**GENBA_NAME" head
cell C4 "**GENBA" line
format C5:C40 line
cell D3 "見習" head
cell D4 "**MINARAI" mid
format D5:D40 mid
cell E3 "中止" head
cell E4 "**TYUSHI" cross
format E5:E40 cross
cell F3 "隊員" head
cell F4 "**SYAIN" line
format F5:F40 line
cell G3 "出動" head
cell G4 "**SYUTSUDO" time
format G5:G40 time
cell H3 "上番" head
cell H4 "**JOBAN" time
format H5:H40 time
cell I3 "出動確認" head
cell I4 "**Y_SYUTSUDO" time
format I5:I40 time
cell J3 "開始予定" head
cell J4 "**Y_JOBAN" time
format J5:J40 time
cell K3 "終了予定" head
cell K4 "**Y_GEBAN" time
format K5:K40 time
cell L3 "下番" head
cell L4 "**GEBAN" time
format L5:L40 time
cell M3 "備考" head
cell M4 "**BIKOU" line
format M5:M40 line

sheet "上番確認リスト・見出しあり"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:M40
col A 14mm
col B 16mm
col C 52mm
col D 9mm
col E 9mm
col F 9mm
col G 8mm
col H 8mm
col I 26mm
col J 12mm
col K 12mm
col L 12mm
col M 50mm
row 1 10mm
row 2 5mm
row 3 8mm
row 4:40 4.6mm
merge A1:M1 "上番確認リスト" title
merge J2:M2 "**NOW" align=right valign=center
cell A3 "日付" head
cell A4 "**DATE" day
format A5:A40 day
cell B3 "コードNo" head
cell B4 "**NO" line
format B5:B40 line
cell C3 "**GENBA_NAME" head
cell C4 "**GENBA" line
format C5:C40 line
cell D3 "予定" head
cell D4 "**YOTEI_SU" cnt
format D5:D40 cnt
cell E3 "配置" head
cell E4 "**HAICHI_SU" cnt
format E5:E40 cnt
cell F3 "不足" head
cell F4 "**FUSOKU_SU" cnt
format F5:F40 cnt
cell G3 "見習" head
cell G4 "**MINARAI" mid
format G5:G40 mid
cell H3 "中止" head
cell H4 "**TYUSHI" cross
format H5:H40 cross
cell I3 "隊員" head
cell I4 "**SYAIN" line
format I5:I40 line
cell J3 "出動" head
cell J4 "**SYUTSUDO" time
format J5:J40 time
cell K3 "上番" head
cell K4 "**JOBAN" time
format K5:K40 time
cell L3 "下番" head
cell L4 "**GEBAN" time
format L5:L40 time
cell M3 "備考" head
cell M4 "**BIKOU" line
format M5:M40 line
