# 教育時間集計表: the condition line, a two-line heading (new-hire and
# incumbent training, each basic, duty-specific and their sum, and the
# total), then 37 lines a page from row 5; the totals line is one of them.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style hours border=thin valign=center align=right numfmt="0.0#"

sheet "教育時間集計表"
paper A4 landscape
margins 10 10 12 10 6 6
fit 1 1
print_area A1:M41
col A 16mm
col B 34mm
col C 28mm
col D 20mm
col E:F 20mm
col G:M 17mm
row 1 12mm
row 2 6mm
row 3:4 5mm
row 5:41 4.6mm
merge A1:M1 "教育時間集計表" title
merge A2:M2 "**JOKEN" valign=center
merge A3:A4 "No" head
merge B3:B4 "氏名" head
merge C3:C4 "所属" head
merge D3:D4 "雇用区分" head
merge E3:E4 "入社日" head
merge F3:F4 "退社日" head
merge G3:I3 "新任教育" head
merge J3:L3 "現任教育" head
merge M3:M4 "合計" head
cell G4 "基本" head
cell H4 "業務別" head
cell I4 "計" head
cell J4 "基本" head
cell K4 "業務別" head
cell L4 "計" head
cell A5 "**NO" line
cell B5 "**SYAIN" line
cell C5 "**SYOZOKU" line
cell D5 "**KOYO_KUBUN" line
cell E5 "**NYUSYA" line numfmt="yyyy/mm/dd" align=center
cell F5 "**TAISYA" line numfmt="yyyy/mm/dd" align=center
cell G5 "**SHINNIN1" hours
cell H5 "**SHINNIN2" hours
cell I5 "**SUM_SHINNIN" hours
cell J5 "**GENNIN1" hours
cell K5 "**GENNIN2" hours
cell L5 "**SUM_GENNIN" hours
cell M5 "**SUM_JIKAN" hours
format A6:D41 line
format E6:F41 line numfmt="yyyy/mm/dd" align=center
format G6:M41 hours
frame A3:M41 medium
