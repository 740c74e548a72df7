#include "TF_betto_list.h"
#include "TF_betto_sub.h"

#include "core/TDM_db_list.h"

TF_betto_list::TF_betto_list(QWidget *parent)
    : CodeTablePicker({QStringLiteral("F_betto_list"), QStringLiteral("資機材リスト"), QStringLiteral("T_BETTO"),
                       QStringLiteral("品名"), QStringLiteral("品名"), {{QStringLiteral("TANKA"), QStringLiteral("単価"), 70}},
                       QStringLiteral("資機材"), QStringLiteral("A_M_BETTO"), QSize(332, 100), QSize(316, 477),
                       PickerDeclaration::Actions::BothFromOne,
                       [](QWidget *p) -> EditDialog * { return new TF_betto_sub(p); },
                       &DM_db_list->CDS_BETTO_LIST},
                      parent)
{
}
