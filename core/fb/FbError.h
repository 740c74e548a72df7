#pragma once
#include "ShownError.h"

#include <QList>

namespace fb {

// The one exception of the database layer: Firebird's message (UTF-8) and
// its status codes.
class FbError : public ShownError {
public:
    explicit FbError(const QString &message, QList<long> codes = {}, int sqlCode = 0);
    const QList<long> &codes() const { return m_codes; }
    int sqlCode() const { return m_sqlCode; }
    bool hasCode(long code) const { return m_codes.contains(code); }
    // The connection itself is gone (network, shutdown, server stopped).
    bool isConnectionLost() const;
    // Another transaction holds, changed or deleted the row.
    bool isUpdateConflict() const;

private:
    QList<long> m_codes;
    int m_sqlCode;
};

}
