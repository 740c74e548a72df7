#pragma once
// Internal to core/fb: what each live query holds of its connection's
// attachment, so that closing the connection ends it first. Handles that
// outlive their attachment hang or abort inside the client library.
#include <QString>

namespace Firebird {
class IResultSet;
class IStatement;
class IMessageMetadata;
class ITransaction;
}

namespace fb {

class Connection;

struct LiveQuery {
    const void *query = nullptr;
    Firebird::IResultSet **cursor = nullptr;
    Firebird::ITransaction **ownTransaction = nullptr;
    Firebird::IStatement **statement = nullptr;
    Firebird::IMessageMetadata **outMeta = nullptr;
    bool *singleRowPending = nullptr;
};

void addLiveQuery(const Connection *c, const LiveQuery &q);
void removeLiveQuery(const void *query);
// Ends and releases what the connection's live queries hold.
void endLiveQueries(const Connection *c) noexcept;
// The connection is gone: its queries are no longer listed.
void forgetLiveQueries(const Connection *c) noexcept;

// Statements kept prepared while a StatementReuse scope of the connection
// lasts: an idle one of the same text, or null.
Firebird::IStatement *takePrepared(const Connection *c, const QString &sql);
// Keeps a statement no longer used; false when no scope keeps them (the
// caller releases it then).
bool keepPrepared(const Connection *c, const QString &sql, Firebird::IStatement *statement);
// The attachment ends: the kept statements are released.
void releasePrepared(const Connection *c) noexcept;
// The connection is gone: nothing is kept for it any more.
void forgetPrepared(const Connection *c) noexcept;

}
