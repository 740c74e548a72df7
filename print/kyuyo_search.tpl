# 給与検索: the lines of 給与一覧表 without the period.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "給与検索"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:Q40
col A 18mm
col B 12mm
col C 12mm
col D 28mm
col E 22mm
col F 9mm
col G 11mm
col H 11mm
col I 8mm
col J 17mm
col K 17mm
col L 17mm
col M 19mm
col N 17mm
col O 17mm
col P 19mm
col Q 24mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:40 4.4mm
merge A1:Q1 "給与検索" title
cell A3 "発行日" head
cell B3 "No" head
cell C3 "コード" head
cell D3 "隊員" head
cell E3 "所属" head
cell F3 "計算" head
cell G3 "自" head
cell H3 "至" head
cell I3 "日数" head
cell J3 "日別手当" head
cell K3 "月別手当" head
cell L3 "非課税" head
cell M3 "総支給額" head
cell N3 "控除" head
cell O3 "前払金" head
cell P3 "差引金額" head
cell Q3 "備考" head
cell A4 "**HAKKO" line align=center numfmt="yyyy/mm/dd"
format A5:A40 line align=center numfmt="yyyy/mm/dd"
cell B4 "**NO" line align=center
format B5:B40 line align=center
cell C4 "**SYAIN_CD" line align=center
format C5:C40 line align=center
cell D4 "**SYAIN" line
format D5:D40 line
cell E4 "**SYOZOKU" line
format E5:E40 line
cell F4 "**KIHON_HOU" line align=center
format F5:F40 line align=center
cell G4 "**S_DATE" line align=center numfmt="m/d"
format G5:G40 line align=center numfmt="m/d"
cell H4 "**E_DATE" line align=center numfmt="m/d"
format H5:H40 line align=center numfmt="m/d"
cell I4 "**SU" line align=right numfmt="General"
format I5:I40 line align=right numfmt="General"
cell J4 "**HI_TEATE" line align=right numfmt="#,##0"
format J5:J40 line align=right numfmt="#,##0"
cell K4 "**TSUKI_TEATE" line align=right numfmt="#,##0"
format K5:K40 line align=right numfmt="#,##0"
cell L4 "**HIKAZEI" line align=right numfmt="#,##0"
format L5:L40 line align=right numfmt="#,##0"
cell M4 "**SHIKYU" line align=right numfmt="#,##0"
format M5:M40 line align=right numfmt="#,##0"
cell N4 "**KOJO" line align=right numfmt="#,##0"
format N5:N40 line align=right numfmt="#,##0"
cell O4 "**KARI" line align=right numfmt="#,##0"
format O5:O40 line align=right numfmt="#,##0"
cell P4 "**SASHIHIKI" line align=right numfmt="#,##0"
format P5:P40 line align=right numfmt="#,##0"
cell Q4 "**BIKOU" line
format Q5:Q40 line
frame A3:Q40 medium
