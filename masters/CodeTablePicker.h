#pragma once
#include "ui/PickerDialog.h"

// What a code-table picker declares besides its table (core/CodeTables.h
// gives the key, code and name columns).
struct CodePickerDeclaration {
    QString formName;                 // "F_syozoku_list"
    QString caption;                  // "隊員所属リスト"
    QString table;                    // "T_SYOZOKU"
    QString searchName;               // second CB_COL item: "名称"
    QString nameTitle;                // title of the name column: "隊員所属"
    QList<GridColumn> moreColumns;    // after the name
    QString hintNoun;                 // "隊員所属"
    QString rightAction;              // "A_M_SYOZOKU"
    QSize minimumSize, clientSize;
    PickerDeclaration::Actions actions;
    std::function<EditDialog *(QWidget *parent)> newEditor;
    ds::ClientDataSet *list;          // DM_db_list's CDS_<X>_LIST
    QString codeItem = QStringLiteral("コードNo");
};

// The pickers of the coded tables (TF_<x>_list): the list of DM_db_list, the
// one-row dataset of DM_db_m, the copy of DM_db_lookup, the edit dialog and
// the reference check of DM_db_delete of one table.
class CodeTablePicker : public PickerDialog {
    Q_OBJECT
public:
    CodeTablePicker(const CodePickerDeclaration &words, QWidget *parent = nullptr);
};
