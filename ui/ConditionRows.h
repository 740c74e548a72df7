#pragma once
#include "ConditionSql.h"
#include "TableReference.h"

// Condition rows built from the tables they refer to.
namespace ConditionRows {

// The code lookup and picker of a code row over the table.
ConditionCodeDeclaration codes(const TableReference &reference);
// A code row over the table comparing column, its code box named valueName;
// the other members are taken from row (label, operators, options, hint).
ConditionRowDeclaration code(const TableReference &reference, const QString &column, const QString &valueName,
                             ConditionRowDeclaration row = {});

}
