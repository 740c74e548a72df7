# 配車一覧: the vehicle uses of one day, 49 lines a page.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold shrink
style label border=thin valign=center shrink
style tall  border=thin valign=top wrap size=8
style data  border=thin valign=top wrap shrink size=8
style num   border=thin align=right valign=center shrink

sheet "配車一覧"
paper B4 landscape
margins 8 8 8 8 5 5
fit 1 1
print_area A1:J52
col A 16mm
col B 40mm
col C 44mm
col D 60mm
col E 16mm
col F 34mm
col G 10mm
col H:I 14mm
col J 50mm
row 1 10mm
row 2 3mm
row 3 6mm
row 4:52 4.6mm
merge A1:C1 "**HAISYA_DATE" valign=center bold size=12
merge D1:G1 "配　車　一　覧" title
cell A3 "コードNo" head
cell B3 "契約先" head
cell C3 "**GENBA_NAME" head
cell D3 "隊員" head
cell E3 "車両No" head
cell F3 "車両名" head
cell G3 "中止" head
cell H3 "開始" head
cell I3 "終了" head
cell J3 "備考" head
format A4:J52 label
format H4:I52 label align=center numfmt="h:mm"
format G4:G52 label align=center color=#FF0000
cell A4 "**GENBA_NO" label
cell B4 "**CUST" label
cell C4 "**GENBA" label
cell D4 "**SYAIN" label
cell E4 "**SYARYO_NO" label
cell F4 "**SYARYO" label
cell G4 "**TYUSHI_FLG" label align=center color=#FF0000
cell H4 "**S_TIME" label align=center numfmt="h:mm"
cell I4 "**E_TIME" label align=center numfmt="h:mm"
cell J4 "**BIKOU" label
