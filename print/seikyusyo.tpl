# 請求書: one sheet per layout. Summary layouts are named by the layout
# ("A4縦"), detail layouts by "明細　" and the layout. Every page carries the
# header block (addressee, number, dates, company, page); the summary's lines
# start below the column heading, its closing block stands under the lines.
# The other layouts are copies of "A4縦" and "明細　A4縦　時間内・休憩" with
# their lines redrawn. seikyusyo_hi.tpl builds on this file.
font "ＭＳ 明朝" 9
style title  size=18 bold align=center valign=center border-bottom=double
style mark   size=11 bold color=#C00000 valign=center
style label  valign=center
style right  align=right valign=center
style to     size=12 valign=center wrap
style company size=11 bold align=right valign=center shrink
style small  align=right valign=center shrink
style ym     size=11 bold valign=center
style boxhead fill=#D9D9D9 align=center valign=center border=thin bold
style total  size=14 bold align=right valign=center border=medium numfmt="¥#,##0"
style head   fill=#D9D9D9 align=center valign=center border=thin bold
style line   border=thin valign=center shrink
style amount line align=right numfmt="#,##0"
style count  line align=right numfmt="#,##0.##"
style closing border=thin valign=center align=center
style closeamt border=thin valign=center align=right numfmt="#,##0"

# ===========================================================================
# Summary, A4 portrait, one line per site with its amounts: 31 lines from
# row 16, the closing block in rows 47 to 51.
sheet "A4縦"
paper A4 portrait
margins 12 12 10 8 5 5
fit 1 1
print_area A1:F51
col A 52mm
col B 23mm
col C 23mm
col D 23mm
col E 27mm
col F 38mm
row 1 13mm
row 2:4 5.5mm
row 5:6 6.5mm
row 7:9 5mm
row 10 2mm
row 11 9mm
row 12:13 5mm
row 14 2mm
row 15 6mm
row 16:46 5mm
row 47:51 5.5mm
merge A1:F1 "御　請　求　書" title
cell A2 "**SAIHAKKO_FLG" mark
cell E2 "No." right
cell F2 "**PAGE_NO" label align=left
merge A3:C3 "**S_YUBIN" label
merge E3:F3 "**SEIKYU_NO" right
merge A4:C4 "**S_ADDRESS" label shrink
merge E4:F4 "**HAKKO_DATE" right
merge A5:C6 "**SEIKYUSAKI" to border-bottom=thin
cell D6 "御中" size=12 valign=bottom
merge E5:F5 "**KAISYA" company
merge E6:F6 "**YUBIN" small
merge E7:F7 "**ADDRESS" small
merge E8:F8 "**TEL" small
merge E9:F9 "**TANTO2" small
merge A8:C8 "**S_YM" ym
cell A9 "下記の通りご請求申し上げます。" label
cell A11 "御請求金額" boxhead
merge B11:C11 "**TOTAL" total
cell D11 "**TAX_KUBUN" label
merge E11:F11 "**TAX_RITSU" label
cell A12 "備考" label valign=top
merge B12:F13 "**BIKOU" label wrap valign=top
cell A15 "**GENBA_NAME" head
cell B15 "月極" head
cell C15 "**NINKU_NAME" head
cell D15 "資機材" head
cell E15 "合計" head
cell F15 "備考" head
cell A16 "**GENBA" line
cell B16 "**S1" amount
cell C16 "**S2" amount
cell D16 "**S3" amount
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format A17:A46 line
format B17:E46 amount
format F17:F46 line
frame A15:F46 medium
cell D47 "**NEBIKI1_NAME" closing
cell E47 "**NEBIKI1" closeamt
cell D48 "小計" closing
cell E48 "**SYOKEI" closeamt
cell D49 "**TAX_NAME" closing
cell E49 "**TAX" closeamt
cell D50 "**NEBIKI2_NAME" closing
cell E50 "**NEBIKI2" closeamt
cell D51 "合計" closing bold
cell E51 "**GOKEI" closeamt bold border=medium

