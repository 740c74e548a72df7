# 勤務実績明細書 with working hours: landscape sheets of 35 day lines; the allowance statements.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style line  border=thin valign=center shrink
style num   border=thin valign=center align=right shrink numfmt="#,##0.##"
style yen   border=thin valign=center align=right shrink numfmt="#,##0"
style time  border=thin valign=center align=center numfmt="h:mm"
style day   border=thin valign=center align=center numfmt="m/d"
style total border=thin valign=center bold fill=#EDEDED shrink

sheet "勤務実績明細書・労働時間有"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:T41
col A 11mm
col B 50mm
col C 12mm
col D 11mm
col E 11mm
col F 12mm
col G 11mm
col H 11mm
col I 17mm
col J 16mm
col K 15mm
col L 15mm
col M 17mm
col N 3mm
col O 28mm
col P 9mm
col Q 17mm
col R 3mm
col S 22mm
col T 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 2mm
row 5 6mm
row 6:40 4.2mm
row 41 5mm
merge A1:J1 "勤務実績明細書" title
merge O1:T1 "**KYUYO_NO" align=right valign=center size=11
merge A2:J2 "**K_YM" align=center valign=center size=11 bold
merge O2:T2 "**HAKKO_DATE" align=right valign=center
cell A3 - align=center valign=center
merge B3:C3 "**SYAIN" size=12 bold valign=center
cell D3 "様" valign=center size=12
merge O3:T3 "**KAISYA" align=right valign=center size=11
cell A5 "日付" head
cell A6 "**DATE" day
format A7:A40 day
cell B5 "現場・業務" head
cell B6 "**GENBA" line
format B7:B40 line
cell C5 "区分" head
cell C6 "**KUBUN" line
format C7:C40 line
cell D5 "上番" head
cell D6 "**JOBAN" time
format D7:D40 time
cell E5 "下番" head
cell E6 "**GEBAN" time
format E7:E40 time
cell F5 "労働時間" head
cell F6 "**JIKAN_KEI" num
format F7:F40 num
cell G5 "時間外" head
cell G6 "**GAI_JIKAN" num
format G7:G40 num
cell H5 "遅早" head
cell H6 "**C_S_JIKAN" num
format H7:H40 num
cell I5 "基本給" head
cell I6 "**KIHON_KIN" yen
format I7:I40 yen
cell J5 "割増" head
cell J6 "**WARIMASHI_KIN" yen
format J7:J40 yen
cell K5 "減額" head
cell K6 "**KOJO_KIN" yen
format K7:K40 yen
cell L5 "手当" head
cell L6 "**TEATE_KIN" yen
format L7:L40 yen
cell M5 "金額" head
cell M6 "**KIN" yen
format M7:M40 yen
merge A41:E41 "**GOKEI_NAME" total align=center
cell F41 "**SUM_JIKAN" total align=right numfmt="#,##0.##"
cell G41 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell H41 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell I41 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell J41 "**SUM_WARIMASHI_KIN" total align=right numfmt="#,##0.##"
cell K41 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
cell L41 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
cell M41 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A5:M41 medium
cell O5 "支給項目" head
cell P5 "回数" head
cell Q5 "金額" head
cell O6 "**SUMMARY" line
cell P6 "**T_SU" num
cell Q6 "**S_KIN" yen
format O7:O22 line
format P7:P22 num
format Q7:Q22 yen
merge O23:P23 "総支給額" head
cell Q23 "**TOTAL" yen bold
merge O24:P24 "課税" head
cell Q24 "**KAZEI" yen
merge O25:P25 "非課税" head
cell Q25 "**HIKAZEI" yen
merge O26:P26 "実働時間" head
cell Q26 "**JIKAN" num
merge O27:Q27 "日数" head
cell O28 "**NISSU_KUBUN" line
cell P28 "**NISSU" num
cell Q28 "**NISSU_TANI" line
format O29:O30 line
format P29:P30 num
format Q29:Q30 line
merge O31:Q31 "備考" head
merge O32:Q41 "**BIKOU" wrap valign=top border=thin
frame O5:Q41 medium
cell S5 "控除項目" head
cell T5 "金額" head
cell S6 "**KOJO" line
cell T6 "**K_KIN" yen
format S7:S18 line
format T7:T18 yen
cell S19 "控除計" head
cell T19 "**K_KIN_TOTAL" yen bold
cell S20 "差引支給額" head
cell T20 "**SHIKYU" yen bold size=11
frame S5:T20 medium

