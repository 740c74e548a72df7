#pragma once
// Work with a data module and a lookup module of their own on the database at
// path, made the current ones while it runs (a module reading DM_db_m or
// DM_db_lookup reads this database's guards, codes and company row, also
// inside a program that holds modules of its own), then the ones before.
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

#include <functional>

inline void withModulesOn(const QString &path, const std::function<void(TDM_db_m &, TDM_db_lookup &)> &work)
{
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(path);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup(dm.SQLC_DB);
    struct Current {
        TDM_db_m *dm = DM_db_m;
        TDM_db_lookup *lookup = DM_db_lookup;
        ~Current()
        {
            DM_db_m = dm;
            DM_db_lookup = lookup;
        }
    } before;
    DM_db_m = &dm;
    DM_db_lookup = &lookup;
    if (lookup.Master_Open()) work(dm, lookup);
}
