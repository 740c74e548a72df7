/*
 * Fills the caller's row with what a code row over a table needs: kind, column, valueName and
 * codes are overwritten even when already set, and its other members stay as given.
 */
#include "ConditionRows.h"

namespace ConditionRows {

ConditionCodeDeclaration codes(const TableReference &reference)
{
    return {.copy = reference.copy, .keyField = reference.keyField, .codeField = reference.codeField,
            .nameField = reference.nameField, .find = reference.find, .picker = reference.picker};
}

ConditionRowDeclaration code(const TableReference &reference, const QString &column, const QString &valueName,
                             ConditionRowDeclaration row)
{
    row.kind = ConditionKind::Code;
    row.column = column;
    row.valueName = valueName;
    row.codes = codes(reference);
    return row;
}

}
