/*
 * Wraps Firebird's attachment and transaction interfaces and turns their exceptions into FbError.
 * An attachment must exist before a transaction or statement can start; startTransaction() then
 * fills m_tra, and commit() or rollback() clears it. Failures of transactions and statements go
 * through fail(), which rolls back, names the refused column and drops a lost attachment before it
 * throws. attach() throws the converted error directly, having nothing open yet to clean up.
 */
#include "FbConnection.h"

#include "core/text/Cp932.h"
#include "FbLiveQueries.h"
#include "FbOwned.h"
#include "FbQuery.h"

#include <firebird/Interface.h>

#include <QRegularExpression>

using namespace Firebird;

namespace fb {

namespace {
using fb::master;

// Used for explicit and automatic transactions alike, so a statement sees the same isolation in
// either. With wait, a lock conflict blocks until the other transaction ends instead of failing at
// once.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_wait};
}

Connection::Connection() = default;

// close() returns early when nothing is attached, so both forget calls stay outside it and run in
// every case.
Connection::~Connection()
{
    close();
    forgetLiveQueries(this);
    forgetPrepared(this);
}

QString Connection::statusText(IStatus *status)
{
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, status);
    return cp932::decode(QByteArray(buf)).trimmed();
}

// Walks the status vector, a run of tag and value pairs ended by isc_arg_end. For example gds,
// isc_not_valid, string, "T"."C", string, *** null *** yields one code and two texts, and so a
// NotNull refusal of column C in table T. Refusals that fit none of the patterns below keep the
// engine's formatted text.
FbError Connection::toError(IStatus *status)
{
    QList<long> codes;
    QList<QByteArray> texts;   // the arguments of the first code
    const intptr_t *v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t arg = *v++;
        if (arg == isc_arg_gds) codes.append(long(*v));
        // Only while one code has been seen: later codes bring arguments of their own, which would
        // upset the counts and positions tested below.
        if (codes.size() == 1 && arg == isc_arg_string) texts.append(QByteArray(reinterpret_cast<const char *>(*v)));
        if (arg == isc_arg_cstring) {   // length, then pointer
            if (codes.size() == 1) texts.append(QByteArray(reinterpret_cast<const char *>(v[1]), int(*v)));
            // A counted string takes three entries, not two, so it needs one more step.
            ++v;
        }
        ++v;
    }
    const int sqlCode = codes.isEmpty() ? 0 : int(isc_sqlcode(status->getErrors()));
    // A value refused by a rule of the database. "validation error for column
    // "T"."C", value ...": a null refused is a required column's; a number
    // past the range of amounts, the amount domain's; anything else another
    // check of the column's domain.
    const auto unquoted = [](const QByteArray &t) { return cp932::decode(t).remove(u'"').trimmed(); };
    if (codes.value(0) == isc_not_valid && texts.size() == 2) {
        static const QRegularExpression column(QStringLiteral("^\"([^\"]+)\"\\.\"([^\"]+)\"$"));
        const QRegularExpressionMatch m = column.match(cp932::decode(texts[0]));
        if (m.hasMatch()) {
            RefusedColumn r{.table = m.captured(1), .column = m.captured(2)};
            bool number = false;
            const double value = texts[1].trimmed().toDouble(&number);
            // Null is tested first, as its text is no number. 10000000000 is past the limit and
            // gives Range; 5 lies within it, so some other rule refused it and it gives Check.
            r.cause = texts[1] == "*** null ***"                                   ? RefusedColumn::NotNull
                    : number && !(value >= -9999999999.0 && value <= 9999999999.0) ? RefusedColumn::Range
                                                                                     : RefusedColumn::Check;
            return FbError(r, codes, sqlCode);
        }
    }
    // A table's check: "Operation violates CHECK constraint X on view or table T".
    if (codes.value(0) == isc_check_constraint && texts.size() >= 2)
        return FbError(RefusedColumn{.cause = RefusedColumn::Check, .table = unquoted(texts[1]), .constraint = unquoted(texts[0])},
                       codes, sqlCode);
    // A key stored twice: "violation of PRIMARY or UNIQUE KEY constraint X on
    // table T", or a unique index's "attempt to store duplicate value ... in
    // unique index X". Their columns are found by columnsOf.
    if (codes.value(0) == isc_unique_key_violation && texts.size() >= 2)
        return FbError(RefusedColumn{.cause = RefusedColumn::Unique, .table = unquoted(texts[1]), .constraint = unquoted(texts[0])},
                       codes, sqlCode);
    // This message names only the index; the table stays empty until columnsOf() fills it in.
    if (codes.value(0) == isc_no_dup && !texts.isEmpty())
        return FbError(RefusedColumn{.cause = RefusedColumn::Unique, .constraint = unquoted(texts[0])},
                       codes, sqlCode);
    return FbError(statusText(status), codes, sqlCode);
}

