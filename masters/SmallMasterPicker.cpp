/*
 * Expands the short declaration of a small master into the full one PickerDialog works from. The
 * table name selects the key and text columns in the code tables, and one noun serves as search
 * word, column title and hint.
 */
#include "SmallMasterPicker.h"

#include "core/CodeTables.h"
#include "core/TDM_db_m.h"

namespace {

PickerDeclaration declare(const SmallPickerDeclaration &w)
{
    const codes::Table &t = codes::table(w.table);
    PickerDeclaration d;
    d.formName = w.formName;
    d.caption = w.caption;
    d.clientSize = QSize(246, w.clientHeight);
    d.minimumSize = QSize(262, 100);
    d.list = w.list;
    d.table = t.table;
    d.keyField = t.keyField;
    d.nameField = t.nameField;
    d.searchColumns = {{w.noun, t.nameField}};
    d.match = PickerDeclaration::Match::Anywhere;
    d.keyOrder = true;
    d.loadOnShow = true;
    d.columns = {{t.nameField, w.noun, 230}};
    d.hintNoun = w.noun;
    d.actions = PickerDeclaration::Actions::BothFromOne;
    d.newEditor = w.newEditor;
    // Null without DM_db_m; the other entries do not depend on it.
    d.oneRow = DM_db_m ? &DM_db_m->codeTableDataSet(t.table) : nullptr;
    return d;
}

}

SmallMasterPicker::SmallMasterPicker(const SmallPickerDeclaration &words, QWidget *parent)
    : PickerDialog(declare(words), parent)
{
}

#include "moc_SmallMasterPicker.cpp"
