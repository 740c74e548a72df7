/*
 * Declares the client category editor by its table, texts and size; fields, checks and saving are
 * left to CodeEditDialog.
 */
#include "TF_c_syozoku_sub.h"

TF_c_syozoku_sub::TF_c_syozoku_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("契約先区分登録"),
                      .clientSize = {307, 142},
                      .table = QStringLiteral("T_C_SYOZOKU"),
                      .hintWord = QStringLiteral("契約先区分"),
                      .nameLabel = QStringLiteral("契約先区分"),
                      .nameMessage = QStringLiteral("契約先区分を入力してください。")},
                     parent)
{
}

#include "moc_TF_c_syozoku_sub.cpp"