# Head count per site.
copy "A4縦　人数" "A4縦"
clear A15:F46
merge A15:C15 "**GENBA_NAME" head
cell D15 "人数" head
cell E15 "金額" head
cell F15 "備考" head
rowmerge A16:C46 "**GENBA" line
cell D16 "**S3" count
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format D17:D46 count
format E17:E46 amount
format F17:F46 line
frame A15:F46 medium

# Unit-price lines under each site.
copy "A4縦　単価" "A4縦"
clear A15:F46
cell A15 "**GENBA_NAME" head
cell B15 "数量" head
cell C15 "単位" head
cell D15 "単価" head
cell E15 "金額" head
cell F15 "備考" head
cell A16 "**GENBA" line
cell B16 "**S3" count
cell C16 "**TANI" line align=center
cell D16 "**S_TANKA" count
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format A17:A46 line
format B17:B46 count
format C17:C46 line align=center
format D17:D46 count
format E17:E46 amount
format F17:F46 line
frame A15:F46 medium

# ---------------------------------------------------------------------------
# A4 portrait with taller lines: 18 lines from row 16, closing in rows 34 to 38.
copy "A4縦・幅太" "A4縦"
clear A15:F53
print_area A1:F38
row 16:33 8.6mm
row 34:38 6mm
cell A15 "**GENBA_NAME" head
cell B15 "月極" head
cell C15 "**NINKU_NAME" head
cell D15 "資機材" head
cell E15 "合計" head
cell F15 "備考" head
cell A16 "**GENBA" line
cell B16 "**S1" amount
cell C16 "**S2" amount
cell D16 "**S3" amount
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format A17:A33 line
format B17:E33 amount
format F17:F33 line
frame A15:F33 medium
cell D34 "**NEBIKI1_NAME" closing
cell E34 "**NEBIKI1" closeamt
cell D35 "小計" closing
cell E35 "**SYOKEI" closeamt
cell D36 "**TAX_NAME" closing
cell E36 "**TAX" closeamt
cell D37 "**NEBIKI2_NAME" closing
cell E37 "**NEBIKI2" closeamt
cell D38 "合計" closing bold
cell E38 "**GOKEI" closeamt bold border=medium

copy "A4縦・幅太　人数" "A4縦・幅太"
clear A15:F33
merge A15:C15 "**GENBA_NAME" head
cell D15 "人数" head
cell E15 "金額" head
cell F15 "備考" head
rowmerge A16:C33 "**GENBA" line
cell D16 "**S3" count
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format D17:D33 count
format E17:E33 amount
format F17:F33 line
frame A15:F33 medium

copy "A4縦・幅太　単価" "A4縦・幅太"
clear A15:F33
cell A15 "**GENBA_NAME" head
cell B15 "数量" head
cell C15 "単位" head
cell D15 "単価" head
cell E15 "金額" head
cell F15 "備考" head
cell A16 "**GENBA" line
cell B16 "**S3" count
cell C16 "**TANI" line align=center
cell D16 "**S_TANKA" count
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format A17:A33 line
format B17:B33 count
format C17:C33 line align=center
format D17:D33 count
format E17:E33 amount
format F17:F33 line
frame A15:F33 medium

