/*
 * Sets up the picker for client categories purely by declaration, handing CodeTablePicker the
 * table, texts, sizes, right and editor it works with.
 */
#include "TF_c_syozoku_list.h"
#include "TF_c_syozoku_sub.h"

#include "core/TDM_db_list.h"

// DM_db_list must exist before a picker is built, because the address of its list is taken here.
// The editor is created on demand with the widget passed in as parent.
TF_c_syozoku_list::TF_c_syozoku_list(QWidget *parent)
    : CodeTablePicker({.formName = QStringLiteral("F_c_syozoku_list"),
                       .caption = QStringLiteral("契約先区分リスト"),
                       .table = QStringLiteral("T_C_SYOZOKU"),
                       .searchName = QStringLiteral("名称"),
                       .nameTitle = QStringLiteral("契約先区分"),
                       .hintNoun = QStringLiteral("契約先区分"),
                       .rightAction = QStringLiteral("A_M_C_SYOZOKU"),
                       .minimumSize = QSize(262, 100),
                       .clientSize = QSize(246, 398),
                       .actions = PickerDeclaration::Actions::BothFromOne,
                       .newEditor = [](QWidget *p) -> EditDialog * { return new TF_c_syozoku_sub(p); },
                       .list = &DM_db_list->CDS_C_SYOZOKU_LIST,
                       .codeItem = QStringLiteral("CodeNo")},
                      parent)
{
}

#include "moc_TF_c_syozoku_list.cpp"
