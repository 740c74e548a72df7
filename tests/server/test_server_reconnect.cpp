/*
 * Checks that a data module notices a stopped server, reports the failed reconnection, and
 * recovers once the server is back. Both handlers append to one shared list, so messages and
 * notices are compared in the order they were shown.
 */
#include "ServerDatabase.h"

#include "core/Messages.h"
#include "core/TDM_db_m.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
QStringList events;
void recordMessage(messages::Kind, const QString &text) { events << text; }
// Empty notices are dropped, so the exact list comparisons see only those with words.
void recordNotice(const QString &text) { if (!text.isEmpty()) events << text; }

bool serverCtl(const char *what)
{
    // Waits for the control program to end; a failed start or crash gives a negative result and
    // counts as failure too.
    return QProcess::execute(qEnvironmentVariable("RAVOMENDA_TEST_SERVER_CTL"), {QString::fromLatin1(what)}) == 0;
}
}

// Stops the server under a connected data module and starts it again.
TEST(ServerReconnect, SaveCheckReconnectsAfterTheServerReturns)
{
    if (!ServerDatabase::available() || qEnvironmentVariableIsEmpty("RAVOMENDA_TEST_SERVER_CTL"))
        GTEST_SKIP() << "needs a test server this run started";
    TDM_db_m dm;
    ServerDatabase::configure(dm.SQLC_DB, ServerDatabase::shared().connectionString());
    ServerDatabase::configure(dm.SQLC_ZIP, ServerDatabase::shared().connectionString());
    dm.SQLC_DB.open();
    dm.SQLC_ZIP.open();
    dm.GET_FIREBIRD_VERSION();
    EXPECT_TRUE(dm.FBVersion.startsWith(QStringLiteral("3.")));
    EXPECT_TRUE(dm.ODSVersion.startsWith(QStringLiteral("12.")));
    events.clear();
    messages::setHandler(recordMessage);
    messages::setNoticeHandler(recordNotice);
    EXPECT_TRUE(dm.DB_CONNECT_CHK());
    EXPECT_TRUE(events.isEmpty());

    ASSERT_TRUE(serverCtl("stop"));
    EXPECT_FALSE(dm.DB_CONNECT_CHK());
    EXPECT_EQ(events, (QStringList{QStringLiteral("データベース再接続中．．．"),
                                   QStringLiteral("サーバと接続できません。ネットワーク環境を確認後、再度実行してください。")}));

    ASSERT_TRUE(serverCtl("start"));
    events.clear();
    EXPECT_TRUE(dm.DB_CONNECT_CHK());
    // Exactly one entry: a successful reconnection shows its notice and adds no message.
    EXPECT_EQ(events, QStringList{QStringLiteral("データベース再接続中．．．")});
    EXPECT_TRUE(dm.SQLC_DB.isOpen());
    // The handlers are not tied to dm, so without this later tests would keep adding to events.
    messages::setHandler(nullptr);
    messages::setNoticeHandler(nullptr);
}
