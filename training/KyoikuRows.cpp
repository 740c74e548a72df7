/*
 * Fills a dataset of guard rows, at most one per SYAIN_ID, from a single key, from placement rows
 * or from a stored record. The three sources check holdsGuard before appendGuardRow, which posts
 * at once so that the next check sees the new row.
 */
#include "KyoikuRows.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/dataset/DataSetError.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace kyoiku {

void postGuardRow(ds::ClientDataSet &rows)
{
    // In Browse no row is being entered, so there is nothing to post. Of the errors from post only
    // Abort is swallowed; others reach the caller.
    if (rows.state() == ds::DataSetState::Browse) return;
    try {
        rows.post();
    } catch (const ds::Abort &) {
    }
}

void appendGuardRow(ds::ClientDataSet &rows, const QVariant &guard)
{
    rows.append();
    rows.fieldByName(u"SYAIN_ID"_s).setValue(guard);
    postGuardRow(rows);
}

bool holdsGuard(const ds::ClientDataSet &rows, const QVariant &guard)
{
    return !rows.lookup(u"SYAIN_ID"_s, guard, u"SYAIN_ID"_s).isNull();
}

bool addGuardRow(ds::ClientDataSet &rows, const QString &guard)
{
    // Posting first lets a half-entered row count in the duplicate check below.
    postGuardRow(rows);
    if (guard.isEmpty() || holdsGuard(rows, guard)) return false;
    appendGuardRow(rows, guard);
    return true;
}

void guardsFromPlacements(ds::ClientDataSet &placements, ds::ClientDataSet &rows)
{
    // Read before the loop moves the cursor; an empty dataset has no row to return to.
    const QVariant current = placements.isEmpty() ? QVariant() : placements.fieldByName(u"MEISAI_ID"_s).value();
    const ds::ControlsFrozen frozen(placements);
    for (placements.first(); !placements.eof(); placements.next()) {
        const QVariant guard = placements.fieldByName(u"SYAIN_ID"_s).value();
        if (guard.isNull() || guard.toString().isEmpty() || holdsGuard(rows, guard)) continue;
        appendGuardRow(rows, guard);
    }
    if (!current.isNull()) placements.locate(u"MEISAI_ID"_s, current);
}

void addStoredGuards(fb::Connection &db, ds::ClientDataSet &rows, const QString &table, const QString &keyColumn,
                     const QVariant &key)
{
    fb::Query guards(db, u"SELECT SYAIN_ID FROM %1 WHERE %2 = :KEY ORDER BY SYAIN_ID"_s.arg(table, keyColumn));
    guards.bind(u"KEY"_s, key);
    guards.exec();
    while (guards.next())
        if (!holdsGuard(rows, guards.value(0))) appendGuardRow(rows, guards.value(0));
}

}
