#include "TF_k_bikou_list.h"
#include "TF_k_bikou_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_k_bikou_list> F_k_bikou_list;

TF_k_bikou_list::TF_k_bikou_list(QWidget *parent)
    : SmallMasterPicker({QStringLiteral("F_k_bikou_list"), QStringLiteral("備考リスト"),
                         QStringLiteral("T_K_BIKOU"), QStringLiteral("備考"), 410,
                         [](QWidget *p) -> EditDialog * { return new TF_k_bikou_sub(p); }, &DM_db_list->CDS_K_BIKOU_LIST},
                        parent)
{
}