sheet "勤務実績明細書・労働時間休憩有"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:U41
col A 11mm
col B 50mm
col C 12mm
col D 11mm
col E 11mm
col F 10mm
col G 12mm
col H 11mm
col I 11mm
col J 17mm
col K 16mm
col L 15mm
col M 15mm
col N 17mm
col O 3mm
col P 28mm
col Q 9mm
col R 17mm
col S 3mm
col T 22mm
col U 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 2mm
row 5 6mm
row 6:40 4.2mm
row 41 5mm
merge A1:K1 "勤務実績明細書" title
merge P1:U1 "**KYUYO_NO" align=right valign=center size=11
merge A2:K2 "**K_YM" align=center valign=center size=11 bold
merge P2:U2 "**HAKKO_DATE" align=right valign=center
cell A3 - align=center valign=center
merge B3:C3 "**SYAIN" size=12 bold valign=center
cell D3 "様" valign=center size=12
merge P3:U3 "**KAISYA" align=right valign=center size=11
cell A5 "日付" head
cell A6 "**DATE" day
format A7:A40 day
cell B5 "現場・業務" head
cell B6 "**GENBA" line
format B7:B40 line
cell C5 "区分" head
cell C6 "**KUBUN" line
format C7:C40 line
cell D5 "上番" head
cell D6 "**JOBAN" time
format D7:D40 time
cell E5 "下番" head
cell E6 "**GEBAN" time
format E7:E40 time
cell F5 "休憩" head
cell F6 "**KYUKEI" num
format F7:F40 num
cell G5 "労働時間" head
cell G6 "**JIKAN_KEI" num
format G7:G40 num
cell H5 "時間外" head
cell H6 "**GAI_JIKAN" num
format H7:H40 num
cell I5 "遅早" head
cell I6 "**C_S_JIKAN" num
format I7:I40 num
cell J5 "基本給" head
cell J6 "**KIHON_KIN" yen
format J7:J40 yen
cell K5 "割増" head
cell K6 "**WARIMASHI_KIN" yen
format K7:K40 yen
cell L5 "減額" head
cell L6 "**KOJO_KIN" yen
format L7:L40 yen
cell M5 "手当" head
cell M6 "**TEATE_KIN" yen
format M7:M40 yen
cell N5 "金額" head
cell N6 "**KIN" yen
format N7:N40 yen
merge A41:E41 "**GOKEI_NAME" total align=center
cell F41 - total align=right numfmt="#,##0.##"
cell G41 "**SUM_JIKAN" total align=right numfmt="#,##0.##"
cell H41 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell I41 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell J41 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell K41 "**SUM_WARIMASHI_KIN" total align=right numfmt="#,##0.##"
cell L41 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
cell M41 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
cell N41 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A5:N41 medium
cell P5 "支給項目" head
cell Q5 "回数" head
cell R5 "金額" head
cell P6 "**SUMMARY" line
cell Q6 "**T_SU" num
cell R6 "**S_KIN" yen
format P7:P22 line
format Q7:Q22 num
format R7:R22 yen
merge P23:Q23 "総支給額" head
cell R23 "**TOTAL" yen bold
merge P24:Q24 "課税" head
cell R24 "**KAZEI" yen
merge P25:Q25 "非課税" head
cell R25 "**HIKAZEI" yen
merge P26:Q26 "実働時間" head
cell R26 "**JIKAN" num
merge P27:R27 "日数" head
cell P28 "**NISSU_KUBUN" line
cell Q28 "**NISSU" num
cell R28 "**NISSU_TANI" line
format P29:P30 line
format Q29:Q30 num
format R29:R30 line
merge P31:R31 "備考" head
merge P32:R41 "**BIKOU" wrap valign=top border=thin
frame P5:R41 medium
cell T5 "控除項目" head
cell U5 "金額" head
cell T6 "**KOJO" line
cell U6 "**K_KIN" yen
format T7:T18 line
format U7:U18 yen
cell T19 "控除計" head
cell U19 "**K_KIN_TOTAL" yen bold
cell T20 "差引支給額" head
cell U20 "**SHIKYU" yen bold size=11
frame T5:U20 medium

