#include "RecordMark.h"
#include "ClientDataSet.h"
#include "DataSetError.h"

#include <algorithm>

namespace ds {

RecordMark markAt(const ClientDataSet &d, int pos)
{
    RecordMark m;
    if (!d.isActive() || pos < 0 || pos >= d.visibleRowCount()) return m;
    m.pos = pos;
    m.edited = pos == d.recNo() - 1;
    m.id = d.rowIdAt(pos);
    m.before = d.rowIdAt(pos - 1);
    return m;
}

int posOf(const ClientDataSet &d, const RecordMark &m)
{
    if (m.pos < 0 || !d.isActive()) return -1;
    return d.positionOfId(m.id);
}

int placeOf(const ClientDataSet &d, const RecordMark &m)
{
    const int rows = d.isActive() ? d.visibleRowCount() : 0;
    if (m.pos < 0 || rows == 0) return -1;
    // Just after the row that was shown before it, where that one still is.
    const int before = d.positionOfId(m.before);
    const int pos = before >= 0 ? before + 1 : m.pos;
    return std::min(pos, rows - 1);
}

int leaveRowFor(ClientDataSet &d, const RecordMark &m)
{
    if (d.isEditing() && !m.edited) {
        try {
            d.leaveEdit();
        } catch (const Abort &) {
            // Dropped by its own rule on the way (no longer edited): the
            // record is looked for as after any leaving; a refused row stays.
            if (d.isEditing()) throw;
        }
    }
    return posOf(d, m);
}

}
