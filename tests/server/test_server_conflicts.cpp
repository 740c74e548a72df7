/*
 * Sets two connections, or two data modules, against the shared server database to show what one
 * workstation sees of another's commits and what happens to an update of a row changed in between.
 * The fixture skips the tests when there is no server. Two tests run plain queries on tables they
 * create themselves; the last edits client data sets, whose changes reach the server through
 * CDS_COMMIT. Nothing is dropped afterwards, so the tests use different table names.
 */
#include "ServerDatabase.h"

#include "core/fb/FbQuery.h"
#include "core/fb/SqlScript.h"

#include <gtest/gtest.h>

namespace {
class ServerSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies need no check of their
        // own.
        if (!ServerDatabase::available()) GTEST_SKIP() << "no Firebird server for tests";
    }
};
}

TEST_F(ServerSuite, TwoWorkstationsSeeEachOthersCommits)
{
    auto a = ServerDatabase::shared().connect();
    auto b = ServerDatabase::shared().connect();
    fb::SqlScript::run(*a, QStringLiteral("CREATE TABLE T_SV_PROBE (K VARCHAR(5) CHARACTER SET SJIS_0208 NOT NULL PRIMARY KEY, NAME VARCHAR(20) CHARACTER SET SJIS_0208);"));
    fb::Query ins(*a, QStringLiteral("INSERT INTO T_SV_PROBE VALUES (:K, :N)"));
    ins.bind(QStringLiteral("K"), QStringLiteral("0000000001"));
    ins.bind(QStringLiteral("N"), QStringLiteral("警備　一郎"));
    // No transaction is started by hand, so the insert has to be committed when exec returns for b
    // to find it.
    ins.exec();
    fb::Query sel(*b, QStringLiteral("SELECT NAME FROM T_SV_PROBE WHERE K = :K"));
    sel.bind(QStringLiteral("K"), QStringLiteral("0000000001"));
    sel.exec();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value(0).toString(), QStringLiteral("警備　一郎"));
}

TEST_F(ServerSuite, ConcurrentUpdateOfOneRowConflicts)
{
    auto a = ServerDatabase::shared().connect();
    auto b = ServerDatabase::shared().connect();
    fb::SqlScript::run(*a, QStringLiteral("CREATE TABLE T_SV_LOCK (K INTEGER NOT NULL PRIMARY KEY, V INTEGER); INSERT INTO T_SV_LOCK VALUES (1, 0);"));
    a->startTransaction();
    fb::Query ua(*a, QStringLiteral("UPDATE T_SV_LOCK SET V = 1 WHERE K = 1"));
    ua.exec();
    // b waits on the lock; when a commits, read committed + record version reports the conflict.
    b->startTransaction();
    fb::Query ub(*b, QStringLiteral("UPDATE T_SV_LOCK SET V = 2 WHERE K = 1 AND V = 0"));
    // b's transaction is already open, but under read committed its update sees this commit: V is
    // now 1, the condition V = 0 fits no row, and 0 rows are affected without an error.
    a->commit();
    ub.exec();
    EXPECT_EQ(ub.rowsAffected(), 0);  // the row no longer holds what b read
    b->rollback();
}

#include "core/TDM_db_m.h"

// Two workstations edit the same code-table row; the later save is refused whole.
TEST_F(ServerSuite, SecondWorkstationsSaveOfAChangedRowFails)
{
    TDM_db_m first, second;
    for (TDM_db_m *dm : {&first, &second}) {
        ServerDatabase::configure(dm->SQLC_DB, ServerDatabase::shared().connectionString());
        dm->SQLC_DB.open();
    }
    auto openTanto = [](TDM_db_m &dm, ds::ClientDataSet &cds) {
        cds.setCommandText(QStringLiteral("SELECT * FROM T_TANTO ORDER BY TANTO_ID"));
        cds.setProvider(&dm.DSP_TANTO);
        dm.setKeyOnNewRecord(cds, QStringLiteral("TANTO_ID"), QStringLiteral("STR_GET_TANTO_ID"));
        cds.open();
    };
    ds::ClientDataSet a, b;
    openTanto(first, a);
    a.append();
    a.fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("共有　担当"));
    a.post();
    ASSERT_TRUE(first.CDS_COMMIT(a));

    // Opened after the first commit, so b reads the new row and both sets start from the same
    // values.
    openTanto(second, b);
    ASSERT_TRUE(b.locate(QStringLiteral("TANTO"), QStringLiteral("共有　担当")));
    ASSERT_TRUE(a.locate(QStringLiteral("TANTO"), QStringLiteral("共有　担当")));
    a.edit();
    a.fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("一台目"));
    a.post();
    b.edit();
    b.fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("二台目"));
    b.post();
    ASSERT_TRUE(first.CDS_COMMIT(a));
    EXPECT_FALSE(second.CDS_COMMIT(b));
    // The refused edit stays pending in the data set instead of being lost.
    EXPECT_EQ(b.changeCount(), 1);

    // BIKOU is matched on the name before the edit, which both edits share, so a log row from the
    // refused save would make the count 2.
    fb::Query q(second.SQLC_DB, QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE BIKOU = '共有　担当' AND LOG_STATE = '編集'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);  // only the first workstation's change was logged
}
