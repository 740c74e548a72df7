#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace fb { class Connection; }

// The checks the windows make before a placement is added, changed or
// removed. Each shows nothing; a database error escapes as fb::FbError. The
// day is compared as a date. The company's lock switches (S_SUMI_FLG,
// K_SUMI_FLG) come from DM_db_lookup's company copy, or from T_KAISYA when
// the copy is closed; a lock counts only while its switch is "1".
namespace placement {

// Billing lock of a site on a day: a locked invoice covering the day bills the site.
bool S_LOCK_CHK(fb::Connection &db, const QString &GENBA_ID, const QDateTime &day);
// Pay lock of a guard on a day: a locked pay statement of his covers the day.
bool K_LOCK_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day);
// Retired: his leaving date is on or before the day.
bool TAISYOKU_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day);
// The lock marks of a record or row (S_SUMI_FLG, K_SUMI_FLG of its own).
bool billingMarked(fb::Connection &db, const QVariant &S_SUMI_FLG);
bool payMarked(fb::Connection &db, const QVariant &K_SUMI_FLG);

// The company's switches ("1" = the lock is in use).
bool billingLockInUse(fb::Connection &db);
bool payLockInUse(fb::Connection &db);

}
