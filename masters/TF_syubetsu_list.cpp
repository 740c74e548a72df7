#include "TF_syubetsu_list.h"
#include "TF_syubetsu_sub.h"

#include "core/TDM_db_list.h"

TF_syubetsu_list::TF_syubetsu_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_syubetsu_list"), QStringLiteral("資格リスト"), QStringLiteral("T_SYUBETSU"),
                       QStringLiteral("名称"), QStringLiteral("資格"), {},
                       QStringLiteral("資格"), QStringLiteral("A_M_SYUBETSU"), QSize(262, 100), QSize(246, 343),
                       PickerDeclaration::Actions::BothFromOne,
                       [](QWidget *p) -> EditDialog * { return new TF_syubetsu_sub(p); },
                       &DM_db_list->CDS_SYUBETSU_LIST},
                      parent)
{
}
