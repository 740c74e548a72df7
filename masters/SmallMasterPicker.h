#pragma once
#include "ui/PickerDialog.h"

// What a picker of a small master of texts declares besides its table
// (core/CodeTables.h gives the key and text columns).
struct SmallPickerDeclaration {
    QString formName;     // "F_tanto_list"
    QString caption;      // "自社担当者リスト"
    QString table;        // "T_TANTO"
    QString noun;         // column title and word of the hints: "自社担当者"
    int clientHeight;     // 304
    std::function<EditDialog *(QWidget *parent)> newEditor;
    ds::ClientDataSet *list;   // DM_db_list's CDS_<X>_LIST
};

// The pickers of the small masters of texts (persons in charge, controllers,
// remark phrases): the caller takes the chosen text (SelectName), not a key,
// so the picker lists the texts in key order, narrows them by a fragment found
// anywhere, and maintains the table with no right and no reference check.
//
//     TF_tanto_list p(MainLink::window());
//     Msg::Exec(&p);                         // loads itself when shown
//     if (p.OkFlg) field = p.SelectName;     // "" from an empty list clears the field
class SmallMasterPicker : public PickerDialog {
    Q_OBJECT
public:
    SmallMasterPicker(const SmallPickerDeclaration &words, QWidget *parent = nullptr);
};
