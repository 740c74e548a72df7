# 勤務実績明細書: landscape sheets of 35 day lines, portrait sheets of 22 lines of two rows; the allowance statements.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style line  border=thin valign=center shrink
style num   border=thin valign=center align=right shrink numfmt="#,##0.##"
style yen   border=thin valign=center align=right shrink numfmt="#,##0"
style time  border=thin valign=center align=center numfmt="h:mm"
style day   border=thin valign=center align=center numfmt="m/d"
style total border=thin valign=center bold fill=#EDEDED shrink

sheet "勤務実績明細書"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:S41
col A 11mm
col B 50mm
col C 12mm
col D 11mm
col E 11mm
col F 11mm
col G 11mm
col H 17mm
col I 16mm
col J 15mm
col K 15mm
col L 17mm
col M 3mm
col N 28mm
col O 9mm
col P 17mm
col Q 3mm
col R 22mm
col S 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 2mm
row 5 6mm
row 6:40 4.2mm
row 41 5mm
merge A1:I1 "勤務実績明細書" title
merge N1:S1 "**KYUYO_NO" align=right valign=center size=11
merge A2:I2 "**K_YM" align=center valign=center size=11 bold
merge N2:S2 "**HAKKO_DATE" align=right valign=center
cell A3 - align=center valign=center
merge B3:C3 "**SYAIN" size=12 bold valign=center
cell D3 "様" valign=center size=12
merge N3:S3 "**KAISYA" align=right valign=center size=11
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
cell F5 "時間外" head
cell F6 "**GAI_JIKAN" num
format F7:F40 num
cell G5 "遅早" head
cell G6 "**C_S_JIKAN" num
format G7:G40 num
cell H5 "基本給" head
cell H6 "**KIHON_KIN" yen
format H7:H40 yen
cell I5 "割増" head
cell I6 "**WARIMASHI_KIN" yen
format I7:I40 yen
cell J5 "減額" head
cell J6 "**KOJO_KIN" yen
format J7:J40 yen
cell K5 "手当" head
cell K6 "**TEATE_KIN" yen
format K7:K40 yen
cell L5 "金額" head
cell L6 "**KIN" yen
format L7:L40 yen
merge A41:E41 "**GOKEI_NAME" total align=center
cell F41 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell G41 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell H41 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell I41 "**SUM_WARIMASHI_KIN" total align=right numfmt="#,##0.##"
cell J41 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
cell K41 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
cell L41 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A5:L41 medium
cell N5 "支給項目" head
cell O5 "回数" head
cell P5 "金額" head
cell N6 "**SUMMARY" line
cell O6 "**T_SU" num
cell P6 "**S_KIN" yen
format N7:N22 line
format O7:O22 num
format P7:P22 yen
merge N23:O23 "総支給額" head
cell P23 "**TOTAL" yen bold
merge N24:O24 "課税" head
cell P24 "**KAZEI" yen
merge N25:O25 "非課税" head
cell P25 "**HIKAZEI" yen
merge N26:O26 "実働時間" head
cell P26 "**JIKAN" num
merge N27:P27 "日数" head
cell N28 "**NISSU_KUBUN" line
cell O28 "**NISSU" num
cell P28 "**NISSU_TANI" line
format N29:N30 line
format O29:O30 num
format P29:P30 line
merge N31:P31 "備考" head
merge N32:P41 "**BIKOU" wrap valign=top border=thin
frame N5:P41 medium
cell R5 "控除項目" head
cell S5 "金額" head
cell R6 "**KOJO" line
cell S6 "**K_KIN" yen
format R7:R18 line
format S7:S18 yen
cell R19 "控除計" head
cell S19 "**K_KIN_TOTAL" yen bold
cell R20 "差引支給額" head
cell S20 "**SHIKYU" yen bold size=11
frame R5:S20 medium

sheet "勤務実績明細書・休憩有"
paper A4 landscape
margins 8 8 8 8 4 4
fit 1 1
print_area A1:T41
col A 11mm
col B 50mm
col C 12mm
col D 11mm
col E 11mm
col F 10mm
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
cell F5 "休憩" head
cell F6 "**KYUKEI" num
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
cell F41 - total align=right numfmt="#,##0.##"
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

