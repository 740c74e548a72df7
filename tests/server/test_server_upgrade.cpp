// The schema upgrade against a database on the server: isql logs on with the
// password it finds in its own environment only.
#include "ServerDatabase.h"

#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "schema/SchemaCreator.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QStringList g_shown;
void record(messages::Kind, const QString &text) { g_shown << text; }
}

TEST(ServerUpgrade, ScriptReachesTheServerWithThePasswordInIsqlsEnvironment)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    const QString dir = qEnvironmentVariable("RAVOMENDA_TEST_SERVER_DIR", QStringLiteral("/var/tmp"));
    const QString database = qEnvironmentVariable("RAVOMENDA_TEST_SERVER") + u':' + dir
                             + QStringLiteral("/server-upgrade-%1.fdb").arg(QDateTime::currentMSecsSinceEpoch());
    {
        fb::Connection c;
        ServerDatabase::configure(c, database);
        c.createDatabase();
        SchemaCreator::apply(c, SchemaCreator::Business);
        c.executeImmediate(QStringLiteral("ALTER TABLE T_SYAIN DROP K_R_NAME, DROP K_R_TSUZUKIGARA, DROP K_R_TEL"));
        c.close();
    }
    TDM_db_m dm;
    ServerDatabase::configure(dm.SQLC_DB, database);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    QTemporaryDir scratch;
    lookup.isqlRunner().setScriptFolder(scratch.path() + QStringLiteral("/Ravomenda5"));
    g_shown.clear();
    const auto previous = messages::setHandler(record);

    const bool ok = lookup.DB_UPDATE();
    messages::setHandler(previous);
    EXPECT_TRUE(ok) << g_shown.join(u'\n').toStdString();
    EXPECT_TRUE(lookup.DB_FIELD_CHK(QStringLiteral("SELECT K_R_NAME, K_R_TSUZUKIGARA, K_R_TEL FROM T_SYAIN")));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("ISC_PASSWORD"));
}