// Does nothing when the column is known or there is no constraint name to search by. A check is
// traced through the trigger that implements it to a column of its own table; a key over (A, B)
// gives B, the segment with the highest position.
void Connection::columnsOf(RefusedColumn &r)
{
    if (!r.column.isEmpty() || r.constraint.isEmpty()) return;
    const QString sql =
        r.cause == RefusedColumn::Check
            ? QStringLiteral("SELECT FIRST 1 TRIM(C.RDB$CONSTRAINT_NAME), TRIM(D.RDB$FIELD_NAME) FROM RDB$CHECK_CONSTRAINTS C"
                             " JOIN RDB$DEPENDENCIES D ON D.RDB$DEPENDENT_NAME = C.RDB$TRIGGER_NAME"
                             " JOIN RDB$RELATION_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME"
                             " WHERE C.RDB$CONSTRAINT_NAME = :N AND D.RDB$DEPENDED_ON_NAME = R.RDB$RELATION_NAME"
                             " AND D.RDB$FIELD_NAME IS NOT NULL")
            // A key's index, or the unique index itself; its last column (a
            // line's own beside its owner's).
            : QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME), (SELECT FIRST 1 TRIM(S.RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS S"
                             " WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME ORDER BY S.RDB$FIELD_POSITION DESC) FROM RDB$INDICES I"
                             " WHERE I.RDB$INDEX_NAME = :N OR I.RDB$INDEX_NAME = (SELECT RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS"
                             " WHERE RDB$CONSTRAINT_NAME = :N)");
    try {
        Query q(*this, sql);
        q.bind(QStringLiteral("N"), r.constraint);
        q.exec();
        if (!q.next()) return;
        // For a check the first result column is the constraint's name, so the table taken from
        // the message stands.
        if (r.cause != RefusedColumn::Check) r.table = q.value(0).toString();
        r.column = q.value(1).toString();
    } catch (const FbError &) {
        // Told without its column.
    }
}

// Never returns, which is why callers have no return after it. The rollback comes before the
// column lookup, so that read does not run in the failed transaction, and any explicit transaction
// is gone by the time the caller sees the error.
void Connection::fail(const FbException &e)
{
    FbError err = toError(e.getStatus());
    if (m_tra) rollback();
    // A check or key is told by its column; one over no column (an index
    // over an expression) stays the engine's text.
    if (RefusedColumn r = err.refusedColumn(); !r.isEmpty() && r.column.isEmpty()) {
        if (m_att) columnsOf(r);
        // Codes and SQL code are carried over in both cases, so tests by code work whichever text
        // is shown.
        err = r.column.isEmpty() ? FbError(statusText(e.getStatus()), err.codes(), err.sqlCode())
                                 : FbError(r, err.codes(), err.sqlCode());
    }
    if (err.isConnectionLost()) {
        // The attachment is unusable: drop it so isOpen() tells the truth.
        if (m_att) {
            endLiveQueries(this);
            releasePrepared(this);
            // Drops the reference without the round trip a detach would need; queries and prepared
            // statements are let go first, as in close().
            m_att->release();
            m_att = nullptr;
        }
    }
    throw err;
}

// Returns silently when already attached, so changed settings take effect only after close().
// m_att is set only if the call succeeds.
void Connection::attach(bool create, int pageSize)
{
    if (m_att) return;
    if (m_database.isEmpty()) throw FbError(QStringLiteral("データベースが指定されていません。"));
    OwnedStatus st;
    try {
        Held<IXpbBuilder> dpb(master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB,
                                                                           nullptr, 0));
        dpb->insertString(&st, isc_dpb_user_name, cp932::encode(m_user).constData());
        if (!m_password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, cp932::encode(m_password).constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "SJIS_0208");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        // The shutdown or online switch is a parameter of the attach itself; no separate statement
        // is run for it.
        if (m_maintenance == Maintenance::ShutDownToOwner) {
            dpb->insertInt(&st, isc_dpb_shutdown, isc_dpb_shut_multi | isc_dpb_shut_force);
            dpb->insertInt(&st, isc_dpb_shutdown_delay, 0);
        } else if (m_maintenance == Maintenance::Online) {
            dpb->insertInt(&st, isc_dpb_online, isc_dpb_shut_normal);
        }
        if (create) {
            dpb->insertString(&st, isc_dpb_set_db_charset, "SJIS_0208");
            dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        }
        const QByteArray path = m_database.toLocal8Bit();
        Held<IProvider> prov(master()->getDispatcher());
        if (create)
            m_att = prov->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                         dpb->getBuffer(&st));
        else
            m_att = prov->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                         dpb->getBuffer(&st));
    } catch (const FbException &e) {
        throw toError(e.getStatus());
    } catch (const cp932::EncodeError &e) {
        throw FbError(e.message());
    }
}