sheet "勤務実績明細書・縦"
paper A4 portrait
margins 8 8 8 8 4 4
fit 1 1
print_area A1:K68
col A 11mm
col B 40mm
col C 11mm
col D 11mm
col E 12mm
col F 16mm
col G 15mm
col H 15mm
col I 15mm
col J 15mm
col K 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 2mm
row 6:7 4mm
row 8:51 3.6mm
row 52:53 4mm
row 54 3mm
row 55 5mm
row 56:67 4mm
row 68 4mm
merge A1:K1 "勤務実績明細書" title
merge A2:H2 "**K_YM" align=center valign=center bold size=11
merge I2:K2 "**KYUYO_NO" align=right valign=center
cell A3 - valign=center
cell B3 "**SYAIN" size=12 bold valign=center
cell C3 "様" size=12 valign=center
merge H3:K3 "**HAKKO_DATE" align=right valign=center
merge H4:K4 "**KAISYA" align=right valign=center size=11
merge A6:A7 "日付" head
merge A8:A9 "**DATE" day
merge A10:A11 - day
merge A12:A13 - day
merge A14:A15 - day
merge A16:A17 - day
merge A18:A19 - day
merge A20:A21 - day
merge A22:A23 - day
merge A24:A25 - day
merge A26:A27 - day
merge A28:A29 - day
merge A30:A31 - day
merge A32:A33 - day
merge A34:A35 - day
merge A36:A37 - day
merge A38:A39 - day
merge A40:A41 - day
merge A42:A43 - day
merge A44:A45 - day
merge A46:A47 - day
merge A48:A49 - day
merge A50:A51 - day
merge B6:B7 "現場・業務" head
merge B8:B9 "**GENBA" line wrap size=7
merge B10:B11 - line wrap size=7
merge B12:B13 - line wrap size=7
merge B14:B15 - line wrap size=7
merge B16:B17 - line wrap size=7
merge B18:B19 - line wrap size=7
merge B20:B21 - line wrap size=7
merge B22:B23 - line wrap size=7
merge B24:B25 - line wrap size=7
merge B26:B27 - line wrap size=7
merge B28:B29 - line wrap size=7
merge B30:B31 - line wrap size=7
merge B32:B33 - line wrap size=7
merge B34:B35 - line wrap size=7
merge B36:B37 - line wrap size=7
merge B38:B39 - line wrap size=7
merge B40:B41 - line wrap size=7
merge B42:B43 - line wrap size=7
merge B44:B45 - line wrap size=7
merge B46:B47 - line wrap size=7
merge B48:B49 - line wrap size=7
merge B50:B51 - line wrap size=7
merge C6:C7 "区分" head
merge C8:C9 "**KUBUN" line
merge C10:C11 - line
merge C12:C13 - line
merge C14:C15 - line
merge C16:C17 - line
merge C18:C19 - line
merge C20:C21 - line
merge C22:C23 - line
merge C24:C25 - line
merge C26:C27 - line
merge C28:C29 - line
merge C30:C31 - line
merge C32:C33 - line
merge C34:C35 - line
merge C36:C37 - line
merge C38:C39 - line
merge C40:C41 - line
merge C42:C43 - line
merge C44:C45 - line
merge C46:C47 - line
merge C48:C49 - line
merge C50:C51 - line
cell D6 "上番" head
cell D7 "下番" head
cell D8 "**JOBAN" time border-bottom=hair
cell D9 "**GEBAN" time border-top=hair
cell D10 - time border-bottom=hair
cell D11 - time border-top=hair
cell D12 - time border-bottom=hair
cell D13 - time border-top=hair
cell D14 - time border-bottom=hair
cell D15 - time border-top=hair
cell D16 - time border-bottom=hair
cell D17 - time border-top=hair
cell D18 - time border-bottom=hair
cell D19 - time border-top=hair
cell D20 - time border-bottom=hair
cell D21 - time border-top=hair
cell D22 - time border-bottom=hair
cell D23 - time border-top=hair
cell D24 - time border-bottom=hair
cell D25 - time border-top=hair
cell D26 - time border-bottom=hair
cell D27 - time border-top=hair
cell D28 - time border-bottom=hair
cell D29 - time border-top=hair
cell D30 - time border-bottom=hair
cell D31 - time border-top=hair
cell D32 - time border-bottom=hair
cell D33 - time border-top=hair
cell D34 - time border-bottom=hair
cell D35 - time border-top=hair
cell D36 - time border-bottom=hair
cell D37 - time border-top=hair
cell D38 - time border-bottom=hair
cell D39 - time border-top=hair
cell D40 - time border-bottom=hair
cell D41 - time border-top=hair
cell D42 - time border-bottom=hair
cell D43 - time border-top=hair
cell D44 - time border-bottom=hair
cell D45 - time border-top=hair
cell D46 - time border-bottom=hair
cell D47 - time border-top=hair
cell D48 - time border-bottom=hair
cell D49 - time border-top=hair
cell D50 - time border-bottom=hair
cell D51 - time border-top=hair
cell E6 "労働時間" head
cell E7 "基本時間" head
cell E8 "**JIKAN_KEI" num border-bottom=hair
cell E9 "**KIHON_JIKAN" num border-top=hair
cell E10 - num border-bottom=hair
cell E11 - num border-top=hair
cell E12 - num border-bottom=hair
cell E13 - num border-top=hair
cell E14 - num border-bottom=hair
cell E15 - num border-top=hair
cell E16 - num border-bottom=hair
cell E17 - num border-top=hair
cell E18 - num border-bottom=hair
cell E19 - num border-top=hair
cell E20 - num border-bottom=hair
cell E21 - num border-top=hair
cell E22 - num border-bottom=hair
cell E23 - num border-top=hair
cell E24 - num border-bottom=hair
cell E25 - num border-top=hair
cell E26 - num border-bottom=hair
cell E27 - num border-top=hair
cell E28 - num border-bottom=hair
cell E29 - num border-top=hair
cell E30 - num border-bottom=hair
cell E31 - num border-top=hair
cell E32 - num border-bottom=hair
cell E33 - num border-top=hair
cell E34 - num border-bottom=hair
cell E35 - num border-top=hair
cell E36 - num border-bottom=hair
cell E37 - num border-top=hair
cell E38 - num border-bottom=hair
cell E39 - num border-top=hair
cell E40 - num border-bottom=hair
cell E41 - num border-top=hair
cell E42 - num border-bottom=hair
cell E43 - num border-top=hair
cell E44 - num border-bottom=hair
cell E45 - num border-top=hair
cell E46 - num border-bottom=hair
cell E47 - num border-top=hair
cell E48 - num border-bottom=hair
cell E49 - num border-top=hair
cell E50 - num border-bottom=hair
cell E51 - num border-top=hair
merge F6:F7 "基本給" head
merge F8:F9 "**KIHON_KIN" yen
merge F10:F11 - yen
merge F12:F13 - yen
merge F14:F15 - yen
merge F16:F17 - yen
merge F18:F19 - yen
merge F20:F21 - yen
merge F22:F23 - yen
merge F24:F25 - yen
merge F26:F27 - yen
merge F28:F29 - yen
merge F30:F31 - yen
merge F32:F33 - yen
merge F34:F35 - yen
merge F36:F37 - yen
merge F38:F39 - yen
merge F40:F41 - yen
merge F42:F43 - yen
merge F44:F45 - yen
merge F46:F47 - yen
merge F48:F49 - yen
merge F50:F51 - yen
cell G6 "時間外" head
cell G7 "時間外手当" head
cell G8 "**GAI_JIKAN" num border-bottom=hair
cell G9 "**GAI_KIN" yen border-top=hair
cell G10 - num border-bottom=hair
cell G11 - yen border-top=hair
cell G12 - num border-bottom=hair
cell G13 - yen border-top=hair
cell G14 - num border-bottom=hair
cell G15 - yen border-top=hair
cell G16 - num border-bottom=hair
cell G17 - yen border-top=hair
cell G18 - num border-bottom=hair
cell G19 - yen border-top=hair
cell G20 - num border-bottom=hair
cell G21 - yen border-top=hair
cell G22 - num border-bottom=hair
cell G23 - yen border-top=hair
cell G24 - num border-bottom=hair
cell G25 - yen border-top=hair
cell G26 - num border-bottom=hair
cell G27 - yen border-top=hair
cell G28 - num border-bottom=hair
cell G29 - yen border-top=hair
cell G30 - num border-bottom=hair
cell G31 - yen border-top=hair
cell G32 - num border-bottom=hair
cell G33 - yen border-top=hair
cell G34 - num border-bottom=hair
cell G35 - yen border-top=hair
cell G36 - num border-bottom=hair
cell G37 - yen border-top=hair
cell G38 - num border-bottom=hair
cell G39 - yen border-top=hair
cell G40 - num border-bottom=hair
cell G41 - yen border-top=hair
cell G42 - num border-bottom=hair
cell G43 - yen border-top=hair
cell G44 - num border-bottom=hair
cell G45 - yen border-top=hair
cell G46 - num border-bottom=hair
cell G47 - yen border-top=hair
cell G48 - num border-bottom=hair
cell G49 - yen border-top=hair
cell G50 - num border-bottom=hair
cell G51 - yen border-top=hair
cell H6 "深夜休日" head
cell H7 "割増手当" head
cell H8 "**MASHI_JIKAN" num border-bottom=hair
cell H9 "**MASHI_KIN" yen border-top=hair
cell H10 - num border-bottom=hair
cell H11 - yen border-top=hair
cell H12 - num border-bottom=hair
cell H13 - yen border-top=hair
cell H14 - num border-bottom=hair
cell H15 - yen border-top=hair
cell H16 - num border-bottom=hair
cell H17 - yen border-top=hair
cell H18 - num border-bottom=hair
cell H19 - yen border-top=hair
cell H20 - num border-bottom=hair
cell H21 - yen border-top=hair
cell H22 - num border-bottom=hair
cell H23 - yen border-top=hair
cell H24 - num border-bottom=hair
cell H25 - yen border-top=hair
cell H26 - num border-bottom=hair
cell H27 - yen border-top=hair
cell H28 - num border-bottom=hair
cell H29 - yen border-top=hair
cell H30 - num border-bottom=hair
cell H31 - yen border-top=hair
cell H32 - num border-bottom=hair
cell H33 - yen border-top=hair
cell H34 - num border-bottom=hair
cell H35 - yen border-top=hair
cell H36 - num border-bottom=hair
cell H37 - yen border-top=hair
cell H38 - num border-bottom=hair
cell H39 - yen border-top=hair
cell H40 - num border-bottom=hair
cell H41 - yen border-top=hair
cell H42 - num border-bottom=hair
cell H43 - yen border-top=hair
cell H44 - num border-bottom=hair
cell H45 - yen border-top=hair
cell H46 - num border-bottom=hair
cell H47 - yen border-top=hair
cell H48 - num border-bottom=hair
cell H49 - yen border-top=hair
cell H50 - num border-bottom=hair
cell H51 - yen border-top=hair
cell I6 "遅早時間" head
cell I7 "減額" head
cell I8 "**C_S_JIKAN" num border-bottom=hair
cell I9 "**KOJO_KIN" yen border-top=hair
cell I10 - num border-bottom=hair
cell I11 - yen border-top=hair
cell I12 - num border-bottom=hair
cell I13 - yen border-top=hair
cell I14 - num border-bottom=hair
cell I15 - yen border-top=hair
cell I16 - num border-bottom=hair
cell I17 - yen border-top=hair
cell I18 - num border-bottom=hair
cell I19 - yen border-top=hair
cell I20 - num border-bottom=hair
cell I21 - yen border-top=hair
cell I22 - num border-bottom=hair
cell I23 - yen border-top=hair
cell I24 - num border-bottom=hair
cell I25 - yen border-top=hair
cell I26 - num border-bottom=hair
cell I27 - yen border-top=hair
cell I28 - num border-bottom=hair
cell I29 - yen border-top=hair
cell I30 - num border-bottom=hair
cell I31 - yen border-top=hair
cell I32 - num border-bottom=hair
cell I33 - yen border-top=hair
cell I34 - num border-bottom=hair
cell I35 - yen border-top=hair
cell I36 - num border-bottom=hair
cell I37 - yen border-top=hair
cell I38 - num border-bottom=hair
cell I39 - yen border-top=hair
cell I40 - num border-bottom=hair
cell I41 - yen border-top=hair
cell I42 - num border-bottom=hair
cell I43 - yen border-top=hair
cell I44 - num border-bottom=hair
cell I45 - yen border-top=hair
cell I46 - num border-bottom=hair
cell I47 - yen border-top=hair
cell I48 - num border-bottom=hair
cell I49 - yen border-top=hair
cell I50 - num border-bottom=hair
cell I51 - yen border-top=hair
merge J6:J7 "手当" head
merge J8:J9 "**TEATE_KIN" yen
merge J10:J11 - yen
merge J12:J13 - yen
merge J14:J15 - yen
merge J16:J17 - yen
merge J18:J19 - yen
merge J20:J21 - yen
merge J22:J23 - yen
merge J24:J25 - yen
merge J26:J27 - yen
merge J28:J29 - yen
merge J30:J31 - yen
merge J32:J33 - yen
merge J34:J35 - yen
merge J36:J37 - yen
merge J38:J39 - yen
merge J40:J41 - yen
merge J42:J43 - yen
merge J44:J45 - yen
merge J46:J47 - yen
merge J48:J49 - yen
merge J50:J51 - yen
merge K6:K7 "金額" head
merge K8:K9 "**KIN" yen
merge K10:K11 - yen
merge K12:K13 - yen
merge K14:K15 - yen
merge K16:K17 - yen
merge K18:K19 - yen
merge K20:K21 - yen
merge K22:K23 - yen
merge K24:K25 - yen
merge K26:K27 - yen
merge K28:K29 - yen
merge K30:K31 - yen
merge K32:K33 - yen
merge K34:K35 - yen
merge K36:K37 - yen
merge K38:K39 - yen
merge K40:K41 - yen
merge K42:K43 - yen
merge K44:K45 - yen
merge K46:K47 - yen
merge K48:K49 - yen
merge K50:K51 - yen
merge A52:C53 "**GOKEI_NAME" total align=center
cell D52 - total align=right numfmt="#,##0.##"
cell D53 - total align=right numfmt="#,##0.##"
cell E52 "**SUM_JIKAN" total align=right numfmt="#,##0.##"
cell E53 "**SUM_KIHON_JIKAN" total align=right numfmt="#,##0.##"
merge F52:F53 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell G52 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell G53 "**SUM_GAI_KIN" total align=right numfmt="#,##0.##"
cell H52 "**SUM_MASHI_JIKAN" total align=right numfmt="#,##0.##"
cell H53 "**SUM_MASHI_KIN" total align=right numfmt="#,##0.##"
cell I52 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell I53 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
merge J52:J53 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
merge K52:K53 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A6:K53 medium
merge A55:B55 "支給項目" head
cell C55 "回数" head
merge D55:E55 "金額" head
rowmerge A56:B67 line
cell A56 "**SUMMARY" line
format C56:C67 num
cell C56 "**T_SU" num
rowmerge D56:E67 yen
cell D56 "**S_KIN" yen
merge F55:G55 "控除項目" head
cell H55 "金額" head
rowmerge F56:G67 line
cell F56 "**KOJO" line
format H56:H67 yen
cell H56 "**K_KIN" yen
cell I55 "総支給額" head
merge J55:K55 "**TOTAL" yen bold
cell I56 "課税" head
merge J56:K56 "**KAZEI" yen
cell I57 "非課税" head
merge J57:K57 "**HIKAZEI" yen
cell I58 "控除計" head
merge J58:K58 "**K_KIN_TOTAL" yen
cell I59 "差引支給額" head
merge J59:K59 "**SHIKYU" yen bold
cell I60 "実働時間" head
merge J60:K60 "**JIKAN" num
merge I61:K61 "日数" head
cell I62 "**NISSU_KUBUN" line
cell J62 "**NISSU" num
cell K62 "**NISSU_TANI" line
cell I63 - line
cell J63 - num
cell K63 - line
cell I64 - line
cell J64 - num
cell K64 - line
cell I65 "備考" head
merge J65:K67 "**BIKOU" wrap valign=top border=thin
frame A55:E67 medium
frame F55:H67 medium
frame I55:K67 medium

