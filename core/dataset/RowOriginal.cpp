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

void keep(Row &row, const QVector<QVariant> &before)
{
    if (!row.orig.isEmpty() && !isList(row.orig)) return;   // a whole original is kept already
    const qsizetype n = qMin(before.size(), row.cur.size());
    // The changed slots first, so the list grows once.
    QVarLengthArray<int, 64> changed;
    for (qsizetype s = 0; s < n; ++s)
        if (!same(before.at(s), row.cur.at(s)) && find(row.orig, int(s)) < 0) changed.append(int(s));
    if (changed.isEmpty()) return;
    row.orig.reserve((row.orig.isEmpty() ? 1 : row.orig.size()) + 2 * changed.size());
    if (row.orig.isEmpty()) row.orig.append(marker());
    for (const int s : changed) {
        row.orig.append(s);
        row.orig.append(before.at(s));
    }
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
