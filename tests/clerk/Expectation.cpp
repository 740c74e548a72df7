/*
 * Keeps a picture of what the database tables should hold while datasets are being edited, and
 * compares it with the rows read back. watch() takes a table's rows as the start, follow() ties a
 * dataset to its table and lets its signals run scan(), and setCell(), unsureLine() and
 * typedCode() note on a tracked line what was typed. check() reads the tables again, accounts for
 * each difference from the start by those lines, makes what is stored the new start and drops the
 * lines with nothing open. The parts share m_tables, m_followed and m_lines: rows are found by
 * their primary key values joined with "|", lines by dataset and row id. A dataset has to be open,
 * with a provider that resolves to one table, before its edits count.
 */
#include "Expectation.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbQuery.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace clerk {

namespace {

// Compares a stored value with an expected one across types, since the same value may come as a
// number from one side and as text from the other. The kinds are tried in order: blank, number,
// date, then plain text.
bool same(const QVariant &a, const QVariant &b)
{
    const auto blank = [](const QVariant &v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); };
    // Null and the empty string are the same here, but blank is not zero: null against 0 is a
    // difference.
    if (blank(a) || blank(b)) return blank(a) && blank(b);
    const auto number = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Float
               || t == QMetaType::Short || t == QMetaType::UInt || t == QMetaType::ULongLong;
    };
    // One numeric side is enough, so the text "12.50" equals the number 12.5; text that does not
    // parse as a number is a difference.
    if (number(a) || number(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        // The margin grows with the first value: up to 1 it is 0.000001, at 5000 it is 0.005.
        // Fractions that went through binary floating point would fail an exact comparison.
        return okA && okB && std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x));
    }
    // A plain date is taken as the start of its day, so it equals a timestamp at midnight of that
    // day and differs from a later hour.
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate
        || b.typeId() == QMetaType::QDate) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x == y;
    }
    return a.toString() == b.toString();
}

QString shown(const QVariant &v) { return v.isNull() ? u"null"_s : u"「%1」"_s.arg(v.toString()); }

}

// Reads a table's columns in field order from Firebird's system tables. The names there are padded
// with blanks, hence TRIM, and :T is compared as it stands, so the table name must have the case
// it is stored in. A table that does not exist gives an empty list.
QList<Column> columnsOf(const QString &table)
{
    fb::Query q(DM_db_m->SQLC_DB,
                u"SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0)"
                " FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                " WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION"_s);
    q.bind(u"T"_s, table);
    q.exec();
    QList<Column> out;
    while (q.next()) {
        const int type = q.value(1).toInt(), scale = q.value(2).toInt();
        // Firebird keeps exact decimals as scaled integers, so the scale decides for the integer
        // types: type 16 with scale -2 sets the second member, type 16 with scale 0 does not.
        out << Column{q.value(0).toString(), type == 27 || type == 10 || ((type == 16 || type == 8) && scale < 0), type == 261};
    }
    return out;
}

// Reads the whole table as it is stored now, with its columns, its primary key and its rows by
// key. Blob columns are left out, so nothing is checked in them.
Expectation::Table Expectation::read(const QString &table) const
{
    Table t;
    for (const Column &c : columnsOf(table))
        if (!c.blob) t.columns << c.name;
    {
        // The segments come in index order; keyOf() joins its values in this same order, and the
        // two strings must match for a line to find its row.
        fb::Query q(DM_db_m->SQLC_DB,
                    u"SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S"
                    " ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :T"
                    " AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"_s);
        q.bind(u"T"_s, table);
        q.exec();
        while (q.next()) t.key << q.value(0).toString();
    }
    // Without a primary key the rows cannot be told apart, so none are read; watch() knows such a
    // table by its empty key.
    if (t.columns.isEmpty() || t.key.isEmpty()) return t;
    QStringList quoted;
    // Quoted names are matched exactly, so a column whose name is a reserved word or has lower
    // case letters can still be read.
    for (const QString &c : t.columns) quoted << u"\"%1\""_s.arg(c);
    fb::Query q(DM_db_m->SQLC_DB, u"SELECT %1 FROM \"%2\""_s.arg(quoted.join(u", "_s), table));
    q.exec();
    QList<int> keyAt;
    for (const QString &k : t.key) keyAt << int(t.columns.indexOf(k));
    while (q.next()) {
        QStringList key;
        for (int i : keyAt) key << q.value(i).toString();
        // A key of two columns holding 15 and 2 becomes "15|2".
        t.rows.insert(key.join(u'|'), q.row());
    }
    return t;
}

// The connected lambdas hold this object, while the datasets may live longer; left connected,
// their next signal would call into a destroyed object.
Expectation::~Expectation()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections)) QObject::disconnect(c);
}

