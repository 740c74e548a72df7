#pragma once
#include "ShownError.h"

#include <QList>

namespace fb {

// "「name」の値が大きすぎます。（10桁まで）", with the row below when told:
// the one text of a number past the range of amounts, whether a check of
// the program or the database refused it.
QString tooLargeText(const QString &name, const QString &row = {});

// A stored number the database refused as past the range of amounts (the
// check of its domain): the table and column.
struct RefusedColumn {
    QString table, column;
    bool isEmpty() const { return column.isEmpty(); }
};

// The one exception of the database layer: Firebird's message (UTF-8) and
// its status codes. A number refused as past the range carries its column,
// and its message is tooLargeText of the column, never the engine's words.
class FbError : public ShownError {
public:
    explicit FbError(const QString &message, QList<long> codes = {}, int sqlCode = 0);
    FbError(const RefusedColumn &refused, QList<long> codes, int sqlCode);
    const RefusedColumn &refusedColumn() const { return m_refused; }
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
    RefusedColumn m_refused;
};

}
