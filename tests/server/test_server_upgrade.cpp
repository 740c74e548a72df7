// The schema upgrade against a database on the server: isql logs on with the
// password it finds in its own environment only.
#include "ServerDatabase.h"
#include "support/SelfProcess.h"
#include "support/UpgradeChild.h"

#include "core/CompanyDatabase.h"
#include "core/Messages.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "schema/SchemaCreator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// Holds the messages of one upgrade run: record appends to it, and each test clears it before the
// run whose messages it reads.
QStringList g_shown;
void record(messages::Kind, const QString &text) { g_shown << text; }
}

TEST(ServerUpgrade, ScriptReachesTheServerWithThePasswordInIsqlsEnvironment)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
    // Both variables go first so that the last check means something: ISC_PASSWORD can then be in
    // this process's environment only if something put it there during the test.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    // The folder lies on the server, since it follows the host in the connection string. With host
    // "srv" and the default folder the name becomes
    // "srv:/var/tmp/server-upgrade-<milliseconds>.fdb", and the time keeps one run's file apart
    // from the next one's.
    const QString dir = qEnvironmentVariable("RAVOMENDA_TEST_SERVER_DIR", QStringLiteral("/var/tmp"));
    const QString database = qEnvironmentVariable("RAVOMENDA_TEST_SERVER") + u':' + dir
                             + QStringLiteral("/server-upgrade-%1.fdb").arg(QDateTime::currentMSecsSinceEpoch());
    {
        fb::Connection c;
        ServerDatabase::configure(c, database);
        c.createDatabase();
        SchemaCreator::apply(c, SchemaCreator::Business);
        // Turns the new database into one of an older layout, so that the upgrade has three
        // columns to put back.
        c.executeImmediate(QStringLiteral("ALTER TABLE T_SYAIN DROP K_R_NAME, DROP K_R_TSUZUKIGARA, DROP K_R_TEL"));
        c.close();
    }
    TDM_db_m dm;
    ServerDatabase::configure(dm.SQLC_DB, database);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    QTemporaryDir scratch;
    // Scripts go below a temporary folder, which QTemporaryDir removes with its contents when the
    // test ends.
    lookup.isqlRunner().setScriptFolder(scratch.path() + QStringLiteral("/Ravomenda5"));
    g_shown.clear();
    const auto previous = messages::setHandler(record);

    const bool ok = lookup.DB_UPDATE();
    messages::setHandler(previous);
    EXPECT_TRUE(ok) << g_shown.join(u'\n').toStdString();
    // Checks the result apart from the returned flag: the statement names all three dropped
    // columns, so a single one still missing would make it fail.
    EXPECT_TRUE(lookup.DB_FIELD_CHK(QStringLiteral("SELECT K_R_NAME, K_R_TSUZUKIGARA, K_R_TEL FROM T_SYAIN")));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("ISC_PASSWORD"));
}

