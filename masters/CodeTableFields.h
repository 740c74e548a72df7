#pragma once
#include "ui/CodeField.h"

class TDM_db_m;

// The code display fields that refer to the code tables.
namespace codefields {

// A field referring to a coded table ("T_SYOZOKU"): the code from the table's
// copy in DM_db_lookup, its picker for typed codes. For T_TEATE, kikanKubun
// narrows the picker to that period kind ("業務別" for a site's allowances).
CodeField::Source codeTable(const QString &table, const QString &kikanKubun = {}, bool noDuplicates = false);

// A client field (CUST_ID): the client's code, the client picker for typed codes.
CodeField::Source client();

// A billing-destination field (BASYO_ID): its code; the picker lists the
// destinations of the record's client (CUST_ID), of every client when that
// cannot be read.
CodeField::Source billingDestination(const ds::ClientDataSet &record);

// Installs the handlers on the key fields of the main module's datasets that
// refer to code tables (the datasets must be closed). Datasets of later
// areas install theirs with codeTable() when they are declared.
void install(TDM_db_m &dm);

}
