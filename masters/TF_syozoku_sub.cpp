#include "TF_syozoku_sub.h"

TF_syozoku_sub::TF_syozoku_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("隊員所属登録"), {307, 142}, QStringLiteral("T_SYOZOKU"), QStringLiteral("隊員所属"),
                      QStringLiteral("所属名"), QStringLiteral("所属名を入力してください。"), QString()},
                     parent)
{
}
