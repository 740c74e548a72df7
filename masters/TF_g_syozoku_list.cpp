/*
 * Sets up the shared code-table picker for T_G_SYOZOKU. The class adds only this declaration and
 * leaves listing, searching and editing to the base.
 */
#include "TF_g_syozoku_list.h"
#include "TF_g_syozoku_sub.h"

#include "core/TDM_db_list.h"

// The list is passed as the address of a DM_db_list member, so that data module must exist before
// a picker is constructed.
TF_g_syozoku_list::TF_g_syozoku_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_g_syozoku_list"),
                       .caption = QStringLiteral("業務区分リスト"),
                       .table = QStringLiteral("T_G_SYOZOKU"),
                       .searchName = QStringLiteral("名称"),
                       .nameTitle = QStringLiteral("業務区分"),
                       .hintNoun = QStringLiteral("業務区分"),
                       .rightAction = QStringLiteral("A_M_G_SYOZOKU"),
                       .minimumSize = QSize(262, 100),
                       .clientSize = QSize(246, 290),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_g_syozoku_sub(p); },
                       .list = &DM_db_list->CDS_G_SYOZOKU_LIST},
                      parent)
{
}

#include "moc_TF_g_syozoku_list.cpp"
