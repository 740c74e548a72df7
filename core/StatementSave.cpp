#include "StatementSave.h"

#include "TDM_db_m.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSetError.h"

bool saveDocument(TDM_db_m &dm, const QList<ds::ClientDataSet *> &order, const std::function<bool()> &before,
                  const std::function<bool()> &after)
{
    try {
        for (ds::ClientDataSet *d : order)
            if (d->isEditing()) d->post();
    } catch (const ds::Abort &) {
        return false;
    } catch (const ds::DataSetError &) {
        return false;
    }
    const bool ok = dm.LOGGED_TRANSACTION([&]() {
        if (before && !before()) return false;
        for (ds::ClientDataSet *d : order)
            if (d->applyUpdates(0) > 0) return false;
        return !after || after();
    });
    if (ok)
        for (ds::ClientDataSet *d : order) d->mergeChangeLog();
    return ok;
}
