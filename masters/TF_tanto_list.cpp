#include "TF_tanto_list.h"
#include "TF_tanto_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_tanto_list> F_tanto_list;

TF_tanto_list::TF_tanto_list(QWidget *parent)
    : SmallMasterPicker({QStringLiteral("F_tanto_list"), QStringLiteral("自社担当者リスト"),
                         QStringLiteral("T_TANTO"), QStringLiteral("自社担当者"), 304,
                         [](QWidget *p) -> EditDialog * { return new TF_tanto_sub(p); }, &DM_db_list->CDS_TANTO_LIST},
                        parent)
{
}
