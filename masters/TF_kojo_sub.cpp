/*
 * Describes the deduction editor to CodeEditDialog as data. Besides the code and name handled by
 * the base, it declares one extra field, a remark stored in BIKOU.
 */
#include "TF_kojo_sub.h"

TF_kojo_sub::TF_kojo_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("控除登録"),
                      .clientSize = {307, 168},
                      .table = QStringLiteral("T_KOJO"),
                      .hintWord = QStringLiteral("控除"),
                      .nameLabel = QStringLiteral("控除名"),
                      .nameMessage = QStringLiteral("控除名を入力してください。"),
                      .fields = {{.kind = CodeDialogFieldDeclaration::Remark, .field = QStringLiteral("BIKOU"), .label = QStringLiteral("備考"), .hint = QStringLiteral("備考を入力します。")}}},
                     parent)
{
}

#include "moc_TF_kojo_sub.cpp"