// Only the first call reads the rows. Reading them again on a later call would make changes stored
// meanwhile part of the start, and check() would no longer see them.
void Expectation::watch(const QString &table)
{
    if (m_tables.contains(table)) return;
    Table t = read(table);
    if (t.key.isEmpty()) return;   // no such table, or none to find rows by
    m_tables.insert(table, std::move(t));
}

// Gives the upper case column of the followed table that a field is stored in, or an empty string
// for a field that is not plain data or comes from another table. Callers take the empty string to
// mean that no stored value can be compared.
QString Expectation::columnOf(const Followed &f, const ds::Field &field) const
{
    if (field.kind() != ds::FieldKind::Data || field.originColumn().isEmpty()
        || field.originTable().compare(f.table, Qt::CaseInsensitive) != 0)
        return {};
    return field.originColumn().toUpper();
}

// Builds a line's key in the form read() gives its rows. One missing or empty part makes the whole
// key empty, so a new line with half its key filled in is matched to no row yet.
QString Expectation::keyOf(const Followed &f, const QVector<QVariant> &values) const
{
    const ds::ClientDataSet &d = *f.d;
    QStringList key;
    for (const QString &c : f.keyColumns) {
        const ds::Field *field = nullptr;
        for (const ds::Field *x : d.fields())
            if (columnOf(f, *x) == c) field = x;
        const QVariant v = field ? d.valueIn(values, *field) : QVariant();
        if (v.isNull() || v.toString().isEmpty()) return {};
        key << v.toString();
    }
    return key.join(u'|');
}

// The "*" entry covers all columns of its table; check() also asks for "*" itself to find tables
// it should not compare at all.
bool Expectation::computed(const QString &table, const QString &column) const
{
    const QStringList c = m_declared.computed.value(table);
    return c.contains(u"*"_s) || c.contains(column);
}

// Starts following a dataset. Calls for one already followed, closed or without a provider do
// nothing, so the methods that note typing can call this first each time.
void Expectation::follow(ds::ClientDataSet *d)
{
    if (!d || m_followed.contains(d) || !d->provider() || !d->isActive()) return;
    QString table;
    try {
        table = d->provider()->resolveTable(*d).toUpper();
    } catch (const std::exception &) {
        return;   // a list read from several tables: none of the clerk's
    }
    watch(table);
    if (!m_tables.contains(table)) return;
    // At least two rows are needed: in a single row each _ID column would look shared. Rows
    // holding 7, 7, 7 give the owner value 7; rows holding 7, 7, 8 give none, and neither does a
    // null in the first row.
    Followed f{.d = d, .table = table, .keyColumns = m_tables[table].key};
    // The _ID columns every line read shares: the record they belong to.
    if (d->rows().size() >= 2)
        for (const ds::Field *field : d->fields()) {
            const QString c = columnOf(f, *field);
            if (c.isEmpty() || !c.endsWith(u"_ID"_s) || f.keyColumns.contains(c)) continue;
            const QVariant first = d->valueIn(d->rows().front().cur, *field);
            bool common = !first.isNull();
            for (const auto &r : d->rows()) common = common && d->valueIn(r.cur, *field) == first;
            if (common) f.shared.insert(c, first);
        }
    // Declared owner columns win over those found in the rows, which are only a guess from what
    // was read.
    f.owners = m_declared.owners.contains(table) ? m_declared.owners.value(table) : f.shared.keys();
    m_followed.insert(d, f);
    const auto rescan = [this, d] { scan(d); };
    // Scanning at each signal catches states that pass between two checks, such as a line inserted
    // and taken out again. With the dataset as context, these connections end with it.
    m_connections << QObject::connect(d, &ds::ClientDataSet::stateChanged, d, rescan)
                  << QObject::connect(d, &ds::ClientDataSet::reset, d, rescan)
                  << QObject::connect(d, &ds::ClientDataSet::rowChanged, d,
                                      [this, d](int pos) {
                                          // A value of the line written, by the clerk or by the program.
                                          scan(d);
                                          // Looked up only after scan(), which has by then brought
                                          // the line's key and state up to date.
                                          auto fo = m_followed.find(d);
                                          if (const quint64 id = d->rowIdAt(pos); id && fo != m_followed.end())
                                              track(*fo, id).changed = true;
                                      })
                  << QObject::connect(d, &QObject::destroyed, [this, d] { m_followed.remove(d); });
}

