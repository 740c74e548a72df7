/*
 * Describes the edit dialog of T_G_SYOZOKU to the shared code dialog: the captions, the message
 * about the name and one further field, the remark kept in BIKOU. The constructor has no logic of
 * its own.
 */
#include "TF_g_syozoku_sub.h"

TF_g_syozoku_sub::TF_g_syozoku_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("業務区分登録"),
                      .clientSize = {307, 167},
                      .table = QStringLiteral("T_G_SYOZOKU"),
                      .hintWord = QStringLiteral("業務区分"),
                      .nameLabel = QStringLiteral("業務区分"),
                      .nameMessage = QStringLiteral("業務区分を入力してください。"),
                      .fields = {{.kind = CodeDialogFieldDeclaration::Remark, .field = QStringLiteral("BIKOU"), .label = QStringLiteral("説明"), .hint = QStringLiteral("この業務区分の説明を入力します。")}}},
                     parent)
{
}

#include "moc_TF_g_syozoku_sub.cpp"
