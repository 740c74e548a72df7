# 警備員名簿: the main sheet (personal data with photo, ten site lines of two
# rows, four qualification lines), the work sheet of all site lines (26 a page),
# the initial-training sheet and the in-service supplement sheet (5 basic and 15
# duty lines of two rows each). Columns of 5 mm.
font "ＭＳ 明朝" 10
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style company align=right valign=center size=10
style label fill=#EDEDED border=thin align=distributed valign=center indent=1
style head fill=#D9D9D9 border=thin align=center valign=center bold
style v border=thin valign=center
style vl border=thin valign=center shrink
style wrapv border=thin valign=center wrap
style section bold size=11 valign=bottom

sheet "警備員名簿"
paper A4 portrait
margins 14 14 12 10 5 5
fit 1 1
print_area A1:AJ40
col A:AJ 5mm
row 1 12mm
row 2 6mm
row 3 7mm
row 4 12mm
row 5:8 8mm
row 9 8mm
row 10 12mm
row 11 5mm
row 12 7mm
row 13 7mm
row 14:33 4.5mm
row 34 5mm
row 35 7mm
row 36 7mm
row 37:40 8mm
merge A1:AJ1 "警備員名簿" title
merge S2:AJ2 "**KAISYA_NAME" company
merge A3:E3 "ふりがな" label
merge F3:AB3 "**KANA" vl
merge A4:E4 "氏名" label
merge F4:AB4 "**SYAIN_NAME" vl size=16
merge A5:E5 "生年月日" label
merge F5:H5 "**B_NENGO" v align=center
merge I5:J5 "**B_Y" v align=center
cell K5 "年" v align=center
merge L5:M5 "**B_M" v align=center
cell N5 "月" v align=center
merge O5:P5 "**B_D" v align=center
cell Q5 "日" v align=center
merge R5:AB5 "生" v
merge A6:E6 "本籍" label
merge F6:AB6 "**HONSEKI" vl
merge A7:E7 "住所" label
merge F7:AB7 "**ADDRESS1" vl
merge A8:E8 "電話番号" label
merge F8:O8 "**TEL1" vl
merge P8:S8 "携帯電話" label
merge T8:AB8 "**TEL2" vl
merge AC3:AJ8 "**PICTURE" v
merge A9:E9 "採用年月日" label
merge F9:H9 "**S_NENGO" v align=center
merge I9:J9 "**S_Y" v align=center
cell K9 "年" v align=center
merge L9:M9 "**S_M" v align=center
cell N9 "月" v align=center
merge O9:P9 "**S_D" v align=center
cell Q9 "日" v align=center
cell R9 - v
merge S9:W9 "退職年月日" label
merge X9:Z9 "**T_NENGO" v align=center
merge AA9:AB9 "**T_Y" v align=center
cell AC9 "年" v align=center
merge AD9:AE9 "**T_M" v align=center
cell AF9 "月" v align=center
merge AG9:AH9 "**T_D" v align=center
cell AI9 "日" v align=center
cell AJ9 - v
merge A10:E10 "退職理由" label
merge F10:AJ10 "**TAISYOKU_JIYU" wrapv
merge A12:AJ12 "従事させる警備業務の内容" section
merge A13:Q13 "業務（現場名　業務内容）" head
merge R13:Z13 "開始年月日" head
cell AA13 - head
merge AB13:AJ13 "終了年月日" head
merge A14:Q15 "**GYOMU" vl
merge R14:S15 "**J_S_Y" v align=center
merge T14:T15 "年" v align=center
merge U14:V15 "**J_S_M" v align=center
merge W14:W15 "月" v align=center
merge X14:Y15 "**J_S_D" v align=center
merge Z14:Z15 "日" v align=center
merge AA14:AA15 "～" v align=center
merge AB14:AC15 "**J_E_Y" v align=center
merge AD14:AD15 "年" v align=center
merge AE14:AF15 "**J_E_M" v align=center
merge AG14:AG15 "月" v align=center
merge AH14:AI15 "**J_E_D" v align=center
merge AJ14:AJ15 "日" v align=center
merge A16:Q17 - vl
merge R16:S17 - v align=center
merge T16:T17 "年" v align=center
merge U16:V17 - v align=center
merge W16:W17 "月" v align=center
merge X16:Y17 - v align=center
merge Z16:Z17 "日" v align=center
merge AA16:AA17 "～" v align=center
merge AB16:AC17 - v align=center
merge AD16:AD17 "年" v align=center
merge AE16:AF17 - v align=center
merge AG16:AG17 "月" v align=center
merge AH16:AI17 - v align=center
merge AJ16:AJ17 "日" v align=center
merge A18:Q19 - vl
merge R18:S19 - v align=center
merge T18:T19 "年" v align=center
merge U18:V19 - v align=center
merge W18:W19 "月" v align=center
merge X18:Y19 - v align=center
merge Z18:Z19 "日" v align=center
merge AA18:AA19 "～" v align=center
merge AB18:AC19 - v align=center
merge AD18:AD19 "年" v align=center
merge AE18:AF19 - v align=center
merge AG18:AG19 "月" v align=center
merge AH18:AI19 - v align=center
merge AJ18:AJ19 "日" v align=center
merge A20:Q21 - vl
merge R20:S21 - v align=center
merge T20:T21 "年" v align=center
merge U20:V21 - v align=center
merge W20:W21 "月" v align=center
merge X20:Y21 - v align=center
merge Z20:Z21 "日" v align=center
merge AA20:AA21 "～" v align=center
merge AB20:AC21 - v align=center
merge AD20:AD21 "年" v align=center
merge AE20:AF21 - v align=center
merge AG20:AG21 "月" v align=center
merge AH20:AI21 - v align=center
merge AJ20:AJ21 "日" v align=center
merge A22:Q23 - vl
merge R22:S23 - v align=center
merge T22:T23 "年" v align=center
merge U22:V23 - v align=center
merge W22:W23 "月" v align=center
merge X22:Y23 - v align=center
merge Z22:Z23 "日" v align=center
merge AA22:AA23 "～" v align=center
merge AB22:AC23 - v align=center
merge AD22:AD23 "年" v align=center
merge AE22:AF23 - v align=center
merge AG22:AG23 "月" v align=center
merge AH22:AI23 - v align=center
merge AJ22:AJ23 "日" v align=center
merge A24:Q25 - vl
merge R24:S25 - v align=center
merge T24:T25 "年" v align=center
merge U24:V25 - v align=center
merge W24:W25 "月" v align=center
merge X24:Y25 - v align=center
merge Z24:Z25 "日" v align=center
merge AA24:AA25 "～" v align=center
merge AB24:AC25 - v align=center
merge AD24:AD25 "年" v align=center
merge AE24:AF25 - v align=center
merge AG24:AG25 "月" v align=center
merge AH24:AI25 - v align=center
merge AJ24:AJ25 "日" v align=center
merge A26:Q27 - vl
merge R26:S27 - v align=center
merge T26:T27 "年" v align=center
merge U26:V27 - v align=center
merge W26:W27 "月" v align=center
merge X26:Y27 - v align=center
merge Z26:Z27 "日" v align=center
merge AA26:AA27 "～" v align=center
merge AB26:AC27 - v align=center
merge AD26:AD27 "年" v align=center
merge AE26:AF27 - v align=center
merge AG26:AG27 "月" v align=center
merge AH26:AI27 - v align=center
merge AJ26:AJ27 "日" v align=center
merge A28:Q29 - vl
merge R28:S29 - v align=center
merge T28:T29 "年" v align=center
merge U28:V29 - v align=center
merge W28:W29 "月" v align=center
merge X28:Y29 - v align=center
merge Z28:Z29 "日" v align=center
merge AA28:AA29 "～" v align=center
merge AB28:AC29 - v align=center
merge AD28:AD29 "年" v align=center
merge AE28:AF29 - v align=center
merge AG28:AG29 "月" v align=center
merge AH28:AI29 - v align=center
merge AJ28:AJ29 "日" v align=center
merge A30:Q31 - vl
merge R30:S31 - v align=center
merge T30:T31 "年" v align=center
merge U30:V31 - v align=center
merge W30:W31 "月" v align=center
merge X30:Y31 - v align=center
merge Z30:Z31 "日" v align=center
merge AA30:AA31 "～" v align=center
merge AB30:AC31 - v align=center
merge AD30:AD31 "年" v align=center
merge AE30:AF31 - v align=center
merge AG30:AG31 "月" v align=center
merge AH30:AI31 - v align=center
merge AJ30:AJ31 "日" v align=center
merge A32:Q33 - vl
merge R32:S33 - v align=center
merge T32:T33 "年" v align=center
merge U32:V33 - v align=center
merge W32:W33 "月" v align=center
merge X32:Y33 - v align=center
merge Z32:Z33 "日" v align=center
merge AA32:AA33 "～" v align=center
merge AB32:AC33 - v align=center
merge AD32:AD33 "年" v align=center
merge AE32:AF33 - v align=center
merge AG32:AG33 "月" v align=center
merge AH32:AI33 - v align=center
merge AJ32:AJ33 "日" v align=center
merge A35:AJ35 "資格" section
merge A36:H36 "資格の種類" head
merge I36:P36 "交付公安委員会" head
merge Q36:Y36 "交付年月日" head
merge Z36:AD36 "合格証明書番号" head
merge AE36:AJ36 "業務区分" head
merge A37:H37 "**SYUBETSU" vl
merge I37:L37 "**KOAN" vl align=right
merge M37:P37 "公安委員会" v
merge Q37:R37 "**K_Y" v align=center
cell S37 "年" v align=center
merge T37:U37 "**K_M" v align=center
cell V37 "月" v align=center
merge W37:X37 "**K_D" v align=center
cell Y37 "日" v align=center
cell Z37 "第" v align=center
merge AA37:AC37 "**KOFU_NO" vl align=center
cell AD37 "号" v align=center
merge AE37:AJ37 "**G_KUBUN" vl
merge A38:H38 - vl
merge I38:L38 - vl align=right
merge M38:P38 "公安委員会" v
merge Q38:R38 - v align=center
cell S38 "年" v align=center
merge T38:U38 - v align=center
cell V38 "月" v align=center
merge W38:X38 - v align=center
cell Y38 "日" v align=center
cell Z38 "第" v align=center
merge AA38:AC38 - vl align=center
cell AD38 "号" v align=center
merge AE38:AJ38 - vl
merge A39:H39 - vl
merge I39:L39 - vl align=right
merge M39:P39 "公安委員会" v
merge Q39:R39 - v align=center
cell S39 "年" v align=center
merge T39:U39 - v align=center
cell V39 "月" v align=center
merge W39:X39 - v align=center
cell Y39 "日" v align=center
cell Z39 "第" v align=center
merge AA39:AC39 - vl align=center
cell AD39 "号" v align=center
merge AE39:AJ39 - vl
merge A40:H40 - vl
merge I40:L40 - vl align=right
merge M40:P40 "公安委員会" v
merge Q40:R40 - v align=center
cell S40 "年" v align=center
merge T40:U40 - v align=center
cell V40 "月" v align=center
merge W40:X40 - v align=center
cell Y40 "日" v align=center
cell Z40 "第" v align=center
merge AA40:AC40 - vl align=center
cell AD40 "号" v align=center
merge AE40:AJ40 - vl
frame A3:AJ10 medium
frame A13:AJ33 medium
frame A36:AJ40 medium

