#include "TF_c_syozoku_list.h"
#include "TF_c_syozoku_sub.h"

#include "core/TDM_db_list.h"

TF_c_syozoku_list::TF_c_syozoku_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_c_syozoku_list"), QStringLiteral("契約先区分リスト"), QStringLiteral("T_C_SYOZOKU"),
                       QStringLiteral("名称"), QStringLiteral("契約先区分"), {},
                       QStringLiteral("契約先区分"), QStringLiteral("A_M_C_SYOZOKU"), QSize(262, 100), QSize(246, 398),
                       PickerDeclaration::Actions::BothFromOne,
                       [](QWidget *p) -> EditDialog * { return new TF_c_syozoku_sub(p); },
                       &DM_db_list->CDS_C_SYOZOKU_LIST, QStringLiteral("CodeNo")},
                      parent)
{
}
