/*
 * Holds the business and SQLC_ZIP connections and routes saves, deletions, generated keys and the
 * operation log through them, while the constructor attaches the typing rules, defaults and guards
 * to the datasets. Saves of datasets and logged deletions run as work inside LOGGED_TRANSACTION,
 * which writes the log rows gathered in CDS_LOG in the same transaction and leaves the reason of a
 * failure in LastSaveFailure. LOGON_COMMIT has to succeed first, because the time, host and
 * account it remembers identify the row LOGOUT_COMMIT closes and sign the rows of ADD_LOG. Company
 * settings come from the copies of DM_db_lookup, looked up at the moment of use since that module
 * may not exist yet.
 */
#include "TDM_db_m.h"

#include "core/CompanyDatabase.h"
#include "core/ClientRecords.h"
#include "core/CodeTables.h"
#include "core/Messages.h"
#include "core/OperationLog.h"
#include "core/Periods.h"
#include "core/TDM_db_lookup.h"
#include "core/LineRefusal.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/LineRule.h"
#include "core/text/Cp932.h"
#include "core/fb/FbQuery.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>

TDM_db_m *DM_db_m = nullptr;

// The set-up steps wrap handlers: setKeyOnNewRecord, setKeyBeforePost and guardAppend keep the
// handler they find and call it from their own. A handler assigned outright to the same event
// afterwards would drop the key or the guard, so later additions have to chain in the same way.
TDM_db_m::TDM_db_m(QObject *parent) : QObject(parent)
{
    // Only the first instance becomes the global one. The destructor clears the pointer only if it
    // still refers to the object being destroyed, so a second module can come and go without
    // disturbing the first.
    if (!DM_db_m) DM_db_m = this;
    OperationLog::install(*this);
    setUpCompanyRecord();
    setUpCodeTables();
    guards::setUpGuardRecords(*this);
    setUpAccounts();
    clients::setUpClientRecords(*this);
}

// Tries three sources in turn: the replaceable siteWordSource, the company row already in memory,
// and a query of its own. A failed query gives an empty string, so callers cannot tell an error
// from a word that was never set.
QString TDM_db_m::siteWord()
{
    if (siteWordSource) return siteWordSource();
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        return DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString();
    try {
        fb::Query q(SQLC_DB, QStringLiteral("SELECT GENBA_NAME FROM T_KAISYA"));
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        return QString();
    }
}

// Works even before the module exists; a missing module, a failed read and an empty setting all
// end in the same default word.
QString siteWordOrDefault()
{
    const QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    return word.isEmpty() ? QStringLiteral("業務") : word;
}

TDM_db_m::~TDM_db_m()
{
    SQLC_ZIP.close();
    SQLC_DB.close();
    if (DM_db_m == this) DM_db_m = nullptr;
}

// Takes the time from the database server so that entries from several workstations share one
// clock. When the query fails or gives no valid time, this computer's clock answers instead, and
// the caller is not told which one it was.
QDateTime TDM_db_m::GET_SERVER_TIME()
{
    try {
        fb::Query q(SQLC_DB, QStringLiteral("select current_timestamp as jikan from rdb$database"));
        q.exec();
        if (q.next()) {
            const QDateTime t = q.value(0).toDateTime();
            q.close();
            if (t.isValid()) return t;
        }
    } catch (const fb::FbError &) {
    }
    return QDateTime::currentDateTime();
}

QDate TDM_db_m::CALC_START_DATE(quint16 y, quint16 m, const QString &closingDay) const
{
    return periods::calcStartDate(y, m, closingDay);
}

QDate TDM_db_m::CALC_END_DATE(quint16 y, quint16 m, const QString &closingDay) const
{
    return periods::calcEndDate(y, m, closingDay);
}

// Joins the host name and the first IPv4 address the name resolves to, skipping other protocols.
// With no IPv4 address the parentheses stay empty, as in "PC1 ()". The lookup blocks until the
// resolver answers.
QString TDM_db_m::workstationName()
{
    const QString host = QHostInfo::localHostName();
    QString ip;
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress &a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) { ip = a.toString(); break; }
    }
    return host + QStringLiteral(" (") + ip + QStringLiteral(")");
}

