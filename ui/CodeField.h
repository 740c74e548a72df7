#pragma once
#include <QString>
#include <functional>
#include <memory>

class PickerDialog;
struct TableReference;
namespace ds { class ClientDataSet; class Field; }

// Code display fields: a key field (<X>_ID) that shows the code of the row it
// refers to and takes a typed code.
//
// Display: the code of the key ("" for an empty key, an unknown key or any
// error). Entry: the text without the blanks around it (wiring::typedCode),
// in capitals; "" clears the field; otherwise the picker loads the rows whose
// code starts with the text, and when the first row's code is the text, the
// field takes its key without showing anything; else the picker opens with
// the text in its search field: a choice stores SelectId, cancelling is
// leftWithoutChoice.
// The no-duplicate variant (the rows of a detail list) deletes the row being
// entered and moves to the row that already holds the key; the row being
// entered does not count as holding it.
//
// Declaring a member:
//     CodeField::install(dm.CDS_SYAIN, "SYOZOKU_ID",
//         {CodeField::fromCopy([] { return &DM_db_lookup->CDS_T_SYOZOKU; }, "SYOZOKU_ID", "SYOZOKU_CD"),
//          [] { return std::make_unique<TF_syozoku_list>(); }});
namespace CodeField {

struct Source {
    // The code of a key ("" when unknown).
    std::function<QString(const QString &key)> code;
    // A new picker of the referred table, its filters set (for this record).
    std::function<std::unique_ptr<PickerDialog>()> picker;
    bool noDuplicates = false;
};

// The code of a key read from a copy (the copy may be closed: "").
std::function<QString(const QString &key)> fromCopy(std::function<ds::ClientDataSet *()> copy,
                                                    const QString &keyField, const QString &codeField);

// The code from the table's copy (or its codeOfKey), its picker.
Source fromReference(const TableReference &reference);

QString displayText(const Source &source, const ds::Field &field);
// Ends with the field set (key or null) or, for a duplicate, with the row
// gone and the dataset on the row holding the key.
void enterText(const Source &source, ds::Field &field, const QString &text);

// A code list was left without a choice: the place keeps exactly what it held
// before the key that opened the list (a stored line its code, a new line
// stays with its code empty, a box its old code). The writer that opened the
// list (a grid's edit cycle, a data box) tells by Msg::dialogsLeft that it
// was left, shows the place again and gives it the keys; what asked for the
// write goes no further.
void leftWithoutChoice(ds::Field &field);

// The key a typed code stands for: found at once or chosen in the picker;
// nothing when the picker was cancelled. The text is taken as it is.
struct Resolution {
    bool chosen = false;
    QString key;
};
Resolution resolve(const Source &source, const QString &code);

// Both handlers on the field (declared as a text of 10 bytes when the
// dataset has not declared it; the dataset must be closed then).
void install(ds::ClientDataSet &dataSet, const QString &fieldName, const Source &source);

}
