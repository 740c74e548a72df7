/*
 * Translates the short declaration of a code table into the full one that ListWindow is built
 * from, adding the column names from codes and the datasets from the DM_db modules. DM_db_m must
 * exist by then; the delete and lookup modules may be absent.
 */
#include "CodeListWindow.h"

#include "core/CodeTables.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

// Static because it runs before the base class is constructed.
ListWindowDeclaration CodeListWindow::declare(const CodeListDeclaration &m)
{
    const codes::Table &t = codes::table(m.table);
    ListWindowDeclaration d;
    d.formName = m.formName;
    d.word = m.word;
    d.clientSize = m.clientSize;
    d.list = &DM_db_m->codeListDataSet(m.table);
    d.select = m.select.isEmpty() ? QStringLiteral("SELECT * FROM ") + m.table + QStringLiteral(" ORDER BY ") : m.select;
    d.orderByKey = m.orderByKey;
    d.orderByCode = m.orderByCode;
    d.keyField = t.keyField;
    d.codeField = t.codeField;
    d.nameField = t.nameField;
    d.columns = m.columns;
    d.reload = ListWindowDeclaration::Reload::FirstActivation;
    // Two rows are needed when the last one must stay, so that a delete leaves one behind.
    d.minRowsToDelete = m.lastRowStays ? 2 : 1;
    d.editDialog = m.editDialog;
    d.oneRow = &DM_db_m->codeTableDataSet(m.table);
    const QString table = m.table;
    // Keeps its own copy of the table name, as the declaration may be gone when a row is deleted.
    // Without DM_db_delete the delete is allowed.
    d.deleteCheck = [table](const QString &key) { return !DM_db_delete || DM_db_delete->checkDelete(table, key); };
    d.lookup = DM_db_lookup ? DM_db_lookup->copyOf(m.table) : nullptr;
    d.codeTable = m.table;
    d.cellColors = m.cellColors;
    d.drawCell = m.drawCell;
    return d;
}

CodeListWindow::CodeListWindow(const CodeListDeclaration &member, QWidget *parent)
    : ListWindow(declare(member), parent)
{
}

#include "moc_CodeListWindow.cpp"
