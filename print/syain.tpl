# 隊員一覧表 and 隊員住所録: one workbook, a sheet each; a heading line, then
# 37 lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold wrap
style line  border=thin valign=center shrink

sheet "隊員一覧表"
paper A4 landscape
margins 8 8 10 8 5 5
fit 1 1
print_area A1:N40
col A 14mm
col B 26mm
col C 32mm
col D 9mm
col E 9mm
col F 10mm
col G 18mm
col H 14mm
col I 26mm
col J 26mm
col K 20mm
col L 11mm
col M 11mm
col N 52mm
row 1 11mm
row 2 3mm
row 3 8mm
row 4:40 4.6mm
merge A1:N1 "隊員一覧表" title
cell A3 "No" head
cell B3 "所属" head
cell C3 "氏名" head
cell D3 "性別" head
cell E3 "年齢" head
cell F3 "血液型" head
cell G3 "勤続年数" head
cell H3 "給与計算" head
cell I3 "電話番号" head
cell J3 "携帯電話" head
cell K3 "健康診断受診日" head
cell L3 "最高血圧" head
cell M3 "最低血圧" head
cell N3 "医師の所見" head
cell A4 "**NO" line align=center
cell B4 "**SYOZOKU" line
cell C4 "**SYAIN" line
cell D4 "**SEX" line align=center
cell E4 "**AGE" line numfmt="0" align=right
cell F4 "**BLOOD" line align=center
cell G4 "**KINZOKU" line align=center
cell H4 "**KIHON_HOU" line align=center
cell I4 "**TEL1" line
cell J4 "**TEL2" line
cell K4 "**SHINDAN_DATE" line numfmt="yyyy/mm/dd" align=center
cell L4 "**KETSUATSU_MAX" line numfmt="0" align=right
cell M4 "**KETSUATSU_MIN" line numfmt="0" align=right
cell N4 "**DOCTOR_SYOKEN" line
format A5:A40 line align=center
format B5:C40 line
format D5:D40 line align=center
format E5:E40 line numfmt="0" align=right
format F5:H40 line align=center
format I5:J40 line
format K5:K40 line numfmt="yyyy/mm/dd" align=center
format L5:M40 line numfmt="0" align=right
format N5:N40 line
frame A3:N40 medium

sheet "隊員住所録"
paper A4 landscape
margins 8 8 10 8 5 5
fit 1 1
print_area A1:I40
col A 14mm
col B 32mm
col C 26mm
col D 20mm
col E 20mm
col F 16mm
col G 98mm
col H 26mm
col I 26mm
row 1 11mm
row 2 3mm
row 3 8mm
row 4:40 4.6mm
merge A1:I1 "隊員住所録" title
cell A3 "No" head
cell B3 "氏名" head
cell C3 "所属" head
cell D3 "入社日" head
cell E3 "退職日" head
cell F3 "〒" head
cell G3 "住所" head
cell H3 "電話番号" head
cell I3 "携帯電話" head
cell A4 "**NO" line align=center
cell B4 "**SYAIN" line
cell C4 "**SYOZOKU" line
cell D4 "**NYUSYA" line numfmt="yyyy/mm/dd" align=center
cell E4 "**TAISYA" line numfmt="yyyy/mm/dd" align=center
cell F4 "**YUBIN" line align=center
cell G4 "**ADDRESS" line
cell H4 "**TEL1" line
cell I4 "**TEL2" line
format A5:A40 line align=center
format B5:C40 line
format D5:E40 line numfmt="yyyy/mm/dd" align=center
format F5:F40 line align=center
format G5:I40 line
frame A3:I40 medium
