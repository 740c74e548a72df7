#include "TF_c_syozoku_sub.h"

TF_c_syozoku_sub::TF_c_syozoku_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("契約先区分登録"), {307, 142}, QStringLiteral("T_C_SYOZOKU"), QStringLiteral("契約先区分"),
                      QStringLiteral("契約先区分"), QStringLiteral("契約先区分を入力してください。"), QString()},
                     parent)
{
}
