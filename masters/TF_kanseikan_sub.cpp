#include "TF_kanseikan_sub.h"

TF_kanseikan_sub::TF_kanseikan_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("管制担当者登録"), {307, 118}, QStringLiteral("T_KANSEIKAN"), QStringLiteral(""),
                      QStringLiteral("管制担当者"), QStringLiteral("管制担当者を入力してください。"), QString()},
                     parent)
{
}
