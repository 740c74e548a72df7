#pragma once
#include "ui/TableReference.h"

// The masters' tables as references for code fields and condition code rows.
// Each accessor registers all of them first when that has not happened yet.
namespace references {

void registerAll();

// A coded table with a picker ("T_SYOZOKU", "T_TEATE", ...); throws
// std::out_of_range for a table without a reference.
const TableReference &codeTable(const QString &table);
const TableReference &client();               // T_CUSTMOR
const TableReference &billingDestination();   // T_BASYO, the picker over every client
const TableReference &site();                 // T_GENBA, read by code from the database
const TableReference &guard();                // T_SYAIN
const TableReference &equipment();            // T_BIHIN

}
