/*
 * Describes the picker of T_BETTO for CodeTablePicker, with the unit price as an extra column and
 * TF_betto_sub as the editor for entries. It has no behaviour of its own.
 */
#include "TF_betto_list.h"
#include "TF_betto_sub.h"

#include "core/TDM_db_list.h"

// DM_db_list must exist before a picker is built, because the address of its list data set is
// taken here.
TF_betto_list::TF_betto_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_betto_list"),
                       .caption = QStringLiteral("資機材リスト"),
                       .table = QStringLiteral("T_BETTO"),
                       .searchName = QStringLiteral("品名"),
                       .nameTitle = QStringLiteral("品名"),
                       .moreColumns = {{QStringLiteral("TANKA"), QStringLiteral("単価"), 70}},
                       .hintNoun = QStringLiteral("資機材"),
                       .rightAction = QStringLiteral("A_M_BETTO"),
                       .minimumSize = QSize(332, 100),
                       .clientSize = QSize(316, 477),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_betto_sub(p); },
                       .list = &DM_db_list->CDS_BETTO_LIST},
                      parent)
{
}

#include "moc_TF_betto_list.cpp"
