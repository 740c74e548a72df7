#pragma once
#include "ShownError.h"

#include <QList>

namespace fb {

// "「name」の値が大きすぎます。（10桁まで）", with the row below when told:
// the one text of a number past the range of amounts, whether a check of
// the program or the database refused it.
QString tooLargeText(const QString &name, const QString &row = {});

// A value the database refused by one of its rules: the rule, the table and
// the column (empty when the rule names none, as an index over an expression).
struct RefusedColumn {
    enum Cause { Range, Check, NotNull, Unique };
    Cause cause = Range;
    QString table, column;
    QString constraint;   // the check, key or index the engine named
    bool isEmpty() const { return table.isEmpty() && constraint.isEmpty(); }
};

// The clerk's words for a refusal of the database, by its cause; name is
// the field in the window's words, row the record (shown below when told):
//   Range    「name」の値が大きすぎます。（10桁まで）
//   Check    「name」の値が正しくありません。
//   NotNull  「name」を入力してください。
//   Unique   「name」はすでに登録されています。 (no name: 同じデータがすでに登録されています。)
QString refusalText(RefusedColumn::Cause cause, const QString &name, const QString &row = {});

// The one exception of the database layer: Firebird's message (UTF-8) and
// its status codes. A value refused by a rule of the database (the amount
// range of its domain, another check, a required column, a unique key)
// carries its column, and its message is refusalText of the column, never
// the engine's words.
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
