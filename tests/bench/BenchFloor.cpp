/*
 * Times plain reads and writes through Firebird's OO API, for a benchmark to set beside its own
 * figure. Both floorOf forms and the single-statement floor end in the list form of floor, which
 * goes through the whole list once per run, hands each statement to readOnce and keeps the fastest
 * run. insertFloor stands apart, with one timed pass in a write transaction of its own. API errors
 * come out as exceptions, because the calls report through a ThrowStatusWrapper.
 */
#include "BenchFloor.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/Provider.h"
#include "core/fb/FbMaster.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace bench {

namespace {

// Set on each parameter in readOnce, so that the engine takes the bytes asText makes as Shift-JIS.
constexpr unsigned kCharsetSjis = 5;

// Dates and times get a fixed form that does not vary with the locale: midnight of 1 January 2011
// is sent as 2011-01-01 00:00:00.000. Null is not told apart here; readOnce tests for it first.
QByteArray asText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    default: return cp932::encode(v.toString());
    }
}

// One statement read to its end; returns the rows.
int readOnce(IAttachment *att, ITransaction *tra, const QString &sql, const QVariantMap &params)
{
    ThrowStatusWrapper st(fb::master()->getStatus());
    // Keys are folded to upper case for the look-up by parsed name. A name with no entry gives an
    // invalid QVariant, which is sent as null.
    QVariantMap byName;
    for (auto it = params.begin(); it != params.end(); ++it) byName.insert(it.key().toUpper(), it.value());
    QStringList names;
    const QByteArray text = cp932::encode(fb::Query::parseParams(sql, names));
    IStatement *stmt = att->prepare(&st, tra, unsigned(text.size()), text.constData(), 3, 0);
    IMessageMetadata *in = nullptr;
    QByteArray inBuf;
    if (!names.isEmpty()) {
        std::vector<QByteArray> values;
        IMetadataBuilder *b = fb::master()->getMetadataBuilder(&st, unsigned(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = byName.value(names.at(i));
            values.push_back(v.isNull() ? QByteArray() : asText(v));
            // The added 1 is Firebird's nullable flag; without it the null indicator set below
            // would not count.
            b->setType(&st, unsigned(i), SQL_VARYING + 1);
            // Sized to this call's value, but at least 1, so a null or empty text still has a
            // column of non-zero length.
            b->setLength(&st, unsigned(i), unsigned(qMax<qsizetype>(1, values.back().size())));
            b->setCharSet(&st, unsigned(i), kCharsetSjis);
        }
        in = b->getMetadata(&st);
        b->release();
        inBuf = QByteArray(int(in->getMessageLength(&st)), '\0');
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = byName.value(names.at(i));
            char *nul = inBuf.data() + in->getNullOffset(&st, unsigned(i));
            *reinterpret_cast<short *>(nul) = v.isNull() ? -1 : 0;
            // VARYING layout: a two-byte byte count, then the text. A three-byte value stores 3
            // and its bytes from at + 2.
            char *at = inBuf.data() + in->getOffset(&st, unsigned(i));
            const QByteArray &t = values.at(size_t(i));
            *reinterpret_cast<unsigned short *>(at) = (unsigned short)t.size();
            std::memcpy(at + 2, t.constData(), size_t(t.size()));
        }
    }
    IMessageMetadata *out = stmt->getOutputMetadata(&st);
    QByteArray outBuf(int(out->getMessageLength(&st)), '\0');
    IResultSet *rs = stmt->openCursor(&st, tra, in, in ? inBuf.data() : nullptr, out, 0);
    int rows = 0;
    while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) ++rows;
    // close and free also give up their interfaces when they succeed, so neither is released
    // again; the metadata objects are.
    rs->close(&st);
    out->release();
    if (in) in->release();
    stmt->free(&st);
    st.dispose();
    return rows;
}

}

