/*
 * Sets up the shared code editor for T_K_BIKOU with its caption, size and messages.
 */
#include "TF_k_bikou_sub.h"

TF_k_bikou_sub::TF_k_bikou_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("備考登録"), {307, 118}, QStringLiteral("T_K_BIKOU"), QStringLiteral(""),
                      QStringLiteral("備考"), QStringLiteral("備考を入力してください。"), QString()},
                     parent)
{
}
