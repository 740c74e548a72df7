#pragma once
#include <QString>
#include <functional>
#include <memory>

class PickerDialog;
class QWidget;
namespace ds { class ClientDataSet; }

// A table that other records refer to by key: where its codes and names are
// read and the picker that chooses one of its rows. The masters register one
// for each code table and for clients, billing destinations, sites, guards
// and equipment; code fields and condition code rows are built from them.
struct TableReference {
    QString table;                                   // "T_SYOZOKU"
    std::function<ds::ClientDataSet *()> copy;       // its read copy (nullptr when there is none)
    QString keyField, codeField, nameField;
    // For a table without a copy: the code of a key, and the value of
    // keyField or nameField of the row with a code ("" when none).
    std::function<QString(const QString &key)> codeOfKey;
    std::function<QString(const QString &code, const QString &field)> find;
    std::function<std::unique_ptr<PickerDialog>(QWidget *parent)> picker;
};

namespace TableReferences {

// Registers a reference, replacing one of the same table.
void add(const TableReference &reference);
// The registered reference of a table; throws std::out_of_range when none is.
const TableReference &of(const QString &table);
bool has(const QString &table);

}
