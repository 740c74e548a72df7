# 隊員別実績入力チェックリスト: the period in the heading, then 57 record
# lines a page from row 4.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold wrap
style line  border=thin valign=center shrink
style cnt   line align=center

sheet "隊員別実績入力チェックリスト"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:J60
col A 14mm
col B 36mm
col C 28mm
col D 20mm
col E 16mm
col F 16mm
col G:J 13mm
row 1 10mm
row 2 6mm
row 3 9mm
row 4:60 4.3mm
merge A1:J1 "隊員別実績入力チェックリスト" title
merge F2:J2 "**KIKAN" align=right valign=center
cell A3 "コードNo" head
cell B3 "隊員" head
cell C3 "所属" head
cell D3 "雇用区分" head
cell E3 "基本計算" head
cell F3 "支給区分" head
cell G3 "稼働日数" head
cell H3 "配置人数" head
cell I3 "未請求数" head
cell J3 "未給与数" head
cell A4 "**NO" cnt
cell B4 "**SYAIN" line
cell C4 "**SYOZOKU" line
cell D4 "**KOYO" cnt
cell E4 "**CAL_KUBUN" cnt
cell F4 "**SHIKYU_KUBUN" cnt
cell G4 "**NISSU" cnt
cell H4 "**HAICHI" cnt
cell I4 "**MI_S" cnt color=#FF0000 bold
cell J4 "**MI_K" cnt color=#FF0000 bold
format A5:A60 cnt
format B5:C60 line
format D5:H60 cnt
format I5:J60 cnt color=#FF0000 bold
frame A3:J60 medium
