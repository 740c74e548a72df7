/*
 * Sets up the picker of T_SYUBETSU by the declaration handed to CodeTablePicker, with a callback
 * that makes a TF_syubetsu_sub as the editor. The constructor takes the address of a dataset
 * inside DM_db_list, so that module must exist first.
 */
#include "TF_syubetsu_list.h"
#include "TF_syubetsu_sub.h"

#include "core/TDM_db_list.h"

TF_syubetsu_list::TF_syubetsu_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_syubetsu_list"),
                       .caption = QStringLiteral("資格リスト"),
                       .table = QStringLiteral("T_SYUBETSU"),
                       .searchName = QStringLiteral("名称"),
                       .nameTitle = QStringLiteral("資格"),
                       .hintNoun = QStringLiteral("資格"),
                       .rightAction = QStringLiteral("A_M_SYUBETSU"),
                       .minimumSize = QSize(262, 100),
                       .clientSize = QSize(246, 343),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syubetsu_sub(p); },
                       .list = &DM_db_list->CDS_SYUBETSU_LIST},
                      parent)
{
}

#include "moc_TF_syubetsu_list.cpp"
