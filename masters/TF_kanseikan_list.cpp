#include "TF_kanseikan_list.h"
#include "TF_kanseikan_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_kanseikan_list> F_kanseikan_list;

TF_kanseikan_list::TF_kanseikan_list(QWidget *parent)
    : SmallMasterPicker({QStringLiteral("F_kanseikan_list"), QStringLiteral("管制担当者リスト"),
                         QStringLiteral("T_KANSEIKAN"), QStringLiteral("管制担当者"), 341,
                         [](QWidget *p) -> EditDialog * { return new TF_kanseikan_sub(p); }, &DM_db_list->CDS_KANSEIKAN_LIST},
                        parent)
{
}
