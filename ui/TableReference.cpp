/*
 * Keeps the references in one hash keyed by table name, built at the first call and shared by the
 * functions here, so a table must be added before it is looked up.
 */
#include "TableReference.h"

#include <QHash>
#include <stdexcept>

namespace {

QHash<QString, TableReference> &registeredReferences()
{
    static QHash<QString, TableReference> byTable;
    return byTable;
}

}

namespace TableReferences {

void add(const TableReference &reference) { registeredReferences().insert(reference.table, reference); }

const TableReference &of(const QString &table)
{
    const auto it = registeredReferences().constFind(table);
    if (it == registeredReferences().cend()) throw std::out_of_range("no reference registered for this table");
    // Points into the hash itself: a later add may move or replace the entry, so don't hold it
    // across one.
    return *it;
}

bool has(const QString &table) { return registeredReferences().contains(table); }

}
