#include "TF_kojo_sub.h"

TF_kojo_sub::TF_kojo_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("控除登録"), {307, 168}, QStringLiteral("T_KOJO"), QStringLiteral("控除"),
                      QStringLiteral("控除名"), QStringLiteral("控除名を入力してください。"), QString(),
        {{CodeDialogField::Remark, QStringLiteral("BIKOU"), QStringLiteral("備考"), QStringLiteral("備考を入力します。"), {}}}},
                     parent)
{
}
