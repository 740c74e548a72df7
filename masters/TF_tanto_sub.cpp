/*
 * Configures CodeEditDialog for one row of T_TANTO, supplying the table, the window size, the name
 * label and the message for a missing name.
 */
#include "TF_tanto_sub.h"

TF_tanto_sub::TF_tanto_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("自社担当者登録"),
                      .clientSize = {307, 118},
                      .table = QStringLiteral("T_TANTO"),
                      .hintWord = QStringLiteral(""),
                      .nameLabel = QStringLiteral("自社担当者"),
                      .nameMessage = QStringLiteral("自社担当者を入力してください。")},
                     parent)
{
}

#include "moc_TF_tanto_sub.cpp"
