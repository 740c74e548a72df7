# 稼動表: the day, the record filter and the site word in the heading, then two
# blocks of lines side by side (columns A:J and K:T) from row 4. A line is a
# record with up to three guards; "稼動表" takes two rows a line and 25 lines a
# block, "稼動表2" four rows a line (with remarks) and 17 lines.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style box   border=thin valign=center shrink
style mark  box align=center color=#FF0000 bold
style num   box align=center numfmt="0"
style name  border=thin valign=top wrap
style name1 border=thin valign=center shrink
style time  border=thin align=center valign=center numfmt="h:mm"

sheet "稼動表"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:T53
col A:B 7mm
col C 46mm
col D 7mm
col E:J 14mm
col K:L 7mm
col M 46mm
col N 7mm
col O:T 14mm
row 1 9mm
row 2 4mm
row 3 6mm
row 4:53 6mm
row 4 6mm
row 5 4.2mm
row 6 6mm
row 7 4.2mm
row 8 6mm
row 9 4.2mm
row 10 6mm
row 11 4.2mm
row 12 6mm
row 13 4.2mm
row 14 6mm
row 15 4.2mm
row 16 6mm
row 17 4.2mm
row 18 6mm
row 19 4.2mm
row 20 6mm
row 21 4.2mm
row 22 6mm
row 23 4.2mm
row 24 6mm
row 25 4.2mm
row 26 6mm
row 27 4.2mm
row 28 6mm
row 29 4.2mm
row 30 6mm
row 31 4.2mm
row 32 6mm
row 33 4.2mm
row 34 6mm
row 35 4.2mm
row 36 6mm
row 37 4.2mm
row 38 6mm
row 39 4.2mm
row 40 6mm
row 41 4.2mm
row 42 6mm
row 43 4.2mm
row 44 6mm
row 45 4.2mm
row 46 6mm
row 47 4.2mm
row 48 6mm
row 49 4.2mm
row 50 6mm
row 51 4.2mm
row 52 6mm
row 53 4.2mm
merge A1:D1 "**Date" align=left valign=center bold size=12
merge H1:M1 "稼　働　表" title
merge P1:T1 "**FILTER" align=right valign=center
cell A3 "確定" head
cell B3 "中止" head
cell C3 "**GENBA_NAME" head
cell D3 "人数" head
merge E3:J3 "隊員　（上番・下番）" head
cell K3 "確定" head
cell L3 "中止" head
cell M3 "契約先　/　業務" head
cell N3 "人数" head
merge O3:T3 "隊員　（上番・下番）" head
merge A4:A5 "**KAKUTEI" mark
merge B4:B5 "**TYUSHI" mark
cell C4 "**CUST" box
cell C5 "**GENBA" box
merge D4:D5 "**SU" num
merge E4:F4 "**SYAIN" name1
cell E5 "**JOBAN" time
cell F5 "**GEBAN" time
merge G4:H4 - name1
cell G5 - time
cell H5 - time
merge I4:J4 - name1
cell I5 - time
cell J5 - time
merge A6:A7 - mark
merge B6:B7 - mark
cell C6 - box
cell C7 - box
merge D6:D7 - num
merge E6:F6 - name1
cell E7 - time
cell F7 - time
merge G6:H6 - name1
cell G7 - time
cell H7 - time
merge I6:J6 - name1
cell I7 - time
cell J7 - time
merge A8:A9 - mark
merge B8:B9 - mark
cell C8 - box
cell C9 - box
merge D8:D9 - num
merge E8:F8 - name1
cell E9 - time
cell F9 - time
merge G8:H8 - name1
cell G9 - time
cell H9 - time
merge I8:J8 - name1
cell I9 - time
cell J9 - time
merge A10:A11 - mark
merge B10:B11 - mark
cell C10 - box
cell C11 - box
merge D10:D11 - num
merge E10:F10 - name1
cell E11 - time
cell F11 - time
merge G10:H10 - name1
cell G11 - time
cell H11 - time
merge I10:J10 - name1
cell I11 - time
cell J11 - time
merge A12:A13 - mark
merge B12:B13 - mark
cell C12 - box
cell C13 - box
merge D12:D13 - num
merge E12:F12 - name1
cell E13 - time
cell F13 - time
merge G12:H12 - name1
cell G13 - time
cell H13 - time
merge I12:J12 - name1
cell I13 - time
cell J13 - time
merge A14:A15 - mark
merge B14:B15 - mark
cell C14 - box
cell C15 - box
merge D14:D15 - num
merge E14:F14 - name1
cell E15 - time
cell F15 - time
merge G14:H14 - name1
cell G15 - time
cell H15 - time
merge I14:J14 - name1
cell I15 - time
cell J15 - time
merge A16:A17 - mark
merge B16:B17 - mark
cell C16 - box
cell C17 - box
merge D16:D17 - num
merge E16:F16 - name1
cell E17 - time
cell F17 - time
merge G16:H16 - name1
cell G17 - time
cell H17 - time
merge I16:J16 - name1
cell I17 - time
cell J17 - time
merge A18:A19 - mark
merge B18:B19 - mark
cell C18 - box
cell C19 - box
merge D18:D19 - num
merge E18:F18 - name1
cell E19 - time
cell F19 - time
merge G18:H18 - name1
cell G19 - time
cell H19 - time
merge I18:J18 - name1
cell I19 - time
cell J19 - time
merge A20:A21 - mark
merge B20:B21 - mark
cell C20 - box
cell C21 - box
merge D20:D21 - num
merge E20:F20 - name1
cell E21 - time
cell F21 - time
merge G20:H20 - name1
cell G21 - time
cell H21 - time
merge I20:J20 - name1
cell I21 - time
cell J21 - time
merge A22:A23 - mark
merge B22:B23 - mark
cell C22 - box
cell C23 - box
merge D22:D23 - num
merge E22:F22 - name1
cell E23 - time
cell F23 - time
merge G22:H22 - name1
cell G23 - time
cell H23 - time
merge I22:J22 - name1
cell I23 - time
cell J23 - time
merge A24:A25 - mark
merge B24:B25 - mark
cell C24 - box
cell C25 - box
merge D24:D25 - num
merge E24:F24 - name1
cell E25 - time
cell F25 - time
merge G24:H24 - name1
cell G25 - time
cell H25 - time
merge I24:J24 - name1
cell I25 - time
cell J25 - time
merge A26:A27 - mark
merge B26:B27 - mark
cell C26 - box
cell C27 - box
merge D26:D27 - num
merge E26:F26 - name1
cell E27 - time
cell F27 - time
merge G26:H26 - name1
cell G27 - time
cell H27 - time
merge I26:J26 - name1
cell I27 - time
cell J27 - time
merge A28:A29 - mark
merge B28:B29 - mark
cell C28 - box
cell C29 - box
merge D28:D29 - num
merge E28:F28 - name1
cell E29 - time
cell F29 - time
merge G28:H28 - name1
cell G29 - time
cell H29 - time
merge I28:J28 - name1
cell I29 - time
cell J29 - time
merge A30:A31 - mark
merge B30:B31 - mark
cell C30 - box
cell C31 - box
merge D30:D31 - num
merge E30:F30 - name1
cell E31 - time
cell F31 - time
merge G30:H30 - name1
cell G31 - time
cell H31 - time
merge I30:J30 - name1
cell I31 - time
cell J31 - time
merge A32:A33 - mark
merge B32:B33 - mark
cell C32 - box
cell C33 - box
merge D32:D33 - num
merge E32:F32 - name1
cell E33 - time
cell F33 - time
merge G32:H32 - name1
cell G33 - time
cell H33 - time
merge I32:J32 - name1
cell I33 - time
cell J33 - time
merge A34:A35 - mark
merge B34:B35 - mark
cell C34 - box
cell C35 - box
merge D34:D35 - num
merge E34:F34 - name1
cell E35 - time
cell F35 - time
merge G34:H34 - name1
cell G35 - time
cell H35 - time
merge I34:J34 - name1
cell I35 - time
cell J35 - time
merge A36:A37 - mark
merge B36:B37 - mark
cell C36 - box
cell C37 - box
merge D36:D37 - num
merge E36:F36 - name1
cell E37 - time
cell F37 - time
merge G36:H36 - name1
cell G37 - time
cell H37 - time
merge I36:J36 - name1
cell I37 - time
cell J37 - time
merge A38:A39 - mark
merge B38:B39 - mark
cell C38 - box
cell C39 - box
merge D38:D39 - num
merge E38:F38 - name1
cell E39 - time
cell F39 - time
merge G38:H38 - name1
cell G39 - time
cell H39 - time
merge I38:J38 - name1
cell I39 - time
cell J39 - time
merge A40:A41 - mark
merge B40:B41 - mark
cell C40 - box
cell C41 - box
merge D40:D41 - num
merge E40:F40 - name1
cell E41 - time
cell F41 - time
merge G40:H40 - name1
cell G41 - time
cell H41 - time
merge I40:J40 - name1
cell I41 - time
cell J41 - time
merge A42:A43 - mark
merge B42:B43 - mark
cell C42 - box
cell C43 - box
merge D42:D43 - num
merge E42:F42 - name1
cell E43 - time
cell F43 - time
merge G42:H42 - name1
cell G43 - time
cell H43 - time
merge I42:J42 - name1
cell I43 - time
cell J43 - time
merge A44:A45 - mark
merge B44:B45 - mark
cell C44 - box
cell C45 - box
merge D44:D45 - num
merge E44:F44 - name1
cell E45 - time
cell F45 - time
merge G44:H44 - name1
cell G45 - time
cell H45 - time
merge I44:J44 - name1
cell I45 - time
cell J45 - time
merge A46:A47 - mark
merge B46:B47 - mark
cell C46 - box
cell C47 - box
merge D46:D47 - num
merge E46:F46 - name1
cell E47 - time
cell F47 - time
merge G46:H46 - name1
cell G47 - time
cell H47 - time
merge I46:J46 - name1
cell I47 - time
cell J47 - time
merge A48:A49 - mark
merge B48:B49 - mark
cell C48 - box
cell C49 - box
merge D48:D49 - num
merge E48:F48 - name1
cell E49 - time
cell F49 - time
merge G48:H48 - name1
cell G49 - time
cell H49 - time
merge I48:J48 - name1
cell I49 - time
cell J49 - time
merge A50:A51 - mark
merge B50:B51 - mark
cell C50 - box
cell C51 - box
merge D50:D51 - num
merge E50:F50 - name1
cell E51 - time
cell F51 - time
merge G50:H50 - name1
cell G51 - time
cell H51 - time
merge I50:J50 - name1
cell I51 - time
cell J51 - time
merge A52:A53 - mark
merge B52:B53 - mark
cell C52 - box
cell C53 - box
merge D52:D53 - num
merge E52:F52 - name1
cell E53 - time
cell F53 - time
merge G52:H52 - name1
cell G53 - time
cell H53 - time
merge I52:J52 - name1
cell I53 - time
cell J53 - time
merge K4:K5 - mark
merge L4:L5 - mark
cell M4 - box
cell M5 - box
merge N4:N5 - num
merge O4:P4 - name1
cell O5 - time
cell P5 - time
merge Q4:R4 - name1
cell Q5 - time
cell R5 - time
merge S4:T4 - name1
cell S5 - time
cell T5 - time
merge K6:K7 - mark
merge L6:L7 - mark
cell M6 - box
cell M7 - box
merge N6:N7 - num
merge O6:P6 - name1
cell O7 - time
cell P7 - time
merge Q6:R6 - name1
cell Q7 - time
cell R7 - time
merge S6:T6 - name1
cell S7 - time
cell T7 - time
merge K8:K9 - mark
merge L8:L9 - mark
cell M8 - box
cell M9 - box
merge N8:N9 - num
merge O8:P8 - name1
cell O9 - time
cell P9 - time
merge Q8:R8 - name1
cell Q9 - time
cell R9 - time
merge S8:T8 - name1
cell S9 - time
cell T9 - time
merge K10:K11 - mark
merge L10:L11 - mark
cell M10 - box
cell M11 - box
merge N10:N11 - num
merge O10:P10 - name1
cell O11 - time
cell P11 - time
merge Q10:R10 - name1
cell Q11 - time
cell R11 - time
merge S10:T10 - name1
cell S11 - time
cell T11 - time
merge K12:K13 - mark
merge L12:L13 - mark
cell M12 - box
cell M13 - box
merge N12:N13 - num
merge O12:P12 - name1
cell O13 - time
cell P13 - time
merge Q12:R12 - name1
cell Q13 - time
cell R13 - time
merge S12:T12 - name1
cell S13 - time
cell T13 - time
merge K14:K15 - mark
merge L14:L15 - mark
cell M14 - box
cell M15 - box
merge N14:N15 - num
merge O14:P14 - name1
cell O15 - time
cell P15 - time
merge Q14:R14 - name1
cell Q15 - time
cell R15 - time
merge S14:T14 - name1
cell S15 - time
cell T15 - time
merge K16:K17 - mark
merge L16:L17 - mark
cell M16 - box
cell M17 - box
merge N16:N17 - num
merge O16:P16 - name1
cell O17 - time
cell P17 - time
merge Q16:R16 - name1
cell Q17 - time
cell R17 - time
merge S16:T16 - name1
cell S17 - time
cell T17 - time
merge K18:K19 - mark
merge L18:L19 - mark
cell M18 - box
cell M19 - box
merge N18:N19 - num
merge O18:P18 - name1
cell O19 - time
cell P19 - time
merge Q18:R18 - name1
cell Q19 - time
cell R19 - time
merge S18:T18 - name1
cell S19 - time
cell T19 - time
merge K20:K21 - mark
merge L20:L21 - mark
cell M20 - box
cell M21 - box
merge N20:N21 - num
merge O20:P20 - name1
cell O21 - time
cell P21 - time
merge Q20:R20 - name1
cell Q21 - time
cell R21 - time
merge S20:T20 - name1
cell S21 - time
cell T21 - time
merge K22:K23 - mark
merge L22:L23 - mark
cell M22 - box
cell M23 - box
merge N22:N23 - num
merge O22:P22 - name1
cell O23 - time
cell P23 - time
merge Q22:R22 - name1
cell Q23 - time
cell R23 - time
merge S22:T22 - name1
cell S23 - time
cell T23 - time
merge K24:K25 - mark
merge L24:L25 - mark
cell M24 - box
cell M25 - box
merge N24:N25 - num
merge O24:P24 - name1
cell O25 - time
cell P25 - time
merge Q24:R24 - name1
cell Q25 - time
cell R25 - time
merge S24:T24 - name1
cell S25 - time
cell T25 - time
merge K26:K27 - mark
merge L26:L27 - mark
cell M26 - box
cell M27 - box
merge N26:N27 - num
merge O26:P26 - name1
cell O27 - time
cell P27 - time
merge Q26:R26 - name1
cell Q27 - time
cell R27 - time
merge S26:T26 - name1
cell S27 - time
cell T27 - time
merge K28:K29 - mark
merge L28:L29 - mark
cell M28 - box
cell M29 - box
merge N28:N29 - num
merge O28:P28 - name1
cell O29 - time
cell P29 - time
merge Q28:R28 - name1
cell Q29 - time
cell R29 - time
merge S28:T28 - name1
cell S29 - time
cell T29 - time
merge K30:K31 - mark
merge L30:L31 - mark
cell M30 - box
cell M31 - box
merge N30:N31 - num
merge O30:P30 - name1
cell O31 - time
cell P31 - time
merge Q30:R30 - name1
cell Q31 - time
cell R31 - time
merge S30:T30 - name1
cell S31 - time
cell T31 - time
merge K32:K33 - mark
merge L32:L33 - mark
cell M32 - box
cell M33 - box
merge N32:N33 - num
merge O32:P32 - name1
cell O33 - time
cell P33 - time
merge Q32:R32 - name1
cell Q33 - time
cell R33 - time
merge S32:T32 - name1
cell S33 - time
cell T33 - time
merge K34:K35 - mark
merge L34:L35 - mark
cell M34 - box
cell M35 - box
merge N34:N35 - num
merge O34:P34 - name1
cell O35 - time
cell P35 - time
merge Q34:R34 - name1
cell Q35 - time
cell R35 - time
merge S34:T34 - name1
cell S35 - time
cell T35 - time
merge K36:K37 - mark
merge L36:L37 - mark
cell M36 - box
cell M37 - box
merge N36:N37 - num
merge O36:P36 - name1
cell O37 - time
cell P37 - time
merge Q36:R36 - name1
cell Q37 - time
cell R37 - time
merge S36:T36 - name1
cell S37 - time
cell T37 - time
merge K38:K39 - mark
merge L38:L39 - mark
cell M38 - box
cell M39 - box
merge N38:N39 - num
merge O38:P38 - name1
cell O39 - time
cell P39 - time
merge Q38:R38 - name1
cell Q39 - time
cell R39 - time
merge S38:T38 - name1
cell S39 - time
cell T39 - time
merge K40:K41 - mark
merge L40:L41 - mark
cell M40 - box
cell M41 - box
merge N40:N41 - num
merge O40:P40 - name1
cell O41 - time
cell P41 - time
merge Q40:R40 - name1
cell Q41 - time
cell R41 - time
merge S40:T40 - name1
cell S41 - time
cell T41 - time
merge K42:K43 - mark
merge L42:L43 - mark
cell M42 - box
cell M43 - box
merge N42:N43 - num
merge O42:P42 - name1
cell O43 - time
cell P43 - time
merge Q42:R42 - name1
cell Q43 - time
cell R43 - time
merge S42:T42 - name1
cell S43 - time
cell T43 - time
merge K44:K45 - mark
merge L44:L45 - mark
cell M44 - box
cell M45 - box
merge N44:N45 - num
merge O44:P44 - name1
cell O45 - time
cell P45 - time
merge Q44:R44 - name1
cell Q45 - time
cell R45 - time
merge S44:T44 - name1
cell S45 - time
cell T45 - time
merge K46:K47 - mark
merge L46:L47 - mark
cell M46 - box
cell M47 - box
merge N46:N47 - num
merge O46:P46 - name1
cell O47 - time
cell P47 - time
merge Q46:R46 - name1
cell Q47 - time
cell R47 - time
merge S46:T46 - name1
cell S47 - time
cell T47 - time
merge K48:K49 - mark
merge L48:L49 - mark
cell M48 - box
cell M49 - box
merge N48:N49 - num
merge O48:P48 - name1
cell O49 - time
cell P49 - time
merge Q48:R48 - name1
cell Q49 - time
cell R49 - time
merge S48:T48 - name1
cell S49 - time
cell T49 - time
merge K50:K51 - mark
merge L50:L51 - mark
cell M50 - box
cell M51 - box
merge N50:N51 - num
merge O50:P50 - name1
cell O51 - time
cell P51 - time
merge Q50:R50 - name1
cell Q51 - time
cell R51 - time
merge S50:T50 - name1
cell S51 - time
cell T51 - time
merge K52:K53 - mark
merge L52:L53 - mark
cell M52 - box
cell M53 - box
merge N52:N53 - num
merge O52:P52 - name1
cell O53 - time
cell P53 - time
merge Q52:R52 - name1
cell Q53 - time
cell R53 - time
merge S52:T52 - name1
cell S53 - time
cell T53 - time

