/*
 * Builds the remark picker purely as data for SmallMasterPicker, pairing the list data set of
 * DM_db_list with a factory that creates TF_km_bikou_sub as the editor.
 */
#include "TF_km_bikou_list.h"
#include "TF_km_bikou_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_km_bikou_list> F_km_bikou_list;

// DM_db_list must exist before construction, because the address of its member is stored.
TF_km_bikou_list::TF_km_bikou_list(QWidget *parent)
    : SmallMasterPicker({.formName = QStringLiteral("F_km_bikou_list"),
                         .caption = QStringLiteral("備考リスト"),
                         .table = QStringLiteral("T_KM_BIKOU"),
                         .noun = QStringLiteral("備考"),
                         .clientHeight = 410,
                         .newEditor = [](QWidget *p) -> EditDialog * { return new TF_km_bikou_sub(p); },
                         .list = &DM_db_list->CDS_KM_BIKOU_LIST},
                        parent)
{
}

#include "moc_TF_km_bikou_list.cpp"
