#pragma once
#include "FbConnection.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace fb {

// What a result column is, as the database declares it.
struct Column {
    enum Type { Text, Integer, Double, Date, Time, Timestamp, Blob, TextBlob, Boolean };
    QString name;       // alias as selected
    QString relation;   // table it comes from, when any
    QString field;      // column in that table
    Type type = Text;
    int size = 0;       // text: bytes of code page 932; integer: bytes (2, 4, 8)
    bool nullable = true;
};

// A prepared statement with :NAME parameters. Values are QVariant: null,
// QString, qint64/int, double, QDate, QTime, QDateTime, QByteArray (blob), bool.
// Inside Connection's transaction it uses it; otherwise it runs in a short
// transaction of its own that ends when the statement is closed.
class Query {
public:
    Query(Connection &conn, const QString &sql);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    const QStringList &paramNames() const { return m_paramNames; }  // distinct, in order
    bool hasParam(const QString &name) const;
    void bind(const QString &name, const QVariant &value);
    void bind(int position, const QVariant &value);

    // Runs it. A select opens a cursor (read with next()); an EXECUTE PROCEDURE
    // that returns values gives one row.
    void exec();
    bool next();
    void close();

    int columnCount() const { return m_columns.size(); }
    const QVector<Column> &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    const QVector<QVariant> &row() const { return m_row; }
    qint64 rowsAffected() const { return m_affected; }

    // Splits ":NAME" out of sql (outside quotes and comments) into '?' marks.
    static QString parseParams(const QString &sql, QStringList &positions);

private:
    void prepare();
    // The input message for the bound values; the caller releases it.
    Firebird::IMessageMetadata *buildInput(QByteArray &buffer);
    void decodeRow();
    void endAuto(bool ok);
    Firebird::ITransaction *tra();

    Connection &m_conn;
    QString m_sql;
    QStringList m_positions;      // parameter name of each '?'
    QStringList m_paramNames;
    QVector<QVariant> m_values;   // by position
    QVector<Column> m_columns;
    QVector<QVariant> m_row;
    Firebird::IStatement *m_stmt = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    Firebird::ITransaction *m_auto = nullptr;
    QByteArray m_outBuf;
    QVector<unsigned> m_outOffsets, m_outNullOffsets, m_outTypes, m_outLengths, m_outCharsets;
    QVector<int> m_outScales, m_outSubTypes;
    unsigned m_stmtType = 0;
    qint64 m_affected = 0;
    bool m_singleRowPending = false;
};

}
