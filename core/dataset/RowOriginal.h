#pragma once
// Internal to core/dataset. A row changed after it was read keeps, as its
// original, only the values that differ from its current ones: a marker,
// then slot and value pairs. Editing a row then leaves one array of values
// per row instead of two. A deleted row that was unchanged keeps its whole
// current values (shared, not copied).
#include "ClientDataSet.h"

namespace ds::rowOriginal {

using Row = ClientDataSet::Row;

// An edit wrote the slots of `before` in the row's current values: keeps the
// values as read of the slots that changed (those kept earlier stay).
void keep(Row &row, const std::vector<ClientDataSet::SlotValue> &before);
// The value as read of a slot the row keeps, or null.
const QVariant *kept(const Row &row, int slot);
// The row's values as read, whole.
QVector<QVariant> whole(const Row &row);
// One field's value as read.
QVariant value(const ClientDataSet &ds, const Row &row, const Field &f);

}