# ---------------------------------------------------------------------------
# A4 landscape: 15 lines from row 16, closing in rows 31 to 35.
copy "A4横" "A4縦"
paper A4 landscape
margins 12 12 8 8 5 5
print_area A1:F35
clear A15:F53
col A 80mm
col B 33mm
col C 33mm
col D 33mm
col E 37mm
col F 57mm
row 1 11mm
row 2:4 5mm
row 5:6 6mm
row 7:9 4.6mm
row 10 1.5mm
row 11 8mm
row 12:13 4.5mm
row 14 1.5mm
row 15 6mm
row 16:30 5.4mm
row 31:35 5.2mm
cell A15 "**GENBA_NAME" head
cell B15 "月極" head
cell C15 "**NINKU_NAME" head
cell D15 "資機材" head
cell E15 "合計" head
cell F15 "備考" head
cell A16 "**GENBA" line
cell B16 "**S1" amount
cell C16 "**S2" amount
cell D16 "**S3" amount
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format A17:A30 line
format B17:E30 amount
format F17:F30 line
frame A15:F30 medium
cell D31 "**NEBIKI1_NAME" closing
cell E31 "**NEBIKI1" closeamt
cell D32 "小計" closing
cell E32 "**SYOKEI" closeamt
cell D33 "**TAX_NAME" closing
cell E33 "**TAX" closeamt
cell D34 "**NEBIKI2_NAME" closing
cell E34 "**NEBIKI2" closeamt
cell D35 "合計" closing bold
cell E35 "**GOKEI" closeamt bold border=medium

copy "A4横　人数" "A4横"
clear A15:F30
merge A15:C15 "**GENBA_NAME" head
cell D15 "人数" head
cell E15 "金額" head
cell F15 "備考" head
rowmerge A16:C30 "**GENBA" line
cell D16 "**S3" count
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format D17:D30 count
format E17:E30 amount
format F17:F30 line
frame A15:F30 medium

copy "A4横　単価" "A4横"
clear A15:F30
cell A15 "**GENBA_NAME" head
cell B15 "数量" head
cell C15 "単位" head
cell D15 "単価" head
cell E15 "金額" head
cell F15 "備考" head
cell A16 "**GENBA" line
cell B16 "**S3" count
cell C16 "**TANI" line align=center
cell D16 "**S_TANKA" count
cell E16 "**S_KEI" amount
cell F16 "**M_BIKOU" line
format A17:A30 line
format B17:B30 count
format C17:C30 line align=center
format D17:D30 count
format E17:E30 amount
format F17:F30 line
frame A15:F30 medium

# ===========================================================================
# Detail statement, A4 portrait, every column: 38 lines from row 13. The
# other detail layouts narrow the columns they do not fill.
sheet "明細　A4縦　時間内・休憩"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:L50
col A 11mm
col B 44mm
col C 11mm
col D 11mm
col E 12mm
col F 12mm
col G 12mm
col H 10mm
col I 16mm
col J 16mm
col K 19mm
col L 16mm
row 1 11mm
row 2:4 5mm
row 5:6 5.5mm
row 7:10 5mm
row 11 1.5mm
row 12 6mm
row 13:50 5mm
merge A1:L1 "御　請　求　明　細　書" title
merge A2:C2 "**SAIHAKKO_FLG" mark
cell J2 "No." right
merge K2:L2 "**PAGE_NO" label align=left
merge A3:E3 "**S_YUBIN" label
merge I3:L3 "**SEIKYU_NO" right
merge A4:F4 "**S_ADDRESS" label shrink
merge I4:L4 "**HAKKO_DATE" right
merge A5:F6 "**SEIKYUSAKI" to border-bottom=thin
cell G6 "御中" size=12 valign=bottom
merge I5:L5 "**KAISYA" company
merge I6:L6 "**YUBIN" small
merge I7:L7 "**ADDRESS" small
merge I8:L8 "**TEL" small
merge I9:L9 "**TANTO2" small
merge A7:D7 "**S_YM" ym
merge A8:G8 "**COMMENT" label
merge A9:B9 "**TOTAL_TITLE" label bold
merge C9:E9 "**TOTAL" right size=12 bold numfmt="¥#,##0;-¥#,##0;"
merge F9:G9 "**TAX_KUBUN" label
merge A10:H10 "**BIKOU" label shrink
cell A12 "日付" head
cell B12 "品名" head
cell C12 "開始" head
cell D12 "終了" head
cell E12 "基本" head
cell F12 "休憩" head
cell G12 "時間外" head
cell H12 "数量" head
cell I12 "単価" head
cell J12 "時間外額" head
cell K12 "金額" head
cell L12 "備考" head
cell A13 "**M1" line align=center numfmt="m/d"
cell B13 "**M2" line
cell C13 "**M3" line align=center
cell D13 "**M4" line align=right
cell E13 "**M5" count
cell F13 "**M7" count
cell G13 "**M6" count
cell H13 "**M8" count
cell I13 "**M9" amount
cell J13 "**M10" amount
cell K13 "**M12" amount
cell L13 "**M13" line
format A14:A50 line align=center numfmt="m/d"
format B14:B50 line
format C14:C50 line align=center
format D14:D50 line align=right
format E14:H50 count
format I14:K50 amount
format L14:L50 line
frame A12:L50 medium

