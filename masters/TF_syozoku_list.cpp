/*
 * Sets up the picker of T_SYOZOKU wholly by the declaration passed to CodeTablePicker; the class
 * adds no behaviour of its own. DM_db_list must exist before a picker is built, because the
 * constructor takes the address of its CDS_SYOZOKU_LIST.
 */
#include "TF_syozoku_list.h"
#include "TF_syozoku_sub.h"

#include "core/TDM_db_list.h"

TF_syozoku_list::TF_syozoku_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_syozoku_list"),
                       .caption = QStringLiteral("隊員所属リスト"),
                       .table = QStringLiteral("T_SYOZOKU"),
                       .searchName = QStringLiteral("名称"),
                       .nameTitle = QStringLiteral("隊員所属"),
                       .hintNoun = QStringLiteral("隊員所属"),
                       .rightAction = QStringLiteral("A_M_SYOZOKU"),
                       .minimumSize = QSize(262, 100),
                       .clientSize = QSize(246, 343),
                       .actions = PickerDeclaration::Actions::EditFromOneDeleteFromTwo,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_syozoku_sub(p); },
                       .list = &DM_db_list->CDS_SYOZOKU_LIST},
                      parent)
{
}

#include "moc_TF_syozoku_list.cpp"
