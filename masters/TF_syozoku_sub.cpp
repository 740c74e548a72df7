/*
 * Declares the edit dialog of T_SYOZOKU for CodeEditDialog: captions, size, table and name
 * message, with no fields beyond what the base offers.
 */
#include "TF_syozoku_sub.h"

TF_syozoku_sub::TF_syozoku_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("隊員所属登録"),
                      .clientSize = {307, 142},
                      .table = QStringLiteral("T_SYOZOKU"),
                      .hintWord = QStringLiteral("隊員所属"),
                      .nameLabel = QStringLiteral("所属名"),
                      .nameMessage = QStringLiteral("所属名を入力してください。")},
                     parent)
{
}

#include "moc_TF_syozoku_sub.cpp"
