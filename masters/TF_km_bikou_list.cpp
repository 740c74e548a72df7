#include "TF_km_bikou_list.h"
#include "TF_km_bikou_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_km_bikou_list> F_km_bikou_list;

TF_km_bikou_list::TF_km_bikou_list(QWidget *parent)
    : SmallMasterPicker({QStringLiteral("F_km_bikou_list"), QStringLiteral("備考リスト"),
                         QStringLiteral("T_KM_BIKOU"), QStringLiteral("備考"), 410,
                         [](QWidget *p) -> EditDialog * { return new TF_km_bikou_sub(p); }, &DM_db_list->CDS_KM_BIKOU_LIST},
                        parent)
{
}
