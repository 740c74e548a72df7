# Sample workbook of the report engine's tests: a roster sheet (A4 portrait) and a
# detail sheet (B4 landscape) with named cells "**NAME".
font "ＭＳ Ｐゴシック" 10
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin
style box   border=thin valign=center
style date  box numfmt="yyyy/mm/dd" align=center

sheet "名簿"
paper A4 portrait
margins 15 15 20 15 8 8
fit 1 1
print_area A1:F30
default_row 18
col A 8mm
col B:C 35mm
col D 25mm
col E:F 30mm
row 1 12mm
merge A1:F1 "警備員名簿" title border-bottom=double
cell A2 "**KAISYA_NAME" align=left
cell A3 "No" head
cell B3 "氏名" head
cell C3 "フリガナ" head
cell D3 "生年月日" head
cell E3 "金額" head
cell F3 "写真" head
cell A4 "**NO" box align=right
cell B4 "**SYAIN_NAME" box
cell C4 "**KANA" box
cell D4 "**BIRTH" date
cell E4 "**AMOUNT" box numfmt="#,##0"
cell F4 "**PICTURE" box
format A5:A20 box align=right
format B5:C20 box
format D5:D20 date
format E5:E20 box numfmt="#,##0"
format F5:F20 box
grid A4:E20 thin
frame A3:F20 medium
row 4:20 7mm

sheet "明細"
paper B4 landscape
margins 10 10 10 10
print_area A1:J40
col A:J 30mm
merge A1:J1 "**TITLE" title
cell A3 "**LINE" box
cell B3 "**WHEN" box numfmt="[$-411]ggge\"年\"m\"月\"d\"日\""
# Shrunk to fit: a long text next to an empty cell, a text of two lines.
cell D3 "**SHRUNK" shrink valign=center
cell F3 "**SHRUNK2" shrink valign=center
# Wrapped: more lines than the cell is high. A long number in a
# wrapping cell.
cell H3 "**WRAPPED" wrap valign=top
cell I3 "**LONGNUM" wrap numfmt="#,##0.0000000000" align=right valign=center
row 3 14mm
grid A3:J38 hair
