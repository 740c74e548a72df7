/*
 * Runs one SQL statement on a Firebird attachment. Named parameters become positional ones, bound
 * values are packed into an input message, and rows are unpacked from an output message into
 * QVariants, with text crossing as CP932. The constructor prepares, bind() stores values, exec()
 * sends them and next() steps through the rows. When the connection has no transaction, the query
 * starts its own and ends it with the statement or the cursor. A list under a mutex points at the
 * handles of live queries, so that a closing connection can end them first.
 */
#include "FbQuery.h"

#include "core/text/Cp932.h"
#include "FbLiveQueries.h"
#include "FbOwned.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <firebird/Interface.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <unistd.h>

using namespace Firebird;

namespace fb {

namespace {

using fb::master;

// Time stamps are local wall times, and each one read becomes a local
// QDateTime. With TZ unset the C library reads the zone file again for every
// such conversion; naming the same file lets it keep the zone it read once.
// Set before main(), while the process has one thread.
[[maybe_unused]] const bool kZoneKept = [] {
    // The leading colon makes the C library take the rest as a file name. A TZ that is already set
    // stays as it is.
    if (std::getenv("TZ") == nullptr && ::access("/etc/localtime", R_OK) == 0) ::setenv("TZ", ":/etc/localtime", 0);
    return true;
}();

// Firebird counts dates in days from this one: 1858-11-18 is 1 and 1970-01-01 is 40587. Earlier
// dates are negative.
const QDate kFbEpoch(1858, 11, 17);
// Compared with the character set ids in the message metadata. Octets columns hold raw bytes and
// bypass the CP932 conversion in both directions.
constexpr int kCharsetOctets = 1;
constexpr int kCharsetSjis = 5;

QString tooLongText(int bytes)
{
    // A full-width character takes two bytes in CP932 and a half-width one takes one, so 20 bytes
    // read as 10 or 20 characters; an odd size rounds down for full-width.
    return QStringLiteral("入力された文字が長すぎます。（全角%1文字・半角%2文字まで）").arg(bytes / 2).arg(bytes);
}

QDate decodeDate(ISC_DATE d) { return kFbEpoch.addDays(d); }
ISC_DATE encodeDate(const QDate &d) { return ISC_DATE(kFbEpoch.daysTo(d)); }
// ISC_TIME counts ten-thousandths of a second, ten to the millisecond: noon is 432000000. Reading
// drops what is finer than a millisecond.
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }
ISC_TIME encodeTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

// Copies bytes instead of casting the pointer, since an offset into the buffer need not be aligned
// for T. Neither this nor writeAs checks bounds: the offset must come from the metadata that sized
// the buffer.
template <typename T> T readAs(const QByteArray &buf, unsigned offset)
{
    T v;
    std::memcpy(&v, buf.constData() + offset, sizeof v);
    return v;
}
template <typename T> void writeAs(QByteArray &buf, unsigned offset, T v)
{
    std::memcpy(buf.data() + offset, &v, sizeof v);
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD id)
{
    OwnedStatus st;
    OpenHandle<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
    QByteArray out;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        // A segment longer than the chunk arrives in pieces over several calls, so only
        // RESULT_NO_DATA ends the loop; an empty segment does not. Errors leave as exceptions
        // through st, and OpenHandle then cancels the blob.
        const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (r == IStatus::RESULT_NO_DATA) break;
        out.append(chunk, int(got));
    }
    blob.close(st);
    return out;
}

ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &data)
{
    OwnedStatus st;
    ISC_QUAD id{};
    OpenHandle<IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
    // Goes out in pieces because a segment's length is limited to 16 bits: 70000 bytes become
    // 32768, 32768 and 4464. Empty data writes no segment and yields an empty blob, which is not
    // NULL.
    for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
        const qsizetype n = qMin<qsizetype>(32768, data.size() - pos);
        blob->putSegment(&st, unsigned(n), data.constData() + pos);
    }
    blob.close(st);
    return id;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

}

