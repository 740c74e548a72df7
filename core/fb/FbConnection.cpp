#include "FbConnection.h"

#include "core/text/Cp932.h"
#include "FbLiveQueries.h"
#include "FbOwned.h"

#include <firebird/Interface.h>

#include <QRegularExpression>

using namespace Firebird;

namespace fb {

namespace {
using fb::master;

const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                              isc_tpb_rec_version, isc_tpb_wait};
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
    forgetLiveQueries(this);
    forgetPrepared(this);
}

FbError Connection::toError(IStatus *status)
{
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, status);
    QList<long> codes;
    QList<QByteArray> texts;   // the arguments of the first code
    const intptr_t *v = status->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t arg = *v++;
        if (arg == isc_arg_gds) codes.append(long(*v));
        if (codes.size() == 1 && arg == isc_arg_string) texts.append(QByteArray(reinterpret_cast<const char *>(*v)));
        if (arg == isc_arg_cstring) {   // length, then pointer
            if (codes.size() == 1) texts.append(QByteArray(reinterpret_cast<const char *>(v[1]), int(*v)));
            ++v;
        }
        ++v;
    }
    const int sqlCode = codes.isEmpty() ? 0 : int(isc_sqlcode(status->getErrors()));
    // A domain's check refusing a value: "validation error for column
    // "T"."C", value ...". The only domain with a check is the amount range;
    // a null refused is a NOT NULL column's.
    if (codes.value(0) == isc_not_valid && texts.size() == 2 && texts[1] != "*** null ***") {
        static const QRegularExpression column(QStringLiteral("^\"([^\"]+)\"\\.\"([^\"]+)\"$"));
        const QRegularExpressionMatch m = column.match(cp932::decode(texts[0]));
        if (m.hasMatch()) return FbError(RefusedColumn{m.captured(1), m.captured(2)}, codes, sqlCode);
    }
    return FbError(cp932::decode(QByteArray(buf)).trimmed(), codes, sqlCode);
}

void Connection::fail(const FbException &e)
{
    FbError err = toError(e.getStatus());
    if (m_tra) rollback();
    if (err.isConnectionLost()) {
        // The attachment is unusable: drop it so isOpen() tells the truth.
        if (m_att) {
            endLiveQueries(this);
            releasePrepared(this);
            m_att->release();
            m_att = nullptr;
        }
    }
    throw err;
}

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

void Connection::createDatabase(int pageSize) { attach(true, pageSize); }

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
        m_tra = nullptr;
    } catch (const FbException &e) {
        fail(e);
    }
}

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
    const QByteArray text = cp932::encode(sql);
    OwnedStatus st;
    ITransaction *tra = m_tra ? m_tra : startAutoTransaction();
    try {
        m_att->execute(&st, tra, unsigned(text.size()), text.constData(), 3, nullptr, nullptr,
                       nullptr, nullptr);
        if (tra != m_tra) tra->commit(&st);
    } catch (const FbException &e) {
        if (tra != m_tra) {
            OwnedStatus st2;
            try { tra->rollback(&st2); } catch (const FbException &) { tra->release(); }
        }
        fail(e);
    }
}

}
