#include "TF_tanto_sub.h"

TF_tanto_sub::TF_tanto_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("自社担当者登録"), {307, 118}, QStringLiteral("T_TANTO"), QStringLiteral(""),
                      QStringLiteral("自社担当者"), QStringLiteral("自社担当者を入力してください。"), QString()},
                     parent)
{
}
