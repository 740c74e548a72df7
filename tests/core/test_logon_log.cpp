/*
 * Tests the logon log of the data module against a fresh database per test. A logon records time,
 * host and account, the logout completes the same row, and two methods delete old log rows by
 * date. Further tests cover a logon without an account, the refusal to work inside an open
 * transaction, and the clock used when the database is closed.
 */
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class LogonLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(TestDatabase::createFresh(QStringLiteral("logon-%1.fdb").arg(++counter)));
        dm->SQLC_DB.open();
    }
    // Expects a query that yields a row, as COUNT(*) does; the result of next() is not checked.
    qint64 count(const QString &sql)
    {
        fb::Query q(dm->SQLC_DB, sql);
        q.exec();
        q.next();
        return q.value(0).toLongLong();
    }
    static inline int counter = 0;
    std::unique_ptr<TDM_db_m> dm;
};
}

TEST_F(LogonLog, LogonAndLogoutAtServerTime)
{
    dm->SQLC_DB.executeImmediate(QStringLiteral(
        "INSERT INTO T_ACCOUNT (ACCOUNT_ID, ACCOUNT_CD, ACCOUNT_NAME) VALUES ('0000000007', '007', '事務　一郎')"));
    // The module asks this callback who is logged on; the name is then found through the T_ACCOUNT
    // row above.
    dm->currentAccountId = [] { return QStringLiteral("0000000007"); };
    // Taken from the same clock as the logon time, so the comparison does not depend on the
    // workstation's clock.
    const QDateTime before = dm->GET_SERVER_TIME();
    ASSERT_TRUE(dm->LOGON_COMMIT());
    // "host (first IPv4)"
    EXPECT_TRUE(dm->logonHostName().startsWith(TDM_db_m::workstationName().section(u' ', 0, 0)));
    EXPECT_TRUE(dm->logonHostName().endsWith(u')'));
    EXPECT_EQ(dm->logonAccountName(), QStringLiteral("事務　一郎"));
    EXPECT_GE(dm->logonTime(), before);
    ASSERT_TRUE(dm->LOGOUT_COMMIT());

    fb::Query q(dm->SQLC_DB, QStringLiteral("SELECT LOGON_TIME, HOST_NAME, ACCOUNT_NAME, LOGOUT_TIME FROM T_LOGON_LOG"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime(), dm->logonTime());
    EXPECT_EQ(q.value(1).toString(), dm->logonHostName());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("事務　一郎"));
    EXPECT_GE(q.value(3).toDateTime(), q.value(0).toDateTime());
    // The logout filled in the logon's row instead of adding a second one.
    EXPECT_FALSE(q.next());
}

TEST_F(LogonLog, NobodyLoggedOnAndRefusedInsideATransaction)
{
    // Without a callback set the logon still succeeds and the account name stays empty.
    ASSERT_TRUE(dm->LOGON_COMMIT());
    EXPECT_EQ(dm->logonAccountName(), QString());
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(dm->LOGON_COMMIT());
    EXPECT_FALSE(dm->LOGOUT_COMMIT());
    EXPECT_FALSE(dm->LOG_DELETE(QDate(2030, 1, 1)));
    EXPECT_FALSE(dm->LOGON_LOGDELETE(QDate(2030, 1, 1)));
    dm->SQLC_DB.rollback();
}

TEST_F(LogonLog, DeletesRowsBeforeTheDateAtMidnight)
{
    for (const char *t : {"2011-01-30 23:59:59", "2011-01-31 00:00:00", "2011-01-31 08:00:00"}) {
        dm->SQLC_DB.executeImmediate(QStringLiteral(
            "INSERT INTO T_LOGON_LOG (LOGON_TIME, HOST_NAME) VALUES ('%1', 'pc (10.0.0.1)')").arg(QLatin1String(t)));
        // The key is built from the time of day: 23:59:59 gives 235959, which keeps the three rows
        // distinct.
        dm->SQLC_DB.executeImmediate(QStringLiteral(
            "INSERT INTO T_LOG (LOG_ID, MODIFY_TIME) VALUES ('%1', '%2')").arg(QString::fromLatin1(t).right(8).remove(u':'), QLatin1String(t)));
    }
    // The time of day of the argument does not matter: the date is bound at 00:00.
    ASSERT_TRUE(dm->LOGON_LOGDELETE(QDateTime(QDate(2011, 1, 31), QTime(18, 0)).date()));
    ASSERT_TRUE(dm->LOG_DELETE(QDate(2011, 1, 31)));
    // Of the three rows just 30 January 23:59:59 goes. The one at exactly 00:00:00 on the 31st
    // stays, so the limit itself is not deleted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOGON_LOG")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), 2);
}

TEST_F(LogonLog, ServerTimeFallsBackToTheLocalClock)
{
    dm->SQLC_DB.close();
    const QDateTime t = dm->GET_SERVER_TIME();
    // Two seconds of slack cover the time that passes between the two clock readings.
    EXPECT_LE(qAbs(t.secsTo(QDateTime::currentDateTime())), 2);
}
