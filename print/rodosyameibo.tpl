# 労働者名簿: one guard on one page. Columns of 5 mm.
font "ＭＳ 明朝" 10
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style company align=right valign=center size=10
style label fill=#EDEDED border=thin align=distributed valign=center indent=1
style head fill=#D9D9D9 border=thin align=center valign=center bold
style v border=thin valign=center
style vl border=thin valign=center shrink
style wrapv border=thin valign=center wrap
style section bold size=11 valign=bottom

sheet "労働者名簿"
paper A4 portrait
margins 14 14 12 10 5 5
fit 1 1
print_area A1:AJ19
col A:AJ 5mm
row 1 14mm
row 2 7mm
row 3 8mm
row 4 14mm
row 5 10mm
row 6 8mm
row 7 12mm
row 8 12mm
row 9 10mm
row 10 10mm
row 11 10mm
row 12 14mm
row 13 70mm
row 14 4mm
row 15 8mm
row 16:19 10mm
merge A1:AJ1 "労働者名簿" title
merge S2:AJ2 "**KAISYA_NAME" company
merge A3:G3 "ふりがな" label
merge H3:AC3 "**KANA" vl
merge AD3:AJ3 "性別" head
merge A4:G4 "氏名" label
merge H4:AC4 "**SYAIN_NAME" vl size=16
merge AD4:AJ4 "**SEX" v align=center size=12
merge A5:G5 "生年月日" label
merge H5:J5 "**B_NENGO" v align=center
merge K5:L5 "**B_Y" v align=center
cell M5 "年" v align=center
merge N5:O5 "**B_M" v align=center
cell P5 "月" v align=center
merge Q5:R5 "**B_D" v align=center
cell S5 "日" v align=center
merge T5:AJ5 "生" v
merge A6:G7 "現住所" label
merge H6:I6 "〒" v align=right
merge J6:P6 "**YUBIN" v
merge Q6:AJ6 - v
merge H7:AJ7 "**ADDRESS" wrapv
merge A8:G8 "従事する業務の種類" label wrap
merge H8:AJ8 "**JYUJI_GYOMU" vl
merge A9:G9 "雇入年月日" label
merge H9:J9 "**S_NENGO" v align=center
merge K9:L9 "**S_Y" v align=center
cell M9 "年" v align=center
merge N9:O9 "**S_M" v align=center
cell P9 "月" v align=center
merge Q9:R9 "**S_D" v align=center
cell S9 "日" v align=center
merge T9:AJ9 - v
merge A10:G10 "退職年月日" label
merge H10:J10 "**T_NENGO" v align=center
merge K10:L10 "**T_Y" v align=center
cell M10 "年" v align=center
merge N10:O10 "**T_M" v align=center
cell P10 "月" v align=center
merge Q10:R10 "**T_D" v align=center
cell S10 "日" v align=center
merge T10:AJ10 - v
merge A11:G12 "退職又は死亡の事由" label wrap
merge H11:M11 "**TAISYOKU_JIYU1" v align=center
merge N11:AJ11 - v
merge H12:AJ12 "**TAISYOKU_JIYU2" wrapv
merge A13:G13 "履歴" label
merge H13:AJ13 "**RIREKI" wrapv valign=top
merge A15:G15 "社会保険" head
merge H15:X15 "記号番号" head
merge Y15:AJ15 "資格取得年月日" head
merge A16:G16 "健康保険" label
merge H16:X16 "**KENKO_NO" vl
merge Y16:AJ16 "**KENKO_DATE" vl align=center
merge A17:G17 "厚生年金基金" label
merge H17:X17 "**KOSEI_NO" vl
merge Y17:AJ17 "**KOSEI_DATE" vl align=center
merge A18:G18 "基礎年金" label
merge H18:X18 "**KISO_NO" vl
merge Y18:AJ18 "**KISO_DATE" vl align=center
merge A19:G19 "雇用保険" label
merge H19:X19 "**KOYO_NO" vl
merge Y19:AJ19 "**KOYO_DATE" vl align=center
frame A3:AJ13 medium
frame A15:AJ19 medium