# Without break hours, or without basic hours (overtime in total instead).
copy "明細　A4縦　時間内" "明細　A4縦　時間内・休憩"
clear F12:F50
col F 0mm
col B 56mm
frame A12:L50 medium
# Column F has no width here: the tax kind takes G and H.
clear F9:G9
merge G9:H9 "**TAX_KUBUN" label

copy "明細　A4縦　時間外合計" "明細　A4縦　時間内・休憩"
clear E12:E50
col E 0mm
col B 56mm
cell F12 "時間外計" head
frame A12:L50 medium

copy "明細　A4縦" "明細　A4縦　時間内・休憩"
clear E12:F50
col E 0mm
col F 0mm
col B 68mm
frame A12:L50 medium
# Column F has no width here: the tax kind takes G and H.
clear F9:G9
merge G9:H9 "**TAX_KUBUN" label

# Two rows a line: 23 lines from row 13, the times under the item.
copy "明細　A4縦　時間2段" "明細　A4縦　時間内・休憩"
clear A12:L50
col F 0mm
col B 56mm
print_area A1:L58
row 13:58 4.1mm
cell A12 "日付" head
cell B12 "品名／時間" head
cell C12 "開始" head
cell D12 "終了" head
cell E12 "基本" head
cell G12 "時間外" head
cell H12 "数量" head
cell I12 "単価" head
cell J12 "時間外額" head
cell K12 "金額" head
cell L12 "備考" head
format A13:L58 line
format A13:A58 line align=center numfmt="m/d"
format C13:D58 line align=center
format E13:H58 count
format I13:K58 amount
cell A13 "**M1" line align=center numfmt="m/d"
cell B13 "**M2" line
cell H13 "**M8" count
cell I13 "**M9" amount
cell K13 "**M12" amount
cell L13 "**M13" line
cell C14 "**M3" line align=center
cell D14 "**M4" line align=center
cell E14 "**M5" count
cell G14 "**M6" count
cell J14 "**M10" amount
frame A12:L58 medium
# Column F has no width here: the tax kind takes G and H.
clear F9:G9
merge G9:H9 "**TAX_KUBUN" label

# ---------------------------------------------------------------------------
# Detail statement, A4 landscape: 32 lines from row 13.
copy "明細　A4横　時間内" "明細　A4縦　時間内"
paper A4 landscape
margins 10 10 8 8 5 5
print_area A1:L44
col A 14mm
col B 84mm
col C 14mm
col D 14mm
col E 16mm
col F 0mm
col G 16mm
col H 14mm
col I 22mm
col J 22mm
col K 26mm
col L 34.7mm
row 1 10mm
row 2:4 4.6mm
row 5:6 5.2mm
row 7:10 4.6mm
row 13:44 4.1mm
clear A45:L50
frame A12:L44 medium
# Column F has no width here: the tax kind takes G and H.
clear F9:H9
merge G9:H9 "**TAX_KUBUN" label

copy "明細　A4横" "明細　A4横　時間内"
clear E12:E44
col E 0mm
col B 100mm
frame A12:L44 medium