void Connection::open() { attach(false, 0); }

// Copies only the settings of `like`, which need not be open and is not altered. Attaching does
// the whole job, so the connection is closed straight afterwards.
void Connection::maintain(const Connection &like, Maintenance what)
{
    Connection c;
    c.setDatabase(like.database());
    c.setUser(like.user());
    c.setPassword(like.password());
    c.m_maintenance = what;
    c.attach(false, 0);
    c.close();
}

void Connection::createDatabase(int pageSize) { attach(true, pageSize); }

// Uncommitted work is rolled back. Errors are swallowed, and the object ends detached even if the
// detach fails.
void Connection::close() noexcept
{
    if (m_tra) rollback();
    if (!m_att) return;
    // A query's own transaction still open would make the detach fail.
    endLiveQueries(this);
    releasePrepared(this);
    OwnedStatus st;
    try {
        m_att->detach(&st);
    } catch (const FbException &) {
        // A successful detach gives up the interface itself; after a failed one the reference must
        // be released here.
        m_att->release();
    }
    m_att = nullptr;
}

void Connection::startTransaction()
{
    if (!m_att) throw FbError(QStringLiteral("データベースに接続されていません。"));
    if (m_tra) throw FbError(QStringLiteral("トランザクションがすでに開始されています。"));
    OwnedStatus st;
    try {
        m_tra = m_att->startTransaction(&st, sizeof kTpb, kTpb);
    } catch (const FbException &e) {
        fail(e);
    }
}

// The caller owns the result and must commit or roll it back. It is not stored in m_tra, so
// neither fail() nor rollback() will end it.
ITransaction *Connection::startAutoTransaction()
{
    if (!m_att) throw FbError(QStringLiteral("データベースに接続されていません。"));
    OwnedStatus st;
    try {
        return m_att->startTransaction(&st, sizeof kTpb, kTpb);
    } catch (const FbException &e) {
        fail(e);
    }
}

void Connection::commit()
{
    if (!m_tra) throw FbError(QStringLiteral("トランザクションが開始されていません。"));
    OwnedStatus st;
    try {
        m_tra->commit(&st);
        // Cleared only after success: if the commit throws, m_tra is still set and fail() rolls it
        // back.
        m_tra = nullptr;
    } catch (const FbException &e) {
        fail(e);
    }
}

// Harmless without a transaction, and m_tra is null afterwards even when the engine refuses, so
// error paths can call it freely.
void Connection::rollback() noexcept
{
    if (!m_tra) return;
    OwnedStatus st;
    try {
        m_tra->rollback(&st);
    } catch (const FbException &) {
        m_tra->release();
    }
    m_tra = nullptr;
}

void Connection::executeImmediate(const QString &sql)
{
    if (!m_att) throw FbError(QStringLiteral("データベースに接続されていません。"));
    // Encoded before any transaction starts, so text that cannot be encoded throws with nothing to
    // undo.
    const QByteArray text = cp932::encode(sql);
    OwnedStatus st;
    ITransaction *tra = m_tra ? m_tra : startAutoTransaction();
    try {
        m_att->execute(&st, tra, unsigned(text.size()), text.constData(), 3, nullptr, nullptr,
                       nullptr, nullptr);
        // Only the statement's own transaction is committed here; an explicit one is left to its
        // owner.
        if (tra != m_tra) tra->commit(&st);
    } catch (const FbException &e) {
        // fail() knows only m_tra, so the statement's own transaction is ended first. Inside an
        // explicit one, fail() rolls back everything done in it so far, not just this statement.
        if (tra != m_tra) {
            OwnedStatus st2;
            try { tra->rollback(&st2); } catch (const FbException &) { tra->release(); }
        }
        fail(e);
    }
}

}
