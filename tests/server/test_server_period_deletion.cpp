// The period deletion against other workstations on the server: a placement
// row changed by another user, a table another user reads while its indexes
// are switched, and this workstation's own open transaction.
#include "ServerDatabase.h"
#include "support/StatementWatch.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/PeriodDeletion.h"
#include "maintenance/TF_data_del.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

#include <thread>

namespace {

const QDate kSvFrom(2023, 4, 1), kSvTo(2024, 3, 31);

class ServerPeriodDeletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ServerDatabase::available()) GTEST_SKIP() << "no Firebird server for tests";
        conn = ServerDatabase::createFresh();
        run = ServerDatabase::connect(conn);
        auto c = ServerDatabase::connect(conn);
        for (int i = 1; i <= 3; ++i) {
            fb::Query q(*c, QStringLiteral("INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID,"
                                           " GENBA_ID, S_PATTERN_ID) VALUES (:K, :M, :D, '1', '1', '1')"));
            q.bind(QStringLiteral("K"), QStringLiteral("K%1").arg(i));
            q.bind(QStringLiteral("M"), QStringLiteral("M%1").arg(i));
            q.bind(QStringLiteral("D"), QDate(2023, 5, i).startOfDay());
            q.exec();
        }
        fb::Query k(*c, QStringLiteral("INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE) VALUES ('K1', :D)"));
        k.bind(QStringLiteral("D"), QDate(2023, 5, 1).startOfDay());
        k.exec();
    }
    qint64 scalar(const QString &sql) const
    {
        auto c = ServerDatabase::connect(conn);
        fb::Query q(*c, sql);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    qint64 inactiveIndexes() const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_INACTIVE = 1"));
    }

    QString conn;
    std::unique_ptr<fb::Connection> run;
};

// The run waits on a placement row another workstation changed; that user
// commits, the run fails and nothing of it remains, the other change kept.
TEST_F(ServerPeriodDeletion, ChangedPlacementRowFailsTheRunWhole)
{
    auto other = ServerDatabase::connect(conn);
    other->startTransaction();
    {
        fb::Query u(*other, QStringLiteral("UPDATE T_KANSEI_MEISAI SET SYAIN_ID = '2' WHERE MEISAI_ID = 'M2'"));
        u.exec();
    }
    // The other user commits once the run is seen waiting on the row: in
    // the delete itself, not the history's read of the same table before it.
    auto watch = ServerDatabase::connect(conn);
    std::atomic<bool> seen = false;
    std::thread committer([&] {
        seen = waitForActiveStatement(*watch, QStringLiteral("DELETE FROM T_KANSEI_MEISAI"));
        other->commit();
    });
    const PeriodDeletion::Result r =
        PeriodDeletion::Run(*run, kSvFrom, kSvTo, PeriodDeletion::Control | PeriodDeletion::Complaints);
    committer.join();
    EXPECT_TRUE(seen);

    EXPECT_EQ(r.outcome, PeriodDeletion::Outcome::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_FALSE(run->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI_MEISAI")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_GENBA_RIREKI")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE MEISAI_ID = 'M2' AND SYAIN_ID = '2'")), 1);
    EXPECT_EQ(inactiveIndexes(), 0);
}

// Another workstation reading a table whose index the run switches off does
// not stop it: the run completes whole, every index active again, and the
// reader's own transaction ends normally.
TEST_F(ServerPeriodDeletion, AnotherWorkstationReadingTheTableDoesNotStopTheRun)
{
    auto other = ServerDatabase::connect(conn);
    other->startTransaction();
    fb::Query reader(*other, QStringLiteral("SELECT KANSEI_ID FROM T_KANSEI WHERE KANSEI_DATE = :D"));
    reader.bind(QStringLiteral("D"), QDate(2023, 5, 1).startOfDay());
    reader.exec();
    ASSERT_TRUE(reader.next());

    const PeriodDeletion::Result r = PeriodDeletion::Run(*run, kSvFrom, kSvTo, PeriodDeletion::Control);
    reader.close();
    EXPECT_NO_THROW(other->rollback());

    EXPECT_EQ(r.outcome, PeriodDeletion::Outcome::Done) << r.error.toStdString();
    EXPECT_FALSE(run->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI_MEISAI")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_GENBA_RIREKI")), 3);
    EXPECT_EQ(inactiveIndexes(), 0);
}

// This workstation already inside a transaction: "実行(&E)" does nothing,
// shows nothing, keeps that transaction and leaves the normal cursor.
TEST_F(ServerPeriodDeletion, HeldTransactionMakesTheDialogDoNothing)
{
    ServerDatabase::application();
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("r.ini")));
    // The program's data module, on this test's database for the test's length.
    if (!DM_db_m) new TDM_db_m;
    TDM_db_m &dm = *DM_db_m;
    dm.SQLC_DB.close();
    ServerDatabase::configure(dm.SQLC_DB, conn);
    dm.SQLC_DB.open();

    TF_data_del dialog;
    dialog.CB_KANSEI->setChecked(true);
    dialog.show();
    dm.SQLC_DB.startTransaction();
    Msg::Script s;
    dialog.A_COMMIT->trigger();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(dm.SQLC_DB.inTransaction());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog.isVisible());
    dm.SQLC_DB.rollback();
    dm.SQLC_DB.close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_KANSEI_MEISAI")), 3);
}

}
