# 月別手当確認表: 38 lines a page from row 4, the grand total after the last.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "月別手当確認表"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I41
col A 18mm
col B 13mm
col C 30mm
col D 26mm
col E 13mm
col F 13mm
col G 10mm
col H 38mm
col I 22mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:41 4.4mm
merge A1:I1 "月別手当確認表" title
merge A2:D2 "**DATE" bold valign=center
cell A3 "発行日" head
cell B3 "No" head
cell C3 "隊員" head
cell D3 "所属" head
cell E3 "自" head
cell F3 "至" head
cell G3 "日数" head
cell H3 "手当" head
cell I3 "金額" head
cell A4 "**HAKKO" line align=center numfmt="yyyy/mm/dd"
format A5:A41 line align=center numfmt="yyyy/mm/dd"
cell B4 "**NO" line align=center
format B5:B41 line align=center
cell C4 "**SYAIN" line
format C5:C41 line
cell D4 "**SYOZOKU" line
format D5:D41 line
cell E4 "**S_DATE" line align=center numfmt="m/d"
format E5:E41 line align=center numfmt="m/d"
cell F4 "**E_DATE" line align=center numfmt="m/d"
format F5:F41 line align=center numfmt="m/d"
cell G4 "**SU" line align=right numfmt="General"
format G5:G41 line align=right numfmt="General"
cell H4 "**TEATE" line
format H5:H41 line
cell I4 "**KINGAKU" line align=right numfmt="#,##0"
format I5:I41 line align=right numfmt="#,##0"
frame A3:I41 medium