// A company database that already holds statements of one guard and period
// twice (made before the database refused them) still opens: the upgrade
// lists them for the clerk and keeps them, and from then on a further one of
// any guard and period is refused.
TEST(ServerUpgrade, StatementsStoredTwiceAreListedAndKeptAndNoMoreAreTaken)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
    const QString database = ServerDatabase::createFresh();
    const auto sql = [&database](const QString &text) {
        auto c = ServerDatabase::connect(database);
        c->executeImmediate(text);
    };
    // The index must go before the rows below are inserted, because with it in place the second
    // statement of a guard and period would be refused.
    sql(QStringLiteral("DROP INDEX KY_SYAIN_PERIOD"));
    sql(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000401', '0030', '山田　太郎')"));
    sql(QStringLiteral("INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000402', '0031', '佐藤　花子')"));
    // Guard 0030: January three times (one without a number), February once;
    // guard 0031: January twice.
    const char *const rows[][5] = {
        {"0000000011", "000011", "0000000401", "2011-01-01", "2011-01-31"},
        {"0000000012", "000012", "0000000401", "2011-01-01", "2011-01-31"},
        {"0000000013", nullptr, "0000000401", "2011-01-01", "2011-01-31"},
        {"0000000014", "000014", "0000000401", "2011-02-01", "2011-02-28"},
        {"0000000021", "000021", "0000000402", "2011-01-01", "2011-01-31"},
        {"0000000022", "000022", "0000000402", "2011-01-01", "2011-01-31"},
    };
    // The number's placeholder has no quotes in the statement, unlike the others, so that a
    // missing number can be written as NULL: "000011" goes in as '000011', nullptr as the bare
    // word NULL.
    for (const auto &r : rows)
        sql(QStringLiteral("INSERT INTO T_KYUYO (KYUYO_ID, KYUYO_NO, SYAIN_ID, S_DATE, E_DATE) VALUES ('%1', %2, '%3', '%4', '%5')")
                .arg(QLatin1String(r[0]), r[1] ? QStringLiteral("'%1'").arg(QLatin1String(r[1])) : QStringLiteral("NULL"),
                     QLatin1String(r[2]), QLatin1String(r[3]), QLatin1String(r[4])));

    TDM_db_m dm;
    ServerDatabase::configure(dm.SQLC_DB, database);
    dm.SQLC_DB.open();
    TDM_db_lookup lookup;
    QTemporaryDir scratch;
    lookup.isqlRunner().setScriptFolder(scratch.path() + QStringLiteral("/Ravomenda5"));
    g_shown.clear();
    // The recording handler stays in place over both runs, so that the silence of the second one
    // can be checked too.
    const auto previous = messages::setHandler(record);
    const bool ok = lookup.DB_UPDATE();
    EXPECT_TRUE(ok) << g_shown.join(u'\n').toStdString();
    // This has to be an ASSERT, since the next line reads the first message and there may be none.
    ASSERT_EQ(g_shown.size(), 1) << g_shown.join(u'\n').toStdString();
    // One line is expected for each guard and period stored more than once. Guard 0030's January
    // lists 000011, 000012 and, for the row with NULL, 番号なし; its February statement 000014 stands
    // alone and is not listed.
    EXPECT_EQ(g_shown[0], QStringLiteral("同じ隊員・同じ計算期間の給与が複数登録されています。\r\n"
                                         "給与一覧で内容を確認し、不要な給与を削除してください。\r\n"
                                         "これから登録する給与は、同じ隊員・同じ計算期間で重複できません。\r\n\r\n"
                                         "隊員 0030 山田　太郎　期間 2011/01/01～2011/01/31　給与No 000011、000012、番号なし\r\n"
                                         "隊員 0031 佐藤　花子　期間 2011/01/01～2011/01/31　給与No 000021、000022"));
    // A second run finds the index and says nothing.
    g_shown.clear();
    EXPECT_TRUE(lookup.DB_UPDATE());
    EXPECT_TRUE(g_shown.isEmpty()) << g_shown.join(u'\n').toStdString();
    messages::setHandler(previous);

    // Gives -1 when no row comes back, which no real count can equal.
    const auto count = [&dm](const QString &text) {
        fb::Query q(dm.SQLC_DB, text);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    // All six inserted statements are still there, so the upgrade reported the repeated ones
    // without deleting any.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_KYUYO")), 6);
    // Any further statement of a stored guard and period is refused; a new period is taken.
    const struct { const char *key, *guard, *from, *to; bool taken; } attempts[] = {
        {"0000000031", "0000000401", "2011-01-01", "2011-01-31", false},
        {"0000000032", "0000000401", "2011-02-01", "2011-02-28", false},
        {"0000000033", "0000000402", "2011-01-01", "2011-01-31", false},
        {"0000000034", "0000000402", "2011-02-01", "2011-02-28", true},
        {"0000000035", "0000000402", "2011-02-01", "2011-02-28", false},
    };
    // The order of the attempts matters: 0000000034 opens February for guard 0402 and is taken,
    // and 0000000035 repeats it and must be refused. The first three meet periods stored before
    // the upgrade, both repeated ones and the single February of guard 0401. Every key is new, so
    // a refusal can't come from a repeated KYUYO_ID.
    for (const auto &a : attempts) {
        SCOPED_TRACE(a.key);
        bool stored = true;
        try {
            dm.SQLC_DB.executeImmediate(QStringLiteral("INSERT INTO T_KYUYO (KYUYO_ID, SYAIN_ID, S_DATE, E_DATE)"
                                                       " VALUES ('%1', '%2', '%3', '%4')")
                                            .arg(QLatin1String(a.key), QLatin1String(a.guard), QLatin1String(a.from),
                                                 QLatin1String(a.to)));
        } catch (const fb::FbError &e) {
            stored = false;
            // The error has to name the index, otherwise an insert that failed for some other
            // reason would pass as a refused duplicate.
            EXPECT_TRUE(e.message().contains(QStringLiteral("KY_SYAIN_PERIOD"))) << e.message().toStdString();
        }
        EXPECT_EQ(stored, a.taken);
    }
    // Six statements from before plus the one attempt that was taken, 0000000034.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_KYUYO")), 7);
    dm.SQLC_DB.close();
}

// The upgrade of the server database UPGRADE_DB as a program of its own,
// with the user's documents folder.
TEST(ServerUpgradeProgram, DISABLED_UpgradesTheDatabase)
{
    // GoogleTest leaves out tests with the DISABLED_ prefix in an ordinary run. The test below
    // starts this one by its full name in a process of its own and hands over the database in
    // UPGRADE_DB.
    upgradeAndExit([](fb::Connection &c) { ServerDatabase::configure(c, qEnvironmentVariable("UPGRADE_DB")); });
}

// Two workstations of one user start at once on an older database: one
// upgrades it, the other waits and finds the work done; neither fails.
TEST(ServerUpgrade, TwoProgramsUpgradingOneDatabaseAtOnceUpgradeItOnce)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
    const QString database = ServerDatabase::createFresh();
    {
        auto c = ServerDatabase::connect(database);
        // Seven columns in three tables are taken away here and below, and the connection is
        // closed before the two programs start.
        c->executeImmediate(QStringLiteral("ALTER TABLE T_SYAIN DROP K_R_NAME, DROP K_R_TSUZUKIGARA, DROP K_R_TEL"));
        c->executeImmediate(QStringLiteral("ALTER TABLE T_KAISYA DROP HENKEI_JIKAN_FLG, DROP KYUYO_SYAIN_CD_OUT_FLG,"
                                           " DROP KYOYO_HIKADO_OUT_FLG"));
        c->executeImmediate(QStringLiteral("ALTER TABLE T_BASYO DROP PICTURE1"));
        c->close();
    }
    std::vector<std::unique_ptr<QProcess>> runs;
    // Both programs are started before either is waited for; waiting inside this loop would run
    // them one after the other and they would never meet.
    for (int i = 0; i < 2; ++i)
        runs.push_back(startSelf(QStringLiteral("ServerUpgradeProgram.DISABLED_UpgradesTheDatabase"),
                                 {{QStringLiteral("UPGRADE_DB"), database}}));
    for (auto &run : runs) {
        // Each wait lasts at most 300000 ms, five minutes. The exit code read next means something
        // only once the program has finished, hence the ASSERT.
        ASSERT_TRUE(run->waitForFinished(300000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
    auto c = ServerDatabase::connect(database);
    // An empty list means that no part of the expected layout is missing after both programs have
    // ended.
    EXPECT_EQ(CompanyDatabase::MissingLayout(*c), QStringList());
    c->close();
}
