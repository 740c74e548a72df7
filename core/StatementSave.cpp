/*
 * Saves several datasets as one document: rows in edit are posted, changes are applied inside one
 * logged transaction, then the change logs are merged. Inside the transaction function the first
 * step that fails returns false and ends the work. The reason gathered on the way ends up in
 * dm.LastSaveFailure, which is reset at the start.
 */
#include "StatementSave.h"

#include "TDM_db_m.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetError.h"

bool saveDocument(TDM_db_m &dm, const QList<ds::ClientDataSet *> &order, const std::function<bool()> &before,
                  const std::function<bool()> &after)
{
    dm.LastSaveFailure = {};
    try {
        for (ds::ClientDataSet *d : order)
            if (d->isEditing()) d->post();
    } catch (const ds::Abort &) {
        dm.LastSaveFailure.kind = SaveFailure::Shown;
        return false;
    } catch (const ds::DataSetError &e) {
        dm.LastSaveFailure = {SaveFailure::Error, e.message()};
        return false;
    }
    SaveFailure why;
    const bool ok = dm.LOGGED_TRANSACTION([&]() {
        if (before && !before()) {
            why.kind = SaveFailure::Shown;
            return false;
        }
        for (ds::ClientDataSet *d : order) {
            if (d->applyUpdates(0) == 0) continue;
            why = TDM_db_m::failureOf(*d);
            if (why.kind == SaveFailure::None) why.kind = SaveFailure::Error;
            return false;
        }
        if (!after || after()) return true;
        why.kind = SaveFailure::Conflict;
        return false;
    });
    // A reason already in LastSaveFailure after the transaction is kept; why fills it only while
    // it is still None.
    if (ok)
        for (ds::ClientDataSet *d : order) d->mergeChangeLog();
    else if (dm.LastSaveFailure.kind == SaveFailure::None)
        dm.LastSaveFailure = why;
    return ok;
}
