/*
 * Answers the yes-or-no questions asked before a placement is touched: is the site's billing
 * locked, is the guard's pay locked, has the guard left. The lock checks ask the company switch
 * first and search the invoices or pay statements only when it is on. No result is kept between
 * calls.
 */
#include "PlacementGuards.h"

#include "core/TDM_db_lookup.h"
#include "core/fb/FbQuery.h"

namespace placement {

namespace {

QDateTime dayStart(const QDateTime &day)
{
    return QDateTime(day.date(), QTime(0, 0));
}

bool companySwitch(fb::Connection &db, const char *column)
{
    const QString name = QString::fromLatin1(column);
    // The copy serves only when it belongs to the same connection, is open and holds a row;
    // otherwise the table is read through db.
    if (DM_db_lookup && &DM_db_lookup->connection() == &db && DM_db_lookup->CDS_T_KAISYA.isActive()
        && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        return DM_db_lookup->CDS_T_KAISYA.fieldByName(name).asString() == QLatin1String("1");
    // Identifiers are our own constants.
    fb::Query q(db, QStringLiteral("SELECT %1 FROM T_KAISYA").arg(name));
    q.exec();
    // Without a company row the lock counts as not in use.
    return q.next() && q.value(0).toString() == QLatin1String("1");
}

bool anyRow(fb::Connection &db, const QString &sql, const QString &key, const QDateTime &day)
{
    fb::Query q(db, sql);
    q.bind(QStringLiteral("ID"), key);
    q.bind(QStringLiteral("DAY"), dayStart(day));
    q.exec();
    return q.next();
}

}

bool billingLockInUse(fb::Connection &db) { return companySwitch(db, "S_SUMI_FLG"); }
bool payLockInUse(fb::Connection &db) { return companySwitch(db, "K_SUMI_FLG"); }

// Periods are stored as whole days; their date parts are compared.
bool S_LOCK_CHK(fb::Connection &db, const QString &GENBA_ID, const QDateTime &day)
{
    if (!billingLockInUse(db)) return false;
    // Both ends of the period count: an invoice from 1 to 31 May locks 1 May and 31 May alike.
    return anyRow(db, QStringLiteral(
        "SELECT FIRST 1 S.SEIKYU_ID FROM T_SEIKYU S JOIN T_S_MIDASHI M ON M.SEIKYU_ID = S.SEIKYU_ID"
        " WHERE M.GENBA_ID = :ID AND CAST(S.S_DATE AS DATE) <= CAST(:DAY AS DATE)"
        " AND CAST(S.E_DATE AS DATE) >= CAST(:DAY AS DATE) AND S.LOCK_FLG IS NOT NULL"), GENBA_ID, day);
}

bool K_LOCK_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day)
{
    if (!payLockInUse(db)) return false;
    return anyRow(db, QStringLiteral(
        "SELECT FIRST 1 KYUYO_ID FROM T_KYUYO WHERE SYAIN_ID = :ID"
        " AND CAST(S_DATE AS DATE) <= CAST(:DAY AS DATE) AND CAST(E_DATE AS DATE) >= CAST(:DAY AS DATE)"
        " AND LOCK_FLG IS NOT NULL"), SYAIN_ID, day);
}

bool TAISYOKU_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day)
{
    fb::Query q(db, QStringLiteral("SELECT TAISYA FROM T_SYAIN WHERE SYAIN_ID = :ID"));
    q.bind(QStringLiteral("ID"), SYAIN_ID);
    q.exec();
    // An unknown guard or an empty leaving date counts as not retired. With 31 March stored, 30
    // March gives false and 31 March true.
    if (!q.next() || q.value(0).isNull()) return false;
    return day.date() >= q.value(0).toDateTime().date();
}

bool billingMarked(fb::Connection &db, const QVariant &S_SUMI_FLG)
{
    // The record's own mark is tested first, so the switch is looked up only for marked records.
    return !S_SUMI_FLG.isNull() && !S_SUMI_FLG.toString().isEmpty() && billingLockInUse(db);
}

bool payMarked(fb::Connection &db, const QVariant &K_SUMI_FLG)
{
    return !K_SUMI_FLG.isNull() && !K_SUMI_FLG.toString().isEmpty() && payLockInUse(db);
}

}