// Finds the record kept for a line or makes one. A row id that is not among the dataset's rows, or
// is there as inserted, counts as a line made now; any other is a stored line.
Expectation::Tracked &Expectation::track(Followed &f, quint64 id)
{
    const LineId line{f.d.data(), id};
    auto it = m_lines.find(line);
    if (it != m_lines.end()) return *it;
    Tracked t{.table = f.table};
    const ds::ClientDataSet &d = *f.d;
    bool stored = false;
    for (const auto &r : d.rows())
        if (r.id == id) stored = r.state != ds::RowState::Inserted;
    if (!stored) {
        // A line made now belongs to the record the window shows.
        t.added = true;
        // The owner values are fixed when tracking begins, so a window that moves on to another
        // record later does not change what this line is expected to hold.
        const bool declared = m_declared.owners.contains(f.table) && m_declared.ownerNow;
        for (const QString &c : f.owners) t.owner.insert(c, declared ? m_declared.ownerNow(c) : f.shared.value(c));
    }
    return *m_lines.insert(line, t);
}

// Brings the tracked lines of one dataset up to date from its rows: which are changed, deleted or
// new, what key each has and whether it moved to another. Rows nobody touched are not tracked.
void Expectation::scan(ds::ClientDataSet *d)
{
    auto it = m_followed.find(d);
    if (it == m_followed.end() || !it->d) return;
    Followed &f = *it;
    QSet<quint64> ids;
    // A stored line is edited in place: its stored key is read as the edit begins.
    const quint64 edited = d->state() == ds::DataSetState::Edit ? d->rowIdAt(d->recNo() - 1) : 0;
    for (const auto &r : d->rows()) {
        ids.insert(r.id);
        const LineId line{d, r.id};
        if (r.state == ds::RowState::Inserted || (r.id == edited && r.state == ds::RowState::Unchanged)) track(f, r.id);
        if (r.state == ds::RowState::Modified) track(f, r.id).changed = true;
        if (r.state == ds::RowState::Deleted) track(f, r.id).deleted = true;
        auto t = m_lines.find(line);
        if (t == m_lines.end()) continue;
        // A new line's key is what it holds now; a stored line's is the one it was read with.
        const bool stored = !t->added && !r.orig.isEmpty();
        // With no original values left, a stored line keeps the key already noted, and its current
        // values are used only if it has none. Otherwise a key typed over would replace the one
        // its stored row is found by.
        const QString key = keyOf(f, stored ? r.orig : r.cur);
        if (!key.isEmpty() && (t->added || stored || t->key.isEmpty())) t->key = key;
        // A code typed over the line's key: the stored row of the old key
        // goes and one of the new key comes with the line's values.
        if (!t->added && !t->key.isEmpty()) {
            // A line read as "15|2" that now holds "15|4" has moved to "15|4"; typing the old code
            // back clears the move.
            const QString now = keyOf(f, r.cur);
            t->movedTo = now != t->key ? now : QString();
        }
    }
    // A line being inserted may be visible before it is among the rows. Its id has to join the set
    // here, or the test below would take the line for one that went away.
    if (d->state() == ds::DataSetState::Insert)
        for (int pos = 0; pos < d->visibleRowCount(); ++pos)
            if (const quint64 id = d->rowIdAt(pos); id && !ids.contains(id)) {
                track(f, id);
                ids.insert(id);
            }
    // A new line taken out while the other lines stay (lines read again all change at
    // once) is never stored when the clerk gave it up, it held nothing accepted, or a
    // code typed over its key that another line holds took it out; a line holding a
    // value accepted that goes otherwise is still expected.
    if (f.seen.intersects(ids))
        for (auto t = m_lines.begin(); t != m_lines.end(); ++t)
            if (t.key().first == d && t->added && f.seen.contains(t.key().second) && !ids.contains(t.key().second)
                && (m_givingUp
                    || (m_declared.replacedByKey.contains(f.table) && codeHeldElsewhere(f, t.key().second, *t))
                    || std::none_of(t->cells.begin(), t->cells.end(), [](const Cell &c) { return c.sure; })))
                t->deleted = true;
    f.seen = ids;
}