// Copies the SQL in one pass, turning each :name into ? and noting the name in upper case, once
// per occurrence: "A = :x OR B = :X" gives "A = ? OR B = ?" with positions X, X. Quoted text and
// comments are copied whole, so a colon inside them starts no parameter.
QString Query::parseParams(const QString &sql, QStringList &positions)
{
    positions.clear();
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote is an escaped one and stays inside the text, as in 'it''s
                    // :x'. With no closing quote, j reaches n and the rest is copied as it is.
                    if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0) j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            // The name must start with a letter or underscore, so the colon in 12:30 is copied as
            // it is. Letters of any script count, Japanese ones too.
            i = j;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql.at(j))) ++j;
            positions.append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            // Stops on the last character of the name, because the loop's own ++i then moves on to
            // the one behind it.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

Query::Query(Connection &conn, const QString &sql) : m_conn(conn), m_sql(sql)
{
    const QString text = parseParams(sql, m_positions);
    for (const QString &p : m_positions)
        if (!m_paramNames.contains(p)) m_paramNames.append(p);
    // One value per position, not per name. A position never bound keeps an invalid QVariant,
    // which is sent as NULL.
    m_values.resize(m_positions.size());
    // From here on m_sql is the text with question marks: the one prepared, and the key under
    // which the statement is kept for reuse.
    m_sql = text;
    prepare();
    // Listed only after prepare() has succeeded: if that throws, no destructor runs to take the
    // entry off again. The list keeps addresses of members, so the object must stay in place while
    // it is listed.
    addLiveQuery(&m_conn, {.query = this, .cursor = &m_cursor, .ownTransaction = &m_auto, .statement = &m_stmt,
                           .outMeta = &m_outMeta, .singleRowPending = &m_singleRowPending});
}

Query::~Query()
{
    // Off the list first, so that a closing connection no longer reaches handles being released
    // here. Then close() ends the cursor and the query's own transaction, before the statement is
    // handed to keepPrepared or released.
    removeLiveQuery(this);
    close();
    if (m_outMeta) m_outMeta->release();
    if (m_stmt && !keepPrepared(&m_conn, m_sql, m_stmt)) m_stmt->release();
}

namespace {
struct Listed {
    const Connection *connection;
    LiveQuery query;
};
std::vector<Listed> &liveQueries()
{
    static std::vector<Listed> list;
    return list;
}
std::mutex liveQueriesMutex;
}

void addLiveQuery(const Connection *c, const LiveQuery &q)
{
    const std::lock_guard lock(liveQueriesMutex);
    liveQueries().push_back({c, q});
}

void removeLiveQuery(const void *query)
{
    const std::lock_guard lock(liveQueriesMutex);
    std::erase_if(liveQueries(), [query](const Listed &l) { return l.query.query == query; });
}

// Works through the addresses in the list and leaves null in each handle, so the query's later
// close() and destructor find nothing to release twice. The cursor goes before the transaction it
// reads in. The query object lives on, but its exec() throws, as m_stmt is null.
void endLiveQueries(const Connection *c) noexcept
{
    const std::lock_guard lock(liveQueriesMutex);
    for (const Listed &l : liveQueries()) {
        if (l.connection != c) continue;
        const LiveQuery &q = l.query;
        *q.singleRowPending = false;
        OpenHandle<IResultSet>::abandon(std::exchange(*q.cursor, nullptr));
        if (ITransaction *t = std::exchange(*q.ownTransaction, nullptr)) {
            OwnedStatus st;
            try {
                t->commit(&st);
            } catch (const FbException &) {
                t->release();
            }
        }
        if (IMessageMetadata *m = std::exchange(*q.outMeta, nullptr)) m->release();
        if (IStatement *s = std::exchange(*q.statement, nullptr)) s->release();
    }
}

void forgetLiveQueries(const Connection *c) noexcept
{
    const std::lock_guard lock(liveQueriesMutex);
    std::erase_if(liveQueries(), [c](const Listed &l) { return l.connection == c; });
}

// The connection's transaction takes precedence. Otherwise the query starts its own on first need
// and hands out the same one until endAuto(), so blobs and the statement using them share it.
ITransaction *Query::tra()
{
    if (m_conn.transaction()) return m_conn.transaction();
    if (!m_auto) m_auto = m_conn.startAutoTransaction();
    return m_auto;
}

// Touches only the query's own transaction, so callers need not ask whether there is one. A commit
// or rollback that succeeds releases the interface itself; after a failure it is still held and is
// released here.
void Query::endAuto(bool ok)
{
    if (!m_auto) return;
    OwnedStatus st;
    try {
        if (ok) m_auto->commit(&st); else m_auto->rollback(&st);
    } catch (const FbException &) {
        m_auto->release();
    }
    m_auto = nullptr;
}