sheet "勤務実績明細書・縦・休憩有"
paper A4 portrait
margins 8 8 8 8 4 4
fit 1 1
print_area A1:L68
col A 11mm
col B 40mm
col C 11mm
col D 11mm
col E 10mm
col F 12mm
col G 16mm
col H 15mm
col I 15mm
col J 15mm
col K 15mm
col L 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 2mm
row 6:7 4mm
row 8:51 3.6mm
row 52:53 4mm
row 54 3mm
row 55 5mm
row 56:67 4mm
row 68 4mm
merge A1:L1 "勤務実績明細書" title
merge A2:I2 "**K_YM" align=center valign=center bold size=11
merge J2:L2 "**KYUYO_NO" align=right valign=center
cell A3 - valign=center
cell B3 "**SYAIN" size=12 bold valign=center
cell C3 "様" size=12 valign=center
merge I3:L3 "**HAKKO_DATE" align=right valign=center
merge I4:L4 "**KAISYA" align=right valign=center size=11
merge A6:A7 "日付" head
merge A8:A9 "**DATE" day
merge A10:A11 - day
merge A12:A13 - day
merge A14:A15 - day
merge A16:A17 - day
merge A18:A19 - day
merge A20:A21 - day
merge A22:A23 - day
merge A24:A25 - day
merge A26:A27 - day
merge A28:A29 - day
merge A30:A31 - day
merge A32:A33 - day
merge A34:A35 - day
merge A36:A37 - day
merge A38:A39 - day
merge A40:A41 - day
merge A42:A43 - day
merge A44:A45 - day
merge A46:A47 - day
merge A48:A49 - day
merge A50:A51 - day
merge B6:B7 "現場・業務" head
merge B8:B9 "**GENBA" line wrap size=7
merge B10:B11 - line wrap size=7
merge B12:B13 - line wrap size=7
merge B14:B15 - line wrap size=7
merge B16:B17 - line wrap size=7
merge B18:B19 - line wrap size=7
merge B20:B21 - line wrap size=7
merge B22:B23 - line wrap size=7
merge B24:B25 - line wrap size=7
merge B26:B27 - line wrap size=7
merge B28:B29 - line wrap size=7
merge B30:B31 - line wrap size=7
merge B32:B33 - line wrap size=7
merge B34:B35 - line wrap size=7
merge B36:B37 - line wrap size=7
merge B38:B39 - line wrap size=7
merge B40:B41 - line wrap size=7
merge B42:B43 - line wrap size=7
merge B44:B45 - line wrap size=7
merge B46:B47 - line wrap size=7
merge B48:B49 - line wrap size=7
merge B50:B51 - line wrap size=7
merge C6:C7 "区分" head
merge C8:C9 "**KUBUN" line
merge C10:C11 - line
merge C12:C13 - line
merge C14:C15 - line
merge C16:C17 - line
merge C18:C19 - line
merge C20:C21 - line
merge C22:C23 - line
merge C24:C25 - line
merge C26:C27 - line
merge C28:C29 - line
merge C30:C31 - line
merge C32:C33 - line
merge C34:C35 - line
merge C36:C37 - line
merge C38:C39 - line
merge C40:C41 - line
merge C42:C43 - line
merge C44:C45 - line
merge C46:C47 - line
merge C48:C49 - line
merge C50:C51 - line
cell D6 "上番" head
cell D7 "下番" head
cell D8 "**JOBAN" time border-bottom=hair
cell D9 "**GEBAN" time border-top=hair
cell D10 - time border-bottom=hair
cell D11 - time border-top=hair
cell D12 - time border-bottom=hair
cell D13 - time border-top=hair
cell D14 - time border-bottom=hair
cell D15 - time border-top=hair
cell D16 - time border-bottom=hair
cell D17 - time border-top=hair
cell D18 - time border-bottom=hair
cell D19 - time border-top=hair
cell D20 - time border-bottom=hair
cell D21 - time border-top=hair
cell D22 - time border-bottom=hair
cell D23 - time border-top=hair
cell D24 - time border-bottom=hair
cell D25 - time border-top=hair
cell D26 - time border-bottom=hair
cell D27 - time border-top=hair
cell D28 - time border-bottom=hair
cell D29 - time border-top=hair
cell D30 - time border-bottom=hair
cell D31 - time border-top=hair
cell D32 - time border-bottom=hair
cell D33 - time border-top=hair
cell D34 - time border-bottom=hair
cell D35 - time border-top=hair
cell D36 - time border-bottom=hair
cell D37 - time border-top=hair
cell D38 - time border-bottom=hair
cell D39 - time border-top=hair
cell D40 - time border-bottom=hair
cell D41 - time border-top=hair
cell D42 - time border-bottom=hair
cell D43 - time border-top=hair
cell D44 - time border-bottom=hair
cell D45 - time border-top=hair
cell D46 - time border-bottom=hair
cell D47 - time border-top=hair
cell D48 - time border-bottom=hair
cell D49 - time border-top=hair
cell D50 - time border-bottom=hair
cell D51 - time border-top=hair
merge E6:E7 "休憩" head
merge E8:E9 "**KYUKEI" num
merge E10:E11 - num
merge E12:E13 - num
merge E14:E15 - num
merge E16:E17 - num
merge E18:E19 - num
merge E20:E21 - num
merge E22:E23 - num
merge E24:E25 - num
merge E26:E27 - num
merge E28:E29 - num
merge E30:E31 - num
merge E32:E33 - num
merge E34:E35 - num
merge E36:E37 - num
merge E38:E39 - num
merge E40:E41 - num
merge E42:E43 - num
merge E44:E45 - num
merge E46:E47 - num
merge E48:E49 - num
merge E50:E51 - num
cell F6 "労働時間" head
cell F7 "基本時間" head
cell F8 "**JIKAN_KEI" num border-bottom=hair
cell F9 "**KIHON_JIKAN" num border-top=hair
cell F10 - num border-bottom=hair
cell F11 - num border-top=hair
cell F12 - num border-bottom=hair
cell F13 - num border-top=hair
cell F14 - num border-bottom=hair
cell F15 - num border-top=hair
cell F16 - num border-bottom=hair
cell F17 - num border-top=hair
cell F18 - num border-bottom=hair
cell F19 - num border-top=hair
cell F20 - num border-bottom=hair
cell F21 - num border-top=hair
cell F22 - num border-bottom=hair
cell F23 - num border-top=hair
cell F24 - num border-bottom=hair
cell F25 - num border-top=hair
cell F26 - num border-bottom=hair
cell F27 - num border-top=hair
cell F28 - num border-bottom=hair
cell F29 - num border-top=hair
cell F30 - num border-bottom=hair
cell F31 - num border-top=hair
cell F32 - num border-bottom=hair
cell F33 - num border-top=hair
cell F34 - num border-bottom=hair
cell F35 - num border-top=hair
cell F36 - num border-bottom=hair
cell F37 - num border-top=hair
cell F38 - num border-bottom=hair
cell F39 - num border-top=hair
cell F40 - num border-bottom=hair
cell F41 - num border-top=hair
cell F42 - num border-bottom=hair
cell F43 - num border-top=hair
cell F44 - num border-bottom=hair
cell F45 - num border-top=hair
cell F46 - num border-bottom=hair
cell F47 - num border-top=hair
cell F48 - num border-bottom=hair
cell F49 - num border-top=hair
cell F50 - num border-bottom=hair
cell F51 - num border-top=hair
merge G6:G7 "基本給" head
merge G8:G9 "**KIHON_KIN" yen
merge G10:G11 - yen
merge G12:G13 - yen
merge G14:G15 - yen
merge G16:G17 - yen
merge G18:G19 - yen
merge G20:G21 - yen
merge G22:G23 - yen
merge G24:G25 - yen
merge G26:G27 - yen
merge G28:G29 - yen
merge G30:G31 - yen
merge G32:G33 - yen
merge G34:G35 - yen
merge G36:G37 - yen
merge G38:G39 - yen
merge G40:G41 - yen
merge G42:G43 - yen
merge G44:G45 - yen
merge G46:G47 - yen
merge G48:G49 - yen
merge G50:G51 - yen
cell H6 "時間外" head
cell H7 "時間外手当" head
cell H8 "**GAI_JIKAN" num border-bottom=hair
cell H9 "**GAI_KIN" yen border-top=hair
cell H10 - num border-bottom=hair
cell H11 - yen border-top=hair
cell H12 - num border-bottom=hair
cell H13 - yen border-top=hair
cell H14 - num border-bottom=hair
cell H15 - yen border-top=hair
cell H16 - num border-bottom=hair
cell H17 - yen border-top=hair
cell H18 - num border-bottom=hair
cell H19 - yen border-top=hair
cell H20 - num border-bottom=hair
cell H21 - yen border-top=hair
cell H22 - num border-bottom=hair
cell H23 - yen border-top=hair
cell H24 - num border-bottom=hair
cell H25 - yen border-top=hair
cell H26 - num border-bottom=hair
cell H27 - yen border-top=hair
cell H28 - num border-bottom=hair
cell H29 - yen border-top=hair
cell H30 - num border-bottom=hair
cell H31 - yen border-top=hair
cell H32 - num border-bottom=hair
cell H33 - yen border-top=hair
cell H34 - num border-bottom=hair
cell H35 - yen border-top=hair
cell H36 - num border-bottom=hair
cell H37 - yen border-top=hair
cell H38 - num border-bottom=hair
cell H39 - yen border-top=hair
cell H40 - num border-bottom=hair
cell H41 - yen border-top=hair
cell H42 - num border-bottom=hair
cell H43 - yen border-top=hair
cell H44 - num border-bottom=hair
cell H45 - yen border-top=hair
cell H46 - num border-bottom=hair
cell H47 - yen border-top=hair
cell H48 - num border-bottom=hair
cell H49 - yen border-top=hair
cell H50 - num border-bottom=hair
cell H51 - yen border-top=hair
cell I6 "深夜休日" head
cell I7 "割増手当" head
cell I8 "**MASHI_JIKAN" num border-bottom=hair
cell I9 "**MASHI_KIN" yen border-top=hair
cell I10 - num border-bottom=hair
cell I11 - yen border-top=hair
cell I12 - num border-bottom=hair
cell I13 - yen border-top=hair
cell I14 - num border-bottom=hair
cell I15 - yen border-top=hair
cell I16 - num border-bottom=hair
cell I17 - yen border-top=hair
cell I18 - num border-bottom=hair
cell I19 - yen border-top=hair
cell I20 - num border-bottom=hair
cell I21 - yen border-top=hair
cell I22 - num border-bottom=hair
cell I23 - yen border-top=hair
cell I24 - num border-bottom=hair
cell I25 - yen border-top=hair
cell I26 - num border-bottom=hair
cell I27 - yen border-top=hair
cell I28 - num border-bottom=hair
cell I29 - yen border-top=hair
cell I30 - num border-bottom=hair
cell I31 - yen border-top=hair
cell I32 - num border-bottom=hair
cell I33 - yen border-top=hair
cell I34 - num border-bottom=hair
cell I35 - yen border-top=hair
cell I36 - num border-bottom=hair
cell I37 - yen border-top=hair
cell I38 - num border-bottom=hair
cell I39 - yen border-top=hair
cell I40 - num border-bottom=hair
cell I41 - yen border-top=hair
cell I42 - num border-bottom=hair
cell I43 - yen border-top=hair
cell I44 - num border-bottom=hair
cell I45 - yen border-top=hair
cell I46 - num border-bottom=hair
cell I47 - yen border-top=hair
cell I48 - num border-bottom=hair
cell I49 - yen border-top=hair
cell I50 - num border-bottom=hair
cell I51 - yen border-top=hair
cell J6 "遅早時間" head
cell J7 "減額" head
cell J8 "**C_S_JIKAN" num border-bottom=hair
cell J9 "**KOJO_KIN" yen border-top=hair
cell J10 - num border-bottom=hair
cell J11 - yen border-top=hair
cell J12 - num border-bottom=hair
cell J13 - yen border-top=hair
cell J14 - num border-bottom=hair
cell J15 - yen border-top=hair
cell J16 - num border-bottom=hair
cell J17 - yen border-top=hair
cell J18 - num border-bottom=hair
cell J19 - yen border-top=hair
cell J20 - num border-bottom=hair
cell J21 - yen border-top=hair
cell J22 - num border-bottom=hair
cell J23 - yen border-top=hair
cell J24 - num border-bottom=hair
cell J25 - yen border-top=hair
cell J26 - num border-bottom=hair
cell J27 - yen border-top=hair
cell J28 - num border-bottom=hair
cell J29 - yen border-top=hair
cell J30 - num border-bottom=hair
cell J31 - yen border-top=hair
cell J32 - num border-bottom=hair
cell J33 - yen border-top=hair
cell J34 - num border-bottom=hair
cell J35 - yen border-top=hair
cell J36 - num border-bottom=hair
cell J37 - yen border-top=hair
cell J38 - num border-bottom=hair
cell J39 - yen border-top=hair
cell J40 - num border-bottom=hair
cell J41 - yen border-top=hair
cell J42 - num border-bottom=hair
cell J43 - yen border-top=hair
cell J44 - num border-bottom=hair
cell J45 - yen border-top=hair
cell J46 - num border-bottom=hair
cell J47 - yen border-top=hair
cell J48 - num border-bottom=hair
cell J49 - yen border-top=hair
cell J50 - num border-bottom=hair
cell J51 - yen border-top=hair
merge K6:K7 "手当" head
merge K8:K9 "**TEATE_KIN" yen
merge K10:K11 - yen
merge K12:K13 - yen
merge K14:K15 - yen
merge K16:K17 - yen
merge K18:K19 - yen
merge K20:K21 - yen
merge K22:K23 - yen
merge K24:K25 - yen
merge K26:K27 - yen
merge K28:K29 - yen
merge K30:K31 - yen
merge K32:K33 - yen
merge K34:K35 - yen
merge K36:K37 - yen
merge K38:K39 - yen
merge K40:K41 - yen
merge K42:K43 - yen
merge K44:K45 - yen
merge K46:K47 - yen
merge K48:K49 - yen
merge K50:K51 - yen
merge L6:L7 "金額" head
merge L8:L9 "**KIN" yen
merge L10:L11 - yen
merge L12:L13 - yen
merge L14:L15 - yen
merge L16:L17 - yen
merge L18:L19 - yen
merge L20:L21 - yen
merge L22:L23 - yen
merge L24:L25 - yen
merge L26:L27 - yen
merge L28:L29 - yen
merge L30:L31 - yen
merge L32:L33 - yen
merge L34:L35 - yen
merge L36:L37 - yen
merge L38:L39 - yen
merge L40:L41 - yen
merge L42:L43 - yen
merge L44:L45 - yen
merge L46:L47 - yen
merge L48:L49 - yen
merge L50:L51 - yen
merge A52:C53 "**GOKEI_NAME" total align=center
cell D52 - total align=right numfmt="#,##0.##"
cell D53 - total align=right numfmt="#,##0.##"
merge E52:E53 - total align=right numfmt="#,##0.##"
cell F52 "**SUM_JIKAN" total align=right numfmt="#,##0.##"
cell F53 "**SUM_KIHON_JIKAN" total align=right numfmt="#,##0.##"
merge G52:G53 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell H52 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell H53 "**SUM_GAI_KIN" total align=right numfmt="#,##0.##"
cell I52 "**SUM_MASHI_JIKAN" total align=right numfmt="#,##0.##"
cell I53 "**SUM_MASHI_KIN" total align=right numfmt="#,##0.##"
cell J52 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell J53 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
merge K52:K53 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
merge L52:L53 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A6:L53 medium
merge A55:B55 "支給項目" head
cell C55 "回数" head
merge D55:E55 "金額" head
rowmerge A56:B67 line
cell A56 "**SUMMARY" line
format C56:C67 num
cell C56 "**T_SU" num
rowmerge D56:E67 yen
cell D56 "**S_KIN" yen
merge F55:G55 "控除項目" head
cell H55 "金額" head
rowmerge F56:G67 line
cell F56 "**KOJO" line
format H56:H67 yen
cell H56 "**K_KIN" yen
cell J55 "総支給額" head
merge K55:L55 "**TOTAL" yen bold
cell J56 "課税" head
merge K56:L56 "**KAZEI" yen
cell J57 "非課税" head
merge K57:L57 "**HIKAZEI" yen
cell J58 "控除計" head
merge K58:L58 "**K_KIN_TOTAL" yen
cell J59 "差引支給額" head
merge K59:L59 "**SHIKYU" yen bold
cell J60 "実働時間" head
merge K60:L60 "**JIKAN" num
merge J61:L61 "日数" head
cell J62 "**NISSU_KUBUN" line
cell K62 "**NISSU" num
cell L62 "**NISSU_TANI" line
cell J63 - line
cell K63 - num
cell L63 - line
cell J64 - line
cell K64 - num
cell L64 - line
cell J65 "備考" head
merge K65:L67 "**BIKOU" wrap valign=top border=thin
frame A55:E67 medium
frame F55:H67 medium
frame J55:L67 medium