// Tells whether a code typed on this line stands in the same field of another visible line. Case
// is ignored, and the line itself is left out by its id.
bool Expectation::codeHeldElsewhere(const Followed &f, quint64 id, const Tracked &t) const
{
    const ds::ClientDataSet &d = *f.d;
    for (auto c = t.typedCodes.begin(); c != t.typedCodes.end(); ++c) {
        const ds::Field *field = d.findField(c.key());
        if (!field) continue;
        for (int pos = 0; pos < d.visibleRowCount(); ++pos)
            if (d.rowIdAt(pos) != id && d.textAt(pos, *field, true).compare(c.value(), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// Tells whether the record a row belongs to is no longer stored, which explains a row that went
// without being deleted itself. Only watched tables are searched, and only through declared owner
// columns; without any declared the answer is false.
bool Expectation::ownerGone(const QString &table, const QHash<QString, QVariant> &values) const
{
    const QStringList owners = m_declared.owners.value(table);
    for (auto t = m_tables.begin(); t != m_tables.end(); ++t) {
        if (t.key() == table) continue;
        // The owner's key columns the line holds, one of them its owner column.
        QStringList known;
        // Part of the owner's key is enough: if its key has two columns and the line holds one of
        // them, a stored row matching that one counts as the owner.
        for (const QString &k : t->key)
            if (const QVariant v = values.value(k); !v.isNull() && !v.toString().isEmpty()) known << k;
        if (!std::any_of(known.begin(), known.end(), [&owners](const QString &k) { return owners.contains(k); })) continue;
        // Read afresh, because check() goes through the tables one by one and the copy in m_tables
        // may still be from before the save.
        const Table now = read(t.key());
        const bool stored = std::any_of(now.rows.begin(), now.rows.end(), [&](const QVector<QVariant> &row) {
            return std::all_of(known.begin(), known.end(), [&](const QString &k) {
                const int i = int(now.columns.indexOf(k));
                return i >= 0 && same(row[i], values.value(k));
            });
        });
        if (!stored) return true;
    }
    return false;
}

// Notes a code as typed, by field name rather than by column, since codeHeldElsewhere() looks the
// field up again by that name. A later code in the same field replaces the earlier one.
void Expectation::typedCode(ds::ClientDataSet &d, quint64 id, const ds::Field &f, const QString &code)
{
    follow(&d);
    auto fo = m_followed.find(&d);
    if (fo == m_followed.end() || !id) return;
    scan(&d);
    track(*fo, id).typedCodes.insert(f.name(), code);
}

// Gives what is noted for a cell, or nothing if the line is not tracked or the cell was not typed
// into. The result can be handed back to setCell() to restore the cell's former note.
std::optional<Expectation::Cell> Expectation::cell(const LineId &line, const ds::Field &f) const
{
    const auto it = m_lines.find(line);
    const auto fo = m_followed.find(line.first);
    if (it == m_lines.end() || fo == m_followed.end()) return std::nullopt;
    const QString c = columnOf(*fo, f);
    if (it->cells.contains(c)) return it->cells.value(c);
    return std::nullopt;
}

// Notes what a cell is expected to hold, or removes the note when given nothing. The order
// matters: follow() makes the dataset known, scan() brings its lines up to date, and only then is
// the line marked. Row id 0 is ignored.
void Expectation::setCell(ds::ClientDataSet &d, quint64 id, const ds::Field &f, const std::optional<Cell> &c)
{
    follow(&d);
    auto fo = m_followed.find(&d);
    if (fo == m_followed.end() || !id) return;
    scan(&d);
    Tracked &t = track(*fo, id);
    const QString column = columnOf(*fo, f);
    // A cell shown from another table (a name looked up by a code): the line as a whole.
    if (column.isEmpty()) {
        // No stored column stands for such a cell, so an uncertain entry loosens the line's
        // untyped columns instead; a certain one needs no note.
        if (!c || !c->sure) t.rowWide = true;
        return;
    }
    if (c) t.cells[column] = *c;
    else t.cells.remove(column);

}

// Used when it is no longer known which values the line took. Its typed cells stop being compared,
// and so do the other columns except the key and owner columns.
void Expectation::unsureLine(ds::ClientDataSet &d, quint64 id)
{
    follow(&d);
    auto fo = m_followed.find(&d);
    if (fo == m_followed.end() || !id) return;
    scan(&d);
    Tracked &t = track(*fo, id);
    t.rowWide = true;
    for (Cell &c : t.cells) c.sure = false;   // an unknown code typed stays one never to be stored
}

// Adds rows that appeared since the start to the start itself, so check() does not ask which line
// made them. Rows already known keep their old values, and a change in them is still noticed.
void Expectation::takeNewRows(const QString &table)
{
    auto it = m_tables.find(table);
    if (it == m_tables.end()) return;
    const Table now = read(table);
    for (auto r = now.rows.begin(); r != now.rows.end(); ++r)
        if (!it->rows.contains(r.key())) it->rows.insert(r.key(), r.value());
}

// Returns the first difference that the tracked lines do not explain, or an empty string. For each
// table it goes through the rows of the start, the lines made, the new rows, and last the lines
// shown as saved.
QString Expectation::check()
{
    for (const Followed &f : std::as_const(m_followed))
        if (f.d) scan(f.d);
    QString fault;
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
        const QString &table = it.key();
        Table &was = it.value();
        const Table now = read(table);
        // The rows of such a table are not compared, but its start still moves on with what is
        // stored.
        if (computed(table, u"*"_s)) {
            was = now;
            continue;
        }
        // Lines are grouped by the key of their stored row and by the key they moved to. The
        // pointers lead into m_lines, which must not change until the tables are done;
        // forgetGivenUp() therefore runs after the loop.
        QHash<QString, QList<const Tracked *>> lines, movedIn;
        for (const Tracked &t : std::as_const(m_lines))
            if (t.table == table && !t.key.isEmpty()) {
                lines[t.key] << &t;
                if (!t.movedTo.isEmpty()) movedIn[t.movedTo] << &t;
            }
        QStringList owners;
        for (const Followed &f : std::as_const(m_followed))
            if (f.table == table) owners << f.owners;
        // Checks one stored row column by column. The expected value is the one typed, else the
        // owner value of a line made now, else the value at the start. A new row has no start, so
        // its remaining columns are not compared.
        const auto compare = [&](const QString &key, const QVector<QVariant> &stored, const QVector<QVariant> *start) {
            const QList<const Tracked *> mine = lines.value(key);
            // A computed column may differ only in a row that a line changed; in an untouched row
            // a new value there is still a fault.
            const bool changed = std::any_of(mine.begin(), mine.end(), [](const Tracked *t) {
                return t->changed || t->added || t->rowWide || !t->cells.isEmpty();
            });
            for (int i = 0; i < was.columns.size() && fault.isEmpty(); ++i) {
                const QString &c = was.columns[i];
                if ((changed && computed(table, c)) || m_declared.follows.value(table).contains(c)) continue;
                std::optional<QVariant> expected;
                QString why;
                bool skip = false;
                // Several lines can have the same key, for instance when two datasets show the
                // same table, so all of them have a say.
                for (const Tracked *t : mine) {
                    if (!t->movedTo.isEmpty()) continue;   // its values went with it to its new key
                    if (t->cells.contains(c)) {
                        const Cell &cell = t->cells[c];
                        // Checked apart from certainty: even when it is unclear what the cell
                        // took, the refused code must not be what is stored.
                        if (!cell.never.isEmpty() && same(stored[i], cell.never))
                            fault = u"stored %1 row %2: %3 is the unknown code %4 typed into it (a code cell takes only a code of its list)"_s
                                        .arg(table, key, c, shown(stored[i]));
                        if (!cell.sure) skip = true;
                        else {
                            expected = cell.value;
                            why = u"typed"_s;
                        }
                    } else if (t->owner.contains(c) && !expected) {
                        expected = t->owner.value(c);
                        why = u"its record's when the line was made"_s;
                    } else if ((t->rowWide || !t->cells.isEmpty()) && !was.key.contains(c) && !owners.contains(c)) {
                        // A line typed into may have what it derives from its cells changed
                        // too; its key, its record's columns and what was typed stay checked.
                        skip = true;
                    }
                }
                // One uncertain line is enough to leave the column out, even if another line gave
                // a definite value for it.
                if (skip) continue;
                if (!expected && start) {
                    expected = (*start)[i];
                    why = u"as read at the start"_s;
                }
                if (expected && !same(stored[i], *expected))
                    fault = u"stored %1 row %2: %3 is %4, but %5 was expected (%6)"_s.arg(table, key, c, shown(stored[i]),
                                                                                     shown(*expected), why);
            }
        };
        // A line moved to another key by a code typed over it: what was typed on it.
        const auto compareMoved = [&](const QString &key, const QVector<QVariant> &stored) {
            // Only the cells typed with certainty are compared under the new key. The other
            // columns are not, because the row at that key was not this line's at the start.
            for (const Tracked *t : movedIn.value(key))
                for (auto c = t->cells.begin(); c != t->cells.end() && fault.isEmpty(); ++c) {
                    const int i = int(was.columns.indexOf(c.key()));
                    if (i < 0 || !c->sure || computed(table, c.key())) continue;
                    if (!same(stored[i], c->value))
                        fault = u"stored %1 row %2: %3 is %4, but %5 was expected (typed on the line moved there from %6)"_s.arg(
                            table, key, c.key(), shown(stored[i]), shown(c->value), t->key);
                }
        };
        // Each row of the start must still be stored with the expected values, or its absence must
        // be explained.
        for (auto r = was.rows.begin(); r != was.rows.end() && fault.isEmpty(); ++r) {
            const QList<const Tracked *> mine = lines.value(r.key());
            // For the old key a move counts like a deletion: after "15|2" became "15|4", the row
            // "15|2" has to be gone.
            const bool deleted = std::any_of(mine.begin(), mine.end(), [](const Tracked *t) {
                return t->deleted || !t->movedTo.isEmpty();
            });
            const auto n = now.rows.find(r.key());
            if (n == now.rows.end()) {
                // A code typed over the line's key: the line goes when another line holds that code.
                const bool replaced = m_declared.replacedByKey.contains(table)
                                      && std::any_of(mine.begin(), mine.end(), [&was](const Tracked *t) {
                                             // It is enough that something was typed into one of
                                             // the key columns; the other line that holds the code
                                             // is not looked for here.
                                             return std::any_of(was.key.begin(), was.key.end(),
                                                                [t](const QString &k) { return t->cells.contains(k); });
                                         });
                // A line goes with the record it belongs to (a placement row deleted with its allowances).
                const auto valuesOf = [&was](const QVector<QVariant> &row) {
                    QHash<QString, QVariant> out;
                    for (int i = 0; i < was.columns.size() && i < row.size(); ++i) out.insert(was.columns[i], row[i]);
                    return out;
                };
                if (!deleted && !replaced && !ownerGone(table, valuesOf(*r)))
                    fault = u"stored %1: row %2 is gone, but the clerk deleted no such line"_s.arg(table, r.key());
                continue;
            }
            // A line deleted and one made again with its key (a guard taken out and chosen again).
            const bool again = std::any_of(mine.begin(), mine.end(), [](const Tracked *t) { return t->added && !t->deleted; })
                               || movedIn.contains(r.key());
            if (deleted && !again)
                fault = u"stored %1: row %2 is still there, but the clerk deleted that line (or typed another code over its key)"_s.arg(table, r.key());
            else {
                // A row made again under an old key is a new row, so the old values are not passed
                // on as expected; doing so would report each column that rightly differs.
                compare(r.key(), *n, again ? nullptr : &*r);
                if (movedIn.contains(r.key())) compareMoved(r.key(), *n);
            }
        }
        // A line the clerk made, saved with its key, is stored.
        for (auto t = m_lines.begin(); t != m_lines.end() && fault.isEmpty(); ++t)
            if (t->table == table && t->added && !t->deleted && !t->key.isEmpty() && !now.rows.contains(t->key)
                && !pending(t.key(), std::nullopt) && !ownerGone(table, t->owner))
                fault = u"stored %1: the line the clerk made with key %2 was saved, but no such row is stored"_s.arg(table, t->key);
        // The other direction: a row that was not in the start needs a line that moved to its key
        // or was made with it.
        for (auto n = now.rows.begin(); n != now.rows.end() && fault.isEmpty(); ++n) {
            if (was.rows.contains(n.key())) continue;
            const QList<const Tracked *> mine = lines.value(n.key());
            if (movedIn.contains(n.key())) compareMoved(n.key(), *n);
            else if (!std::any_of(mine.begin(), mine.end(), [](const Tracked *t) { return t->added; }))
                fault = u"stored %1: a new row %2, but no line the clerk made has that key"_s.arg(table, n.key());
            else compare(n.key(), *n, nullptr);
        }
        // A line changed and shown saved (its row unchanged again) shows what is stored.
        for (const Followed &f : std::as_const(m_followed)) {
            // A dataset being edited is left out, since its current line may show values that are
            // not posted yet.
            if (!fault.isEmpty() || f.table != table || !f.d || !f.d->isActive() || f.d->isEditing()) continue;
            for (const auto &r : f.d->rows()) {
                const auto t = m_lines.constFind({f.d.data(), r.id});
                // Only lines that were changed and are unchanged again count as shown saved; rows
                // still modified or inserted may well differ from the database.
                if (r.state != ds::RowState::Unchanged || t == m_lines.cend() || t->deleted || !t->changed) continue;
                const auto stored = now.rows.constFind(keyOf(f, r.cur));
                if (stored == now.rows.cend()) continue;
                for (const ds::Field *field : f.d->fields()) {
                    const QString c = columnOf(f, *field);
                    const int i = int(now.columns.indexOf(c));
                    if (c.isEmpty() || i < 0 || computed(table, c) || m_declared.follows.value(table).contains(c)) continue;
                    if (const QVariant shownValue = f.d->valueIn(r.cur, *field); !same(shownValue, (*stored)[i])) {
                        fault = u"stored %1 row %2: %3 is %4, but the line shows %5 as saved"_s.arg(
                            table, stored.key(), c, shown((*stored)[i]), shown(shownValue));
                        break;
                    }
                }
                if (!fault.isEmpty()) break;
            }
        }
        // The start moves on even when a fault was found, so a later call judges only what changed
        // after this one.
        was = now;
    }
    // What is stored is the start now; lines still being changed stay.
    (void)forgetGivenUp(std::nullopt);
    return fault;
}

// Tells whether a line still has something open: it is being typed into, was left open, or is
// unsaved in its dataset. If asked for, rowOut gets the line's row, or null when there is none; it
// points into the dataset's rows and holds only while these stay as they are.
bool Expectation::pending(const LineId &line, const std::optional<LineId> &typing, const ds::ClientDataSet::Row **rowOut) const
{
    const ds::ClientDataSet *d = line.first;
    const auto fo = m_followed.find(d);
    bool pending = (typing && *typing == line) || m_leftOpen.contains(line);
    const ds::ClientDataSet::Row *row = nullptr;
    // The dataset in a line's id may be destroyed already, so it is used only while it is still
    // followed and alive.
    if (fo != m_followed.end() && fo->d) {
        for (const auto &r : d->rows())
            if (r.id == line.second) row = &r;
        // Still changed, being edited (posted or not), or a new line not yet in the rows.
        const int pos = d->positionOfId(line.second);
        pending = pending || (row && row->state != ds::RowState::Unchanged)
                  || (d->isEditing() && pos >= 0 && pos == d->recNo() - 1)
                  || (d->state() == ds::DataSetState::Insert && pos >= 0 && !row);
    }
    if (rowOut) *rowOut = row;
    return pending;
}

// Looks through the tracked lines of all datasets and stops at the first that still has something
// open.
bool Expectation::anyPending(const std::optional<LineId> &typing) const
{
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it)
        if (pending(it.key(), typing)) return true;
    return false;
}

// Drops the lines with nothing open, returning a fault if one of them still shows a typed value
// that is not stored. Say 5 was typed over a stored 3: a line showing 3 again was given up and is
// fine, while one showing 5 with nothing open claims a save that did not happen.
QString Expectation::forgetGivenUp(const std::optional<LineId> &typing)
{
    QString fault;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        const ds::ClientDataSet *d = it.key().first;
        const auto fo = m_followed.find(d);
        const ds::ClientDataSet::Row *row = nullptr;
        const bool pending = this->pending(it.key(), typing, &row);
        // A row was found only if the dataset is still followed, so d and fo can be used below.
        // Lines made now are passed over, having no stored row to compare with at the start.
        if (row && !pending && fault.isEmpty() && !it->added) {
            // Given up, the line shows what was stored again; still
            // showing what was typed, it was taken as saved: stored it must be.
            const Table &t = m_tables[it->table];
            // Compared with the rows in m_tables, not with a fresh read, so the answer is only as
            // recent as the last start taken.
            const auto stored = t.rows.find(it->key);
            for (auto c = it->cells.begin(); stored != t.rows.end() && c != it->cells.end() && fault.isEmpty(); ++c) {
                const int i = int(t.columns.indexOf(c.key()));
                if (!c->sure || i < 0 || computed(it->table, c.key())) continue;
                for (const ds::Field *field : d->fields())
                    if (columnOf(*fo, *field) == c.key() && same(d->valueIn(row->cur, *field), c->value)
                        && !same((*stored)[i], c->value))
                        fault = u"%1 row %2 shows the %3 typed (%4) as saved, but %5 is stored"_s.arg(
                            it->table, it->key, c.key(), shown(c->value), shown((*stored)[i]));
            }
        }
        // erase() already gives the next line, so the loop steps on only when the line is kept.
        if (pending) ++it;
        else it = m_lines.erase(it);
    }
    return fault;
}

}
