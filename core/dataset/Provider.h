#pragma once
#include "ClientDataSet.h"

#include <QString>
#include <functional>

namespace fb { class Connection; }

namespace ds {

// One pending row as the provider is about to write it.
class UpdateRow {
public:
    UpdateKind kind() const { return m_kind; }
    ClientDataSet &dataSet() const { return m_ds; }
    // As read from the database; for a new row, the inserted value.
    QVariant oldValue(const QString &field) const;
    // As it will be written; null for a deleted row.
    QVariant newValue(const QString &field) const;
    // The row before the change: inserted values for a new row, read values otherwise.
    QVariant value(const QString &field) const { return oldValue(field); }
    bool isChanged(const QString &field) const;

private:
    friend class Provider;
    UpdateRow(ClientDataSet &ds, const ClientDataSet::Row &row, UpdateKind kind)
        : m_ds(ds), m_row(row), m_kind(kind) {}
    ClientDataSet &m_ds;
    const ClientDataSet::Row &m_row;
    UpdateKind m_kind;
};

// Reads a dataset's rows and writes its pending changes to one table.
//
// The table is the one given, or the one named after FROM in the command text
// (only when some column really comes from it). Only fields whose column comes
// from that table are written; identifiers come from the database's own
// metadata, values are always bound.
//
// Rows are found by:
//   WhereAll (default)  every read column except blobs and memos, compared
//                       null-safe (IS NOT DISTINCT FROM) with the values as read;
//   WhereKeyOnly        the key fields only;
//   WhereChanged        the key fields and the changed columns.
// Key fields: fields declared key(), else setKeyFields(), else the table's
// primary key. INSERT lists the non-null fields, UPDATE sets the changed
// columns only. An UPDATE or DELETE that finds no row (someone changed or
// deleted it since it was read) or more than one is an error.
//
// applyUpdates(ds, maxErrors): runs in the connection's open transaction when
// there is one, and then leaves the changes pending: the caller commits and
// calls ds.mergeChangeLog(), or rolls back and keeps the edits. With no
// transaction open it starts one, commits and merges when nothing failed, and
// rolls back otherwise. Stops after more than maxErrors failures (-1: never);
// a database error ends the transaction at once (the database layer rolls it
// back). Returns the number of failed rows; messages in ds.applyErrors().
class Provider {
public:
    enum class UpdateMode { WhereAll, WhereKeyOnly, WhereChanged };

    explicit Provider(fb::Connection &conn, const QString &tableName = {},
                      UpdateMode mode = UpdateMode::WhereAll);

    fb::Connection &connection() const { return *m_conn; }
    void setConnection(fb::Connection &conn) { m_conn = &conn; }
    void setTableName(const QString &name) { m_table = name; }
    QString tableName() const { return m_table; }
    void setUpdateMode(UpdateMode mode) { m_mode = mode; }
    UpdateMode updateMode() const { return m_mode; }
    void setKeyFields(const QString &names) { m_keyFields = names; }

    // Runs once per pending row, before it is written, inside the transaction.
    std::function<void(const UpdateRow &row, UpdateKind kind)> beforeUpdateRecord;
    // A field of ds.rows()[rowIndex] the database refused (fb::refusalText
    // tells why), in the words of the window that saves it, and the row;
    // unset or empty: the field's label, no row.
    struct RefusalWords {
        QString field, row;
    };
    std::function<RefusalWords(const Field &field, int rowIndex)> refusalWords;

    int applyUpdates(ClientDataSet &ds, int maxErrors);

    // The table a dataset's changes go to (resolved as described above).
    QString resolveTable(const ClientDataSet &ds) const;

    static QString conflictMessage();

private:
    QList<Field *> keyFieldsOf(const ClientDataSet &ds, const QString &table) const;
    QStringList primaryKey(const QString &table) const;

    fb::Connection *m_conn;
    QString m_table;
    UpdateMode m_mode;
    QString m_keyFields;
    mutable QHash<QString, QStringList> m_pkCache;
};

}
