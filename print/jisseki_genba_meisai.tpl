# 実績入力明細表: the site word and the site in the heading, then 24 records
# a page from row 5, each of two lines: times and billing above, pay below;
# the remark beside both lines.
font "ＭＳ Ｐゴシック" 8
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style line  border=thin border-bottom=hair valign=center shrink
style line2 border=thin border-top=hair valign=center shrink
style day   align=center numfmt="m/d"
style text  align=left
style mid   align=center
style time  align=center numfmt="h:mm"
style hours align=right numfmt="#,##0.00"
style amount align=right numfmt="#,##0"

sheet "実績入力明細表"
paper B4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:AC52

col A 12mm
col B 26mm
col C 8mm
col D 11mm
col E 11mm
col F 11mm
col G 12mm
col H 14mm
col I 10mm
col J 10mm
col K 10mm
col L 10mm
col M 10mm
col N 10mm
col O 10mm
col P 10mm
col Q 10mm
col R 11mm
col S 15mm
col T 14mm
col U 14mm
col V 14mm
col W 14mm
col X 14mm
col Y 14mm
col Z 14mm
col AA 16mm
col AB 14mm
col AC 30mm
row 1 10mm
row 2 7mm
row 3:4 5mm
row 5:52 4.2mm
merge A1:AC1 "実績入力明細表" title
merge A2:B2 "**GENBA_NAME" align=right valign=center bold
merge C2:M2 "**GENBA" align=left valign=center bold
cell A3 "日付" head
cell A4 "曜日" head
cell B3 "隊員" head
cell B4 "計算区分" head
cell C3 "中止" head
cell C4 "見習" head
cell D3 "上番" head
cell D4 "下番" head
cell E3 "請求上番" head
cell E4 "給与上番" head
cell F3 "請求下番" head
cell F4 "給与下番" head
cell G3 "請求勤務" head
cell G4 "給与勤務" head
cell H3 "請求区分" head
cell H4 "給与区分" head
cell I3 "休憩" head
cell I4 "休憩" head
cell J3 "時間内" head
cell J4 "時間内" head
cell K3 "早出" head
cell K4 "早出" head
cell L3 "残業" head
cell L4 "残業" head
cell M3 "" head
cell M4 "残業60H超" head
cell N3 "" head
cell N4 "深夜" head
cell O3 "" head
cell O4 "休日" head
cell P3 "" head
cell P4 "遅刻" head
cell Q3 "" head
cell Q4 "早退" head
cell R3 "請求時間" head
cell R4 "給与時間" head
cell S3 "時間内請求" head
cell S4 "時間内給与" head
cell T3 "早出請求" head
cell T4 "早出給与" head
cell U3 "残業請求" head
cell U4 "残業給与" head
cell V3 "" head
cell V4 "残業60H超" head
cell W3 "" head
cell W4 "深夜給与" head
cell X3 "" head
cell X4 "休日給与" head
cell Y3 "" head
cell Y4 "遅刻控除" head
cell Z3 "" head
cell Z4 "早退控除" head
cell AA3 "請求合計" head
cell AA4 "給与合計" head
cell AB3 "業務別手当" head
cell AB4 "日別手当" head
merge AC3:AC4 "備考" head
cell A5 "**DAY" line day
cell A6 "**YOBI" line2 day
cell B5 "**SYAIN" line text
cell B6 "**CAL_KUBUN" line2 text
cell C5 "**TYUSHI" line mid
cell C6 "**MINARAI" line2 mid
cell D5 "**JOBAN" line time
cell D6 "**GEBAN" line2 time
cell E5 "**S_JOBAN" line time
cell E6 "**K_JOBAN" line2 time
cell F5 "**S_GEBAN" line time
cell F6 "**K_GEBAN" line2 time
cell G5 "**S_WORK_KUBUN" line mid
cell G6 "**K_WORK_KUBUN" line2 mid
cell H5 "**S_KYUJITSU_KUBUN" line text
cell H6 "**K_KYUJITSU_KUBUN" line2 text
cell I5 "**S_KYUKEI" line hours
cell I6 "**K_KYUKEI" line2 hours
cell J5 "**S_KIHON" line hours
cell J6 "**K_KIHON" line2 hours
cell K5 "**S_HAYADE" line hours
cell K6 "**K_HAYADE" line2 hours
cell L5 "**S_ZANGYO" line hours
cell L6 "**K_ZANGYO" line2 hours
cell M5 - line hours
cell M6 "**K_ZANGYO60" line2 hours
cell N5 - line hours
cell N6 "**K_SHINYA" line2 hours
cell O5 - line hours
cell O6 "**K_KYUJITSU" line2 hours
cell P5 - line hours
cell P6 "**K_CHIKOKU" line2 hours
cell Q5 - line hours
cell Q6 "**K_SOTAI" line2 hours
cell R5 "**S_GOKEI" line hours
cell R6 "**K_GOKEI" line2 hours
cell S5 "**S_KIHON_KIN" line amount
cell S6 "**K_KIHON_KIN" line2 amount
cell T5 "**S_HAYADE_KIN" line amount
cell T6 "**K_HAYADE_KIN" line2 amount
cell U5 "**S_ZANGYO_KIN" line amount
cell U6 "**K_ZANGYO_KIN" line2 amount
cell V5 - line amount
cell V6 "**K_ZANGYO60_KIN" line2 amount
cell W5 - line amount
cell W6 "**K_SHINYA_KIN" line2 amount
cell X5 - line amount
cell X6 "**K_KYUJITSU_KIN" line2 amount
cell Y5 - line amount
cell Y6 "**K_CHIKOKU_KIN" line2 amount
cell Z5 - line amount
cell Z6 "**K_SOTAI_KIN" line2 amount
cell AA5 "**S_GOKEI_KIN" line amount
cell AA6 "**K_GOKEI_KIN" line2 amount
cell AB5 "**TEATE_KIN" line amount
cell AB6 "**TEATE_HI_KIN" line2 amount
format A7:A52 line day
format B7:B52 line text
format C7:C52 line mid
format D7:D52 line time
format E7:E52 line time
format F7:F52 line time
format G7:G52 line mid
format H7:H52 line text
format I7:I52 line hours
format J7:J52 line hours
format K7:K52 line hours
format L7:L52 line hours
format M7:M52 line hours
format N7:N52 line hours
format O7:O52 line hours
format P7:P52 line hours
format Q7:Q52 line hours
format R7:R52 line hours
format S7:S52 line amount
format T7:T52 line amount
format U7:U52 line amount
format V7:V52 line amount
format W7:W52 line amount
format X7:X52 line amount
format Y7:Y52 line amount
format Z7:Z52 line amount
format AA7:AA52 line amount
format AB7:AB52 line amount
merge AC5:AC6 "**BIKOU" border=thin valign=top wrap
merge AC7:AC8 - border=thin valign=top wrap
merge AC9:AC10 - border=thin valign=top wrap
merge AC11:AC12 - border=thin valign=top wrap
merge AC13:AC14 - border=thin valign=top wrap
merge AC15:AC16 - border=thin valign=top wrap
merge AC17:AC18 - border=thin valign=top wrap
merge AC19:AC20 - border=thin valign=top wrap
merge AC21:AC22 - border=thin valign=top wrap
merge AC23:AC24 - border=thin valign=top wrap
merge AC25:AC26 - border=thin valign=top wrap
merge AC27:AC28 - border=thin valign=top wrap
merge AC29:AC30 - border=thin valign=top wrap
merge AC31:AC32 - border=thin valign=top wrap
merge AC33:AC34 - border=thin valign=top wrap
merge AC35:AC36 - border=thin valign=top wrap
merge AC37:AC38 - border=thin valign=top wrap
merge AC39:AC40 - border=thin valign=top wrap
merge AC41:AC42 - border=thin valign=top wrap
merge AC43:AC44 - border=thin valign=top wrap
merge AC45:AC46 - border=thin valign=top wrap
merge AC47:AC48 - border=thin valign=top wrap
merge AC49:AC50 - border=thin valign=top wrap
merge AC51:AC52 - border=thin valign=top wrap
frame A3:AC52 medium
