/*
 * Configures the shared picker for the T_K_BIKOU table, with TF_k_bikou_sub as its editor. The
 * address of CDS_K_BIKOU_LIST is taken during construction, so DM_db_list must exist before this
 * dialog.
 */
#include "TF_k_bikou_list.h"
#include "TF_k_bikou_sub.h"

#include "core/TDM_db_list.h"

// A QPointer turns null by itself when the dialog is destroyed.
QPointer<TF_k_bikou_list> F_k_bikou_list;

TF_k_bikou_list::TF_k_bikou_list(QWidget *parent)
    : SmallMasterPicker({.formName = QStringLiteral("F_k_bikou_list"),
                         .caption = QStringLiteral("備考リスト"),
                         .table = QStringLiteral("T_K_BIKOU"),
                         .noun = QStringLiteral("備考"),
                         .clientHeight = 410,
                         .newEditor = [](QWidget *p) -> EditDialog * { return new TF_k_bikou_sub(p); },
                         .list = &DM_db_list->CDS_K_BIKOU_LIST},
                        parent)
{
}

#include "moc_TF_k_bikou_list.cpp"