sheet "従事させる警備業務"
paper A4 portrait
margins 14 14 12 10 5 5
fit 1 1
print_area A1:AJ56
col A:AJ 5mm
row 1 12mm
row 2 8mm
row 3 7mm
row 4:55 4.3mm
row 56 2mm
merge A1:AJ1 "従事させる警備業務の内容" title
merge A2:D2 "氏名" label
merge E2:Q2 "**SYAIN_NAME" vl size=12
merge S2:AJ2 "**KAISYA_NAME" company
merge A3:Q3 "業務（現場名　業務内容）" head
merge R3:Z3 "開始年月日" head
cell AA3 - head
merge AB3:AJ3 "終了年月日" head
merge A4:Q5 "**GYOMU" vl
merge R4:S5 "**J_S_Y" v align=center
merge T4:T5 "年" v align=center
merge U4:V5 "**J_S_M" v align=center
merge W4:W5 "月" v align=center
merge X4:Y5 "**J_S_D" v align=center
merge Z4:Z5 "日" v align=center
merge AA4:AA5 "～" v align=center
merge AB4:AC5 "**J_E_Y" v align=center
merge AD4:AD5 "年" v align=center
merge AE4:AF5 "**J_E_M" v align=center
merge AG4:AG5 "月" v align=center
merge AH4:AI5 "**J_E_D" v align=center
merge AJ4:AJ5 "日" v align=center
merge A6:Q7 - vl
merge R6:S7 - v align=center
merge T6:T7 "年" v align=center
merge U6:V7 - v align=center
merge W6:W7 "月" v align=center
merge X6:Y7 - v align=center
merge Z6:Z7 "日" v align=center
merge AA6:AA7 "～" v align=center
merge AB6:AC7 - v align=center
merge AD6:AD7 "年" v align=center
merge AE6:AF7 - v align=center
merge AG6:AG7 "月" v align=center
merge AH6:AI7 - v align=center
merge AJ6:AJ7 "日" v align=center
merge A8:Q9 - vl
merge R8:S9 - v align=center
merge T8:T9 "年" v align=center
merge U8:V9 - v align=center
merge W8:W9 "月" v align=center
merge X8:Y9 - v align=center
merge Z8:Z9 "日" v align=center
merge AA8:AA9 "～" v align=center
merge AB8:AC9 - v align=center
merge AD8:AD9 "年" v align=center
merge AE8:AF9 - v align=center
merge AG8:AG9 "月" v align=center
merge AH8:AI9 - v align=center
merge AJ8:AJ9 "日" v align=center
merge A10:Q11 - vl
merge R10:S11 - v align=center
merge T10:T11 "年" v align=center
merge U10:V11 - v align=center
merge W10:W11 "月" v align=center
merge X10:Y11 - v align=center
merge Z10:Z11 "日" v align=center
merge AA10:AA11 "～" v align=center
merge AB10:AC11 - v align=center
merge AD10:AD11 "年" v align=center
merge AE10:AF11 - v align=center
merge AG10:AG11 "月" v align=center
merge AH10:AI11 - v align=center
merge AJ10:AJ11 "日" v align=center
merge A12:Q13 - vl
merge R12:S13 - v align=center
merge T12:T13 "年" v align=center
merge U12:V13 - v align=center
merge W12:W13 "月" v align=center
merge X12:Y13 - v align=center
merge Z12:Z13 "日" v align=center
merge AA12:AA13 "～" v align=center
merge AB12:AC13 - v align=center
merge AD12:AD13 "年" v align=center
merge AE12:AF13 - v align=center
merge AG12:AG13 "月" v align=center
merge AH12:AI13 - v align=center
merge AJ12:AJ13 "日" v align=center
merge A14:Q15 - vl
merge R14:S15 - v align=center
merge T14:T15 "年" v align=center
merge U14:V15 - v align=center
merge W14:W15 "月" v align=center
merge X14:Y15 - v align=center
merge Z14:Z15 "日" v align=center
merge AA14:AA15 "～" v align=center
merge AB14:AC15 - v align=center
merge AD14:AD15 "年" v align=center
merge AE14:AF15 - v align=center
merge AG14:AG15 "月" v align=center
merge AH14:AI15 - v align=center
merge AJ14:AJ15 "日" v align=center
merge A16:Q17 - vl
merge R16:S17 - v align=center
merge T16:T17 "年" v align=center
merge U16:V17 - v align=center
merge W16:W17 "月" v align=center
merge X16:Y17 - v align=center
merge Z16:Z17 "日" v align=center
merge AA16:AA17 "～" v align=center
merge AB16:AC17 - v align=center
merge AD16:AD17 "年" v align=center
merge AE16:AF17 - v align=center
merge AG16:AG17 "月" v align=center
merge AH16:AI17 - v align=center
merge AJ16:AJ17 "日" v align=center
merge A18:Q19 - vl
merge R18:S19 - v align=center
merge T18:T19 "年" v align=center
merge U18:V19 - v align=center
merge W18:W19 "月" v align=center
merge X18:Y19 - v align=center
merge Z18:Z19 "日" v align=center
merge AA18:AA19 "～" v align=center
merge AB18:AC19 - v align=center
merge AD18:AD19 "年" v align=center
merge AE18:AF19 - v align=center
merge AG18:AG19 "月" v align=center
merge AH18:AI19 - v align=center
merge AJ18:AJ19 "日" v align=center
merge A20:Q21 - vl
merge R20:S21 - v align=center
merge T20:T21 "年" v align=center
merge U20:V21 - v align=center
merge W20:W21 "月" v align=center
merge X20:Y21 - v align=center
merge Z20:Z21 "日" v align=center
merge AA20:AA21 "～" v align=center
merge AB20:AC21 - v align=center
merge AD20:AD21 "年" v align=center
merge AE20:AF21 - v align=center
merge AG20:AG21 "月" v align=center
merge AH20:AI21 - v align=center
merge AJ20:AJ21 "日" v align=center
merge A22:Q23 - vl
merge R22:S23 - v align=center
merge T22:T23 "年" v align=center
merge U22:V23 - v align=center
merge W22:W23 "月" v align=center
merge X22:Y23 - v align=center
merge Z22:Z23 "日" v align=center
merge AA22:AA23 "～" v align=center
merge AB22:AC23 - v align=center
merge AD22:AD23 "年" v align=center
merge AE22:AF23 - v align=center
merge AG22:AG23 "月" v align=center
merge AH22:AI23 - v align=center
merge AJ22:AJ23 "日" v align=center
merge A24:Q25 - vl
merge R24:S25 - v align=center
merge T24:T25 "年" v align=center
merge U24:V25 - v align=center
merge W24:W25 "月" v align=center
merge X24:Y25 - v align=center
merge Z24:Z25 "日" v align=center
merge AA24:AA25 "～" v align=center
merge AB24:AC25 - v align=center
merge AD24:AD25 "年" v align=center
merge AE24:AF25 - v align=center
merge AG24:AG25 "月" v align=center
merge AH24:AI25 - v align=center
merge AJ24:AJ25 "日" v align=center
merge A26:Q27 - vl
merge R26:S27 - v align=center
merge T26:T27 "年" v align=center
merge U26:V27 - v align=center
merge W26:W27 "月" v align=center
merge X26:Y27 - v align=center
merge Z26:Z27 "日" v align=center
merge AA26:AA27 "～" v align=center
merge AB26:AC27 - v align=center
merge AD26:AD27 "年" v align=center
merge AE26:AF27 - v align=center
merge AG26:AG27 "月" v align=center
merge AH26:AI27 - v align=center
merge AJ26:AJ27 "日" v align=center
merge A28:Q29 - vl
merge R28:S29 - v align=center
merge T28:T29 "年" v align=center
merge U28:V29 - v align=center
merge W28:W29 "月" v align=center
merge X28:Y29 - v align=center
merge Z28:Z29 "日" v align=center
merge AA28:AA29 "～" v align=center
merge AB28:AC29 - v align=center
merge AD28:AD29 "年" v align=center
merge AE28:AF29 - v align=center
merge AG28:AG29 "月" v align=center
merge AH28:AI29 - v align=center
merge AJ28:AJ29 "日" v align=center
merge A30:Q31 - vl
merge R30:S31 - v align=center
merge T30:T31 "年" v align=center
merge U30:V31 - v align=center
merge W30:W31 "月" v align=center
merge X30:Y31 - v align=center
merge Z30:Z31 "日" v align=center
merge AA30:AA31 "～" v align=center
merge AB30:AC31 - v align=center
merge AD30:AD31 "年" v align=center
merge AE30:AF31 - v align=center
merge AG30:AG31 "月" v align=center
merge AH30:AI31 - v align=center
merge AJ30:AJ31 "日" v align=center
merge A32:Q33 - vl
merge R32:S33 - v align=center
merge T32:T33 "年" v align=center
merge U32:V33 - v align=center
merge W32:W33 "月" v align=center
merge X32:Y33 - v align=center
merge Z32:Z33 "日" v align=center
merge AA32:AA33 "～" v align=center
merge AB32:AC33 - v align=center
merge AD32:AD33 "年" v align=center
merge AE32:AF33 - v align=center
merge AG32:AG33 "月" v align=center
merge AH32:AI33 - v align=center
merge AJ32:AJ33 "日" v align=center
merge A34:Q35 - vl
merge R34:S35 - v align=center
merge T34:T35 "年" v align=center
merge U34:V35 - v align=center
merge W34:W35 "月" v align=center
merge X34:Y35 - v align=center
merge Z34:Z35 "日" v align=center
merge AA34:AA35 "～" v align=center
merge AB34:AC35 - v align=center
merge AD34:AD35 "年" v align=center
merge AE34:AF35 - v align=center
merge AG34:AG35 "月" v align=center
merge AH34:AI35 - v align=center
merge AJ34:AJ35 "日" v align=center
merge A36:Q37 - vl
merge R36:S37 - v align=center
merge T36:T37 "年" v align=center
merge U36:V37 - v align=center
merge W36:W37 "月" v align=center
merge X36:Y37 - v align=center
merge Z36:Z37 "日" v align=center
merge AA36:AA37 "～" v align=center
merge AB36:AC37 - v align=center
merge AD36:AD37 "年" v align=center
merge AE36:AF37 - v align=center
merge AG36:AG37 "月" v align=center
merge AH36:AI37 - v align=center
merge AJ36:AJ37 "日" v align=center
merge A38:Q39 - vl
merge R38:S39 - v align=center
merge T38:T39 "年" v align=center
merge U38:V39 - v align=center
merge W38:W39 "月" v align=center
merge X38:Y39 - v align=center
merge Z38:Z39 "日" v align=center
merge AA38:AA39 "～" v align=center
merge AB38:AC39 - v align=center
merge AD38:AD39 "年" v align=center
merge AE38:AF39 - v align=center
merge AG38:AG39 "月" v align=center
merge AH38:AI39 - v align=center
merge AJ38:AJ39 "日" v align=center
merge A40:Q41 - vl
merge R40:S41 - v align=center
merge T40:T41 "年" v align=center
merge U40:V41 - v align=center
merge W40:W41 "月" v align=center
merge X40:Y41 - v align=center
merge Z40:Z41 "日" v align=center
merge AA40:AA41 "～" v align=center
merge AB40:AC41 - v align=center
merge AD40:AD41 "年" v align=center
merge AE40:AF41 - v align=center
merge AG40:AG41 "月" v align=center
merge AH40:AI41 - v align=center
merge AJ40:AJ41 "日" v align=center
merge A42:Q43 - vl
merge R42:S43 - v align=center
merge T42:T43 "年" v align=center
merge U42:V43 - v align=center
merge W42:W43 "月" v align=center
merge X42:Y43 - v align=center
merge Z42:Z43 "日" v align=center
merge AA42:AA43 "～" v align=center
merge AB42:AC43 - v align=center
merge AD42:AD43 "年" v align=center
merge AE42:AF43 - v align=center
merge AG42:AG43 "月" v align=center
merge AH42:AI43 - v align=center
merge AJ42:AJ43 "日" v align=center
merge A44:Q45 - vl
merge R44:S45 - v align=center
merge T44:T45 "年" v align=center
merge U44:V45 - v align=center
merge W44:W45 "月" v align=center
merge X44:Y45 - v align=center
merge Z44:Z45 "日" v align=center
merge AA44:AA45 "～" v align=center
merge AB44:AC45 - v align=center
merge AD44:AD45 "年" v align=center
merge AE44:AF45 - v align=center
merge AG44:AG45 "月" v align=center
merge AH44:AI45 - v align=center
merge AJ44:AJ45 "日" v align=center
merge A46:Q47 - vl
merge R46:S47 - v align=center
merge T46:T47 "年" v align=center
merge U46:V47 - v align=center
merge W46:W47 "月" v align=center
merge X46:Y47 - v align=center
merge Z46:Z47 "日" v align=center
merge AA46:AA47 "～" v align=center
merge AB46:AC47 - v align=center
merge AD46:AD47 "年" v align=center
merge AE46:AF47 - v align=center
merge AG46:AG47 "月" v align=center
merge AH46:AI47 - v align=center
merge AJ46:AJ47 "日" v align=center
merge A48:Q49 - vl
merge R48:S49 - v align=center
merge T48:T49 "年" v align=center
merge U48:V49 - v align=center
merge W48:W49 "月" v align=center
merge X48:Y49 - v align=center
merge Z48:Z49 "日" v align=center
merge AA48:AA49 "～" v align=center
merge AB48:AC49 - v align=center
merge AD48:AD49 "年" v align=center
merge AE48:AF49 - v align=center
merge AG48:AG49 "月" v align=center
merge AH48:AI49 - v align=center
merge AJ48:AJ49 "日" v align=center
merge A50:Q51 - vl
merge R50:S51 - v align=center
merge T50:T51 "年" v align=center
merge U50:V51 - v align=center
merge W50:W51 "月" v align=center
merge X50:Y51 - v align=center
merge Z50:Z51 "日" v align=center
merge AA50:AA51 "～" v align=center
merge AB50:AC51 - v align=center
merge AD50:AD51 "年" v align=center
merge AE50:AF51 - v align=center
merge AG50:AG51 "月" v align=center
merge AH50:AI51 - v align=center
merge AJ50:AJ51 "日" v align=center
merge A52:Q53 - vl
merge R52:S53 - v align=center
merge T52:T53 "年" v align=center
merge U52:V53 - v align=center
merge W52:W53 "月" v align=center
merge X52:Y53 - v align=center
merge Z52:Z53 "日" v align=center
merge AA52:AA53 "～" v align=center
merge AB52:AC53 - v align=center
merge AD52:AD53 "年" v align=center
merge AE52:AF53 - v align=center
merge AG52:AG53 "月" v align=center
merge AH52:AI53 - v align=center
merge AJ52:AJ53 "日" v align=center
merge A54:Q55 - vl
merge R54:S55 - v align=center
merge T54:T55 "年" v align=center
merge U54:V55 - v align=center
merge W54:W55 "月" v align=center
merge X54:Y55 - v align=center
merge Z54:Z55 "日" v align=center
merge AA54:AA55 "～" v align=center
merge AB54:AC55 - v align=center
merge AD54:AD55 "年" v align=center
merge AE54:AF55 - v align=center
merge AG54:AG55 "月" v align=center
merge AH54:AI55 - v align=center
merge AJ54:AJ55 "日" v align=center
frame A3:AJ55 medium