sheet "勤務実績明細書・労働時間休憩深夜有"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:V41
col A 11mm
col B 50mm
col C 12mm
col D 11mm
col E 11mm
col F 10mm
col G 12mm
col H 12mm
col I 11mm
col J 11mm
col K 17mm
col L 16mm
col M 15mm
col N 15mm
col O 17mm
col P 3mm
col Q 28mm
col R 9mm
col S 17mm
col T 3mm
col U 22mm
col V 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 2mm
row 5 6mm
row 6:40 4.2mm
row 41 5mm
merge A1:L1 "勤務実績明細書" title
merge Q1:V1 "**KYUYO_NO" align=right valign=center size=11
merge A2:L2 "**K_YM" align=center valign=center size=11 bold
merge Q2:V2 "**HAKKO_DATE" align=right valign=center
cell A3 - align=center valign=center
merge B3:C3 "**SYAIN" size=12 bold valign=center
cell D3 "様" valign=center size=12
merge Q3:V3 "**KAISYA" align=right valign=center size=11
cell A5 "日付" head
cell A6 "**DATE" day
format A7:A40 day
cell B5 "現場・業務" head
cell B6 "**GENBA" line
format B7:B40 line
cell C5 "区分" head
cell C6 "**KUBUN" line
format C7:C40 line
cell D5 "上番" head
cell D6 "**JOBAN" time
format D7:D40 time
cell E5 "下番" head
cell E6 "**GEBAN" time
format E7:E40 time
cell F5 "休憩" head
cell F6 "**KYUKEI" num
format F7:F40 num
cell G5 "労働時間" head
cell G6 "**JIKAN_KEI" num
format G7:G40 num
cell H5 "深夜時間" head
cell H6 "**SHINYA_JIKAN" num
format H7:H40 num
cell I5 "時間外" head
cell I6 "**GAI_JIKAN" num
format I7:I40 num
cell J5 "遅早" head
cell J6 "**C_S_JIKAN" num
format J7:J40 num
cell K5 "基本給" head
cell K6 "**KIHON_KIN" yen
format K7:K40 yen
cell L5 "割増" head
cell L6 "**WARIMASHI_KIN" yen
format L7:L40 yen
cell M5 "減額" head
cell M6 "**KOJO_KIN" yen
format M7:M40 yen
cell N5 "手当" head
cell N6 "**TEATE_KIN" yen
format N7:N40 yen
cell O5 "金額" head
cell O6 "**KIN" yen
format O7:O40 yen
merge A41:E41 "**GOKEI_NAME" total align=center
cell F41 - total align=right numfmt="#,##0.##"
cell G41 "**SUM_JIKAN" total align=right numfmt="#,##0.##"
cell H41 "**SUM_SHINYA_JIKAN" total align=right numfmt="#,##0.##"
cell I41 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell J41 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell K41 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell L41 "**SUM_WARIMASHI_KIN" total align=right numfmt="#,##0.##"
cell M41 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
cell N41 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
cell O41 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A5:O41 medium
cell Q5 "支給項目" head
cell R5 "回数" head
cell S5 "金額" head
cell Q6 "**SUMMARY" line
cell R6 "**T_SU" num
cell S6 "**S_KIN" yen
format Q7:Q22 line
format R7:R22 num
format S7:S22 yen
merge Q23:R23 "総支給額" head
cell S23 "**TOTAL" yen bold
merge Q24:R24 "課税" head
cell S24 "**KAZEI" yen
merge Q25:R25 "非課税" head
cell S25 "**HIKAZEI" yen
merge Q26:R26 "実働時間" head
cell S26 "**JIKAN" num
merge Q27:S27 "日数" head
cell Q28 "**NISSU_KUBUN" line
cell R28 "**NISSU" num
cell S28 "**NISSU_TANI" line
format Q29:Q30 line
format R29:R30 num
format S29:S30 line
merge Q31:S31 "備考" head
merge Q32:S41 "**BIKOU" wrap valign=top border=thin
frame Q5:S41 medium
cell U5 "控除項目" head
cell V5 "金額" head
cell U6 "**KOJO" line
cell V6 "**K_KIN" yen
format U7:U18 line
format V7:V18 yen
cell U19 "控除計" head
cell V19 "**K_KIN_TOTAL" yen bold
cell U20 "差引支給額" head
cell V20 "**SHIKYU" yen bold size=11
frame U5:V20 medium

