/*
 * Describes the controller editor to CodeEditDialog as data: caption, size, table, name label and
 * the message that asks for a name. No behaviour is added here.
 */
#include "TF_kanseikan_sub.h"

TF_kanseikan_sub::TF_kanseikan_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("管制担当者登録"),
                      .clientSize = {307, 118},
                      .table = QStringLiteral("T_KANSEIKAN"),
                      .hintWord = QStringLiteral(""),
                      .nameLabel = QStringLiteral("管制担当者"),
                      .nameMessage = QStringLiteral("管制担当者を入力してください。")},
                     parent)
{
}

#include "moc_TF_kanseikan_sub.cpp"
