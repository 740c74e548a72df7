// Saves and deletes of the training and guidance records, with their log rows.
#include "TDM_db_kyoiku.h"

#include "core/OperationLog.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace {


// What a kind of record writes: its log label, key, the column of the log
// text, and its tables, header first.
struct RecordKind {
    // Japanese text, hence read with fromUtf8; key and text are plain column names read with
    // fromLatin1.
    const char *label;
    const char *key;
    const char *text;        // a date column is written "yyyy/mm/dd"
    // The header must come first because deleteRecord reads the log text from tables.first(). Each
    // table needs the key column, as the same DELETE runs on all of them.
    QStringList tables;
};

// A function-local static, built on first use and kept until the program ends. The save handlers
// hold a reference to it, so it must not become a temporary.
const RecordKind &plan()
{
    static const RecordKind k{"教育計画", "KEIKAKU_ID", "KEIKAKU_NAME", {u"T_KYOIKU_K"_s, u"T_KYOIKU_K_SUB"_s}};
    return k;
}
const RecordKind &record()
{
    static const RecordKind k{"教育実施", "JISSHI_ID", "JISSHI_NAME",
                              {u"T_KYOIKU_J"_s, u"T_KYOIKU_J_SUB"_s, u"T_KYOIKU_J_SYAIN"_s}};
    return k;
}
const RecordKind &guidancePlan()
{
    static const RecordKind k{"指導計画", "SHIDO_K_ID", "TANTO_GYOMU", {u"T_SHIDO_K"_s, u"T_SHIDO_K_SYAIN"_s}};
    return k;
}
const RecordKind &guidanceRecord()
{
    static const RecordKind k{"指導実施", "SHIDO_J_ID", "SHIDO_DATE", {u"T_SHIDO_J"_s, u"T_SHIDO_J_SYAIN"_s}};
    return k;
}

// Dates lose their time of day: 2024-04-01 09:30 is logged as "2024/04/01". Null gives an empty
// text, other types their own string form.
QString logText(const QVariant &v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("yyyy/MM/dd"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    return v.toString();
}

// Sets a handler on the provider that writes a log row before a record is applied, naming the kind
// of change. It captures k and kind by reference, so both must outlive the handler.
void logOnApply(TDM_db_kyoiku &k, ds::Provider &provider, const RecordKind &kind)
{
    provider.beforeUpdateRecord = [&k, &kind](const ds::UpdateRow &row, ds::UpdateKind change) {
        QString text;
        try {
            text = logText(row.value(QString::fromLatin1(kind.text)));
        } catch (...) {
            // An unreadable text leaves the log's remark empty.
        }
        k.dm().ADD_LOG(QString::fromUtf8(kind.label), row.value(QString::fromLatin1(kind.key)).toString(), QString(), OperationLog::stateText(change),
                       text);
    };
}

// Deletes the record with its dependent rows and logs it, all inside one LOGGED_TRANSACTION.
// Returns false without touching anything when a transaction is already open on the connection.
bool deleteRecord(TDM_db_kyoiku &k, const RecordKind &kind, const QString &key)
{
    TDM_db_m &dm = k.dm();
    if (dm.SQLC_DB.inTransaction()) return false;
    return dm.LOGGED_TRANSACTION([&]() {
        const QString keyColumn = QString::fromLatin1(kind.key);
        QString text;
        try {
            // The key column also names the placeholder: for a plan this reads SELECT KEIKAKU_NAME
            // FROM T_KYOIKU_K WHERE KEIKAKU_ID = :KEIKAKU_ID. It has to run before the deletes, as
            // the text is gone with the header row.
            fb::Query q(dm.SQLC_DB, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%3")
                                        .arg(QString::fromLatin1(kind.text), kind.tables.first(), keyColumn));
            q.bind(keyColumn, key);
            q.exec();
            if (q.next()) text = logText(q.value(0));
        } catch (const fb::FbError &) {
            // The log row goes without its text.
        }
        // Errors are not caught here, unlike in the text query above: a failed delete leaves the
        // lambda before the log row is written.
        for (const QString &table : kind.tables) {
            fb::Query q(dm.SQLC_DB, QStringLiteral("DELETE FROM %1 WHERE %2 = :%2").arg(table, keyColumn));
            q.bind(keyColumn, key);
            q.exec();
        }
        dm.ADD_LOG(QString::fromUtf8(kind.label), key, QString(), u"削除"_s, text);
        return true;
    });
}

}

namespace kyoiku {
// Has to run before the first save that should be logged. Deletes made through deleteRecord write
// their own log row and don't depend on it.
void setUpSaveLog(TDM_db_kyoiku &k)
{
    logOnApply(k, k.DSP_KYOIKU_K, plan());
    logOnApply(k, k.DSP_KYOIKU_J, record());
    logOnApply(k, k.DSP_SHIDO_K, guidancePlan());
    logOnApply(k, k.DSP_SHIDO_J, guidanceRecord());
}
}

// The header dataset is named first and its dependent rows after it, as in RecordKind::tables; a
// new detail table must be added in both places.
bool TDM_db_kyoiku::KYOIKU_K_COMMIT() { return m_dm.COMMIT_ALL({&CDS_KYOIKU_K, &CDS_KYOIKU_K_SUB}); }
bool TDM_db_kyoiku::KYOIKU_J_COMMIT() { return m_dm.COMMIT_ALL({&CDS_KYOIKU_J, &CDS_KYOIKU_J_SUB, &CDS_KYOIKU_J_SYAIN}); }
bool TDM_db_kyoiku::SHIDO_K_COMMIT() { return m_dm.COMMIT_ALL({&CDS_SHIDO_K, &CDS_SHIDO_K_SYAIN}); }
bool TDM_db_kyoiku::SHIDO_J_COMMIT() { return m_dm.COMMIT_ALL({&CDS_SHIDO_J, &CDS_SHIDO_J_SYAIN}); }

bool TDM_db_kyoiku::KYOIKU_K_DELETE(const QString &KEIKAKU_ID) { return deleteRecord(*this, plan(), KEIKAKU_ID); }
bool TDM_db_kyoiku::KYOIKU_J_DELETE(const QString &JISSHI_ID) { return deleteRecord(*this, record(), JISSHI_ID); }
bool TDM_db_kyoiku::SHIDO_K_DELETE(const QString &SHIDO_K_ID) { return deleteRecord(*this, guidancePlan(), SHIDO_K_ID); }
bool TDM_db_kyoiku::SHIDO_J_DELETE(const QString &SHIDO_J_ID) { return deleteRecord(*this, guidanceRecord(), SHIDO_J_ID); }
