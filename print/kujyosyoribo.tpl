# 苦情処理簿: one complaint on one page; the long texts keep their lines.
font "ＭＳ 明朝" 10
style title font="ＭＳ 明朝" size=18 bold align=center valign=center
style label fill=#E7E6E6 border=thin align=center valign=center bold
style value border=thin valign=center shrink
style long  border=thin valign=top wrap
style company align=right valign=center size=11

sheet "苦情処理簿"
paper A4 portrait
margins 15 15 15 12 6 6
fit 1 1
print_area A1:D15
col A 30mm
col B 60mm
col C 30mm
col D 60mm
row 1 14mm
row 2 8mm
row 3:8 8mm
row 9 40mm
row 10 6mm
row 11 40mm
row 12 6mm
row 13 40mm
row 14 6mm
row 15 40mm
merge A1:D1 "苦情処理簿" title
merge C2:D2 "**KAISYA_NAME" company
cell A3 "受付日" label
cell B3 "**U_DATE" value numfmt="yyyy年m月d日" align=center
cell C3 "受付時刻" label
cell D3 "**U_TIME" value numfmt="h:mm" align=center
cell A4 "契約先" label
merge B4:D4 "**CUST_NAME" value
cell A5 "現場" label
merge B5:D5 "**GENBA_NAME" value
cell A6 "申告者" label
cell B6 "**SHINKOKUSYA_NAME" value
cell C6 "連絡先" label
cell D6 "**TEL" value
cell A7 "対応者" label
merge B7:D7 "**K_SYAIN" value
merge A8:D8 "苦情の内容" label
merge A9:D9 "**NAIYO" long
merge A10:D10 "原因の調査結果" label
merge A11:D11 "**GENIN" long
merge A12:D12 "苦情に対する弁明" label
merge A13:D13 "**BENMEI" long
merge A14:D14 "改善措置" label
merge A15:D15 "**KAIZEN" long
