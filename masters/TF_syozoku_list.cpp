#include "TF_syozoku_list.h"
#include "TF_syozoku_sub.h"

#include "core/TDM_db_list.h"

TF_syozoku_list::TF_syozoku_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_syozoku_list"), QStringLiteral("隊員所属リスト"), QStringLiteral("T_SYOZOKU"),
                       QStringLiteral("名称"), QStringLiteral("隊員所属"), {},
                       QStringLiteral("隊員所属"), QStringLiteral("A_M_SYOZOKU"), QSize(262, 100), QSize(246, 343),
                       PickerDeclaration::Actions::EditFromOneDeleteFromTwo,
                       [](QWidget *p) -> EditDialog * { return new TF_syozoku_sub(p); },
                       &DM_db_list->CDS_SYOZOKU_LIST},
                      parent)
{
}
