/*
 * Describes the picker for the table T_R_KUBUN and leaves its behaviour to CodeTablePicker. The
 * declaration supplies the texts, the sizes, the list dataset and a factory that makes a
 * TF_r_kubun_sub as the editor.
 */
#include "TF_r_kubun_list.h"
#include "TF_r_kubun_sub.h"

#include "core/TDM_db_list.h"

// DM_db_list must exist before a picker is made, since its dataset is addressed here.
TF_r_kubun_list::TF_r_kubun_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_r_kubun_list"),
                       .caption = QStringLiteral("対応区分リスト"),
                       .table = QStringLiteral("T_R_KUBUN"),
                       .searchName = QStringLiteral("名称"),
                       .nameTitle = QStringLiteral("対応区分"),
                       .hintNoun = QStringLiteral("対応区分"),
                       .rightAction = QString(),
                       .minimumSize = QSize(262, 100),
                       .clientSize = QSize(246, 410),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_r_kubun_sub(p); },
                       .list = &DM_db_list->CDS_R_KUBUN_LIST},
                      parent)
{
}

#include "moc_TF_r_kubun_list.cpp"
