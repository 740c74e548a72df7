#include "TF_g_syozoku_list.h"
#include "TF_g_syozoku_sub.h"

#include "core/TDM_db_list.h"

TF_g_syozoku_list::TF_g_syozoku_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_g_syozoku_list"), QStringLiteral("業務区分リスト"), QStringLiteral("T_G_SYOZOKU"),
                       QStringLiteral("名称"), QStringLiteral("業務区分"), {},
                       QStringLiteral("業務区分"), QStringLiteral("A_M_G_SYOZOKU"), QSize(262, 100), QSize(246, 290),
                       PickerDeclaration::Actions::BothFromOne,
                       [](QWidget *p) -> EditDialog * { return new TF_g_syozoku_sub(p); },
                       &DM_db_list->CDS_G_SYOZOKU_LIST},
                      parent)
{
}
