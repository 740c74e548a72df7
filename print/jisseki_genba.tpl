# 実績入力チェックリスト: the period and the site word in the heading, then
# 37 record lines a page from row 4; the totals take the next line.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold wrap
style line  border=thin valign=center shrink
style num   line align=right numfmt="#,##0"
style cnt   line align=center

sheet "実績入力チェックリスト"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:P40
col A 12mm
col B 32mm
col C 40mm
col D:H 10mm
col I:P 17mm
row 1 10mm
row 2 6mm
row 3 9mm
row 4:40 4.6mm
merge A1:P1 "実績入力チェックリスト" title
merge K2:P2 "**KIKAN" align=right valign=center
cell A3 "コードNo" head
cell B3 "契約先" head
cell C3 "**GENBA_NAME" head
cell D3 "締め日" head
cell E3 "稼働日数" head
cell F3 "配置人数" head
cell G3 "未請求数" head
cell H3 "未給与数" head
cell I3 "月極請求" head
cell J3 "時間内請求" head
cell K3 "早出請求" head
cell L3 "残業請求" head
cell M3 "請求合計" head
cell N3 "給与" head
cell O3 "業務別手当" head
cell P3 "給与合計" head
cell A4 "**NO" cnt
cell B4 "**CUST" line
cell C4 "**GENBA" line
cell D4 "**SHIMEBI" cnt
cell E4 "**NISSU" cnt
cell F4 "**HAICHI" cnt
cell G4 "**MI_S" cnt color=#FF0000 bold
cell H4 "**MI_K" cnt color=#FF0000 bold
cell I4 "**S_TSUKI_TANKA" num
cell J4 "**S_KIHON_KIN" num
cell K4 "**S_HAYADE_KIN" num
cell L4 "**S_ZANGYO_KIN" num
cell M4 "**S_GOKEI_KIN" num
cell N4 "**K_KIN_TOTAL" num
cell O4 "**TEATE_KIN" line align=right numfmt="#,##0.##"
cell P4 "**K_GOKEI_KIN" num
format A5:A40 cnt
format B5:C40 line
format D5:F40 cnt
format G5:H40 cnt color=#FF0000 bold
format I5:N40 num
format O5:O40 line align=right numfmt="#,##0.##"
format P5:P40 num
frame A3:P40 medium
