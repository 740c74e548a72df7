# The four cells of an era date, for the era-date tests.
font "ＭＳ Ｐゴシック" 10
sheet "和暦"
cell A1 "**B_NENGO"
cell B1 "**B_Y"
cell C1 "**B_M"
cell D1 "**B_D"
