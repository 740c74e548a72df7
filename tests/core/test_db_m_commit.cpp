#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A data module on its own fresh database, with one code table wired the way
// the master datasets are: key from its procedure, a log row per change.
class DbCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = TestDatabase::createFresh(QStringLiteral("commit-%1.fdb").arg(++counter));
        dm = std::make_unique<TDM_db_m>();
        dm->SQLC_DB.setDatabase(path);
        dm->SQLC_DB.open();
        dsp = std::make_unique<ds::Provider>(dm->SQLC_DB, QStringLiteral("T_TANTO"));
        cds = std::make_unique<ds::ClientDataSet>(QStringLiteral("SELECT * FROM T_TANTO ORDER BY TANTO_ID"), dsp.get());
        dm->setKeyOnNewRecord(*cds, QStringLiteral("TANTO_ID"), QStringLiteral("STR_GET_TANTO_ID"));
        dsp->beforeUpdateRecord = [this](const ds::UpdateRow &row, ds::UpdateKind kind) {
            static const char *states[] = {"編集", "新規", "削除"};
            dm->ADD_LOG(QStringLiteral("自社担当者マスタ"), row.value(QStringLiteral("TANTO_ID")).toString(), QString(),
                        QString::fromUtf8(states[int(kind)]), row.value(QStringLiteral("TANTO")).toString());
        };
        cds->open();
    }
    void TearDown() override { cds.reset(); dsp.reset(); dm.reset(); }

    qint64 count(const QString &sql)
    {
        auto c = std::make_unique<fb::Connection>();
        c->setDatabase(path);
        // Another attachment in this process sees only committed rows.
        c->open();
        fb::Query q(*c, sql);
        q.exec();
        q.next();
        return q.value(0).toLongLong();
    }
    void addTanto(const QString &name)
    {
        cds->append();
        cds->fieldByName(QStringLiteral("TANTO")).setValue(name);
        cds->post();
    }

    static inline int counter = 0;
    QString path;
    std::unique_ptr<TDM_db_m> dm;
    std::unique_ptr<ds::Provider> dsp;
    std::unique_ptr<ds::ClientDataSet> cds;
};

}

TEST_F(DbCommit, KeysComeFromTheProcedures)
{
    EXPECT_EQ(TDM_db_m::formatKey(123), QStringLiteral("0000000123"));
    const QString first = dm->NEW_KEY(QStringLiteral("STR_GET_TANTO_ID"));
    const QString second = dm->NEW_KEY(QStringLiteral("STR_GET_TANTO_ID"));
    EXPECT_EQ(second.toLongLong(), first.toLongLong() + 1);
    EXPECT_EQ(first.size(), 10);
    // MAXID form: the largest key in use plus one (work categories 1-4 ship with the database).
    EXPECT_EQ(dm->NEXT_MAX_KEY(QStringLiteral("STR_GET_G_SYOZOKU_ID")), QStringLiteral("0000000005"));
    // ...and 1 on an empty table.
    EXPECT_EQ(dm->NEXT_MAX_KEY(QStringLiteral("STR_GET_SYOZOKU_ID")), QStringLiteral("0000000001"));
}

TEST_F(DbCommit, StoresDataAndLogRowsTogether)
{
    addTanto(QStringLiteral("山田　花子"));
    ASSERT_TRUE(dm->CDS_COMMIT(*cds));
    EXPECT_EQ(cds->changeCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TANTO")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '新規' AND BIKOU = '山田　花子'")), 1);

    cds->first();
    cds->edit();
    cds->fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("山田　花江"));
    cds->post();
    ASSERT_TRUE(dm->CDS_COMMIT(*cds));
    // The log keeps the value as it was before the change.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE LOG_STATE = '編集' AND BIKOU = '山田　花子'")), 1);
}

TEST_F(DbCommit, RowChangedOrDeletedElsewhereFailsAndWritesNothing)
{
    addTanto(QStringLiteral("佐藤"));
    addTanto(QStringLiteral("鈴木"));
    ASSERT_TRUE(dm->CDS_COMMIT(*cds));
    const qint64 logsBefore = count(QStringLiteral("SELECT COUNT(*) FROM T_LOG"));

    for (const QString other : {QStringLiteral("UPDATE T_TANTO SET TANTO = '別人' WHERE TANTO = '鈴木'"),
                                QStringLiteral("DELETE FROM T_TANTO WHERE TANTO = '別人'")}) {
        fb::Connection second;
        second.setDatabase(path);
        second.open();
        // Both rows are edited; the second one was changed by someone else after it was read.
        cds->first();
        cds->edit();
        cds->fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("佐藤２"));
        cds->post();
        cds->next();
        cds->edit();
        cds->fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("鈴木２"));
        cds->post();
        second.executeImmediate(other);
        second.close();

        EXPECT_FALSE(dm->CDS_COMMIT(*cds));
        EXPECT_FALSE(dm->SQLC_DB.inTransaction());
        EXPECT_EQ(cds->changeCount(), 2);  // the edits are kept
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TANTO WHERE TANTO = '佐藤２'")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), logsBefore);
        cds->cancelUpdates();
        cds->refresh();
    }

    // The discarded log rows do not come back with a later save.
    cds->first();
    cds->edit();
    cds->fieldByName(QStringLiteral("TANTO")).setValue(QStringLiteral("佐藤３"));
    cds->post();
    ASSERT_TRUE(dm->CDS_COMMIT(*cds));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_LOG")), logsBefore + 1);
}

TEST_F(DbCommit, RefusesWhileATransactionIsOpen)
{
    addTanto(QStringLiteral("高橋"));
    dm->SQLC_DB.startTransaction();
    EXPECT_FALSE(dm->CDS_COMMIT(*cds));
    EXPECT_TRUE(dm->SQLC_DB.inTransaction());  // the other save's transaction is left alone
    dm->SQLC_DB.rollback();
    EXPECT_EQ(cds->changeCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM T_TANTO")), 0);
}