sheet "勤務実績明細書・縦・手当別"
paper A4 portrait
margins 8 8 8 8 4 4
fit 1 1
print_area A1:K68
col A 11mm
col B 40mm
col C 11mm
col D 11mm
col E 12mm
col F 16mm
col G 15mm
col H 15mm
col I 15mm
col J 15mm
col K 17mm
row 1 10mm
row 2 6mm
row 3 7mm
row 4 6mm
row 5 2mm
row 6:7 4mm
row 8:51 3.6mm
row 52:53 4mm
row 54 3mm
row 55 5mm
row 56:67 4mm
row 68 4mm
merge A1:K1 "勤務実績明細書" title
merge A2:H2 "**K_YM" align=center valign=center bold size=11
merge I2:K2 "**KYUYO_NO" align=right valign=center
cell A3 - valign=center
cell B3 "**SYAIN" size=12 bold valign=center
cell C3 "様" size=12 valign=center
merge H3:K3 "**HAKKO_DATE" align=right valign=center
merge H4:K4 "**KAISYA" align=right valign=center size=11
merge A6:A7 "日付" head
merge A8:A9 "**DATE" day
merge A10:A11 - day
merge A12:A13 - day
merge A14:A15 - day
merge A16:A17 - day
merge A18:A19 - day
merge A20:A21 - day
merge A22:A23 - day
merge A24:A25 - day
merge A26:A27 - day
merge A28:A29 - day
merge A30:A31 - day
merge A32:A33 - day
merge A34:A35 - day
merge A36:A37 - day
merge A38:A39 - day
merge A40:A41 - day
merge A42:A43 - day
merge A44:A45 - day
merge A46:A47 - day
merge A48:A49 - day
merge A50:A51 - day
merge B6:B7 "現場・業務" head
merge B8:B9 "**GENBA" line wrap size=7
merge B10:B11 - line wrap size=7
merge B12:B13 - line wrap size=7
merge B14:B15 - line wrap size=7
merge B16:B17 - line wrap size=7
merge B18:B19 - line wrap size=7
merge B20:B21 - line wrap size=7
merge B22:B23 - line wrap size=7
merge B24:B25 - line wrap size=7
merge B26:B27 - line wrap size=7
merge B28:B29 - line wrap size=7
merge B30:B31 - line wrap size=7
merge B32:B33 - line wrap size=7
merge B34:B35 - line wrap size=7
merge B36:B37 - line wrap size=7
merge B38:B39 - line wrap size=7
merge B40:B41 - line wrap size=7
merge B42:B43 - line wrap size=7
merge B44:B45 - line wrap size=7
merge B46:B47 - line wrap size=7
merge B48:B49 - line wrap size=7
merge B50:B51 - line wrap size=7
merge C6:C7 "区分" head
merge C8:C9 "**KUBUN" line
merge C10:C11 - line
merge C12:C13 - line
merge C14:C15 - line
merge C16:C17 - line
merge C18:C19 - line
merge C20:C21 - line
merge C22:C23 - line
merge C24:C25 - line
merge C26:C27 - line
merge C28:C29 - line
merge C30:C31 - line
merge C32:C33 - line
merge C34:C35 - line
merge C36:C37 - line
merge C38:C39 - line
merge C40:C41 - line
merge C42:C43 - line
merge C44:C45 - line
merge C46:C47 - line
merge C48:C49 - line
merge C50:C51 - line
cell D6 "上番" head
cell D7 "下番" head
cell D8 "**JOBAN" time border-bottom=hair
cell D9 "**GEBAN" time border-top=hair
cell D10 - time border-bottom=hair
cell D11 - time border-top=hair
cell D12 - time border-bottom=hair
cell D13 - time border-top=hair
cell D14 - time border-bottom=hair
cell D15 - time border-top=hair
cell D16 - time border-bottom=hair
cell D17 - time border-top=hair
cell D18 - time border-bottom=hair
cell D19 - time border-top=hair
cell D20 - time border-bottom=hair
cell D21 - time border-top=hair
cell D22 - time border-bottom=hair
cell D23 - time border-top=hair
cell D24 - time border-bottom=hair
cell D25 - time border-top=hair
cell D26 - time border-bottom=hair
cell D27 - time border-top=hair
cell D28 - time border-bottom=hair
cell D29 - time border-top=hair
cell D30 - time border-bottom=hair
cell D31 - time border-top=hair
cell D32 - time border-bottom=hair
cell D33 - time border-top=hair
cell D34 - time border-bottom=hair
cell D35 - time border-top=hair
cell D36 - time border-bottom=hair
cell D37 - time border-top=hair
cell D38 - time border-bottom=hair
cell D39 - time border-top=hair
cell D40 - time border-bottom=hair
cell D41 - time border-top=hair
cell D42 - time border-bottom=hair
cell D43 - time border-top=hair
cell D44 - time border-bottom=hair
cell D45 - time border-top=hair
cell D46 - time border-bottom=hair
cell D47 - time border-top=hair
cell D48 - time border-bottom=hair
cell D49 - time border-top=hair
cell D50 - time border-bottom=hair
cell D51 - time border-top=hair
cell E6 "労働時間" head
cell E7 "基本時間" head
cell E8 "**JIKAN_KEI" num border-bottom=hair
cell E9 "**KIHON_JIKAN" num border-top=hair
cell E10 - num border-bottom=hair
cell E11 - num border-top=hair
cell E12 - num border-bottom=hair
cell E13 - num border-top=hair
cell E14 - num border-bottom=hair
cell E15 - num border-top=hair
cell E16 - num border-bottom=hair
cell E17 - num border-top=hair
cell E18 - num border-bottom=hair
cell E19 - num border-top=hair
cell E20 - num border-bottom=hair
cell E21 - num border-top=hair
cell E22 - num border-bottom=hair
cell E23 - num border-top=hair
cell E24 - num border-bottom=hair
cell E25 - num border-top=hair
cell E26 - num border-bottom=hair
cell E27 - num border-top=hair
cell E28 - num border-bottom=hair
cell E29 - num border-top=hair
cell E30 - num border-bottom=hair
cell E31 - num border-top=hair
cell E32 - num border-bottom=hair
cell E33 - num border-top=hair
cell E34 - num border-bottom=hair
cell E35 - num border-top=hair
cell E36 - num border-bottom=hair
cell E37 - num border-top=hair
cell E38 - num border-bottom=hair
cell E39 - num border-top=hair
cell E40 - num border-bottom=hair
cell E41 - num border-top=hair
cell E42 - num border-bottom=hair
cell E43 - num border-top=hair
cell E44 - num border-bottom=hair
cell E45 - num border-top=hair
cell E46 - num border-bottom=hair
cell E47 - num border-top=hair
cell E48 - num border-bottom=hair
cell E49 - num border-top=hair
cell E50 - num border-bottom=hair
cell E51 - num border-top=hair
merge F6:F7 "基本給" head
merge F8:F9 "**KIHON_KIN" yen
merge F10:F11 - yen
merge F12:F13 - yen
merge F14:F15 - yen
merge F16:F17 - yen
merge F18:F19 - yen
merge F20:F21 - yen
merge F22:F23 - yen
merge F24:F25 - yen
merge F26:F27 - yen
merge F28:F29 - yen
merge F30:F31 - yen
merge F32:F33 - yen
merge F34:F35 - yen
merge F36:F37 - yen
merge F38:F39 - yen
merge F40:F41 - yen
merge F42:F43 - yen
merge F44:F45 - yen
merge F46:F47 - yen
merge F48:F49 - yen
merge F50:F51 - yen
cell G6 "時間外" head
cell G7 "時間外手当" head
cell G8 "**GAI_JIKAN" num border-bottom=hair
cell G9 "**GAI_KIN" yen border-top=hair
cell G10 - num border-bottom=hair
cell G11 - yen border-top=hair
cell G12 - num border-bottom=hair
cell G13 - yen border-top=hair
cell G14 - num border-bottom=hair
cell G15 - yen border-top=hair
cell G16 - num border-bottom=hair
cell G17 - yen border-top=hair
cell G18 - num border-bottom=hair
cell G19 - yen border-top=hair
cell G20 - num border-bottom=hair
cell G21 - yen border-top=hair
cell G22 - num border-bottom=hair
cell G23 - yen border-top=hair
cell G24 - num border-bottom=hair
cell G25 - yen border-top=hair
cell G26 - num border-bottom=hair
cell G27 - yen border-top=hair
cell G28 - num border-bottom=hair
cell G29 - yen border-top=hair
cell G30 - num border-bottom=hair
cell G31 - yen border-top=hair
cell G32 - num border-bottom=hair
cell G33 - yen border-top=hair
cell G34 - num border-bottom=hair
cell G35 - yen border-top=hair
cell G36 - num border-bottom=hair
cell G37 - yen border-top=hair
cell G38 - num border-bottom=hair
cell G39 - yen border-top=hair
cell G40 - num border-bottom=hair
cell G41 - yen border-top=hair
cell G42 - num border-bottom=hair
cell G43 - yen border-top=hair
cell G44 - num border-bottom=hair
cell G45 - yen border-top=hair
cell G46 - num border-bottom=hair
cell G47 - yen border-top=hair
cell G48 - num border-bottom=hair
cell G49 - yen border-top=hair
cell G50 - num border-bottom=hair
cell G51 - yen border-top=hair
cell H6 "深夜休日" head
cell H7 "割増手当" head
cell H8 "**MASHI_JIKAN" num border-bottom=hair
cell H9 "**MASHI_KIN" yen border-top=hair
cell H10 - num border-bottom=hair
cell H11 - yen border-top=hair
cell H12 - num border-bottom=hair
cell H13 - yen border-top=hair
cell H14 - num border-bottom=hair
cell H15 - yen border-top=hair
cell H16 - num border-bottom=hair
cell H17 - yen border-top=hair
cell H18 - num border-bottom=hair
cell H19 - yen border-top=hair
cell H20 - num border-bottom=hair
cell H21 - yen border-top=hair
cell H22 - num border-bottom=hair
cell H23 - yen border-top=hair
cell H24 - num border-bottom=hair
cell H25 - yen border-top=hair
cell H26 - num border-bottom=hair
cell H27 - yen border-top=hair
cell H28 - num border-bottom=hair
cell H29 - yen border-top=hair
cell H30 - num border-bottom=hair
cell H31 - yen border-top=hair
cell H32 - num border-bottom=hair
cell H33 - yen border-top=hair
cell H34 - num border-bottom=hair
cell H35 - yen border-top=hair
cell H36 - num border-bottom=hair
cell H37 - yen border-top=hair
cell H38 - num border-bottom=hair
cell H39 - yen border-top=hair
cell H40 - num border-bottom=hair
cell H41 - yen border-top=hair
cell H42 - num border-bottom=hair
cell H43 - yen border-top=hair
cell H44 - num border-bottom=hair
cell H45 - yen border-top=hair
cell H46 - num border-bottom=hair
cell H47 - yen border-top=hair
cell H48 - num border-bottom=hair
cell H49 - yen border-top=hair
cell H50 - num border-bottom=hair
cell H51 - yen border-top=hair
cell I6 "遅早時間" head
cell I7 "減額" head
cell I8 "**C_S_JIKAN" num border-bottom=hair
cell I9 "**KOJO_KIN" yen border-top=hair
cell I10 - num border-bottom=hair
cell I11 - yen border-top=hair
cell I12 - num border-bottom=hair
cell I13 - yen border-top=hair
cell I14 - num border-bottom=hair
cell I15 - yen border-top=hair
cell I16 - num border-bottom=hair
cell I17 - yen border-top=hair
cell I18 - num border-bottom=hair
cell I19 - yen border-top=hair
cell I20 - num border-bottom=hair
cell I21 - yen border-top=hair
cell I22 - num border-bottom=hair
cell I23 - yen border-top=hair
cell I24 - num border-bottom=hair
cell I25 - yen border-top=hair
cell I26 - num border-bottom=hair
cell I27 - yen border-top=hair
cell I28 - num border-bottom=hair
cell I29 - yen border-top=hair
cell I30 - num border-bottom=hair
cell I31 - yen border-top=hair
cell I32 - num border-bottom=hair
cell I33 - yen border-top=hair
cell I34 - num border-bottom=hair
cell I35 - yen border-top=hair
cell I36 - num border-bottom=hair
cell I37 - yen border-top=hair
cell I38 - num border-bottom=hair
cell I39 - yen border-top=hair
cell I40 - num border-bottom=hair
cell I41 - yen border-top=hair
cell I42 - num border-bottom=hair
cell I43 - yen border-top=hair
cell I44 - num border-bottom=hair
cell I45 - yen border-top=hair
cell I46 - num border-bottom=hair
cell I47 - yen border-top=hair
cell I48 - num border-bottom=hair
cell I49 - yen border-top=hair
cell I50 - num border-bottom=hair
cell I51 - yen border-top=hair
cell J6 "基準内手当" head
cell J7 "その他手当" head
cell J8 "**IN_TEATE_KIN" yen border-bottom=hair
cell J9 "**TEATE_KIN" yen border-top=hair
cell J10 - yen border-bottom=hair
cell J11 - yen border-top=hair
cell J12 - yen border-bottom=hair
cell J13 - yen border-top=hair
cell J14 - yen border-bottom=hair
cell J15 - yen border-top=hair
cell J16 - yen border-bottom=hair
cell J17 - yen border-top=hair
cell J18 - yen border-bottom=hair
cell J19 - yen border-top=hair
cell J20 - yen border-bottom=hair
cell J21 - yen border-top=hair
cell J22 - yen border-bottom=hair
cell J23 - yen border-top=hair
cell J24 - yen border-bottom=hair
cell J25 - yen border-top=hair
cell J26 - yen border-bottom=hair
cell J27 - yen border-top=hair
cell J28 - yen border-bottom=hair
cell J29 - yen border-top=hair
cell J30 - yen border-bottom=hair
cell J31 - yen border-top=hair
cell J32 - yen border-bottom=hair
cell J33 - yen border-top=hair
cell J34 - yen border-bottom=hair
cell J35 - yen border-top=hair
cell J36 - yen border-bottom=hair
cell J37 - yen border-top=hair
cell J38 - yen border-bottom=hair
cell J39 - yen border-top=hair
cell J40 - yen border-bottom=hair
cell J41 - yen border-top=hair
cell J42 - yen border-bottom=hair
cell J43 - yen border-top=hair
cell J44 - yen border-bottom=hair
cell J45 - yen border-top=hair
cell J46 - yen border-bottom=hair
cell J47 - yen border-top=hair
cell J48 - yen border-bottom=hair
cell J49 - yen border-top=hair
cell J50 - yen border-bottom=hair
cell J51 - yen border-top=hair
merge K6:K7 "金額" head
merge K8:K9 "**KIN" yen
merge K10:K11 - yen
merge K12:K13 - yen
merge K14:K15 - yen
merge K16:K17 - yen
merge K18:K19 - yen
merge K20:K21 - yen
merge K22:K23 - yen
merge K24:K25 - yen
merge K26:K27 - yen
merge K28:K29 - yen
merge K30:K31 - yen
merge K32:K33 - yen
merge K34:K35 - yen
merge K36:K37 - yen
merge K38:K39 - yen
merge K40:K41 - yen
merge K42:K43 - yen
merge K44:K45 - yen
merge K46:K47 - yen
merge K48:K49 - yen
merge K50:K51 - yen
merge A52:C53 "**GOKEI_NAME" total align=center
cell D52 - total align=right numfmt="#,##0.##"
cell D53 - total align=right numfmt="#,##0.##"
cell E52 "**SUM_JIKAN" total align=right numfmt="#,##0.##"
cell E53 "**SUM_KIHON_JIKAN" total align=right numfmt="#,##0.##"
merge F52:F53 "**SUM_KIHON_KIN" total align=right numfmt="#,##0.##"
cell G52 "**SUM_GAI_JIKAN" total align=right numfmt="#,##0.##"
cell G53 "**SUM_GAI_KIN" total align=right numfmt="#,##0.##"
cell H52 "**SUM_MASHI_JIKAN" total align=right numfmt="#,##0.##"
cell H53 "**SUM_MASHI_KIN" total align=right numfmt="#,##0.##"
cell I52 "**SUM_C_S_JIKAN" total align=right numfmt="#,##0.##"
cell I53 "**SUM_KOJO_KIN" total align=right numfmt="#,##0.##"
cell J52 "**SUM_IN_TEATE_KIN" total align=right numfmt="#,##0.##"
cell J53 "**SUM_TEATE_KIN" total align=right numfmt="#,##0.##"
merge K52:K53 "**SUM_KIN" total align=right numfmt="#,##0.##"
frame A6:K53 medium
merge A55:B55 "支給項目" head
cell C55 "回数" head
merge D55:E55 "金額" head
rowmerge A56:B67 line
cell A56 "**SUMMARY" line
format C56:C67 num
cell C56 "**T_SU" num
rowmerge D56:E67 yen
cell D56 "**S_KIN" yen
merge F55:G55 "控除項目" head
cell H55 "金額" head
rowmerge F56:G67 line
cell F56 "**KOJO" line
format H56:H67 yen
cell H56 "**K_KIN" yen
cell I55 "総支給額" head
merge J55:K55 "**TOTAL" yen bold
cell I56 "課税" head
merge J56:K56 "**KAZEI" yen
cell I57 "非課税" head
merge J57:K57 "**HIKAZEI" yen
cell I58 "控除計" head
merge J58:K58 "**K_KIN_TOTAL" yen
cell I59 "差引支給額" head
merge J59:K59 "**SHIKYU" yen bold
cell I60 "実働時間" head
merge J60:K60 "**JIKAN" num
merge I61:K61 "日数" head
cell I62 "**NISSU_KUBUN" line
cell J62 "**NISSU" num
cell K62 "**NISSU_TANI" line
cell I63 - line
cell J63 - num
cell K63 - line
cell I64 - line
cell J64 - num
cell K64 - line
cell I65 "備考" head
merge J65:K67 "**BIKOU" wrap valign=top border=thin
frame A55:E67 medium
frame F55:H67 medium
frame I55:K67 medium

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

