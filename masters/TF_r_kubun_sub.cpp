/*
 * Configures CodeEditDialog for one entry of T_R_KUBUN by passing it the table, the size and the
 * texts; the editing itself is left to that base class.
 */
#include "TF_r_kubun_sub.h"

TF_r_kubun_sub::TF_r_kubun_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("対応区分登録"),
                      .clientSize = {307, 142},
                      .table = QStringLiteral("T_R_KUBUN"),
                      .hintWord = QStringLiteral("対応区分"),
                      .nameLabel = QStringLiteral("対応区分"),
                      .nameMessage = QStringLiteral("対応区分を入力してください。")},
                     parent)
{
    setObjectName(QStringLiteral("F_r_kubun_sub"));
}

#include "moc_TF_r_kubun_sub.cpp"