sheet "手当明細書2"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:FY41
col A 18mm
col B:FY 1.45mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 6mm
row 6:41 4.3mm
merge A1:FY1 "手当明細書" title
merge A2:FY2 "**K_YM" align=center valign=center bold size=11
cell A3 - valign=center
merge B3:BI3 "**SYAIN" size=12 bold valign=center
merge EG3:FY3 "**HAKKO_DATE" align=right valign=center
merge EG4:FY4 "**KAISYA" align=right valign=center size=11
merge B4:BI4 "**KYUYO_NO" valign=center
cell A5 "日付" head
format A6:A41 day
cell A6 "**DATE" day
merge B5:P5 "**T_NAME" head
rowmerge B6:P41 yen
cell B6 "**TEATE" yen
merge Q5:AE5 - head
rowmerge Q6:AE41 yen
merge AF5:AT5 - head
rowmerge AF6:AT41 yen
merge AU5:BI5 - head
rowmerge AU6:BI41 yen
merge BJ5:BX5 - head
rowmerge BJ6:BX41 yen
merge BY5:CM5 - head
rowmerge BY6:CM41 yen
merge CN5:DB5 - head
rowmerge CN6:DB41 yen
merge DC5:DQ5 - head
rowmerge DC6:DQ41 yen
merge DR5:EF5 - head
rowmerge DR6:EF41 yen
merge EG5:EU5 - head
rowmerge EG6:EU41 yen
merge EV5:FJ5 - head
rowmerge EV6:FJ41 yen
merge FK5:FY5 - head
rowmerge FK6:FY41 yen
frame A5:FY41 medium

sheet "手当明細書2・縦"
paper A4 portrait
margins 8 8 8 8 4 4
fit 1 1
print_area A1:DQ58
col A 16mm
col B:DQ 1.45mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 6mm
row 6:58 4mm
merge A1:DQ1 "手当明細書" title
merge A2:DQ2 "**K_YM" align=center valign=center bold size=11
cell A3 - valign=center
merge B3:BI3 "**SYAIN" size=12 bold valign=center
merge BY3:DQ3 "**HAKKO_DATE" align=right valign=center
merge BY4:DQ4 "**KAISYA" align=right valign=center size=11
merge B4:BI4 "**KYUYO_NO" valign=center
cell A5 "日付" head
format A6:A58 day
cell A6 "**DATE" day
merge B5:P5 "**T_NAME" head
rowmerge B6:P58 yen
cell B6 "**TEATE" yen
merge Q5:AE5 - head
rowmerge Q6:AE58 yen
merge AF5:AT5 - head
rowmerge AF6:AT58 yen
merge AU5:BI5 - head
rowmerge AU6:BI58 yen
merge BJ5:BX5 - head
rowmerge BJ6:BX58 yen
merge BY5:CM5 - head
rowmerge BY6:CM58 yen
merge CN5:DB5 - head
rowmerge CN6:DB58 yen
merge DC5:DQ5 - head
rowmerge DC6:DQ58 yen
frame A5:DQ58 medium

