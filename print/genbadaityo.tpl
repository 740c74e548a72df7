# The site ledger: the ledger heading on every page of both sheets ("**TITLE"
# and "**GENBA_NAME" carry the company's word for a site), then 36 lines a
# page from row 13: the months with the total row on the first sheet, the
# guards on the second.
font "ＭＳ Ｐゴシック" 9
style title font="ＭＳ Ｐ明朝" size=16 bold align=center valign=center
style cap   fill=#D9D9D9 align=center valign=center border=thin
style val   border=thin valign=center shrink
style head  fill=#D9D9D9 align=center valign=center border=thin bold
style line  border=thin valign=center shrink
style amount border=thin valign=center numfmt="#,##0" align=right

sheet "業務台帳1"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I48
col A 22mm
col B:I 21mm
row 1 10mm
row 2 3mm
row 3:10 5.5mm
row 11 3mm
row 12 6mm
row 13:48 5.4mm
merge A1:I1 "**TITLE" title
cell A3 "コードNo" cap
merge B3:C3 "**NO" val align=center
cell D3 "**GENBA_NAME" cap
merge E3:G3 "**GENBA" val
merge H3:I3 "**END_FLG" val align=center
cell A4 "契約先区分" cap
merge B4:C4 "**SYOZOKU" val
cell D4 "契約先" cap
merge E4:I4 "**CUST" val
cell A5 "業務区分" cap
merge B5:C5 "**G_SYOZOKU" val
cell D5 "請求先" cap
merge E5:I5 "**BASYO" val
cell A6 "管制担当者" cap
merge B6:C6 "**KANSEIKAN" val
cell D6 "警備内容" cap
merge E6:I6 "**GENBA_WORK" val
cell A7 "予定人数" cap
merge B7:C7 "**YOTEI_SU" val
cell D7 "契約期間" cap
merge E7:I7 "**KIKAN" val
cell A8 "稼働曜日" cap
merge B8:C8 "**KADOBI" val
cell D8 "勤務時間" cap
merge E8:I8 "**JIKAN" val
cell A9 "請求締日" cap
merge B9:C9 "**S_SHIMEBI" val
cell D9 "給与締日" cap
merge E9:I9 "**K_SHIMEBI" val
cell A10 "備考" cap
merge B10:I10 "**BIKOU" val
cell A12 "月" head
cell B12 "**NINKU_NAME" head
cell C12 "資機材売上" head
cell D12 "請求金額" head
cell E12 "請求値引" head
cell F12 "給与" head
cell G12 "資機材原価" head
cell H12 "原価" head
cell I12 "粗利益" head
cell A13 "**TSUKI" line align=center
cell B13 "**S_NINKU" amount
cell C13 "**S_BETTO" amount
cell D13 "**SEIKYU" amount
cell E13 "**NEBIKI" amount
cell F13 "**KYUYO" amount
cell G13 "**G_BETTO" amount
cell H13 "**GENKA" amount
cell I13 "**RIEKI" amount
format A14:A48 line align=center
format B14:I48 amount
frame A12:I48 medium

sheet "業務台帳2"
paper A4 portrait
margins 10 10 10 8 5 5
fit 1 1
print_area A1:I48
col A 20mm
col B 36mm
col C 26mm
col D 24mm
col E 24mm
col F 14mm
col G 26mm
col H 8mm
col I 12mm
row 1 10mm
row 2 3mm
row 3:10 5.5mm
row 11 3mm
row 12 6mm
row 13:48 5.4mm
merge A1:I1 "**TITLE" title
cell A3 "コードNo" cap
merge B3:C3 "**NO" val align=center
cell D3 "**GENBA_NAME" cap
merge E3:G3 "**GENBA" val
merge H3:I3 "**END_FLG" val align=center
cell A4 "契約先区分" cap
merge B4:C4 "**SYOZOKU" val
cell D4 "契約先" cap
merge E4:I4 "**CUST" val
cell A5 "業務区分" cap
merge B5:C5 "**G_SYOZOKU" val
cell D5 "請求先" cap
merge E5:I5 "**BASYO" val
cell A6 "管制担当者" cap
merge B6:C6 "**KANSEIKAN" val
cell D6 "警備内容" cap
merge E6:I6 "**GENBA_WORK" val
cell A7 "予定人数" cap
merge B7:C7 "**YOTEI_SU" val
cell D7 "契約期間" cap
merge E7:I7 "**KIKAN" val
cell A8 "稼働曜日" cap
merge B8:C8 "**KADOBI" val
cell D8 "勤務時間" cap
merge E8:I8 "**JIKAN" val
cell A9 "請求締日" cap
merge B9:C9 "**S_SHIMEBI" val
cell D9 "給与締日" cap
merge E9:I9 "**K_SHIMEBI" val
cell A10 "備考" cap
merge B10:I10 "**BIKOU" val
cell A12 "コードNo" head
cell B12 "隊員" head
cell C12 "所属" head
cell D12 "開始日" head
cell E12 "終了日" head
cell F12 "日数" head
merge G12:I12 "給与" head
cell A13 "**SYAIN_NO" line align=center
cell B13 "**SYAIN" line
cell C13 "**S_SYOZOKU" line
cell D13 "**S_DATE" line numfmt="yyyy/mm/dd" align=center
cell E13 "**E_DATE" line numfmt="yyyy/mm/dd" align=center
cell F13 "**NISSU" line numfmt="0" align=right
cell G13 "**S_KYUYO" amount
format A14:A48 line align=center
format B14:C48 line
format D14:E48 line numfmt="yyyy/mm/dd" align=center
format F14:F48 line numfmt="0" align=right
format G14:G48 amount
frame A12:I48 medium
