#include "TF_syubetsu_sub.h"

TF_syubetsu_sub::TF_syubetsu_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("資格登録"), {307, 167}, QStringLiteral("T_SYUBETSU"), QStringLiteral("資格"),
                      QStringLiteral("資格名"), QStringLiteral("資格名を入力してください。"), QString(),
        {{CodeDialogField::Remark, QStringLiteral("BIKOU"), QStringLiteral("備考"), QStringLiteral("備考を入力します。"), {}}}},
                     parent)
{
}
