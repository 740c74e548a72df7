/*
 * Expands the short declaration of a coded table's picker into the full one that PickerDialog
 * takes. Column names come from the table's entry in codes, the datasets and the delete check from
 * the DM_db modules.
 */
#include "CodeTablePicker.h"

#include "core/CodeTables.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

namespace {

// Runs before the base class is constructed, so it uses only its argument and the global modules.
PickerDeclaration declare(const CodePickerDeclaration &w)
{
    const codes::Table &t = codes::table(w.table);
    PickerDeclaration d;
    d.formName = w.formName;
    d.caption = w.caption;
    d.clientSize = w.clientSize;
    d.minimumSize = w.minimumSize;
    d.list = w.list;
    d.table = t.table;
    d.keyField = t.keyField;
    d.codeField = t.codeField;
    d.nameField = t.nameField;
    // The code comes first in the search choices and in the grid; the declared extra columns
    // follow the name.
    d.searchColumns = {{w.codeItem, t.codeField}, {w.searchName, t.nameField}};
    d.columns = {{t.codeField, QStringLiteral("コードNo"), 80}, {t.nameField, w.nameTitle, 150}};
    d.columns += w.moreColumns;
    d.hintNoun = w.hintNoun;
    d.rightAction = w.rightAction;
    d.actions = w.actions;
    d.newEditor = w.newEditor;
    // Without its module the one-row dataset or the lookup copy is null.
    d.oneRow = DM_db_m ? &DM_db_m->codeTableDataSet(t.table) : nullptr;
    d.lookupCopy = DM_db_lookup ? DM_db_lookup->copyOf(t.table) : nullptr;
    const QString table = t.table;
    // True means the row may be deleted, which is also the answer when DM_db_delete is absent.
    d.deleteCheck = [table](const QString &key) { return !DM_db_delete || DM_db_delete->checkDelete(table, key); };
    return d;
}

}

CodeTablePicker::CodeTablePicker(const CodePickerDeclaration &words, QWidget *parent)
    : PickerDialog(declare(words), parent)
{
}

#include "moc_CodeTablePicker.cpp"