sheet "稼動表2"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:T71
col A:B 7mm
col C 46mm
col D 7mm
col E:J 14mm
col K:L 7mm
col M 46mm
col N 7mm
col O:T 14mm
row 1 9mm
row 2 4mm
row 3 6mm
row 4:71 4.6mm
row 4 4.6mm
row 5 4.6mm
row 6 4.2mm
row 7 4.2mm
row 8 4.6mm
row 9 4.6mm
row 10 4.2mm
row 11 4.2mm
row 12 4.6mm
row 13 4.6mm
row 14 4.2mm
row 15 4.2mm
row 16 4.6mm
row 17 4.6mm
row 18 4.2mm
row 19 4.2mm
row 20 4.6mm
row 21 4.6mm
row 22 4.2mm
row 23 4.2mm
row 24 4.6mm
row 25 4.6mm
row 26 4.2mm
row 27 4.2mm
row 28 4.6mm
row 29 4.6mm
row 30 4.2mm
row 31 4.2mm
row 32 4.6mm
row 33 4.6mm
row 34 4.2mm
row 35 4.2mm
row 36 4.6mm
row 37 4.6mm
row 38 4.2mm
row 39 4.2mm
row 40 4.6mm
row 41 4.6mm
row 42 4.2mm
row 43 4.2mm
row 44 4.6mm
row 45 4.6mm
row 46 4.2mm
row 47 4.2mm
row 48 4.6mm
row 49 4.6mm
row 50 4.2mm
row 51 4.2mm
row 52 4.6mm
row 53 4.6mm
row 54 4.2mm
row 55 4.2mm
row 56 4.6mm
row 57 4.6mm
row 58 4.2mm
row 59 4.2mm
row 60 4.6mm
row 61 4.6mm
row 62 4.2mm
row 63 4.2mm
row 64 4.6mm
row 65 4.6mm
row 66 4.2mm
row 67 4.2mm
row 68 4.6mm
row 69 4.6mm
row 70 4.2mm
row 71 4.2mm
merge A1:D1 "**Date" align=left valign=center bold size=12
merge H1:M1 "稼　働　表" title
merge P1:T1 "**FILTER" align=right valign=center
cell A3 "確定" head
cell B3 "中止" head
cell C3 "**GENBA_NAME" head
cell D3 "人数" head
merge E3:J3 "隊員　（上番・下番）" head
cell K3 "確定" head
cell L3 "中止" head
cell M3 "契約先　/　業務" head
cell N3 "人数" head
merge O3:T3 "隊員　（上番・下番）" head
merge A4:A7 "**KAKUTEI" mark
merge B4:B7 "**TYUSHI" mark
cell C4 "**CUST" box
cell C5 "**GENBA" box
cell C6 "**BIKOU" box
cell C7 - box
merge D4:D7 "**SU" num
merge E4:F6 "**SYAIN" name
cell E7 "**JOBAN" time
cell F7 "**GEBAN" time
merge G4:H6 - name
cell G7 - time
cell H7 - time
merge I4:J6 - name
cell I7 - time
cell J7 - time
merge A8:A11 - mark
merge B8:B11 - mark
cell C8 - box
cell C9 - box
cell C10 - box
cell C11 - box
merge D8:D11 - num
merge E8:F10 - name
cell E11 - time
cell F11 - time
merge G8:H10 - name
cell G11 - time
cell H11 - time
merge I8:J10 - name
cell I11 - time
cell J11 - time
merge A12:A15 - mark
merge B12:B15 - mark
cell C12 - box
cell C13 - box
cell C14 - box
cell C15 - box
merge D12:D15 - num
merge E12:F14 - name
cell E15 - time
cell F15 - time
merge G12:H14 - name
cell G15 - time
cell H15 - time
merge I12:J14 - name
cell I15 - time
cell J15 - time
merge A16:A19 - mark
merge B16:B19 - mark
cell C16 - box
cell C17 - box
cell C18 - box
cell C19 - box
merge D16:D19 - num
merge E16:F18 - name
cell E19 - time
cell F19 - time
merge G16:H18 - name
cell G19 - time
cell H19 - time
merge I16:J18 - name
cell I19 - time
cell J19 - time
merge A20:A23 - mark
merge B20:B23 - mark
cell C20 - box
cell C21 - box
cell C22 - box
cell C23 - box
merge D20:D23 - num
merge E20:F22 - name
cell E23 - time
cell F23 - time
merge G20:H22 - name
cell G23 - time
cell H23 - time
merge I20:J22 - name
cell I23 - time
cell J23 - time
merge A24:A27 - mark
merge B24:B27 - mark
cell C24 - box
cell C25 - box
cell C26 - box
cell C27 - box
merge D24:D27 - num
merge E24:F26 - name
cell E27 - time
cell F27 - time
merge G24:H26 - name
cell G27 - time
cell H27 - time
merge I24:J26 - name
cell I27 - time
cell J27 - time
merge A28:A31 - mark
merge B28:B31 - mark
cell C28 - box
cell C29 - box
cell C30 - box
cell C31 - box
merge D28:D31 - num
merge E28:F30 - name
cell E31 - time
cell F31 - time
merge G28:H30 - name
cell G31 - time
cell H31 - time
merge I28:J30 - name
cell I31 - time
cell J31 - time
merge A32:A35 - mark
merge B32:B35 - mark
cell C32 - box
cell C33 - box
cell C34 - box
cell C35 - box
merge D32:D35 - num
merge E32:F34 - name
cell E35 - time
cell F35 - time
merge G32:H34 - name
cell G35 - time
cell H35 - time
merge I32:J34 - name
cell I35 - time
cell J35 - time
merge A36:A39 - mark
merge B36:B39 - mark
cell C36 - box
cell C37 - box
cell C38 - box
cell C39 - box
merge D36:D39 - num
merge E36:F38 - name
cell E39 - time
cell F39 - time
merge G36:H38 - name
cell G39 - time
cell H39 - time
merge I36:J38 - name
cell I39 - time
cell J39 - time
merge A40:A43 - mark
merge B40:B43 - mark
cell C40 - box
cell C41 - box
cell C42 - box
cell C43 - box
merge D40:D43 - num
merge E40:F42 - name
cell E43 - time
cell F43 - time
merge G40:H42 - name
cell G43 - time
cell H43 - time
merge I40:J42 - name
cell I43 - time
cell J43 - time
merge A44:A47 - mark
merge B44:B47 - mark
cell C44 - box
cell C45 - box
cell C46 - box
cell C47 - box
merge D44:D47 - num
merge E44:F46 - name
cell E47 - time
cell F47 - time
merge G44:H46 - name
cell G47 - time
cell H47 - time
merge I44:J46 - name
cell I47 - time
cell J47 - time
merge A48:A51 - mark
merge B48:B51 - mark
cell C48 - box
cell C49 - box
cell C50 - box
cell C51 - box
merge D48:D51 - num
merge E48:F50 - name
cell E51 - time
cell F51 - time
merge G48:H50 - name
cell G51 - time
cell H51 - time
merge I48:J50 - name
cell I51 - time
cell J51 - time
merge A52:A55 - mark
merge B52:B55 - mark
cell C52 - box
cell C53 - box
cell C54 - box
cell C55 - box
merge D52:D55 - num
merge E52:F54 - name
cell E55 - time
cell F55 - time
merge G52:H54 - name
cell G55 - time
cell H55 - time
merge I52:J54 - name
cell I55 - time
cell J55 - time
merge A56:A59 - mark
merge B56:B59 - mark
cell C56 - box
cell C57 - box
cell C58 - box
cell C59 - box
merge D56:D59 - num
merge E56:F58 - name
cell E59 - time
cell F59 - time
merge G56:H58 - name
cell G59 - time
cell H59 - time
merge I56:J58 - name
cell I59 - time
cell J59 - time
merge A60:A63 - mark
merge B60:B63 - mark
cell C60 - box
cell C61 - box
cell C62 - box
cell C63 - box
merge D60:D63 - num
merge E60:F62 - name
cell E63 - time
cell F63 - time
merge G60:H62 - name
cell G63 - time
cell H63 - time
merge I60:J62 - name
cell I63 - time
cell J63 - time
merge A64:A67 - mark
merge B64:B67 - mark
cell C64 - box
cell C65 - box
cell C66 - box
cell C67 - box
merge D64:D67 - num
merge E64:F66 - name
cell E67 - time
cell F67 - time
merge G64:H66 - name
cell G67 - time
cell H67 - time
merge I64:J66 - name
cell I67 - time
cell J67 - time
merge A68:A71 - mark
merge B68:B71 - mark
cell C68 - box
cell C69 - box
cell C70 - box
cell C71 - box
merge D68:D71 - num
merge E68:F70 - name
cell E71 - time
cell F71 - time
merge G68:H70 - name
cell G71 - time
cell H71 - time
merge I68:J70 - name
cell I71 - time
cell J71 - time
merge K4:K7 - mark
merge L4:L7 - mark
cell M4 - box
cell M5 - box
cell M6 - box
cell M7 - box
merge N4:N7 - num
merge O4:P6 - name
cell O7 - time
cell P7 - time
merge Q4:R6 - name
cell Q7 - time
cell R7 - time
merge S4:T6 - name
cell S7 - time
cell T7 - time
merge K8:K11 - mark
merge L8:L11 - mark
cell M8 - box
cell M9 - box
cell M10 - box
cell M11 - box
merge N8:N11 - num
merge O8:P10 - name
cell O11 - time
cell P11 - time
merge Q8:R10 - name
cell Q11 - time
cell R11 - time
merge S8:T10 - name
cell S11 - time
cell T11 - time
merge K12:K15 - mark
merge L12:L15 - mark
cell M12 - box
cell M13 - box
cell M14 - box
cell M15 - box
merge N12:N15 - num
merge O12:P14 - name
cell O15 - time
cell P15 - time
merge Q12:R14 - name
cell Q15 - time
cell R15 - time
merge S12:T14 - name
cell S15 - time
cell T15 - time
merge K16:K19 - mark
merge L16:L19 - mark
cell M16 - box
cell M17 - box
cell M18 - box
cell M19 - box
merge N16:N19 - num
merge O16:P18 - name
cell O19 - time
cell P19 - time
merge Q16:R18 - name
cell Q19 - time
cell R19 - time
merge S16:T18 - name
cell S19 - time
cell T19 - time
merge K20:K23 - mark
merge L20:L23 - mark
cell M20 - box
cell M21 - box
cell M22 - box
cell M23 - box
merge N20:N23 - num
merge O20:P22 - name
cell O23 - time
cell P23 - time
merge Q20:R22 - name
cell Q23 - time
cell R23 - time
merge S20:T22 - name
cell S23 - time
cell T23 - time
merge K24:K27 - mark
merge L24:L27 - mark
cell M24 - box
cell M25 - box
cell M26 - box
cell M27 - box
merge N24:N27 - num
merge O24:P26 - name
cell O27 - time
cell P27 - time
merge Q24:R26 - name
cell Q27 - time
cell R27 - time
merge S24:T26 - name
cell S27 - time
cell T27 - time
merge K28:K31 - mark
merge L28:L31 - mark
cell M28 - box
cell M29 - box
cell M30 - box
cell M31 - box
merge N28:N31 - num
merge O28:P30 - name
cell O31 - time
cell P31 - time
merge Q28:R30 - name
cell Q31 - time
cell R31 - time
merge S28:T30 - name
cell S31 - time
cell T31 - time
merge K32:K35 - mark
merge L32:L35 - mark
cell M32 - box
cell M33 - box
cell M34 - box
cell M35 - box
merge N32:N35 - num
merge O32:P34 - name
cell O35 - time
cell P35 - time
merge Q32:R34 - name
cell Q35 - time
cell R35 - time
merge S32:T34 - name
cell S35 - time
cell T35 - time
merge K36:K39 - mark
merge L36:L39 - mark
cell M36 - box
cell M37 - box
cell M38 - box
cell M39 - box
merge N36:N39 - num
merge O36:P38 - name
cell O39 - time
cell P39 - time
merge Q36:R38 - name
cell Q39 - time
cell R39 - time
merge S36:T38 - name
cell S39 - time
cell T39 - time
merge K40:K43 - mark
merge L40:L43 - mark
cell M40 - box
cell M41 - box
cell M42 - box
cell M43 - box
merge N40:N43 - num
merge O40:P42 - name
cell O43 - time
cell P43 - time
merge Q40:R42 - name
cell Q43 - time
cell R43 - time
merge S40:T42 - name
cell S43 - time
cell T43 - time
merge K44:K47 - mark
merge L44:L47 - mark
cell M44 - box
cell M45 - box
cell M46 - box
cell M47 - box
merge N44:N47 - num
merge O44:P46 - name
cell O47 - time
cell P47 - time
merge Q44:R46 - name
cell Q47 - time
cell R47 - time
merge S44:T46 - name
cell S47 - time
cell T47 - time
merge K48:K51 - mark
merge L48:L51 - mark
cell M48 - box
cell M49 - box
cell M50 - box
cell M51 - box
merge N48:N51 - num
merge O48:P50 - name
cell O51 - time
cell P51 - time
merge Q48:R50 - name
cell Q51 - time
cell R51 - time
merge S48:T50 - name
cell S51 - time
cell T51 - time
merge K52:K55 - mark
merge L52:L55 - mark
cell M52 - box
cell M53 - box
cell M54 - box
cell M55 - box
merge N52:N55 - num
merge O52:P54 - name
cell O55 - time
cell P55 - time
merge Q52:R54 - name
cell Q55 - time
cell R55 - time
merge S52:T54 - name
cell S55 - time
cell T55 - time
merge K56:K59 - mark
merge L56:L59 - mark
cell M56 - box
cell M57 - box
cell M58 - box
cell M59 - box
merge N56:N59 - num
merge O56:P58 - name
cell O59 - time
cell P59 - time
merge Q56:R58 - name
cell Q59 - time
cell R59 - time
merge S56:T58 - name
cell S59 - time
cell T59 - time
merge K60:K63 - mark
merge L60:L63 - mark
cell M60 - box
cell M61 - box
cell M62 - box
cell M63 - box
merge N60:N63 - num
merge O60:P62 - name
cell O63 - time
cell P63 - time
merge Q60:R62 - name
cell Q63 - time
cell R63 - time
merge S60:T62 - name
cell S63 - time
cell T63 - time
merge K64:K67 - mark
merge L64:L67 - mark
cell M64 - box
cell M65 - box
cell M66 - box
cell M67 - box
merge N64:N67 - num
merge O64:P66 - name
cell O67 - time
cell P67 - time
merge Q64:R66 - name
cell Q67 - time
cell R67 - time
merge S64:T66 - name
cell S67 - time
cell T67 - time
merge K68:K71 - mark
merge L68:L71 - mark
cell M68 - box
cell M69 - box
cell M70 - box
cell M71 - box
merge N68:N71 - num
merge O68:P70 - name
cell O71 - time
cell P71 - time
merge Q68:R70 - name
cell Q71 - time
cell R71 - time
merge S68:T70 - name
cell S71 - time
cell T71 - time