sheet "手当明細書"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:J41
col A 16mm
col B 60mm
col C:J 22mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 6mm
row 6:40 4.2mm
row 41 5mm
merge A1:J1 "手当明細書" title
merge A2:J2 "**K_YM" align=center valign=center bold size=11
cell A3 - valign=center
merge B3:E3 "**SYAIN" size=12 bold valign=center
merge H3:J3 "**HAKKO_DATE" align=right valign=center
merge H4:J4 "**KAISYA" align=right valign=center size=11
merge B4:E4 "**KYUYO_NO" valign=center
cell A5 "日付" head
cell A6 "**DATE" day
format A7:A40 day
cell B5 "現場・業務" head
cell B6 "**GENBA" line
format B7:B40 line
cell C5 "**T_NAME0" head
cell C6 "**TEATE0" yen
format C7:C40 yen
cell C41 "**SUM_TEATE0" total align=right numfmt="#,##0"
cell D5 "**T_NAME1" head
cell D6 "**TEATE1" yen
format D7:D40 yen
cell D41 "**SUM_TEATE1" total align=right numfmt="#,##0"
cell E5 "**T_NAME2" head
cell E6 "**TEATE2" yen
format E7:E40 yen
cell E41 "**SUM_TEATE2" total align=right numfmt="#,##0"
cell F5 "**T_NAME3" head
cell F6 "**TEATE3" yen
format F7:F40 yen
cell F41 "**SUM_TEATE3" total align=right numfmt="#,##0"
cell G5 "**T_NAME4" head
cell G6 "**TEATE4" yen
format G7:G40 yen
cell G41 "**SUM_TEATE4" total align=right numfmt="#,##0"
cell H5 "**T_NAME5" head
cell H6 "**TEATE5" yen
format H7:H40 yen
cell H41 "**SUM_TEATE5" total align=right numfmt="#,##0"
cell I5 "**T_NAME6" head
cell I6 "**TEATE6" yen
format I7:I40 yen
cell I41 "**SUM_TEATE6" total align=right numfmt="#,##0"
cell J5 "**T_NAME7" head
cell J6 "**TEATE7" yen
format J7:J40 yen
cell J41 "**SUM_TEATE7" total align=right numfmt="#,##0"
merge A41:B41 "計" total align=center
frame A5:J41 medium

sheet "手当明細書・縦"
paper A4 portrait
margins 8 8 8 8 4 4
fit 1 1
print_area A1:I58
col A 16mm
col B:I 21mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 6mm
row 6:57 4mm
row 58 5mm
merge A1:I1 "手当明細書" title
merge A2:I2 "**K_YM" align=center valign=center bold size=11
cell A3 - valign=center
merge B3:D3 "**SYAIN" size=12 bold valign=center
merge G3:I3 "**HAKKO_DATE" align=right valign=center
merge G4:I4 "**KAISYA" align=right valign=center size=11
merge B4:D4 "**KYUYO_NO" valign=center
cell A5 "日付" head
cell A6 "**DATE" day
format A7:A57 day
cell B5 "**T_NAME0" head
cell B6 "**TEATE0" yen
format B7:B57 yen
cell B58 "**SUM_TEATE0" total align=right numfmt="#,##0"
cell C5 "**T_NAME1" head
cell C6 "**TEATE1" yen
format C7:C57 yen
cell C58 "**SUM_TEATE1" total align=right numfmt="#,##0"
cell D5 "**T_NAME2" head
cell D6 "**TEATE2" yen
format D7:D57 yen
cell D58 "**SUM_TEATE2" total align=right numfmt="#,##0"
cell E5 "**T_NAME3" head
cell E6 "**TEATE3" yen
format E7:E57 yen
cell E58 "**SUM_TEATE3" total align=right numfmt="#,##0"
cell F5 "**T_NAME4" head
cell F6 "**TEATE4" yen
format F7:F57 yen
cell F58 "**SUM_TEATE4" total align=right numfmt="#,##0"
cell G5 "**T_NAME5" head
cell G6 "**TEATE5" yen
format G7:G57 yen
cell G58 "**SUM_TEATE5" total align=right numfmt="#,##0"
cell H5 "**T_NAME6" head
cell H6 "**TEATE6" yen
format H7:H57 yen
cell H58 "**SUM_TEATE6" total align=right numfmt="#,##0"
cell I5 "**T_NAME7" head
cell I6 "**TEATE7" yen
format I7:I57 yen
cell I58 "**SUM_TEATE7" total align=right numfmt="#,##0"
cell A58 "計" total align=center
frame A5:I58 medium

