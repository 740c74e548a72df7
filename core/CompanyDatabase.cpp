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
    return u"前回のリストア（データの復元）が最後まで終わっていないため、データベースを開けません。\r\n\r\n"_s
           u"プログラムを終了して、もう一度起動してください。起動時に復元前のデータに戻します。"_s;
}

QString CompanyDatabase::Opened::text() const
{
    switch (refusal) {
    case Refusal::None: return {};
    case Refusal::RestorePending: return PendingText();
    case Refusal::ShutDown: return fb::databaseShutDownText();
    case Refusal::InUse: return fb::databaseInUseText() + u"\r\n\r\n"_s + fb::databaseInUseAdvice();
    case Refusal::Failed: break;
    }
    return error;
}

CompanyDatabase::Opened CompanyDatabase::Open(fb::Connection &db)
{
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
    return {};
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
        fb::Query t(c, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_KAISYA'"_s);
        t.exec();
        s.whole = t.next() && t.value(0).toInt() > 0;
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
