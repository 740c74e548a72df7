#include "TF_g_syozoku_sub.h"

TF_g_syozoku_sub::TF_g_syozoku_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("業務区分登録"), {307, 167}, QStringLiteral("T_G_SYOZOKU"), QStringLiteral("業務区分"),
                      QStringLiteral("業務区分"), QStringLiteral("業務区分を入力してください。"), QString(),
        {{CodeDialogField::Remark, QStringLiteral("BIKOU"), QStringLiteral("説明"), QStringLiteral("この業務区分の説明を入力します。"), {}}}},
                     parent)
{
}
