#include "CompanyDatabase.h"

#include "core/RestoreRecord.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"

#include <QDateTime>

#include <firebird/Interface.h>

using namespace Qt::StringLiterals;

QString CompanyDatabase::PendingText()
{
    return u"前回のリストア（データの復元）の記録が残っているため、データベースを開けません。\r\n\r\n"_s
           u"プログラムを終了して、もう一度起動してください。起動時にデータベースの状態を確認し、"_s
           u"途中まで置き換えられていれば復元前のデータに戻してから開きます。"_s;
}

QString CompanyDatabase::NotOwnDataText()
{
    const QString newest = RestoreRecord::NewestSafetyBackup();
    return u"データベースに、このシステムのデータが入っていません。\r\n"_s
           u"このシステム以外のデータベースに置き換えられている可能性があります。\r\n\r\n"_s
           u"データベースは開いていません。\r\n\r\n"_s
           + (newest.isEmpty() ? u"システム管理者に連絡して、バックアップからデータを戻してください。"_s
                               : u"このコンピュータでリストアの前に作成した、最新のバックアップは次のとおりです。\r\n"_s
                                     + RestoreRecord::Where(newest)
                                     + u"\r\n\r\nシステム管理者に連絡して、このバックアップからデータを戻してください。"_s);
}

QString CompanyDatabase::Opened::text() const
{
    switch (refusal) {
    case Refusal::None: return {};
    case Refusal::RestorePending: return PendingText();
    case Refusal::NotOwnData: return NotOwnDataText();
    case Refusal::ShutDown: return fb::databaseShutDownText();
    case Refusal::InUse: return fb::databaseInUseText() + u"\r\n\r\n"_s + fb::databaseInUseAdvice();
    case Refusal::Failed: break;
    }
    return error;
}

namespace {

CompanyDatabase::Opened attach(fb::Connection &db, bool company)
{
    using Refusal = CompanyDatabase::Refusal;
    db.close();
    if (RestoreRecord::Pending(db.database())) return {.refusal = Refusal::RestorePending};
    try {
        db.open();
    } catch (const fb::FbError &e) {
        if (fb::isDatabaseShutDown(e)) return {.refusal = Refusal::ShutDown};
        if (fb::isDatabaseInUse(e)) return {.refusal = Refusal::InUse};
        return {.refusal = Refusal::Failed, .error = e.message()};
    }
    // The owner's single attachment of a database in maintenance gets in.
    if (fb::isShutDown(db)) {
        db.close();
        return {.refusal = Refusal::ShutDown};
    }
    if (!company) return {};
    try {
        if (CompanyDatabase::MissingTables(db).isEmpty()) return {};
        db.close();
        return {.refusal = Refusal::NotOwnData};
    } catch (const fb::FbError &e) {
        db.close();
        return {.refusal = Refusal::Failed, .error = e.message()};
    }
}

}

CompanyDatabase::Opened CompanyDatabase::Open(fb::Connection &db) { return attach(db, true); }

CompanyDatabase::Opened CompanyDatabase::OpenBeside(fb::Connection &c, const fb::Connection &company)
{
    return attach(c, c.database() == company.database());
}

QStringList CompanyDatabase::OwnTables()
{
    return {u"T_KAISYA"_s,   u"T_ACTION"_s,          u"T_ACC_ACTION"_s,   u"T_SYAIN"_s,         u"T_BASYO"_s,
            u"T_GENBA"_s,    u"T_GENBA_RIREKI"_s,    u"T_K_PATTERN"_s,    u"T_K_PATTERN_M"_s,   u"T_KANSEI"_s,
            u"T_KANSEI_BETTO"_s, u"T_KANSEI_MEISAI"_s, u"T_SEIKYU"_s,     u"T_S_MIDASHI"_s,     u"T_S_BETTO"_s,
            u"T_NYUKIN"_s,   u"T_KARIBARAI"_s,       u"T_KYUYO"_s,        u"T_KYUYO_MEISAI"_s,  u"T_KYUYO_NAME_LIST"_s,
            u"T_KYUYO_TEATE2"_s, u"T_KYOIKU_J_SUB"_s};
}

QStringList CompanyDatabase::MissingTables(fb::Connection &open)
{
    QStringList missing = OwnTables();
    fb::Query q(open, u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS"
                      u" WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"_s);
    q.exec();
    while (q.next()) missing.removeAll(q.value(0).toString());
    return missing;
}

int CompanyDatabase::Attachments(fb::Connection &open)
{
    // On Firebird 3 the garbage collector and the cache writer are
    // attachments too: only user attachments count.
    fb::Query q(open, u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"_s);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

CompanyDatabase::State CompanyDatabase::Probe(const fb::Connection &like)
{
    State s;
    fb::Connection c;
    c.setDatabase(like.database());
    c.setUser(like.user());
    c.setPassword(like.password());
    try {
        c.open();
        s.reached = true;
        {
            fb::Query q(c, u"SELECT MON$SHUTDOWN_MODE, MON$CREATION_DATE FROM MON$DATABASE"_s);
            q.exec();
            if (q.next()) {
                s.online = q.value(0).toInt() == 0;
                s.creation = q.value(1).toDateTime().toString(Qt::ISODateWithMs);
            }
        }
        s.whole = MissingTables(c).isEmpty();
    } catch (const fb::FbError &e) {
        if (fb::isDatabaseShutDown(e)) {
            s.reached = true;
            s.online = false;
        } else {
            s.reached = false;
            s.inUse = fb::isDatabaseInUse(e);
            s.missing = e.hasCode(isc_io_error) && !s.inUse;
            s.error = e.message();
        }
    }
    c.close();
    return s;
}
