#include "TF_teate_sub.h"
#include "core/CodeTables.h"

TF_teate_sub::TF_teate_sub(QWidget *parent)
    : CodeEditDialog({QStringLiteral("手当登録"), {307, 243}, QStringLiteral("T_TEATE"), QStringLiteral("手当"),
                      QStringLiteral("手当名"), QStringLiteral("手当名を入力してください。"), QString(),
        {{CodeDialogField::Words, QStringLiteral("KAZEI_KUBUN"), QStringLiteral("課税区分"), QStringLiteral("課税区分を選択します。"), codes::words::AllowanceTax},
         {CodeDialogField::Words, QStringLiteral("KIKAN_KUBUN"), QStringLiteral("計上区分"), QStringLiteral("計上区分を選択します。"), codes::words::AllowancePeriod},
         {CodeDialogField::Words, QStringLiteral("CHINGIN_KUBUN"), QStringLiteral("割増賃金区分"), QStringLiteral("割増賃金計算の対象・対象外か選択します。"), codes::words::AllowancePremium},
         {CodeDialogField::Remark, QStringLiteral("BIKOU"), QStringLiteral("備考"), QStringLiteral("備考を入力します。"), {}}}},
                     parent)
{
}
