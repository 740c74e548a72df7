#pragma once
// Internal to core/fb: what each live query holds of its connection's
// attachment, so that closing the connection ends it first. Handles that
// outlive their attachment hang or abort inside the client library.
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

}