void Query::prepare()
{
    if (!m_conn.isOpen()) throw FbError(QStringLiteral("データベースに接続されていません。"));
    QByteArray text;
    try {
        text = cp932::encode(m_sql);
    } catch (const cp932::EncodeError &e) {
        throw FbError(e.message());
    }
    OwnedStatus st;
    try {
        // An idle statement of the same text saves preparing again; its metadata is read below
        // just like that of a new one. Held releases the statement if any of those reads throws.
        Held<IStatement> stmt(takePrepared(&m_conn, m_sql));
        if (!stmt) {
            ITransaction *t = tra();
            stmt.reset(m_conn.attachment()->prepare(&st, t, unsigned(text.size()), text.constData(), 3,
                                                    IStatement::PREPARE_PREFETCH_METADATA));
            // Ends the transaction started just for preparing, so that none stays open between
            // construction and exec().
            endAuto(true);
        }
        m_stmtType = stmt->getType(&st);
        Held<IMessageMetadata> outMeta(stmt->getOutputMetadata(&st));
        const unsigned count = outMeta->getCount(&st);
        m_outBuf.resize(int(outMeta->getMessageLength(&st)));
        m_columns.resize(int(count));
        m_row.resize(int(count));
        for (unsigned i = 0; i < count; ++i) {
            Column &col = m_columns[int(i)];
            col.name = cp932::decode(QByteArray(outMeta->getAlias(&st, i)));
            col.relation = cp932::decode(QByteArray(outMeta->getRelation(&st, i)));
            col.field = cp932::decode(QByteArray(outMeta->getField(&st, i)));
            col.nullable = outMeta->isNullable(&st, i);
            // The lowest bit of a type only says that it may be NULL: 449 is a nullable
            // SQL_VARYING, 448. Without the mask the switches on the type would miss nullable
            // columns.
            const unsigned type = outMeta->getType(&st, i) & ~1u;
            const int scale = outMeta->getScale(&st, i);
            const int subType = outMeta->getSubType(&st, i);
            m_outOffsets.append(outMeta->getOffset(&st, i));
            m_outNullOffsets.append(outMeta->getNullOffset(&st, i));
            m_outTypes.append(type);
            m_outLengths.append(outMeta->getLength(&st, i));
            m_outCharsets.append(outMeta->getCharSet(&st, i));
            m_outScales.append(scale);
            m_outSubTypes.append(subType);
            switch (type) {
            case SQL_TEXT: case SQL_VARYING:
                col.type = Column::Text; col.size = int(m_outLengths.last()); break;
            case SQL_SHORT: case SQL_LONG: case SQL_INT64:
                // A negative scale counts decimal places, so a NUMERIC(9,2) column, stored as an
                // integer with scale -2, is shown as Double.
                col.type = scale < 0 ? Column::Double : Column::Integer;
                col.size = int(m_outLengths.last());
                break;
            case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT:
                col.type = Column::Double; break;
            case SQL_TIMESTAMP: col.type = Column::Timestamp; break;
            case SQL_TYPE_DATE: col.type = Column::Date; break;
            case SQL_TYPE_TIME: col.type = Column::Time; break;
            case SQL_BLOB: col.type = subType == 1 ? Column::TextBlob : Column::Blob; break;
            case SQL_BOOLEAN: col.type = Column::Boolean; break;
            default: col.type = Column::Text; break;
            }
        }
        // Kept by the query from here on; released in the destructor.
        m_stmt = stmt.take();
        m_outMeta = outMeta.take();
    } catch (const FbException &e) {
        endAuto(false);
        m_conn.fail(e);
    }
}

bool Query::hasParam(const QString &name) const { return m_paramNames.contains(name.toUpper()); }

void Query::bind(const QString &name, const QVariant &value)
{
    const QString key = name.toUpper();
    bool found = false;
    // Fills each position that carries the name: with X, Y, X, binding "x" sets 0 and 2. The
    // overload by position counts from 0 and sets just that one.
    for (int i = 0; i < m_positions.size(); ++i)
        if (m_positions.at(i) == key) { m_values[i] = value; found = true; }
    if (!found) throw FbError(QStringLiteral("パラメータ %1 がありません。").arg(name));
}