sheet "教育実施状況"
paper A4 portrait
margins 14 14 12 10 5 5
fit 1 1
print_area A1:AJ49
col A:AJ 5mm
row 1 12mm
row 2 8mm
row 3 4mm
row 4 7mm
row 5 7mm
row 6:15 4.6mm
row 16 5mm
row 17 7mm
row 18 7mm
row 19:48 4.6mm
row 49 2mm
merge A1:AJ1 "教育実施状況（新任教育）" title
merge A2:D2 "氏名" label
merge E2:Q2 "**SYAIN_NAME" vl size=12
merge S2:AJ2 "**KAISYA_NAME" company
merge A4:AJ4 "基本教育" section
merge A5:L5 "実施年月日" head
merge M5:W5 "教育内容" head
merge X5:AB5 "時間" head
merge AC5:AJ5 "講師" head
merge A6:C7 "**K_N" v align=center
merge D6:E7 "**K_Y" v align=center
merge F6:F7 "年" v align=center
merge G6:H7 "**K_M" v align=center
merge I6:I7 "月" v align=center
merge J6:K7 "**K_D" v align=center
merge L6:L7 "日" v align=center
merge M6:W7 "**K_KYOIKU" vl
merge X6:Z7 "**K_JIKAN" v align=right numfmt="0.0#"
merge AA6:AB7 "時間" v
merge AC6:AJ7 "**K_SYAIN" vl
merge A8:C9 - v align=center
merge D8:E9 - v align=center
merge F8:F9 "年" v align=center
merge G8:H9 - v align=center
merge I8:I9 "月" v align=center
merge J8:K9 - v align=center
merge L8:L9 "日" v align=center
merge M8:W9 - vl
merge X8:Z9 - v align=right numfmt="0.0#"
merge AA8:AB9 "時間" v
merge AC8:AJ9 - vl
merge A10:C11 - v align=center
merge D10:E11 - v align=center
merge F10:F11 "年" v align=center
merge G10:H11 - v align=center
merge I10:I11 "月" v align=center
merge J10:K11 - v align=center
merge L10:L11 "日" v align=center
merge M10:W11 - vl
merge X10:Z11 - v align=right numfmt="0.0#"
merge AA10:AB11 "時間" v
merge AC10:AJ11 - vl
merge A12:C13 - v align=center
merge D12:E13 - v align=center
merge F12:F13 "年" v align=center
merge G12:H13 - v align=center
merge I12:I13 "月" v align=center
merge J12:K13 - v align=center
merge L12:L13 "日" v align=center
merge M12:W13 - vl
merge X12:Z13 - v align=right numfmt="0.0#"
merge AA12:AB13 "時間" v
merge AC12:AJ13 - vl
merge A14:C15 - v align=center
merge D14:E15 - v align=center
merge F14:F15 "年" v align=center
merge G14:H15 - v align=center
merge I14:I15 "月" v align=center
merge J14:K15 - v align=center
merge L14:L15 "日" v align=center
merge M14:W15 - vl
merge X14:Z15 - v align=right numfmt="0.0#"
merge AA14:AB15 "時間" v
merge AC14:AJ15 - vl
frame A5:AJ15 medium
merge A17:AJ17 "業務別教育" section
merge A18:L18 "実施年月日" head
merge M18:W18 "教育内容" head
merge X18:AB18 "時間" head
merge AC18:AJ18 "講師" head
merge A19:C20 "**G_N" v align=center
merge D19:E20 "**G_Y" v align=center
merge F19:F20 "年" v align=center
merge G19:H20 "**G_M" v align=center
merge I19:I20 "月" v align=center
merge J19:K20 "**G_D" v align=center
merge L19:L20 "日" v align=center
merge M19:W20 "**G_KYOIKU" vl
merge X19:Z20 "**G_JIKAN" v align=right numfmt="0.0#"
merge AA19:AB20 "時間" v
merge AC19:AJ20 "**G_SYAIN" vl
merge A21:C22 - v align=center
merge D21:E22 - v align=center
merge F21:F22 "年" v align=center
merge G21:H22 - v align=center
merge I21:I22 "月" v align=center
merge J21:K22 - v align=center
merge L21:L22 "日" v align=center
merge M21:W22 - vl
merge X21:Z22 - v align=right numfmt="0.0#"
merge AA21:AB22 "時間" v
merge AC21:AJ22 - vl
merge A23:C24 - v align=center
merge D23:E24 - v align=center
merge F23:F24 "年" v align=center
merge G23:H24 - v align=center
merge I23:I24 "月" v align=center
merge J23:K24 - v align=center
merge L23:L24 "日" v align=center
merge M23:W24 - vl
merge X23:Z24 - v align=right numfmt="0.0#"
merge AA23:AB24 "時間" v
merge AC23:AJ24 - vl
merge A25:C26 - v align=center
merge D25:E26 - v align=center
merge F25:F26 "年" v align=center
merge G25:H26 - v align=center
merge I25:I26 "月" v align=center
merge J25:K26 - v align=center
merge L25:L26 "日" v align=center
merge M25:W26 - vl
merge X25:Z26 - v align=right numfmt="0.0#"
merge AA25:AB26 "時間" v
merge AC25:AJ26 - vl
merge A27:C28 - v align=center
merge D27:E28 - v align=center
merge F27:F28 "年" v align=center
merge G27:H28 - v align=center
merge I27:I28 "月" v align=center
merge J27:K28 - v align=center
merge L27:L28 "日" v align=center
merge M27:W28 - vl
merge X27:Z28 - v align=right numfmt="0.0#"
merge AA27:AB28 "時間" v
merge AC27:AJ28 - vl
merge A29:C30 - v align=center
merge D29:E30 - v align=center
merge F29:F30 "年" v align=center
merge G29:H30 - v align=center
merge I29:I30 "月" v align=center
merge J29:K30 - v align=center
merge L29:L30 "日" v align=center
merge M29:W30 - vl
merge X29:Z30 - v align=right numfmt="0.0#"
merge AA29:AB30 "時間" v
merge AC29:AJ30 - vl
merge A31:C32 - v align=center
merge D31:E32 - v align=center
merge F31:F32 "年" v align=center
merge G31:H32 - v align=center
merge I31:I32 "月" v align=center
merge J31:K32 - v align=center
merge L31:L32 "日" v align=center
merge M31:W32 - vl
merge X31:Z32 - v align=right numfmt="0.0#"
merge AA31:AB32 "時間" v
merge AC31:AJ32 - vl
merge A33:C34 - v align=center
merge D33:E34 - v align=center
merge F33:F34 "年" v align=center
merge G33:H34 - v align=center
merge I33:I34 "月" v align=center
merge J33:K34 - v align=center
merge L33:L34 "日" v align=center
merge M33:W34 - vl
merge X33:Z34 - v align=right numfmt="0.0#"
merge AA33:AB34 "時間" v
merge AC33:AJ34 - vl
merge A35:C36 - v align=center
merge D35:E36 - v align=center
merge F35:F36 "年" v align=center
merge G35:H36 - v align=center
merge I35:I36 "月" v align=center
merge J35:K36 - v align=center
merge L35:L36 "日" v align=center
merge M35:W36 - vl
merge X35:Z36 - v align=right numfmt="0.0#"
merge AA35:AB36 "時間" v
merge AC35:AJ36 - vl
merge A37:C38 - v align=center
merge D37:E38 - v align=center
merge F37:F38 "年" v align=center
merge G37:H38 - v align=center
merge I37:I38 "月" v align=center
merge J37:K38 - v align=center
merge L37:L38 "日" v align=center
merge M37:W38 - vl
merge X37:Z38 - v align=right numfmt="0.0#"
merge AA37:AB38 "時間" v
merge AC37:AJ38 - vl
merge A39:C40 - v align=center
merge D39:E40 - v align=center
merge F39:F40 "年" v align=center
merge G39:H40 - v align=center
merge I39:I40 "月" v align=center
merge J39:K40 - v align=center
merge L39:L40 "日" v align=center
merge M39:W40 - vl
merge X39:Z40 - v align=right numfmt="0.0#"
merge AA39:AB40 "時間" v
merge AC39:AJ40 - vl
merge A41:C42 - v align=center
merge D41:E42 - v align=center
merge F41:F42 "年" v align=center
merge G41:H42 - v align=center
merge I41:I42 "月" v align=center
merge J41:K42 - v align=center
merge L41:L42 "日" v align=center
merge M41:W42 - vl
merge X41:Z42 - v align=right numfmt="0.0#"
merge AA41:AB42 "時間" v
merge AC41:AJ42 - vl
merge A43:C44 - v align=center
merge D43:E44 - v align=center
merge F43:F44 "年" v align=center
merge G43:H44 - v align=center
merge I43:I44 "月" v align=center
merge J43:K44 - v align=center
merge L43:L44 "日" v align=center
merge M43:W44 - vl
merge X43:Z44 - v align=right numfmt="0.0#"
merge AA43:AB44 "時間" v
merge AC43:AJ44 - vl
merge A45:C46 - v align=center
merge D45:E46 - v align=center
merge F45:F46 "年" v align=center
merge G45:H46 - v align=center
merge I45:I46 "月" v align=center
merge J45:K46 - v align=center
merge L45:L46 "日" v align=center
merge M45:W46 - vl
merge X45:Z46 - v align=right numfmt="0.0#"
merge AA45:AB46 "時間" v
merge AC45:AJ46 - vl
merge A47:C48 - v align=center
merge D47:E48 - v align=center
merge F47:F48 "年" v align=center
merge G47:H48 - v align=center
merge I47:I48 "月" v align=center
merge J47:K48 - v align=center
merge L47:L48 "日" v align=center
merge M47:W48 - vl
merge X47:Z48 - v align=right numfmt="0.0#"
merge AA47:AB48 "時間" v
merge AC47:AJ48 - vl
frame A18:AJ48 medium

