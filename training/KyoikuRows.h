#pragma once
#include <QString>
#include <QVariant>

namespace ds { class ClientDataSet; }
namespace fb { class Connection; }

// The guard rows of the training and guidance records: attendees of a
// training record, targets of a guidance plan or record (a SYAIN_ID each).
namespace kyoiku {

// Posts the row being entered; one without a known guard goes silently.
void postGuardRow(ds::ClientDataSet &rows);
// Appends the guard and posts him.
void appendGuardRow(ds::ClientDataSet &rows, const QVariant &guard);
bool holdsGuard(const ds::ClientDataSet &rows, const QVariant &guard);
// Posts the row being entered, then appends the guard; false (nothing
// added) when he is listed already or the key is empty.
bool addGuardRow(ds::ClientDataSet &rows, const QString &guard);
// The guards placed on the control record's rows, each once, in row order;
// the current placement row is kept.
void guardsFromPlacements(ds::ClientDataSet &placements, ds::ClientDataSet &rows);
// The guards of a stored record (table's rows whose keyColumn = key, by
// SYAIN_ID) not listed yet. table and keyColumn are our own identifiers.
void addStoredGuards(fb::Connection &db, ds::ClientDataSet &rows, const QString &table, const QString &keyColumn,
                     const QVariant &key);

}