void Query::bind(int position, const QVariant &value)
{
    if (position < 0 || position >= m_values.size())
        throw FbError(QStringLiteral("パラメータ %1 がありません。").arg(position));
    m_values[position] = value;
}

// Works in two passes, since offsets are known only when all types and lengths are. The first
// overrides the statement's input types to suit the bound values; the second writes the values at
// the offsets of the finished metadata. The caller receives a reference to that metadata and must
// release it. Needs a prepared m_stmt.
IMessageMetadata *Query::buildInput(QByteArray &buffer)
{
    OwnedStatus st;
    Held<IMessageMetadata> orig(m_stmt->getInputMetadata(&st));
    const unsigned count = orig->getCount(&st);
    if (count == 0) { buffer.clear(); return orig.take(); }
    Held<IMetadataBuilder> b(orig->getBuilder(&st));
    QVector<QByteArray> texts(static_cast<int>(count));
    QVector<unsigned> origTypes(static_cast<int>(count));
    for (unsigned i = 0; i < count; ++i) {
        const QVariant &v = m_values.at(int(i));
        const unsigned ot = orig->getType(&st, i) & ~1u;
        origTypes[int(i)] = ot;
        if (v.isNull() || !v.isValid()) {
            b->setType(&st, i, ot | 1);
            continue;
        }
        // Decided by the column before the value's type: whatever is bound goes into a new blob,
        // and the message carries only its id.
        if (ot == SQL_BLOB) {
            b->setType(&st, i, SQL_BLOB | 1);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString: {
            const bool octets = int(orig->getCharSet(&st, i)) == kCharsetOctets;
            try {
                texts[int(i)] = octets ? v.toString().toLatin1() : cp932::encode(v.toString());
            } catch (const cp932::EncodeError &e) {
                throw FbError(e.message());
            }
            // A text longer than the column it meets is refused here, in
            // words, before the server answers with its own English error.
            if (ot == SQL_TEXT || ot == SQL_VARYING) {
                // Trailing blanks the server drops without complaint.
                const QByteArray &bytes = texts[int(i)];
                // Only the check ignores the blanks; the text is sent with them. Ten letters and
                // three blanks pass for a room of 10 bytes, eleven letters do not.
                qsizetype used = bytes.size();
                while (used > 0 && bytes.at(used - 1) == ' ') --used;
                const unsigned room = orig->getLength(&st, i);
                if (unsigned(used) > room) throw FbError(tooLongText(int(room)));
            }
            b->setType(&st, i, SQL_VARYING | 1);
            // An empty text still declares one byte; its true length, 0, is written in front of
            // the data in the second pass.
            b->setLength(&st, i, unsigned(qMax<qsizetype>(1, texts[int(i)].size())));
            b->setCharSet(&st, i, octets ? kCharsetOctets : kCharsetSjis);
            break;
        }
        case QMetaType::QByteArray:
            texts[int(i)] = v.toByteArray();
            b->setType(&st, i, SQL_VARYING | 1);
            b->setLength(&st, i, unsigned(qMax<qsizetype>(1, texts[int(i)].size())));
            b->setCharSet(&st, i, kCharsetOctets);
            break;
        case QMetaType::Double: case QMetaType::Float:
            b->setType(&st, i, SQL_DOUBLE | 1); b->setLength(&st, i, 8); b->setScale(&st, i, 0);
            break;
        case QMetaType::QDateTime:
            b->setType(&st, i, SQL_TIMESTAMP | 1); b->setLength(&st, i, 8); break;
        case QMetaType::QDate:
            b->setType(&st, i, SQL_TYPE_DATE | 1); b->setLength(&st, i, 4); break;
        case QMetaType::QTime:
            b->setType(&st, i, SQL_TYPE_TIME | 1); b->setLength(&st, i, 4); break;
        default: // integers, bool
            // The scale must go back to 0: with the -2 of a NUMERIC(9,2) column left in place, a
            // bound 5 would mean 0.05.
            b->setType(&st, i, SQL_INT64 | 1); b->setLength(&st, i, 8); b->setScale(&st, i, 0);
            break;
        }
    }
    Held<IMessageMetadata> meta(b->getMetadata(&st));
    b.reset();
    orig.reset();
    buffer = QByteArray(int(meta->getMessageLength(&st)), '\0');
    for (unsigned i = 0; i < count; ++i) {
        const QVariant &v = m_values.at(int(i));
        const unsigned off = meta->getOffset(&st, i);
        const unsigned nullOff = meta->getNullOffset(&st, i);
        // The indicator is -1 for NULL and 0 for a value. The data bytes of a NULL stay zero from
        // the fill above.
        if (v.isNull() || !v.isValid()) { writeAs<short>(buffer, nullOff, -1); continue; }
        writeAs<short>(buffer, nullOff, 0);
        if (origTypes[int(i)] == SQL_BLOB) {
            QByteArray data;
            if (v.typeId() == QMetaType::QString) {
                try { data = cp932::encode(v.toString()); }
                catch (const cp932::EncodeError &e) { throw FbError(e.message()); }
            } else {
                data = v.toByteArray();
            }
            // The blob is created in the transaction that runs the statement, because a new blob's
            // id is valid only there until it is stored.
            writeAs<ISC_QUAD>(buffer, off, writeBlob(m_conn.attachment(), tra(), data));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString: case QMetaType::QByteArray: {
            const QByteArray &t = texts.at(int(i));
            // SQL_VARYING is a two-byte length followed by the bytes, with no terminator.
            writeAs<unsigned short>(buffer, off, (unsigned short)t.size());
            std::memcpy(buffer.data() + off + 2, t.constData(), size_t(t.size()));
            break;
        }
        case QMetaType::Double: case QMetaType::Float:
            writeAs<double>(buffer, off, v.toDouble()); break;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // A timestamp is a four-byte date followed by a four-byte time.
            writeAs<ISC_DATE>(buffer, off, encodeDate(dt.date()));
            writeAs<ISC_TIME>(buffer, off + 4, encodeTime(dt.time()));
            break;
        }
        case QMetaType::QDate: writeAs<ISC_DATE>(buffer, off, encodeDate(v.toDate())); break;
        case QMetaType::QTime: writeAs<ISC_TIME>(buffer, off, encodeTime(v.toTime())); break;
        default: writeAs<ISC_INT64>(buffer, off, v.toLongLong()); break;
        }
    }
    return meta.take();
}

