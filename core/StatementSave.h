#pragma once
#include <QList>

#include <functional>

class TDM_db_m;
namespace ds { class ClientDataSet; }

// The save of a document held in several datasets (an invoice, a pay
// statement): the rows still in edit are posted first (false when a post is
// refused), then one DM_db_m.LOGGED_TRANSACTION runs before, applies the
// datasets in the order given with no error tolerated and runs after. The
// change logs are merged only after the commit, so a failed save keeps every
// pending change and the next save writes the whole document again.
// DM_db_m.LastSaveFailure then tells why: before returning false has shown
// its own message (Shown); after returning false found a row taken by
// another user meanwhile (Conflict); a row the datasets could not write is a
// Conflict when another user changed or deleted it, else an Error with the
// database's text.
bool saveDocument(TDM_db_m &dm, const QList<ds::ClientDataSet *> &order, const std::function<bool()> &before,
                  const std::function<bool()> &after);
