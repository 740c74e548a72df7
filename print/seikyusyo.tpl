# 請求書: one sheet per layout. Summary layouts are named by the layout
# ("A4縦"), detail layouts by "明細　" and the layout. Every page carries the
# header block (addressee, number, dates, company, page); the summary's lines
# start below the column heading, its closing block stands under the lines.
font "ＭＳ 明朝" 9
style title  size=18 bold align=center valign=center border-bottom=double
style mark   size=11 bold color=#C00000 valign=center
style label  valign=center
style right  align=right valign=center
style to     size=12 valign=center wrap
style company size=11 bold align=right valign=center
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

# ---------------------------------------------------------------------------
# Summary, A4 portrait, a breakdown per site: 31 lines from row 16.
sheet "A4縦"
paper A4 portrait
margins 12 12 10 8 5 5
fit 1 1
print_area A1:F53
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
row 47:52 5.5mm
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

# ---------------------------------------------------------------------------
# Detail statement, A4 portrait: 38 lines from row 12, one row each.
sheet "明細　A4縦"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:K50
col A 11mm
col B 52mm
col C 11mm
col D 11mm
col E 13mm
col F 11mm
col G 17mm
col H 17mm
col I 21mm
col J 26mm
col K 1mm
row 1 11mm
row 2:4 5mm
row 5:6 5.5mm
row 7:8 5mm
row 9 7mm
row 10 2mm
row 11 6mm
row 12:49 5.2mm
merge A1:J1 "御　請　求　明　細　書" title
merge A2:B2 "**SAIHAKKO_FLG" mark
cell I2 "No." right
cell J2 "**PAGE_NO" label align=left
merge A3:D3 "**S_YUBIN" label
merge H3:J3 "**SEIKYU_NO" right
merge A4:E4 "**S_ADDRESS" label shrink
merge H4:J4 "**HAKKO_DATE" right
merge A5:E6 "**SEIKYUSAKI" to border-bottom=thin
cell F6 "御中" size=12 valign=bottom
merge G5:J5 "**KAISYA" company
merge G6:J6 "**YUBIN" small
merge G7:J7 "**ADDRESS" small
merge G8:J8 "**TEL" small
merge A7:B7 "**S_YM" ym
merge A8:E8 "**COMMENT" label
cell A9 "**TOTAL_TITLE" label bold
merge B9:C9 "**TOTAL" right size=12 bold numfmt="¥#,##0;-¥#,##0;"
cell D9 "**TAX_KUBUN" label
merge E9:F9 "**BIKOU" label shrink
merge G9:J9 "**TANTO2" small
cell A11 "日付" head
cell B11 "品名" head
cell C11 "開始" head
cell D11 "終了" head
cell E11 "時間外" head
cell F11 "数量" head
cell G11 "単価" head
cell H11 "時間外額" head
cell I11 "金額" head
cell J11 "備考" head
cell A12 "**M1" line align=center numfmt="m/d"
cell B12 "**M2" line
cell C12 "**M3" line align=center
cell D12 "**M4" line align=right
cell E12 "**M6" count
cell F12 "**M8" count
cell G12 "**M9" amount
cell H12 "**M10" amount
cell I12 "**M12" amount
cell J12 "**M13" line
format A13:A49 line align=center numfmt="m/d"
format B13:B49 line
format C13:C49 line align=center
format D13:D49 line align=right
format E13:F49 count
format G13:I49 amount
format J13:J49 line
frame A11:J49 medium
