/*
 * Describes the remark phrase editor to CodeEditDialog as data, with the phrase itself taking the
 * place of the name in label and message.
 */
#include "TF_km_bikou_sub.h"

TF_km_bikou_sub::TF_km_bikou_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("備考登録"),
                      .clientSize = {307, 118},
                      .table = QStringLiteral("T_KM_BIKOU"),
                      .hintWord = QStringLiteral(""),
                      .nameLabel = QStringLiteral("備考"),
                      .nameMessage = QStringLiteral("備考を入力してください。")},
                     parent)
{
}

#include "moc_TF_km_bikou_sub.cpp"
