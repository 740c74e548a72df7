#pragma once
// The set-up the benchmarks share: their rows put in by a connection of
// their own in one committed statement (an EXECUTE BLOCK, as a rule), and
// the time of a query's rows read whole.
#include "core/fb/FbQuery.h"

#include <QElapsedTimer>
#include <QString>

namespace bench {

inline void seed(fb::Connection &db, const QString &block)
{
    fb::TransactionGuard tr(db);
    db.executeImmediate(block);
    tr.commit();
}
inline void seed(const QString &database, const QString &block)
{
    fb::Connection fill;
    fill.setDatabase(database);
    fill.open();
    seed(fill, block);
}

struct RowsRead {
    double ms = 0;
    int rows = 0;
};
// Every row of the query fetched, nothing kept.
inline RowsRead readAll(fb::Connection &db, const QString &sql)
{
    QElapsedTimer t;
    t.start();
    fb::Query q(db, sql);
    q.exec();
    RowsRead r;
    while (q.next()) ++r.rows;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    return r;
}

}
