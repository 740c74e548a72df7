#include "TF_kojo_list.h"
#include "TF_kojo_sub.h"

#include "core/TDM_db_list.h"

TF_kojo_list::TF_kojo_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_kojo_list"), QStringLiteral("控除リスト"), QStringLiteral("T_KOJO"),
                       QStringLiteral("名称"), QStringLiteral("控除名"), {},
                       QStringLiteral("控除"), QStringLiteral("A_M_KOJO"), QSize(262, 100), QSize(246, 343),
                       PickerDeclaration::Actions::BothFromOne,
                       [](QWidget *p) -> EditDialog * { return new TF_kojo_sub(p); },
                       &DM_db_list->CDS_KOJO_LIST},
                      parent)
{
}
