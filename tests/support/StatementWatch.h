#pragma once
// Waiting for another connection's statement to be under way, as the
// engine's monitoring tables show it (a statement waiting on a lock stays
// active), so a test's other workstation acts at the moment it means to.
#include "core/fb/FbQuery.h"

#include <QElapsedTimer>
#include <QString>

// True once attachments other than `watch` run at least `count` statements
// whose text contains `text`; false after timeoutMs.
inline bool waitForActiveStatement(fb::Connection &watch, const QString &text, int timeoutMs = 20000, int count = 1)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        // Each look in a transaction of its own: the tables are a snapshot per transaction.
        fb::TransactionGuard snapshot(watch);
        fb::Query q(watch, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$STATE = 1"
                                          " AND S.MON$SQL_TEXT CONTAINING :T"
                                          " AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        q.bind(QStringLiteral("T"), text);
        q.exec();
        if (q.next() && q.value(0).toInt() >= count) return true;
    }
    return false;
}