// Ends any earlier result first, so a query can be run again with new values. A select only opens
// a cursor, and an own transaction stays open until next() reaches the end or close() is called.
// Other statements finish here, and an own transaction is committed at once.
void Query::exec()
{
    close();
    m_affected = 0;
    if (!m_stmt) throw FbError(QStringLiteral("データベースに接続されていません。"));
    OwnedStatus st;
    try {
        QByteArray inBuf;
        // Obtained before buildInput(), which may write blobs and must do so in the same
        // transaction.
        ITransaction *t = tra();
        Held<IMessageMetadata> held(buildInput(inBuf));
        IMessageMetadata *inMeta = held.get();
        void *in = inBuf.isEmpty() ? nullptr : inBuf.data();
        if (m_stmtType == isc_info_sql_stmt_select || m_stmtType == isc_info_sql_stmt_select_for_upd) {
            m_cursor = m_stmt->openCursor(&st, t, inMeta, in, m_outMeta, 0);
        } else if (!m_columns.isEmpty()) {
            m_stmt->execute(&st, t, inMeta, in, m_outMeta, m_outBuf.data());
            // Covers statements that return one row without a cursor, such as a procedure call.
            // The row is decoded before endAuto(), since its blobs can be read only while the
            // transaction lasts; next() then reports it once.
            decodeRow();
            m_singleRowPending = true;
            m_affected = qint64(m_stmt->getAffectedRecords(&st));
            endAuto(true);
        } else {
            m_stmt->execute(&st, t, inMeta, in, nullptr, nullptr);
            m_affected = qint64(m_stmt->getAffectedRecords(&st));
            endAuto(true);
        }
    } catch (const FbException &e) {
        endAuto(false);
        m_conn.fail(e);
    } catch (...) {
        endAuto(false);
        // Reached by errors not raised by the client library, such as a text too long for its
        // column. The connection's open transaction is rolled back too, so earlier work in it is
        // lost, and the error goes on unchanged.
        if (m_conn.inTransaction()) m_conn.rollback();
        throw;
    }
}

