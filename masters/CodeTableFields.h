#pragma once
#include "ui/CodeField.h"

class PickerDialog;
class TDM_db_m;
namespace ds { class ClientDataSet; }
#include <memory>

// The code display fields that refer to the code tables.
namespace codefields {

// A field referring to a coded table ("T_SYOZOKU"): the code from the table's
// copy in DM_db_lookup, its picker for typed codes. For T_TEATE, kikanKubun
// narrows the picker to that period kind ("業務別" for a site's allowances).
CodeField::Source codeTable(const QString &table, const QString &kikanKubun = {}, bool noDuplicates = false);

// A client field (CUST_ID): the client's code, the client picker for typed codes.
CodeField::Source client();
// A site field (GENBA_ID): the site's code, the site picker over all sites for typed codes.
CodeField::Source site();
// A site's key ("GENBA_ID") or name ("GENBA_NAME") by its code; "" when there is none.
QString siteByCode(const QString &code, const QString &field);

// A billing-destination field (BASYO_ID): its code; the picker lists the
// destinations of the record's client (CUST_ID), of every client when that
// cannot be read.
CodeField::Source billingDestination(const ds::ClientDataSet &record);
// The billing-destination picker narrowed to a client ("" = every client),
// for a field's button and F4.
std::unique_ptr<PickerDialog> billingDestinationPicker(const QString &custId);

// A field referring to a guard (T_SYAIN) or an equipment item (T_BIHIN): the
// code from the lookup copy, the guard or equipment picker for typed codes.
CodeField::Source guardField();
CodeField::Source equipmentField();

// Installs the handlers on the key fields of the main module's datasets that
// refer to code tables (the datasets must be closed). Datasets of later
// areas install theirs with codeTable() when they are declared.
void install(TDM_db_m &dm);

}
