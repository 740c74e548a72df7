/*
 * Declares the edit dialog of T_SYUBETSU for CodeEditDialog. It adds one field to those of the
 * base, a remark stored in BIKOU, the column that the list window shows last.
 */
#include "TF_syubetsu_sub.h"

TF_syubetsu_sub::TF_syubetsu_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("資格登録"),
                      .clientSize = {307, 167},
                      .table = QStringLiteral("T_SYUBETSU"),
                      .hintWord = QStringLiteral("資格"),
                      .nameLabel = QStringLiteral("資格名"),
                      .nameMessage = QStringLiteral("資格名を入力してください。"),
                      .fields = {{.kind = CodeDialogFieldDeclaration::Remark, .field = QStringLiteral("BIKOU"), .label = QStringLiteral("備考"), .hint = QStringLiteral("備考を入力します。")}}},
                     parent)
{
}

#include "moc_TF_syubetsu_sub.cpp"
