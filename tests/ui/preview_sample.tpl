# Report of the preview tests: a guard roster (A4 portrait) and a detail sheet
# (B4 landscape), filled with Japanese text.
font "ＭＳ Ｐゴシック" 10
style title font="ＭＳ Ｐ明朝" size=18 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style box   border=thin valign=center

sheet "警備員名簿"
paper A4 portrait
margins 15 15 15 15 8 8
fit 1 1
print_area A1:F32
default_row 18
col A 10mm
col B 38mm
col C 38mm
col D 26mm
col E 34mm
col F 34mm
row 1 14mm
merge A1:F1 "警備員名簿" title border-bottom=double
merge A2:C2 "**KAISYA_NAME" size=12
merge D2:F2 "**PAGE" align=right
cell A3 "No" head
cell B3 "氏名" head
cell C3 "フリガナ" head
cell D3 "生年月日" head
cell E3 "所属" head
cell F3 "資格" head
cell A4 "**NO" box align=right
cell B4 "**SYAIN_NAME" box
cell C4 "**KANA" box
cell D4 "**BIRTH" box numfmt="yyyy/mm/dd" align=center
cell E4 "**SYOZOKU" box
cell F4 "**SHIKAKU" box
format A5:A30 box align=right
format B5:C30 box
format D5:D30 box numfmt="yyyy/mm/dd" align=center
format E5:F30 box
frame A3:F30 medium
row 4:30 8mm

sheet "明細"
paper B4 landscape
margins 10 10 10 10
print_area A1:H20
col A:H 40mm
merge A1:H1 "**TITLE" title
merge A2:H2 "**PAGE" align=right