Floor floor(fb::Connection &db, const QList<QPair<QString, QVariantMap>> &statements, int runs)
{
    // Starts above any real time so that the first run replaces it. With runs at 0 or less it is
    // returned as it is.
    Floor best{1e12, 0};
    for (int r = 0; r < runs; ++r) {
        ThrowStatusWrapper st(fb::master()->getStatus());
        QElapsedTimer t;
        t.start();
        static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_wait};
        // A transaction already open on the connection is used and left open, so its uncommitted
        // rows are read too. Otherwise each run starts a read-only one and commits it, and both
        // steps are in the time.
        ITransaction *tra = db.transaction();
        const bool own = tra == nullptr;
        if (own) tra = db.attachment()->startTransaction(&st, sizeof tpb, tpb);
        int rows = 0;
        for (const auto &[sql, params] : statements) rows += readOnce(db.attachment(), tra, sql, params);
        if (own) tra->commit(&st);
        st.dispose();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (ms < best.ms) best = {ms, rows};
    }
    return best;
}

// The time covers starting the transaction, the prepare, one execute per row and the commit. The
// buffer is reused, so every indicator, length and text is written anew for each row.
Floor insertFloor(fb::Connection &db, const QString &sql, const QList<QByteArrayList> &rows)
{
    ThrowStatusWrapper st(fb::master()->getStatus());
    QElapsedTimer t;
    t.start();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    ITransaction *tra = db.attachment()->startTransaction(&st, sizeof tpb, tpb);
    const QByteArray text = cp932::encode(sql);
    IStatement *stmt = db.attachment()->prepare(&st, tra, unsigned(text.size()), text.constData(), 3, 0);
    IMessageMetadata *in = stmt->getInputMetadata(&st);
    const unsigned count = in->getCount(&st);
    QByteArray buf(int(in->getMessageLength(&st)), '\0');
    for (const QByteArrayList &row : rows) {
        for (unsigned i = 0; i < count; ++i) {
            // A row shorter than the parameter list is filled up with nulls.
            const QByteArray value = int(i) < row.size() ? row.at(int(i)) : QByteArray();
            *reinterpret_cast<short *>(buf.data() + in->getNullOffset(&st, i)) = value.isEmpty() ? -1 : 0;
            const unsigned room = in->getLength(&st, i);
            // A longer value is cut to the parameter's byte length: 12 bytes for a length of 10
            // send the first 10.
            const auto used = std::min<qsizetype>(value.size(), room);
            char *at = buf.data() + in->getOffset(&st, i);
            *reinterpret_cast<unsigned short *>(at) = (unsigned short)used;
            std::memcpy(at + 2, value.constData(), size_t(used));
        }
        stmt->execute(&st, tra, in, buf.data(), nullptr, nullptr);
    }
    in->release();
    stmt->free(&st);
    tra->commit(&st);
    st.dispose();
    return {double(t.nsecsElapsed()) / 1e6, int(rows.size())};
}

Floor floor(fb::Connection &db, const QString &sql, const QVariantMap &params, int runs)
{
    return floor(db, {{sql, params}}, runs);
}

// Datasets without a provider or a statement are skipped. All statements run on the connection of
// the last dataset kept, so the sets have to share one. If none is kept the result is 0 ms and 0
// rows, for which printBeside shows a ratio of 0.
Floor floorOf(std::initializer_list<ds::ClientDataSet *> sets, int runs)
{
    QList<QPair<QString, QVariantMap>> statements;
    fb::Connection *db = nullptr;
    for (ds::ClientDataSet *cds : sets) {
        if (!cds->provider() || cds->commandText().isEmpty()) continue;
        QVariantMap params;
        for (const QString &name : cds->paramNames()) params.insert(name, cds->paramByName(name).value);
        statements.append({cds->commandText(), params});
        db = &cds->provider()->connection();
    }
    return db ? floor(*db, statements, runs) : Floor{};
}

Floor floorOf(ds::ClientDataSet &cds, int runs)
{
    return floorOf({&cds}, runs);
}

}
