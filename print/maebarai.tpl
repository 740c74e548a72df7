# 前払金一覧表: 38 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink

sheet "前払金一覧表"
paper A4 landscape
margins 10 10 10 8 5 5
fit 1 1
print_area A1:K41
col A 20mm
col B 14mm
col C 30mm
col D 26mm
col E 40mm
col F 20mm
col G 12mm
col H 20mm
col I 16mm
col J 20mm
col K 50mm
row 1 10mm
row 2 6mm
row 3 6mm
row 4:41 4.4mm
merge A1:K1 "前払金一覧表" title
cell A3 "前払日" head
cell B3 "コード" head
cell C3 "隊員" head
cell D3 "所属" head
cell E3 "名目" head
cell F3 "金額" head
cell G3 "精算" head
cell H3 "給与年月" head
cell I3 "給与No" head
cell J3 "支給日" head
cell K3 "備考" head
cell A4 "**K_DATE" line align=center numfmt="yyyy/mm/dd"
format A5:A41 line align=center numfmt="yyyy/mm/dd"
cell B4 "**SYAIN_CD" line align=center
format B5:B41 line align=center
cell C4 "**SYAIN" line
format C5:C41 line
cell D4 "**SYOZOKU" line
format D5:D41 line
cell E4 "**MEIMOKU" line
format E5:E41 line
cell F4 "**KINGAKU" line align=right numfmt="#,##0"
format F5:F41 line align=right numfmt="#,##0"
cell G4 "**SEISAN" line align=center
format G5:G41 line align=center
cell H4 "**KYUYO_Y" line align=center
format H5:H41 line align=center
cell I4 "**KYUYO_NO" line align=center
format I5:I41 line align=center
cell J4 "**HAKKO_DATE" line align=center numfmt="yyyy/mm/dd"
format J5:J41 line align=center numfmt="yyyy/mm/dd"
cell K4 "**BIKOU" line
format K5:K41 line
frame A3:K41 medium