sheet "警備員名簿補助用紙"
paper A4 portrait
margins 14 14 12 10 5 5
fit 1 1
print_area A1:AJ49
col A:AJ 5mm
row 1 12mm
row 2 8mm
row 3 4mm
row 4 7mm
row 5 7mm
row 6:15 4.6mm
row 16 5mm
row 17 7mm
row 18 7mm
row 19:48 4.6mm
row 49 2mm
merge A1:AJ1 "警備員名簿補助用紙（現任教育）" title
merge A2:D2 "氏名" label
merge E2:Q2 "**SYAIN_NAME" vl size=12
merge S2:AJ2 "**KAISYA_NAME" company
merge A4:AJ4 "基本教育" section
merge A5:L5 "実施年月日" head
merge M5:W5 "教育内容" head
merge X5:AB5 "時間" head
merge AC5:AJ5 "講師" head
merge A6:C7 "**K_N" v align=center
merge D6:E7 "**K_Y" v align=center
merge F6:F7 "年" v align=center
merge G6:H7 "**K_M" v align=center
merge I6:I7 "月" v align=center
merge J6:K7 "**K_D" v align=center
merge L6:L7 "日" v align=center
merge M6:W7 "**K_KYOIKU" vl
merge X6:Z7 "**K_JIKAN" v align=right numfmt="0.0#"
merge AA6:AB7 "時間" v
merge AC6:AJ7 "**K_SYAIN" vl
merge A8:C9 - v align=center
merge D8:E9 - v align=center
merge F8:F9 "年" v align=center
merge G8:H9 - v align=center
merge I8:I9 "月" v align=center
merge J8:K9 - v align=center
merge L8:L9 "日" v align=center
merge M8:W9 - vl
merge X8:Z9 - v align=right numfmt="0.0#"
merge AA8:AB9 "時間" v
merge AC8:AJ9 - vl
merge A10:C11 - v align=center
merge D10:E11 - v align=center
merge F10:F11 "年" v align=center
merge G10:H11 - v align=center
merge I10:I11 "月" v align=center
merge J10:K11 - v align=center
merge L10:L11 "日" v align=center
merge M10:W11 - vl
merge X10:Z11 - v align=right numfmt="0.0#"
merge AA10:AB11 "時間" v
merge AC10:AJ11 - vl
merge A12:C13 - v align=center
merge D12:E13 - v align=center
merge F12:F13 "年" v align=center
merge G12:H13 - v align=center
merge I12:I13 "月" v align=center
merge J12:K13 - v align=center
merge L12:L13 "日" v align=center
merge M12:W13 - vl
merge X12:Z13 - v align=right numfmt="0.0#"
merge AA12:AB13 "時間" v
merge AC12:AJ13 - vl
merge A14:C15 - v align=center
merge D14:E15 - v align=center
merge F14:F15 "年" v align=center
merge G14:H15 - v align=center
merge I14:I15 "月" v align=center
merge J14:K15 - v align=center
merge L14:L15 "日" v align=center
merge M14:W15 - vl
merge X14:Z15 - v align=right numfmt="0.0#"
merge AA14:AB15 "時間" v
merge AC14:AJ15 - vl
frame A5:AJ15 medium
merge A17:AJ17 "業務別教育" section
merge A18:L18 "実施年月日" head
merge M18:W18 "教育内容" head
merge X18:AB18 "時間" head
merge AC18:AJ18 "講師" head
merge A19:C20 "**G_N" v align=center
merge D19:E20 "**G_Y" v align=center
merge F19:F20 "年" v align=center
merge G19:H20 "**G_M" v align=center
merge I19:I20 "月" v align=center
merge J19:K20 "**G_D" v align=center
merge L19:L20 "日" v align=center
merge M19:W20 "**G_KYOIKU" vl
merge X19:Z20 "**G_JIKAN" v align=right numfmt="0.0#"
merge AA19:AB20 "時間" v
merge AC19:AJ20 "**G_SYAIN" vl
merge A21:C22 - v align=center
merge D21:E22 - v align=center
merge F21:F22 "年" v align=center
merge G21:H22 - v align=center
merge I21:I22 "月" v align=center
merge J21:K22 - v align=center
merge L21:L22 "日" v align=center
merge M21:W22 - vl
merge X21:Z22 - v align=right numfmt="0.0#"
merge AA21:AB22 "時間" v
merge AC21:AJ22 - vl
merge A23:C24 - v align=center
merge D23:E24 - v align=center
merge F23:F24 "年" v align=center
merge G23:H24 - v align=center
merge I23:I24 "月" v align=center
merge J23:K24 - v align=center
merge L23:L24 "日" v align=center
merge M23:W24 - vl
merge X23:Z24 - v align=right numfmt="0.0#"
merge AA23:AB24 "時間" v
merge AC23:AJ24 - vl
merge A25:C26 - v align=center
merge D25:E26 - v align=center
merge F25:F26 "年" v align=center
merge G25:H26 - v align=center
merge I25:I26 "月" v align=center
merge J25:K26 - v align=center
merge L25:L26 "日" v align=center
merge M25:W26 - vl
merge X25:Z26 - v align=right numfmt="0.0#"
merge AA25:AB26 "時間" v
merge AC25:AJ26 - vl
merge A27:C28 - v align=center
merge D27:E28 - v align=center
merge F27:F28 "年" v align=center
merge G27:H28 - v align=center
merge I27:I28 "月" v align=center
merge J27:K28 - v align=center
merge L27:L28 "日" v align=center
merge M27:W28 - vl
merge X27:Z28 - v align=right numfmt="0.0#"
merge AA27:AB28 "時間" v
merge AC27:AJ28 - vl
merge A29:C30 - v align=center
merge D29:E30 - v align=center
merge F29:F30 "年" v align=center
merge G29:H30 - v align=center
merge I29:I30 "月" v align=center
merge J29:K30 - v align=center
merge L29:L30 "日" v align=center
merge M29:W30 - vl
merge X29:Z30 - v align=right numfmt="0.0#"
merge AA29:AB30 "時間" v
merge AC29:AJ30 - vl
merge A31:C32 - v align=center
merge D31:E32 - v align=center
merge F31:F32 "年" v align=center
merge G31:H32 - v align=center
merge I31:I32 "月" v align=center
merge J31:K32 - v align=center
merge L31:L32 "日" v align=center
merge M31:W32 - vl
merge X31:Z32 - v align=right numfmt="0.0#"
merge AA31:AB32 "時間" v
merge AC31:AJ32 - vl
merge A33:C34 - v align=center
merge D33:E34 - v align=center
merge F33:F34 "年" v align=center
merge G33:H34 - v align=center
merge I33:I34 "月" v align=center
merge J33:K34 - v align=center
merge L33:L34 "日" v align=center
merge M33:W34 - vl
merge X33:Z34 - v align=right numfmt="0.0#"
merge AA33:AB34 "時間" v
merge AC33:AJ34 - vl
merge A35:C36 - v align=center
merge D35:E36 - v align=center
merge F35:F36 "年" v align=center
merge G35:H36 - v align=center
merge I35:I36 "月" v align=center
merge J35:K36 - v align=center
merge L35:L36 "日" v align=center
merge M35:W36 - vl
merge X35:Z36 - v align=right numfmt="0.0#"
merge AA35:AB36 "時間" v
merge AC35:AJ36 - vl
merge A37:C38 - v align=center
merge D37:E38 - v align=center
merge F37:F38 "年" v align=center
merge G37:H38 - v align=center
merge I37:I38 "月" v align=center
merge J37:K38 - v align=center
merge L37:L38 "日" v align=center
merge M37:W38 - vl
merge X37:Z38 - v align=right numfmt="0.0#"
merge AA37:AB38 "時間" v
merge AC37:AJ38 - vl
merge A39:C40 - v align=center
merge D39:E40 - v align=center
merge F39:F40 "年" v align=center
merge G39:H40 - v align=center
merge I39:I40 "月" v align=center
merge J39:K40 - v align=center
merge L39:L40 "日" v align=center
merge M39:W40 - vl
merge X39:Z40 - v align=right numfmt="0.0#"
merge AA39:AB40 "時間" v
merge AC39:AJ40 - vl
merge A41:C42 - v align=center
merge D41:E42 - v align=center
merge F41:F42 "年" v align=center
merge G41:H42 - v align=center
merge I41:I42 "月" v align=center
merge J41:K42 - v align=center
merge L41:L42 "日" v align=center
merge M41:W42 - vl
merge X41:Z42 - v align=right numfmt="0.0#"
merge AA41:AB42 "時間" v
merge AC41:AJ42 - vl
merge A43:C44 - v align=center
merge D43:E44 - v align=center
merge F43:F44 "年" v align=center
merge G43:H44 - v align=center
merge I43:I44 "月" v align=center
merge J43:K44 - v align=center
merge L43:L44 "日" v align=center
merge M43:W44 - vl
merge X43:Z44 - v align=right numfmt="0.0#"
merge AA43:AB44 "時間" v
merge AC43:AJ44 - vl
merge A45:C46 - v align=center
merge D45:E46 - v align=center
merge F45:F46 "年" v align=center
merge G45:H46 - v align=center
merge I45:I46 "月" v align=center
merge J45:K46 - v align=center
merge L45:L46 "日" v align=center
merge M45:W46 - vl
merge X45:Z46 - v align=right numfmt="0.0#"
merge AA45:AB46 "時間" v
merge AC45:AJ46 - vl
merge A47:C48 - v align=center
merge D47:E48 - v align=center
merge F47:F48 "年" v align=center
merge G47:H48 - v align=center
merge I47:I48 "月" v align=center
merge J47:K48 - v align=center
merge L47:L48 "日" v align=center
merge M47:W48 - vl
merge X47:Z48 - v align=right numfmt="0.0#"
merge AA47:AB48 "時間" v
merge AC47:AJ48 - vl
frame A18:AJ48 medium
