# 請求書 of an invoice with a tax-exempt subtotal: the layouts of
# seikyusyo.tpl, each summary with one line fewer and the tax-exempt and
# taxable subtotals in the freed row above the closing block.
include "seikyusyo.tpl"

edit "A4縦"
clear A46:F46
cell B46 "非課税計" closing
cell C46 "**HIKAZEI" closeamt
cell D46 "課税計" closing
cell E46 "**KAZEI" closeamt
frame A15:F45 medium

edit "A4縦　人数"
clear A46:F46
cell B46 "非課税計" closing
cell C46 "**HIKAZEI" closeamt
cell D46 "課税計" closing
cell E46 "**KAZEI" closeamt
frame A15:F45 medium

edit "A4縦　単価"
clear A46:F46
cell B46 "非課税計" closing
cell C46 "**HIKAZEI" closeamt
cell D46 "課税計" closing
cell E46 "**KAZEI" closeamt
frame A15:F45 medium

edit "A4縦・幅太"
clear A33:F33
cell B33 "非課税計" closing
cell C33 "**HIKAZEI" closeamt
cell D33 "課税計" closing
cell E33 "**KAZEI" closeamt
frame A15:F32 medium

edit "A4縦・幅太　人数"
clear A33:F33
cell B33 "非課税計" closing
cell C33 "**HIKAZEI" closeamt
cell D33 "課税計" closing
cell E33 "**KAZEI" closeamt
frame A15:F32 medium

edit "A4縦・幅太　単価"
clear A33:F33
cell B33 "非課税計" closing
cell C33 "**HIKAZEI" closeamt
cell D33 "課税計" closing
cell E33 "**KAZEI" closeamt
frame A15:F32 medium

edit "A4横"
clear A30:F30
cell B30 "非課税計" closing
cell C30 "**HIKAZEI" closeamt
cell D30 "課税計" closing
cell E30 "**KAZEI" closeamt
frame A15:F29 medium

edit "A4横　人数"
clear A30:F30
cell B30 "非課税計" closing
cell C30 "**HIKAZEI" closeamt
cell D30 "課税計" closing
cell E30 "**KAZEI" closeamt
frame A15:F29 medium

edit "A4横　単価"
clear A30:F30
cell B30 "非課税計" closing
cell C30 "**HIKAZEI" closeamt
cell D30 "課税計" closing
cell E30 "**KAZEI" closeamt
frame A15:F29 medium
