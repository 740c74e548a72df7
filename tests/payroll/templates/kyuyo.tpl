# 給与一覧表 without its days cell "**SU".
include "../../../print/kyuyo.tpl"
edit "給与一覧表"
clear I4:I4
