#include "RowOriginal.h"

#include "Field.h"

#include <QDateTime>
#include <QVarLengthArray>

#include <cstring>

namespace ds::rowOriginal {

namespace {

// First element of a kept list; no field ever holds this type.
const QVariant &marker()
{
    static const QVariant m = QVariant::fromValue(nullptr);
    return m;
}

bool isList(const QVector<QVariant> &orig)
{
    return !orig.isEmpty() && orig.constFirst().typeId() == marker().typeId();
}

template <typename T> const T &as(const QVariant &v) { return *static_cast<const T *>(v.constData()); }

// Equal in type, nullness and value. Values the edit left alone share their
// data, which is checked first; time stamps compare as wall times, with no
// conversion to UTC.
bool same(const QVariant &a, const QVariant &b)
{
    // Identical bits hold the same value: the same inline data or the same
    // shared data of the same type (the common case of a slot left alone).
    if (std::memcmp(static_cast<const void *>(&a), static_cast<const void *>(&b), sizeof(QVariant)) == 0) return true;
    if (a.typeId() != b.typeId()) return false;
    switch (a.typeId()) {
    case QMetaType::UnknownType: return true;
    case QMetaType::QString: {
        const QString &x = as<QString>(a), &y = as<QString>(b);
        return x.isNull() == y.isNull() && ((x.constData() == y.constData() && x.size() == y.size()) || x == y);
    }
    case QMetaType::Double: return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    case QMetaType::LongLong: return as<qlonglong>(a) == as<qlonglong>(b);
    case QMetaType::Int: return as<int>(a) == as<int>(b);
    case QMetaType::QDateTime: {
        const QDateTime &x = as<QDateTime>(a), &y = as<QDateTime>(b);
        return x.isNull() == y.isNull() && x.timeSpec() == y.timeSpec() && x.date() == y.date() && x.time() == y.time();
    }
    default: return a.isNull() == b.isNull() && a == b;
    }
}

// The slot number of a kept pair (always an int).
int slotOf(const QVariant &v) { return as<int>(v); }

// Position in the kept list of a slot's value, or -1.
qsizetype find(const QVector<QVariant> &list, int slot)
{
    for (qsizetype i = 1; i + 1 < list.size(); i += 2)
        if (slotOf(list.at(i)) == slot) return i + 1;
    return -1;
}

}

void keep(Row &row, const std::vector<ClientDataSet::SlotValue> &before)
{
    if (!row.orig.isEmpty() && !isList(row.orig)) return;   // a whole original is kept already
    // The changed slots first, so the list grows once.
    QVarLengthArray<const ClientDataSet::SlotValue *, 64> changed;
    for (const ClientDataSet::SlotValue &b : before)
        if (b.slot < row.cur.size() && !same(b.value, row.cur.at(b.slot)) && find(row.orig, b.slot) < 0)
            changed.append(&b);
    if (changed.isEmpty()) return;
    row.orig.reserve((row.orig.isEmpty() ? 1 : row.orig.size()) + 2 * changed.size());
    if (row.orig.isEmpty()) row.orig.append(marker());
    for (const ClientDataSet::SlotValue *b : changed) {
        row.orig.append(b->slot);
        row.orig.append(b->value);
    }
}

const QVariant *kept(const Row &row, int slot)
{
    if (row.orig.isEmpty()) return nullptr;
    if (!isList(row.orig)) return slot < row.orig.size() ? &row.orig.at(slot) : nullptr;
    const qsizetype at = find(row.orig, slot);
    return at >= 0 ? &row.orig.at(at) : nullptr;
}

QVector<QVariant> whole(const Row &row)
{
    if (row.orig.isEmpty()) return row.cur;
    if (!isList(row.orig)) return row.orig;
    QVector<QVariant> out = row.cur;
    for (qsizetype i = 1; i + 1 < row.orig.size(); i += 2) out[slotOf(row.orig.at(i))] = row.orig.at(i + 1);
    return out;
}

QVariant value(const ClientDataSet &ds, const Row &row, const Field &f)
{
    const bool stored = f.kind() == FieldKind::Data || f.kind() == FieldKind::Internal;
    if (!stored || f.slot() < 0 || f.slot() >= row.cur.size()) return ds.valueIn(whole(row), f);
    if (!isList(row.orig)) return ds.valueIn(row.orig.isEmpty() ? row.cur : row.orig, f);
    const qsizetype at = find(row.orig, f.slot());
    return at >= 0 ? row.orig.at(at) : row.cur.at(f.slot());
}

}
