/*
 * Builds the controller picker purely as data for SmallMasterPicker: texts, table, the list data
 * set shared through DM_db_list, and a factory that creates TF_kanseikan_sub as the editor.
 */
#include "TF_kanseikan_list.h"
#include "TF_kanseikan_sub.h"

#include "core/TDM_db_list.h"

QPointer<TF_kanseikan_list> F_kanseikan_list;

// The address of a DM_db_list member is taken here, so that module must exist first.
TF_kanseikan_list::TF_kanseikan_list(QWidget *parent)
    : SmallMasterPicker({.formName = QStringLiteral("F_kanseikan_list"),
                         .caption = QStringLiteral("管制担当者リスト"),
                         .table = QStringLiteral("T_KANSEIKAN"),
                         .noun = QStringLiteral("管制担当者"),
                         .clientHeight = 341,
                         .newEditor = [](QWidget *p) -> EditDialog * { return new TF_kanseikan_sub(p); },
                         .list = &DM_db_list->CDS_KANSEIKAN_LIST},
                        parent)
{
}

#include "moc_TF_kanseikan_list.cpp"
