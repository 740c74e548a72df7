#include "RecordMark.h"
#include "ClientDataSet.h"
#include "DataSetError.h"

#include <algorithm>
#include <cstdlib>

namespace ds {

namespace {

QVector<QVariant> valuesAt(const ClientDataSet &d, int pos)
{
    QVector<QVariant> out;
    if (pos < 0 || pos >= d.visibleRowCount()) return out;
    for (const Field *f : d.fields())
        if (f->kind() == FieldKind::Data || f->kind() == FieldKind::Internal) out << d.valueAt(pos, *f);
    return out;
}

bool same(const QVector<QVariant> &a, const QVector<QVariant> &b)
{
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].isNull() != b[i].isNull() || (!a[i].isNull() && a[i] != b[i])) return false;
    return true;
}

// The row holding these values nearest to where they were.
int nearest(const ClientDataSet &d, const QVector<QVariant> &values, int was)
{
    if (was >= 0 && was < d.visibleRowCount() && same(valuesAt(d, was), values)) return was;
    int best = -1;
    for (int pos = 0; pos < d.visibleRowCount(); ++pos)
        if (same(valuesAt(d, pos), values) && (best < 0 || std::abs(pos - was) < std::abs(best - was))) best = pos;
    return best;
}

}

RecordMark markAt(const ClientDataSet &d, int pos)
{
    RecordMark m;
    if (!d.isActive() || pos < 0 || pos >= d.visibleRowCount()) return m;
    m.pos = pos;
    m.edited = pos == d.recNo() - 1;
    if (!m.edited) {
        m.values = valuesAt(d, pos);
        return m;
    }
    m.before = valuesAt(d, pos - 1);
    m.after = valuesAt(d, pos + 1);
    return m;
}

int posOf(const ClientDataSet &d, const RecordMark &m)
{
    if (m.pos < 0 || !d.isActive()) return -1;
    if (!m.edited) return nearest(d, m.values, m.pos);
    // Between its neighbours as they are now: still there when a row stands
    // between them, gone when they meet.
    const int before = m.pos > 0 ? nearest(d, m.before, m.pos - 1) : -1;
    const int after = m.after.isEmpty() ? d.visibleRowCount() : nearest(d, m.after, m.pos + 1);
    if (m.pos > 0 && before < 0) return -1;
    if (!m.after.isEmpty() && after < 0) return -1;
    return after - before == 2 ? before + 1 : -1;
}

int placeOf(const ClientDataSet &d, const RecordMark &m)
{
    const int rows = d.isActive() ? d.visibleRowCount() : 0;
    if (m.pos < 0 || rows == 0) return -1;
    int pos = m.pos;
    if (m.edited && m.pos > 0) {
        const int before = nearest(d, m.before, m.pos - 1);
        if (before >= 0) pos = before + 1;
    }
    return std::min(pos, rows - 1);
}

int leaveRowFor(ClientDataSet &d, const RecordMark &m)
{
    if (d.isEditing() && !m.edited) {
        try {
            if (d.isModified()) d.post(); else d.cancel();
        } catch (const Abort &) {
            // Dropped by its own rule on the way (no longer edited): the
            // record is looked for as after any leaving; a refused row stays.
            if (d.isEditing()) throw;
        }
    }
    return posOf(d, m);
}

}
