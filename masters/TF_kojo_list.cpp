/*
 * Builds the deduction picker as data for CodeTablePicker. The declaration joins the list data set
 * of DM_db_list to a factory that creates TF_kojo_sub, so picking and editing both concern T_KOJO.
 */
#include "TF_kojo_list.h"
#include "TF_kojo_sub.h"

#include "core/TDM_db_list.h"

// The address of a DM_db_list member is stored, so that module must be created before this picker.
TF_kojo_list::TF_kojo_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_kojo_list"),
                       .caption = QStringLiteral("控除リスト"),
                       .table = QStringLiteral("T_KOJO"),
                       .searchName = QStringLiteral("名称"),
                       .nameTitle = QStringLiteral("控除名"),
                       .hintNoun = QStringLiteral("控除"),
                       .rightAction = QStringLiteral("A_M_KOJO"),
                       .minimumSize = QSize(262, 100),
                       .clientSize = QSize(246, 343),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_kojo_sub(p); },
                       .list = &DM_db_list->CDS_KOJO_LIST},
                      parent)
{
}

#include "moc_TF_kojo_list.cpp"
