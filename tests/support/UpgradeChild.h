#pragma once
// The body of a test program started again to upgrade one database: it logs
// on as told, runs the upgrade, writes what it showed on the error output
// and exits 0 only when the upgrade ended well and showed nothing.
#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <functional>

[[noreturn]] inline void upgradeAndExit(const std::function<void(fb::Connection &)> &logOn)
{
    static QStringList shown;
    messages::setHandler([](messages::Kind, const QString &text) { shown << text; });
    TDM_db_m dm;
    logOn(dm.SQLC_DB);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    const bool ok = lookup.DB_UPDATE();
    for (const QString &text : shown) std::fprintf(stderr, "shown: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
    dm.SQLC_DB.close();
    std::_Exit(ok && shown.isEmpty() ? 0 : 1);
}
