/*
 * Configures CodeEditDialog for one allowance: code and name, three fields chosen from fixed
 * words, and a remark. The words come from codes::words, which also supplies the values that
 * TF_teate compares for its red cells and that TF_teate_list uses in its combined period
 * condition. Keep taking them from there, since a word spelled differently here would no longer
 * match those comparisons.
 */
#include "TF_teate_sub.h"
#include "core/CodeTables.h"

TF_teate_sub::TF_teate_sub(QWidget *parent)
    : CodeEditDialog({.caption = QStringLiteral("手当登録"),
                      .clientSize = {307, 243},
                      .table = QStringLiteral("T_TEATE"),
                      .hintWord = QStringLiteral("手当"),
                      .nameLabel = QStringLiteral("手当名"),
                      .nameMessage = QStringLiteral("手当名を入力してください。"),
                      .fields = {{.kind = CodeDialogFieldDeclaration::Words, .field = QStringLiteral("KAZEI_KUBUN"), .label = QStringLiteral("課税区分"), .hint = QStringLiteral("課税区分を選択します。"), .words = codes::words::AllowanceTax},
                                 {.kind = CodeDialogFieldDeclaration::Words, .field = QStringLiteral("KIKAN_KUBUN"), .label = QStringLiteral("計上区分"), .hint = QStringLiteral("計上区分を選択します。"), .words = codes::words::AllowancePeriod},
                                 {.kind = CodeDialogFieldDeclaration::Words, .field = QStringLiteral("CHINGIN_KUBUN"), .label = QStringLiteral("割増賃金区分"), .hint = QStringLiteral("割増賃金計算の対象・対象外か選択します。"), .words = codes::words::AllowancePremium},
                                 {.kind = CodeDialogFieldDeclaration::Remark, .field = QStringLiteral("BIKOU"), .label = QStringLiteral("備考"), .hint = QStringLiteral("備考を入力します。")}}},
                     parent)
{
}

#include "moc_TF_teate_sub.cpp"