bool Query::next()
{
    if (m_singleRowPending) { m_singleRowPending = false; return true; }
    if (!m_cursor) return false;
    OwnedStatus st;
    try {
        if (m_cursor->fetchNext(&st, m_outBuf.data()) == IStatus::RESULT_OK) {
            decodeRow();
            return true;
        }
        m_cursor->close(&st);
        // Cleared only after close() has succeeded, as that releases the cursor. If the fetch or
        // the close throws, the pointer is still set and the handler below releases it.
        m_cursor = nullptr;
        endAuto(true);
        return false;
    } catch (const FbException &e) {
        if (m_cursor) { m_cursor->release(); m_cursor = nullptr; }
        endAuto(false);
        m_conn.fail(e);
    }
}

void Query::close()
{
    m_singleRowPending = false;
    // The cursor ends before the transaction it reads in. With nothing open both calls do nothing,
    // so close() may be repeated.
    OpenHandle<IResultSet>::abandon(std::exchange(m_cursor, nullptr));
    endAuto(true);
}

void Query::decodeRow()
{
    const int n = m_columns.size();
    for (int i = 0; i < n; ++i) {
        if (readAs<short>(m_outBuf, m_outNullOffsets[i]) != 0) { m_row[i] = QVariant(); continue; }
        const unsigned off = m_outOffsets[i];
        switch (m_outTypes[i]) {
        case SQL_VARYING: {
            const auto len = readAs<unsigned short>(m_outBuf, off);
            const QByteArray raw(m_outBuf.constData() + off + 2, len);
            m_row[i] = int(m_outCharsets[i]) == kCharsetOctets ? QVariant(raw) : QVariant(cp932::decode(raw));
            break;
        }
        case SQL_TEXT: {
            // A CHAR column arrives at its full length, and the padding blanks are kept in the
            // value.
            const QByteArray raw(m_outBuf.constData() + off, int(m_outLengths[i]));
            m_row[i] = int(m_outCharsets[i]) == kCharsetOctets ? QVariant(raw) : QVariant(cp932::decode(raw));
            break;
        }
        case SQL_SHORT: case SQL_LONG: case SQL_INT64: {
            qint64 v = m_outTypes[i] == SQL_SHORT ? readAs<short>(m_outBuf, off)
                     : m_outTypes[i] == SQL_LONG  ? readAs<ISC_LONG>(m_outBuf, off)
                                                  : readAs<ISC_INT64>(m_outBuf, off);
            // Moves the decimal point back: 12345 with scale -2 becomes 123.45.
            if (m_outScales[i] < 0) m_row[i] = double(v) / std::pow(10.0, -m_outScales[i]);
            else m_row[i] = v;
            break;
        }
        case SQL_FLOAT: m_row[i] = double(readAs<float>(m_outBuf, off)); break;
        case SQL_DOUBLE: case SQL_D_FLOAT: m_row[i] = readAs<double>(m_outBuf, off); break;
        case SQL_TIMESTAMP:
            m_row[i] = QDateTime(decodeDate(readAs<ISC_DATE>(m_outBuf, off)),
                                 decodeTime(readAs<ISC_TIME>(m_outBuf, off + 4)));
            break;
        case SQL_TYPE_DATE: m_row[i] = decodeDate(readAs<ISC_DATE>(m_outBuf, off)); break;
        case SQL_TYPE_TIME: m_row[i] = decodeTime(readAs<ISC_TIME>(m_outBuf, off)); break;
        case SQL_BOOLEAN: m_row[i] = readAs<unsigned char>(m_outBuf, off) != 0; break;
        case SQL_BLOB: {
            // Read in full while the row is current, so the value stays usable after the cursor
            // and the transaction have ended.
            const QByteArray data = readBlob(m_conn.attachment(), tra(), readAs<ISC_QUAD>(m_outBuf, off));
            m_row[i] = m_outSubTypes[i] == 1 ? QVariant(cp932::decode(data)) : QVariant(data);
            break;
        }
        default: m_row[i] = QVariant(); break;
        }
    }
}

int Query::columnIndex(const QString &name) const
{
    // Compares with the column aliases, ignoring case. If two columns share a name, the first one
    // wins.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Query::value(int index) const
{
    // An index out of range gives an invalid QVariant, just like a NULL, whereas an unknown name
    // throws. The last decoded row stays readable after next() has returned false.
    return index >= 0 && index < m_row.size() ? m_row.at(index) : QVariant();
}

QVariant Query::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0) throw FbError(QStringLiteral("列 %1 がありません。").arg(name));
    return m_row.at(i);
}

}
