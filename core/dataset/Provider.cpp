/*
 * Writes a dataset's pending rows to one database table, one statement per row. applyUpdates
 * settles the table, its columns and the key fields, then builds an INSERT, UPDATE or DELETE for
 * each row, and takes an update or delete that touches no row as a conflict. Row failures are
 * collected in the dataset's m_applyErrors and counted in the return value, whereas an unknown
 * table or key throws before a transaction is started. Commit, rollback and the merging of written
 * rows happen here only when applyUpdates opened the transaction itself.
 */
#include "Provider.h"
#include "RowOriginal.h"

#include "core/fb/FbQuery.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace ds {

namespace {

// An UPDATE or DELETE that found its row no longer as it was read.
struct RowGone {};

QString quoted(const QString &identifier)
{
    // A quote inside the name is doubled, so A"B becomes "A""B" and stays one identifier.
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // A null equals only another null, so clearing a field to null counts as a change.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

QVector<QVariant> readValues(const ClientDataSet::Row &row)
{
    return rowOriginal::whole(row);
}

// The written field of the column the database refused.
const Field *refusedField(const QList<Field *> &columns, const fb::RefusedColumn &refused)
{
    if (refused.isEmpty()) return nullptr;
    for (const Field *f : columns)
        if (f->originColumn().compare(refused.column, Qt::CaseInsensitive) == 0
            && f->originTable().compare(refused.table, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

// Builds one statement with :Pn markers and its values in order.
struct Statement {
    QString sql;
    QVariantList values;
    QString param(const QVariant &v)
    {
        // The value is appended first, so the marker number is its index in the list: the first is
        // :P0, the second :P1. applyUpdates binds by that same index.
        values << v;
        return QStringLiteral(":P%1").arg(values.size() - 1);
    }
};

}

QVariant UpdateRow::oldValue(const QString &name) const
{
    const Field &f = m_ds.fieldByName(name);
    // An inserted row has no values read from the database, so its current ones stand in for the
    // old.
    return m_kind == UpdateKind::Insert ? m_ds.valueIn(m_row.cur, f) : rowOriginal::value(m_ds, m_row, f);
}

QVariant UpdateRow::newValue(const QString &name) const
{
    if (m_kind == UpdateKind::Delete) return {};
    return m_ds.valueIn(m_row.cur, m_ds.fieldByName(name));
}

bool UpdateRow::isChanged(const QString &name) const
{
    if (m_kind != UpdateKind::Modify) return true;
    const Field &f = m_ds.fieldByName(name);
    return !sameValue(m_ds.valueIn(m_row.cur, f), rowOriginal::value(m_ds, m_row, f));
}

Provider::Provider(fb::Connection &conn, const QString &tableName, UpdateMode mode)
    : m_conn(&conn), m_table(tableName), m_mode(mode)
{
}

QString Provider::conflictMessage()
{
    return QStringLiteral("他のユーザーによってデータが変更または削除されています。");
}

QString Provider::resolveTable(const ClientDataSet &ds) const
{
    QString name = m_table;
    // With no table name given, the first FROM in the command text decides. An unquoted name is
    // folded to upper case as the database does (FROM meisai gives MEISAI), a quoted one is kept
    // as written.
    if (name.isEmpty()) {
        static const QRegularExpression from(
            QStringLiteral("\\bFROM\\s+(?:\"([^\"]+)\"|([A-Za-z_][A-Za-z0-9_$]*))"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = from.match(ds.commandText());
        if (m.hasMatch()) name = m.captured(1).isEmpty() ? m.captured(2).toUpper() : m.captured(1);
    }
    // The spelling comes from the field, not from m_table: the statements quote the name, and a
    // quoted name is case-sensitive. A table that no field originates from is refused below.
    for (Field *f : ds.fields())
        if (!f->originTable().isEmpty() && f->originTable().compare(name, Qt::CaseInsensitive) == 0)
            return f->originTable();
    throw DataSetError(QStringLiteral("更新するテーブルが特定できません。"));
}

QStringList Provider::primaryKey(const QString &table) const
{
    const auto it = m_pkCache.constFind(table);
    if (it != m_pkCache.constEnd()) return *it;
    fb::Query q(*m_conn, QStringLiteral(
        "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
        "WHERE C.RDB$RELATION_NAME = :T AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
        "ORDER BY S.RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("T"), table);
    q.exec();
    QStringList cols;
    while (q.next()) cols << q.value(0).toString();
    // An empty result is cached too, so a table without a primary key is asked about only once per
    // provider.
    m_pkCache.insert(table, cols);
    return cols;
}

QList<Field *> Provider::keyFieldsOf(const ClientDataSet &ds, const QString &table) const
{
    auto ours = [&](const Field *f) {
        return f->kind() == FieldKind::Data && !f->originColumn().isEmpty()
               && f->originTable().compare(table, Qt::CaseInsensitive) == 0;
    };
    // Three sources are tried in turn, and the first that yields a field wins: fields flagged
    // inKey, then the names in m_keyFields, then the table's primary key. The sources are never
    // mixed.
    QList<Field *> keys;
    for (Field *f : ds.fields())
        if (f->inKey() && ours(f)) keys << f;
    if (!keys.isEmpty()) return keys;
    for (const QString &n : m_keyFields.split(u';', Qt::SkipEmptyParts))
        if (Field *f = ds.findField(n.trimmed()); f && ours(f)) keys << f;
    if (!keys.isEmpty()) return keys;
    for (const QString &col : primaryKey(table))
        for (Field *f : ds.fields())
            if (ours(f) && f->originColumn() == col) keys << f;
    return keys;
}

int Provider::applyUpdates(ClientDataSet &ds, int maxErrors)
{
    ds.m_applyErrors.clear();
    QVector<int> pending;
    for (size_t i = 0; i < ds.m_rows.size(); ++i)
        if (ds.m_rows[i].state != RowState::Unchanged) pending << int(i);
    if (pending.isEmpty()) return 0;
    // Statements run in the order of seq, not by position in the dataset.
    std::sort(pending.begin(), pending.end(),
              [&](int a, int b) { return ds.m_rows[size_t(a)].seq < ds.m_rows[size_t(b)].seq; });

    const QString table = resolveTable(ds);
    QList<Field *> columns;
    for (Field *f : ds.fields())
        if (f->kind() == FieldKind::Data && f->inResult() && !f->originColumn().isEmpty()
            && f->originTable().compare(table, Qt::CaseInsensitive) == 0)
            columns << f;
    QList<Field *> keys;
    // WhereAll finds rows by their column values, so it alone works without a key.
    if (m_mode != UpdateMode::WhereAll) {
        keys = keyFieldsOf(ds, table);
        if (keys.isEmpty())
            throw DataSetError(QStringLiteral("テーブル %1 のキーが特定できません。").arg(table));
    }

    // Inside a caller's transaction nothing is committed, rolled back or merged here; the caller
    // must finish that according to the returned count.
    const bool own = !m_conn->inTransaction();
    if (own) m_conn->startTransaction();
    // Keyed by the SQL text, which holds markers and no values: rows that change the same columns
    // share one prepared query and only bind anew.
    std::unordered_map<std::string, std::unique_ptr<fb::Query>> prepared;
    QVector<int> applied;
    int errors = 0;

    for (int rowIndex : pending) {
        const ClientDataSet::Row &row = ds.m_rows[size_t(rowIndex)];
        const UpdateKind kind = row.state == RowState::Inserted ? UpdateKind::Insert
                              : row.state == RowState::Deleted ? UpdateKind::Delete
                                                               : UpdateKind::Modify;
        const QVector<QVariant> was = readValues(row);
        try {
            if (beforeUpdateRecord) beforeUpdateRecord(UpdateRow(ds, row, kind), kind);

            Statement st;
            // IS NOT DISTINCT FROM matches null with null. With a plain = a column read as null
            // would never match, and the row would look changed by someone else.
            auto where = [&](const QList<Field *> &fields) {
                QStringList parts;
                for (Field *f : fields)
                    parts << quoted(f->originColumn()) + QStringLiteral(" IS NOT DISTINCT FROM ")
                                 + st.param(was.at(f->slot()));
                return parts.join(QStringLiteral(" AND "));
            };
            auto whereFields = [&]() {
                QList<Field *> out;
                if (m_mode == UpdateMode::WhereAll) {
                    for (Field *f : columns)
                        if (f->inWhere() && !f->isBlobLike()) out << f;
                } else {
                    out = keys;
                    // WhereChanged adds the old values of the columns edited here. If two users
                    // edit different columns of a row, both saves succeed; if they edit the same
                    // one, the later save finds no row.
                    if (m_mode == UpdateMode::WhereChanged && kind == UpdateKind::Modify)
                        for (Field *f : columns)
                            if (f->inWhere() && !f->isBlobLike() && !out.contains(f)
                                && !sameValue(row.cur.at(f->slot()), was.at(f->slot())))
                                out << f;
                }
                return out;
            };

            if (kind == UpdateKind::Insert) {
                QStringList cols, marks;
                for (Field *f : columns) {
                    const QVariant &v = row.cur.at(f->slot());
                    // A null is left out rather than written, so a default declared on the column
                    // takes effect.
                    if (!f->inUpdate() || v.isNull()) continue;
                    cols << quoted(f->originColumn());
                    marks << st.param(v);
                }
                st.sql = cols.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoted(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            } else if (kind == UpdateKind::Modify) {
                QStringList sets;
                for (Field *f : columns) {
                    // Only changed columns are set, so values others stored in the remaining
                    // columns are not overwritten.
                    if (!f->inUpdate() || sameValue(row.cur.at(f->slot()), was.at(f->slot()))) continue;
                    sets << quoted(f->originColumn()) + QStringLiteral(" = ") + st.param(row.cur.at(f->slot()));
                }
                // Nothing to write still counts as applied, so the row is merged with the others
                // after the commit.
                if (sets.isEmpty()) { applied << rowIndex; continue; }
                // The SET values are numbered before where() adds its own, so markers and values
                // keep the same order.
                st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(quoted(table), sets.join(QStringLiteral(", ")), where(whereFields()));
            } else {
                st.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where(whereFields()));
            }

            auto &q = prepared[st.sql.toStdString()];
            if (!q) q = std::make_unique<fb::Query>(*m_conn, st.sql);
            for (int i = 0; i < st.values.size(); ++i) q->bind(i, st.values.at(i));
            q->exec();
            const qint64 n = q->rowsAffected();
            // The WHERE holds the values as read, so no hit means the row was deleted or one of
            // those values has changed since.
            if (kind != UpdateKind::Insert && n == 0) throw RowGone();
            if (kind != UpdateKind::Insert && n != 1)
                throw DataSetError(QStringLiteral("更新対象の行が複数あります。"));
            applied << rowIndex;
        } catch (const fb::FbError &e) {
            if (const fb::RefusedColumn &r = e.refusedColumn(); !r.isEmpty()) {
                const Field *f = refusedField(columns, r);
                RefusalWords words = f && refusalWords ? refusalWords(*f, rowIndex) : RefusalWords{};
                // A key the clerk never sees (a field without a label) is told without its name.
                const bool unnamed = r.cause == fb::RefusedColumn::Unique && (!f || f->displayLabel() == f->name());
                // Without words from the hook the field's label is used, or the bare column name
                // when no written field matches.
                if (words.field.isEmpty() && !unnamed) words.field = f ? f->displayLabel() : r.column;
                ds.m_applyErrors << ApplyError{kind, fb::refusalText(r.cause, words.field, words.row), false, true, rowIndex};
            } else {
                ds.m_applyErrors << ApplyError{kind, e.message(), e.isUpdateConflict(), false, rowIndex};
            }
            ++errors;
            break;   // the database layer has ended the transaction
        } catch (const RowGone &) {
            ds.m_applyErrors << ApplyError{kind, conflictMessage(), true};
            ++errors;
        } catch (const DataSetError &e) {
            ds.m_applyErrors << ApplyError{kind, e.message()};
            ++errors;
        } catch (const Abort &) {
            // The hook refused the row and has said why.
            ds.m_applyErrors << ApplyError{kind, QString()};
            ++errors;
        } catch (const std::exception &e) {
            ds.m_applyErrors << ApplyError{kind, QString::fromLocal8Bit(e.what())};
            ++errors;
        }
        // A negative maxErrors never stops the loop; 0 stops at the first error, 1 at the second.
        if (maxErrors >= 0 && errors > maxErrors) break;
        if (!m_conn->inTransaction()) break;
    }
    prepared.clear();

    if (own) {
        // Errors within the limit still commit: with maxErrors 1 and one refused row, the others
        // are stored and merged while the refused one stays pending. Merging waits for the commit,
        // so after a rollback or a failed commit every row is still pending and can be saved
        // again.
        const bool commit = m_conn->inTransaction() && (maxErrors < 0 || errors <= maxErrors);
        if (commit) {
            m_conn->commit();
            if (!applied.isEmpty()) ds.mergeRows(applied);
        } else {
            m_conn->rollback();
        }
    }
    return errors;
}

}