// Writes the logon row in a transaction of its own and returns False, showing nothing, on a
// database error or when a transaction is already open. With no current account id the row is
// still written, with an empty account name.
bool TDM_db_m::LOGON_COMMIT()
{
    const QString host = workstationName();
    QString account;
    const QString id = currentAccountId ? currentAccountId() : QString();
    if (!id.isEmpty()) {
        try {
            fb::Query q(SQLC_DB, QStringLiteral("SELECT ACCOUNT_NAME FROM T_ACCOUNT WHERE ACCOUNT_ID = :ACCOUNT_ID"));
            q.bind(QStringLiteral("ACCOUNT_ID"), id);
            q.exec();
            if (q.next()) account = q.value(0).toString();
        } catch (const fb::FbError &) {
            return false;
        }
    }
    if (SQLC_DB.inTransaction()) return false;
    try {
        // Read once, because the same value is stored in the row and remembered for LOGOUT_COMMIT;
        // a second reading would differ and the logout would not find its row.
        const QDateTime now = GET_SERVER_TIME();
        fb::TransactionGuard tr(SQLC_DB);
        fb::Query q(SQLC_DB, QStringLiteral(
            "INSERT INTO T_LOGON_LOG (LOGON_TIME, HOST_NAME, ACCOUNT_NAME) VALUES (:LOGON_TIME, :HOST_NAME, :ACCOUNT_NAME)"));
        q.bind(QStringLiteral("LOGON_TIME"), now);
        q.bind(QStringLiteral("HOST_NAME"), host);
        q.bind(QStringLiteral("ACCOUNT_NAME"), account);
        q.exec();
        tr.commit();
        // Remembered only after the commit, so a failed logon leaves the earlier values in place
        // and they keep matching a row that really exists.
        m_logonTime = now;
        m_logonHost = host;
        m_logonAccount = account;
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

// Closes the row of this session, found by the remembered logon time and host. True means that the
// statement was committed, not that a row was found.
bool TDM_db_m::LOGOUT_COMMIT()
{
    if (SQLC_DB.inTransaction()) return false;
    try {
        const QDateTime now = GET_SERVER_TIME();
        fb::TransactionGuard tr(SQLC_DB);
        fb::Query q(SQLC_DB, QStringLiteral(
            "UPDATE T_LOGON_LOG SET LOGOUT_TIME = :LOGOUT_TIME WHERE LOGON_TIME = :LOGON_TIME AND HOST_NAME = :HOST_NAME"));
        q.bind(QStringLiteral("LOGOUT_TIME"), now);
        // Without a logon the time is bound as null, and a comparison with null is never true in
        // SQL, so no row is touched.
        q.bind(QStringLiteral("LOGON_TIME"), m_logonTime.isValid() ? QVariant(m_logonTime) : QVariant());
        q.bind(QStringLiteral("HOST_NAME"), m_logonHost);
        q.exec();
        tr.commit();
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

// The statement must carry the parameter :S_DATE, which is bound to midnight at the start of the
// given day. With the "<" of both callers, an entry at 23:59 the day before goes and one at 0:00
// of the day itself stays.
bool TDM_db_m::deleteBefore(const QString &sql, const QDate &before)
{
    if (SQLC_DB.inTransaction()) return false;
    try {
        fb::TransactionGuard tr(SQLC_DB);
        fb::Query q(SQLC_DB, sql);
        q.bind(QStringLiteral("S_DATE"), QDateTime(before, QTime(0, 0)));
        q.exec();
        tr.commit();
        return true;
    } catch (const fb::FbError &) {
        return false;
    }
}

bool TDM_db_m::LOGON_LOGDELETE(const QDate &before)
{
    return deleteBefore(QStringLiteral("DELETE FROM T_LOGON_LOG WHERE LOGON_TIME < :S_DATE"), before);
}

bool TDM_db_m::LOG_DELETE(const QDate &before)
{
    return deleteBefore(QStringLiteral("DELETE FROM T_LOG WHERE MODIFY_TIME < :S_DATE"), before);
}

// Pads with zeros to ten digits, so 42 becomes "0000000042" and keys compared as text sort in the
// order of their numbers. A longer number is not cut.
QString TDM_db_m::formatKey(qint64 n)
{
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

// The procedure name is joined into the statement, not bound, so it has to be a constant of the
// program. A missing row or a null throws, as otherwise toLongLong would turn it into the key
// "0000000000".
QString TDM_db_m::NEW_KEY(const QString &procedure)
{
    fb::Query q(SQLC_DB, QStringLiteral("EXECUTE PROCEDURE ") + procedure);
    q.exec();
    if (!q.next() || q.value(0).isNull())
        throw fb::FbError(QStringLiteral("%1 が値を返しませんでした。").arg(procedure));
    return formatKey(q.value(0).toLongLong());
}

// Unlike NEW_KEY, takes the procedure's value as the highest key in use and adds one: 41 gives
// "0000000042". No row or a null counts as 0, so the first key is "0000000001".
QString TDM_db_m::NEXT_MAX_KEY(const QString &procedure)
{
    fb::Query q(SQLC_DB, QStringLiteral("EXECUTE PROCEDURE ") + procedure);
    q.exec();
    const qint64 max = q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0;
    return formatKey(max + 1);
}

// The key is set as soon as a record is begun, before the earlier handler runs, so that handler
// can already read it. The number is drawn even if the record is then cancelled.
void TDM_db_m::setKeyOnNewRecord(ds::ClientDataSet &dataSet, const QString &keyField,
                                 const QString &procedure)
{
    auto previous = dataSet.onNewRecord;
    dataSet.onNewRecord = [this, keyField, procedure, previous](ds::ClientDataSet &d) {
        d.fieldByName(keyField).setValue(NEW_KEY(procedure));
        if (previous) previous(d);
    };
}

// The key is drawn only when the record is posted, after the earlier handler, and only if the
// field is still null. A cancelled entry therefore uses up no number, and posting an existing
// record keeps its key.
void TDM_db_m::setKeyBeforePost(ds::ClientDataSet &dataSet, const QString &keyField,
                                const QString &procedure)
{
    auto previous = dataSet.beforePost;
    dataSet.beforePost = [this, keyField, procedure, previous](ds::ClientDataSet &d) {
        if (previous) previous(d);
        ds::Field &f = d.fieldByName(keyField);
        if (f.isNull()) f.setValue(NEW_KEY(procedure));
    };
}

// Only adds the row to CDS_LOG in memory; LOGGED_TRANSACTION writes it to the database, so call
// this from inside its work. Host and account are those of the last successful logon. Errors from
// the key procedure or the dataset escape to the caller.
void TDM_db_m::ADD_LOG(const QString &tableName, const QString &key1, const QString &key2,
                       const QString &state, const QString &summary, const QString &key3)
{
    if (!CDS_LOG.isActive()) CDS_LOG.open();
    CDS_LOG.append();
    CDS_LOG.fieldByName(QStringLiteral("LOG_ID")).setValue(NEW_KEY(QStringLiteral("STR_GET_LOG_ID")));
    CDS_LOG.fieldByName(QStringLiteral("MODIFY_TIME")).setValue(GET_SERVER_TIME());
    CDS_LOG.fieldByName(QStringLiteral("HOST_NAME")).setValue(m_logonHost);
    CDS_LOG.fieldByName(QStringLiteral("ACCOUNT_NAME")).setValue(m_logonAccount);
    CDS_LOG.fieldByName(QStringLiteral("TABLE_NAME")).setValue(tableName);
    CDS_LOG.fieldByName(QStringLiteral("P_KEI1")).setValue(key1);
    CDS_LOG.fieldByName(QStringLiteral("P_KEI2")).setValue(key2);
    CDS_LOG.fieldByName(QStringLiteral("P_KEI3")).setValue(key3);
    CDS_LOG.fieldByName(QStringLiteral("LOG_STATE")).setValue(state);
    // A long summary is cut to the column's width.
    const int width = CDS_LOG.fieldByName(QStringLiteral("BIKOU")).size();
    // A column size of zero or less tells nothing about the width, so 200 is used instead.
    CDS_LOG.fieldByName(QStringLiteral("BIKOU")).setValue(cp932::truncate(summary, width > 0 ? width : 200));
    CDS_LOG.post();
}

bool TDM_db_m::CDS_COMMIT(ds::ClientDataSet &dataSet)
{
    return COMMIT_ALL({&dataSet});
}

// Only the first recorded error counts, and a conflict takes precedence over a refusal. When the
// list is empty, value(0) yields a default error and the result is a default SaveFailure, whose
// kind is None.
SaveFailure TDM_db_m::failureOf(const ds::ClientDataSet &dataSet)
{
    const ds::ApplyError e = dataSet.applyErrors().value(0);
    if (e.conflict) return {SaveFailure::Conflict, e.message};
    if (e.refused) return {SaveFailure::Refused, e.message};
    if (!e.message.isEmpty()) return {SaveFailure::Error, e.message};
    return {};
}

// The same order of checks for an exception, except that the result is never None: whatever is
// neither a conflict nor a refused column is an Error.
SaveFailure TDM_db_m::failureOf(const fb::FbError &e)
{
    if (e.isUpdateConflict()) return {SaveFailure::Conflict, e.message()};
    if (!e.refusedColumn().isEmpty()) return {SaveFailure::Refused, e.message()};
    return {SaveFailure::Error, e.message()};
}

// Applies the datasets in the order of the list and stops at the first that reports an error, so
// the caller's order decides which table is written first. Either all of them are saved, or none.
bool TDM_db_m::COMMIT_ALL(const QList<ds::ClientDataSet *> &dataSets)
{
    SaveFailure why;
    const bool ok = LOGGED_TRANSACTION([&dataSets, &why]() {
        for (ds::ClientDataSet *d : dataSets) {
            // The argument 0 tolerates no failed row, and the result is the number of errors.
            if (d->applyUpdates(0) == 0) continue;
            why = failureOf(*d);
            return false;
        }
        return true;
    });
    // The change logs are merged only once the commit has succeeded; after a failure the edits
    // stay pending and the user can correct them and save again. The reason found in the work is
    // used only when LOGGED_TRANSACTION has not recorded one of its own.
    if (ok)
        for (ds::ClientDataSet *d : dataSets) d->mergeChangeLog();
    else if (LastSaveFailure.kind == SaveFailure::None)
        LastSaveFailure = why;
    return ok;
}

// Runs the work and then writes the gathered log rows, all in one transaction, so a change and its
// log entry are saved or lost together. The work must neither commit nor roll back; it returns
// False to give up, and may set LastSaveFailure before doing so.
bool TDM_db_m::LOGGED_TRANSACTION(const std::function<bool()> &work)
{
    LastSaveFailure = {};
    // A transaction already open belongs to someone else and is left untouched. The result is
    // False with the kind None, so no reason is given.
    if (SQLC_DB.inTransaction()) return false;
    // Undoes both halves, the database changes and the log rows in memory; rows left behind would
    // be written by the next save, although their change never happened. The rollback is
    // conditional because opening CDS_LOG or starting the transaction may be what failed. With the
    // kind None a reason already set by the work is kept.
    auto discard = [this](SaveFailure::Kind kind = SaveFailure::None, const QString &detail = QString()) {
        if (SQLC_DB.inTransaction()) SQLC_DB.rollback();
        if (CDS_LOG.isActive()) CDS_LOG.cancelUpdates();
        if (kind != SaveFailure::None) LastSaveFailure = {kind, detail};
        return false;
    };
    try {
        if (!CDS_LOG.isActive()) CDS_LOG.open();
        SQLC_DB.startTransaction();
        if (!work()) return discard();
        if (CDS_LOG.applyUpdates(0) > 0) {
            const SaveFailure why = failureOf(CDS_LOG);
            // An apply that failed without recording an error still counts as an Error, so this
            // failure is not left without a reason.
            return discard(why.kind == SaveFailure::None ? SaveFailure::Error : why.kind, why.detail);
        }
        SQLC_DB.commit();
    } catch (const fb::FbError &e) {
        const SaveFailure why = failureOf(e);
        return discard(why.kind, why.detail);
    } catch (const ds::LineRefused &e) {
        // Roll back before showing the message, so that the transaction is not held open while the
        // user reads it. The kind Shown tells the caller that the reason has already been
        // displayed.
        discard(SaveFailure::Shown);
        lines::say(e);
        return false;
    } catch (const ds::DataSetError &e) {
        return discard(SaveFailure::Error, e.message());
    } catch (const ds::Abort &) {
        // Abort is the silent way out: no new reason is recorded.
        return discard();
    } catch (const cp932::EncodeError &e) {
        return discard(SaveFailure::Error, e.message());
    }
    // Reached only after the commit. The log rows are marked as saved and then dropped, so the
    // next transaction starts with an empty log.
    CDS_LOG.mergeChangeLog();
    CDS_LOG.emptyDataSet();
    return true;
}

// Calls the write for each key in one transaction, and the first failure undoes the rows before it
// too. The write returns False when it could not change its row, which is reported as a conflict,
// and fills in the row's description for the text of a refusal. With no keys the transaction still
// commits.
bool TDM_db_m::EVERY_ROW_TRANSACTION(const QStringList &keys, const RowWrite &write, const ColumnName &columnName)
{
    return LOGGED_TRANSACTION([&]() {
        for (const QString &key : keys) {
            // Declared inside the loop so that a refusal never carries the description of the
            // previous row.
            QString row;
            try {
                if (write(key, row)) continue;
            } catch (const fb::FbError &e) {
                const fb::RefusedColumn &r = e.refusedColumn();
                // Errors that name no column go on to LOGGED_TRANSACTION, which sorts and records
                // them.
                if (r.isEmpty()) throw;
                const QString name = columnName ? columnName(r) : QString();
                // The caller's name for the column is preferred, the bare column name being the
                // fallback. The reason survives because returning False makes LOGGED_TRANSACTION
                // discard without setting another.
                LastSaveFailure = {SaveFailure::Refused, fb::refusalText(r.cause, name.isEmpty() ? r.column : name, row)};
                return false;
            }
            LastSaveFailure = {SaveFailure::Conflict, QString()};
            return false;
        }
        return true;
    });
}

// Deletes the key's rows from each table in the given order, so dependent tables belong before the
// master, and every table must have the key column under the same name. A table without matching
// rows is no failure. An empty label means that nothing is logged and the name is not read.
bool TDM_db_m::DELETE_WITH_LOG(const QString &key, const QString &keyColumn, const QString &masterTable,
                               const QString &nameColumn, const QString &label, const QStringList &tables)
{
    if (SQLC_DB.inTransaction()) return false;
    // Identifiers come from the callers' constants; the key is bound.
    QString name;
    if (!label.isEmpty()) {
        try {
            // The numbered places are filled with identifiers, which SQL cannot bind. For an
            // account this gives "SELECT ACCOUNT_NAME FROM T_ACCOUNT WHERE ACCOUNT_ID =
            // :ACCOUNT_ID". The name is read before the deletion because the log entry needs it
            // once the row is gone.
            fb::Query q(SQLC_DB, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%3").arg(nameColumn, masterTable, keyColumn));
            q.bind(keyColumn, key);
            q.exec();
            if (q.next()) name = q.value(0).toString();
        } catch (const fb::FbError &) {
            return false;
        }
    }
    return LOGGED_TRANSACTION([&]() {
        for (const QString &table : tables) {
            fb::Query q(SQLC_DB, QStringLiteral("DELETE FROM %1 WHERE %2 = :%2").arg(table, keyColumn));
            q.bind(keyColumn, key);
            q.exec();
        }
        if (!label.isEmpty()) ADD_LOG(label, key, QString(), QStringLiteral("削除"), name);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Field text handlers

void TDM_db_m::DATE_SetText(ds::Field &field, const QString &text)
{
    // Blank text clears the field. Text that is no date is reported here, and Abort then stops the
    // input before the field's value is changed, with no second message.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    bool ok = false;
    const QVariant date = ds::Field::convert(ds::FieldType::Date, t, &ok);
    if (!ok || date.isNull()) {
        messages::showMessage(messages::Kind::Error, QStringLiteral("日付として認識できません。"));
        throw ds::Abort();
    }
    // Stored at midnight, so that two typed dates compare by day alone.
    field.setValue(QDateTime(date.toDate(), QTime(0, 0)));
}

void TDM_db_m::TIMESetText(ds::Field &field, const QString &text)
{
    // A blank entry becomes null, not 0:00. Typed times all get the same fixed day, so they
    // compare by the clock alone.
    const std::optional<QTime> time = typedTime(text);
    if (!time) field.clear();
    else field.setValue(QDateTime(QDate(1899, 12, 31), *time));
}

std::optional<QTime> TDM_db_m::typedTime(const QString &text)
{
    // The mask's blanks may come as spaces or as its blank character.
    QString t = text;
    t.replace(u'_', u' ');
    // When nothing but colons and blanks is left, the user typed no time at all; this has to be
    // tested before the blanks are turned into zeros, or an empty entry would become 0:00.
    if (QString(t).remove(u':').trimmed().isEmpty()) return std::nullopt;
    // Each blank counts as the digit 0 in its place: "_8:3_" becomes "08:30", so a lone 3 in the
    // tens place means thirty minutes.
    t.replace(u' ', u'0');
    // Seconds are optional and each part may be short or empty; an empty part converts to 0, so
    // "8:" is read as 8:00.
    static const QRegularExpression shape(QStringLiteral("^(\\d{0,2}):(\\d{0,2})(?::(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = shape.match(t);
    const int h = m.captured(1).toInt(), min = m.captured(2).toInt(), sec = m.captured(3).toInt();
    // The match itself has to be tested: after a failed match the three captures are empty and
    // convert to 0:00:00, which is a valid time.
    if (!m.hasMatch() || !QTime::isValid(h, min, sec)) {
        messages::showMessage(messages::Kind::Error, QStringLiteral("入力した値は時刻として正しくありません。"));
        throw ds::Abort();
    }
    // Without a secondTruncation setting the seconds are cut, so 8:30:45 is stored as 8:30:00.
    const bool truncate = secondTruncation ? secondTruncation() : true;
    return QTime(h, min, truncate ? 0 : sec);
}

// ---------------------------------------------------------------------------
// Company record

void TDM_db_m::setUpCompanyRecord()
{
    auto dateText = [this](ds::Field &f, const QString &t) { DATE_SetText(f, t); };
    auto timeText = [this](ds::Field &f, const QString &t) { TIMESetText(f, t); };
    // The fiscal period ends a year after its start; KIMATSU is never typed.
    auto fiscalEnd = [](ds::Field &start) {
        ds::Field &end = start.dataSet().fieldByName(QStringLiteral("KIMATSU"));
        // Clearing the start gives an invalid end date, which clears the end field as well, so the
        // two never disagree after a change of the start.
        const QDate last = start.isNull() ? QDate() : periods::fiscalPeriodEnd(start.asDateTime().date());
        // The field refuses values while it is read-only, so the lock is lifted just for this
        // assignment and is restored on the exception path too; otherwise a failed assignment
        // would leave the field open to typing.
        end.setReadOnly(false);
        try {
            end.setValue(last.isValid() ? QVariant(QDateTime(last, QTime(0, 0))) : QVariant());
        } catch (...) {
            end.setReadOnly(true);
            throw;
        }
        end.setReadOnly(true);
    };
    const QString timeEdit = QStringLiteral("hh:nn:ss");
    CDS_KAISYA.define({
        ds::dateTime(QStringLiteral("KISYU")).setText(dateText).changed(fiscalEnd),
        ds::dateTime(QStringLiteral("KIMATSU")).setReadOnly(),
        ds::number(QStringLiteral("TAX_RITSU")).range(0, 100),
        ds::dateTime(QStringLiteral("SHINYA_S_TIME")).format(QStringLiteral("h:mm")).edit(timeEdit).setText(timeText),
        ds::dateTime(QStringLiteral("SHINYA_E_TIME")).format(QStringLiteral("h:mm")).edit(timeEdit).setText(timeText),
    });
    CDS_Q_ZIP.define({
        ds::text(QStringLiteral("ZIPCODE"), 16), ds::text(QStringLiteral("TODOUHUKEN"), 16),
        ds::text(QStringLiteral("SIKUTYOUSON"), 40), ds::text(QStringLiteral("TYOUIKI"), 80),
    });
}

namespace {
// Pairs a field of the new record with the company column it is filled from. The names may differ:
// K_ZANGYO_RITSU takes the value of ZANGYO_RITSU.
struct DefaultColumn {
    const char *target;
    const char *company;
};

// The lists are built on first use and shared from then on. Each name must exist in its dataset,
// since copyCompanyDefaults looks up both sides by name.
const std::vector<DefaultColumn> &defaultColumns(TDM_db_m::CompanyDefaults kind)
{
    static const std::vector<DefaultColumn> site{
        {"K_HAYADE_RITSU", "HAYADE_RITSU"},     {"K_ZANGYO_RITSU", "ZANGYO_RITSU"},
        {"K_ZANGYO60_RITSU", "ZANGYO60_RITSU"}, {"K_SHINYA_RITSU", "SHINYA_RITSU"},
        {"K_KYUJITSU_RITSU", "KYUJITSU_RITSU"}, {"K_CHIKOKU_RITSU", "CHIKOKU_RITSU"},
        {"K_SOTAI_RITSU", "SOTAI_RITSU"},
        {"K_HAYADE_RITSU_F", "HAYADE_RITSU_F"},     {"K_ZANGYO_RITSU_F", "ZANGYO_RITSU_F"},
        {"K_ZANGYO60_RITSU_F", "ZANGYO60_RITSU_F"}, {"K_SHINYA_RITSU_F", "SHINYA_RITSU_F"},
        {"K_KYUJITSU_RITSU_F", "KYUJITSU_RITSU_F"}, {"K_CHIKOKU_RITSU_F", "CHIKOKU_RITSU_F"},
        {"K_SOTAI_RITSU_F", "SOTAI_RITSU_F"},
        {"SHINYA_S_TIME", "SHINYA_S_TIME"}, {"SHINYA_E_TIME", "SHINYA_E_TIME"},
    };
    static const std::vector<DefaultColumn> billingDestination{
        {"SEIKYU_BIKOU", "SEIKYU_BIKOU"}, {"SEIKYU_FORMAT", "SEIKYU_FORMAT"},
        {"SEIKYU_MEISAI_FORMAT", "SEIKYU_MEISAI_FORMAT"},
        {"P_OPTION1", "P_OPTION1"}, {"P_OPTION2", "P_OPTION2"}, {"P_OPTION3", "P_OPTION3"},
        {"P_OPTION4", "P_OPTION4"}, {"P_OPTION5", "P_OPTION5"}, {"P_OPTION6", "P_OPTION6"},
        {"P_OPTION7", "P_OPTION7"}, {"P_OPTION8", "P_OPTION8"}, {"TAX_OUT", "TAX_OUT"},
    };
    static const std::vector<DefaultColumn> guard{
        {"SYOTEI_JIKAN_HI", "SYOTEI_JIKAN_HI"}, {"SYOTEI_JIKAN_TSUKI", "SYOTEI_JIKAN_TSUKI"},
        {"HENKEI_JIKAN_FLG", "HENKEI_JIKAN_FLG"},
    };
    static const std::vector<DefaultColumn> invoice{
        {"TAX_KUBUN", "TAX_KUBUN"}, {"TAX_RITSU", "TAX_RITSU"},
        {"P_OPTION2", "P_OPTION2"}, {"P_OPTION9", "P_OPTION9"},
    };
    switch (kind) {
    case TDM_db_m::CompanyDefaults::Site: return site;
    case TDM_db_m::CompanyDefaults::BillingDestination: return billingDestination;
    case TDM_db_m::CompanyDefaults::Guard: return guard;
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case TDM_db_m::CompanyDefaults::Invoice: break;
    }
    return invoice;
}
}

// Copies the value of each pair as it is, nulls included, so a field already filled is
// overwritten. Without an open copy holding the company row the target stays unchanged.
void TDM_db_m::copyCompanyDefaults(const ds::ClientDataSet &company, ds::ClientDataSet &target,
                                   CompanyDefaults kind)
{
    if (!company.isActive() || company.isEmpty()) return;
    for (const DefaultColumn &c : defaultColumns(kind)) {
        target.fieldByName(QLatin1String(c.target))
            .setValue(company.fieldByName(QLatin1String(c.company)).value());
    }
}

// Runs after the earlier handler, so where both set a field the company's value wins. DM_db_lookup
// is looked up when a record is begun, not here: it is built on this module's connection and so
// does not exist yet while this module is being constructed.
void TDM_db_m::setCompanyDefaultsOnNewRecord(ds::ClientDataSet &dataSet, CompanyDefaults kind)
{
    auto previous = dataSet.onNewRecord;
    dataSet.onNewRecord = [kind, previous](ds::ClientDataSet &d) {
        if (previous) previous(d);
        if (DM_db_lookup) copyCompanyDefaults(DM_db_lookup->CDS_T_KAISYA, d, kind);
    };
}

// Makes a real round trip to the server, because an open connection object does not show that the
// server still answers. An open transaction gives False without any attempt, a case
// CONNECTION_LOST sorts out beforehand.
bool TDM_db_m::connectionAnswers()
{
    if (!SQLC_DB.isOpen() || SQLC_DB.inTransaction()) return false;
    try {
        if (connectionProbe) {
            connectionProbe();
        } else if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive()) {
            // Doubles as an update: when it succeeds, the company copy holds the current settings.
            DM_db_lookup->CDS_T_KAISYA.refresh();
        } else {
            fb::Query q(SQLC_DB, QStringLiteral("SELECT * FROM T_KAISYA"));
            q.exec();
            // Reads to the end so that fetching the rows is tested as well as running the
            // statement.
            while (q.next()) {}
        }
        return true;
    } catch (const fb::FbError &) {
    } catch (const ds::DataSetError &) {
    }
    return false;
}

// Returns True when the connection answers or could be restored, and otherwise shows why not. Call
// it with no transaction open: connectionAnswers takes an open one for no answer, and the
// re-opening would follow.
bool TDM_db_m::DB_CONNECT_CHK()
{
    if (connectionAnswers()) return true;
    // F_re_connect: a notice while both connections are re-opened.
    messages::showNotice(QStringLiteral("データベース再接続中．．．"));
    // The company database through the one way that never attaches to a
    // database a restore is replacing or left damaged.
    const CompanyDatabase::Opened company = CompanyDatabase::Open(SQLC_DB);
    bool ok = company.ok();
    // SQLC_ZIP is re-opened after a successful company open, or when it uses a different database.
    // If both use the same one and the company open was refused, it is left alone, as re-opening
    // it would attach to the very database just refused.
    if (ok || SQLC_ZIP.database() != SQLC_DB.database()) {
        try {
            SQLC_ZIP.close();
            SQLC_ZIP.open();
        } catch (const fb::FbError &) {
            ok = false;
        }
    }
    messages::closeNotice();
    if (ok) {
        // The version is for information only; if it cannot be read, the earlier values stay and
        // the connection still counts as restored.
        try { GET_FIREBIRD_VERSION(); } catch (const fb::FbError &) {}
        return true;
    }
    // The first four refusals have a text of their own that tells the user what is going on. None
    // occurs here when the company database opened but SQLC_ZIP did not, and gets the general
    // network message like a plain failure.
    switch (company.refusal) {
    case CompanyDatabase::Refusal::RestorePending:
    case CompanyDatabase::Refusal::ShutDown:
    case CompanyDatabase::Refusal::InUse:
    case CompanyDatabase::Refusal::NotOwnData:
        messages::showMessage(messages::Kind::Error, company.text());
        break;
    case CompanyDatabase::Refusal::None:
    case CompanyDatabase::Refusal::Failed:
        messages::showMessage(messages::Kind::Warning, lostConnectionText());
        break;
    }
    return false;
}

QString TDM_db_m::lostConnectionText()
{
    return QStringLiteral("サーバと接続できません。ネットワーク環境を確認後、再度実行してください。");
}

// Only asks; it neither re-opens nor shows anything. During a transaction no probe is possible, so
// the connection is taken as alive.
bool TDM_db_m::CONNECTION_LOST()
{
    if (!SQLC_DB.isOpen()) return true;
    if (SQLC_DB.inTransaction()) return false;
    return !connectionAnswers();
}

// Joins the major and minor structure numbers with a dot. Without a row both members keep their
// values; errors escape to the caller.
void TDM_db_m::GET_FIREBIRD_VERSION()
{
    fb::Query q(SQLC_DB, QStringLiteral(
        "SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION'), MON$ODS_MAJOR, MON$ODS_MINOR FROM MON$DATABASE"));
    q.exec();
    if (q.next()) {
        FBVersion = q.value(0).toString();
        ODSVersion = QStringLiteral("%1.%2").arg(q.value(1).toLongLong()).arg(q.value(2).toLongLong());
    }
}

// Lets records be added to the dataset only while the flag is True. The flag is held by reference
// and must outlive the dataset's handlers. Each opening lowers it, so code that adds rows raises
// it after the open and lowers it again itself, since an insert does not.
void TDM_db_m::guardAppend(ds::ClientDataSet &dataSet, bool &flag)
{
    auto beforeInsert = dataSet.beforeInsert;
    dataSet.beforeInsert = [&flag, beforeInsert](ds::ClientDataSet &d) {
        if (!flag) throw ds::Abort();  // refused silently
        if (beforeInsert) beforeInsert(d);
    };
    auto afterOpen = dataSet.afterOpen;
    dataSet.afterOpen = [&flag, afterOpen](ds::ClientDataSet &d) {
        // Lowered before the earlier handler runs, so that handler may raise it again to add rows
        // of its own.
        flag = false;
        if (afterOpen) afterOpen(d);
    };
}

// ---------------------------------------------------------------------------
// Code tables

void TDM_db_m::setUpCodeTables()
{
    // Prices are shown with separators and at most two decimals, edited plain.
    CDS_BETTO.define({
        ds::number(QStringLiteral("TANKA")).label(QStringLiteral("単価")).format(QStringLiteral(",0.##")).edit(QStringLiteral("0.##")),
        ds::number(QStringLiteral("G_TANKA")).label(QStringLiteral("原価単価")).format(QStringLiteral(",0.##")).edit(QStringLiteral("0.##")),
    });
    auto dateText = [this](ds::Field &f, const QString &t) { DATE_SetText(f, t); };
    const QString dateFormat = QStringLiteral("yyyy/mm/dd");
    CDS_SYARYO.define({
        ds::dateTime(QStringLiteral("TOROKU_DATE")).format(dateFormat).edit(dateFormat).setText(dateText),
        ds::dateTime(QStringLiteral("SYAKEN_DATE")).format(dateFormat).edit(dateFormat).setText(dateText),
    });
    // The key is drawn at posting, so an entry that is begun and then cancelled uses up no number.
    setKeyBeforePost(CDS_SYARYO, QStringLiteral("SYARYO_ID"), QStringLiteral("STR_GET_SYARYO_ID"));
    CDS_Q_BETTO.define({
        ds::number(QStringLiteral("TANKA")).format(QStringLiteral(",0.##")),
        ds::number(QStringLiteral("G_TANKA")).format(QStringLiteral(",0.##")),
    });
    CDS_Q_SYARYO.define({
        ds::dateTime(QStringLiteral("TOROKU_DATE")).format(dateFormat),
        ds::dateTime(QStringLiteral("SYAKEN_DATE")).format(dateFormat),
    });
}

// Finds the dataset through a pointer to member in the code table's entry, applied to this module.
// An unknown name and a table without a list dataset give the same DataSetError, so callers have
// one kind of error to handle.
ds::ClientDataSet &TDM_db_m::codeListDataSet(const QString &tableName)
{
    const codes::Table *t = nullptr;
    try {
        t = &codes::table(tableName);
    } catch (const std::out_of_range &) {
    }
    if (!t || !t->list) throw ds::DataSetError(QStringLiteral("コードテーブル '%1' がありません。").arg(tableName));
    return this->*(t->list);
}

// The same search for the dataset used for editing. It is checked separately because an entry may
// have one of the two datasets and not the other.
ds::ClientDataSet &TDM_db_m::codeTableDataSet(const QString &tableName)
{
    const codes::Table *t = nullptr;
    try {
        t = &codes::table(tableName);
    } catch (const std::out_of_range &) {
    }
    if (!t || !t->edit) throw ds::DataSetError(QStringLiteral("コードテーブル '%1' がありません。").arg(tableName));
    return this->*(t->edit);
}

// ---------------------------------------------------------------------------
// User accounts and their rights

void TDM_db_m::setUpAccounts()
{
    // The account id is set when the record is begun, so it can already be read before the account
    // is posted.
    setKeyOnNewRecord(CDS_ACCOUNT, QStringLiteral("ACCOUNT_ID"), QStringLiteral("STR_GET_ACCOUNT_ID"));
    CDS_ACCOUNT.define({ds::text(QStringLiteral("ACCOUNT_ID"), 10).key()});

    CDS_Q_ACCOUNT.define({ds::internal(QStringLiteral("SORT_COLUMN"), ds::FieldType::Integer)});

    const QStringList fromAction = {QStringLiteral("ACTION_NAME"), QStringLiteral("KUBUN"),
                                    QStringLiteral("KINOU"), QStringLiteral("BIKOU")};
    CDS_ACC_ACTION.define({
        ds::text(QStringLiteral("ACCOUNT_ID"), 10).key(),
        ds::text(QStringLiteral("ACTION_ID"), 10).key(),
        ds::calculated(QStringLiteral("ACTION_NAME"), ds::FieldType::String, 100),
        ds::calculated(QStringLiteral("KUBUN"), ds::FieldType::String, 100),
        ds::calculated(QStringLiteral("KINOU"), ds::FieldType::String, 100),
        ds::calculated(QStringLiteral("BIKOU"), ds::FieldType::String, 200),
        ds::calculated(QStringLiteral("SORT_ID"), ds::FieldType::Integer),
    });
    // Fills the descriptive fields from the T_ACTION copy in memory, without a query per row.
    // While that copy is closed, or the row has no action id yet, they are left unset.
    CDS_ACC_ACTION.onCalcFields = [fromAction](ds::ClientDataSet &d) {
        if (!DM_db_lookup || !DM_db_lookup->CDS_T_ACTION.isActive()) return;
        const QVariant id = d.fieldByName(QStringLiteral("ACTION_ID")).value();
        if (id.isNull()) return;
        const ds::ClientDataSet &actions = DM_db_lookup->CDS_T_ACTION;
        for (const QString &f : fromAction)
            d.fieldByName(f).setValue(actions.lookup(QStringLiteral("ACTION_ID"), id, f));
        d.fieldByName(QStringLiteral("SORT_ID"))
            .setValue(actions.lookup(QStringLiteral("ACTION_ID"), id, QStringLiteral("SORT_ID")));
    };
    // Rows of rights can be added only while AccActionAppendFlg is raised, and opening the dataset
    // lowers it.
    guardAppend(CDS_ACC_ACTION, AccActionAppendFlg);
}

// The rights are applied before the account, both in one transaction, so a failure in either
// leaves the stored account and its rights as they were.
bool TDM_db_m::ACCOUNT_COMMIT()
{
    return COMMIT_ALL({&CDS_ACC_ACTION, &CDS_ACCOUNT});
}

// The rights go first, so at no point do they refer to an account already deleted. The log entry
// carries the account's id and the name read before the deletion.
bool TDM_db_m::ACCOUNT_DELETE(const QString &accountId)
{
    return DELETE_WITH_LOG(accountId, QStringLiteral("ACCOUNT_ID"), QStringLiteral("T_ACCOUNT"),
                           QStringLiteral("ACCOUNT_NAME"), QStringLiteral("ユーザー"),
                           {QStringLiteral("T_ACC_ACTION"), QStringLiteral("T_ACCOUNT")});
}

#include "moc_TDM_db_m.cpp"
