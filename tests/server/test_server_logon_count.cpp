// The logon-log viewer counts the attachments on the server: a second
// workstation adds one, and the viewer gives this workstation's connection back.
#include "ServerDatabase.h"

#include "core/TDM_db_m.h"
#include "maintenance/TF_setsuzoku_count.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(ServerLogonViewer, ASecondWorkstationCountsAsOneMore)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
    ServerDatabase::application();
    QTemporaryDir dir;
    Registry::setStorePath(dir.filePath(QStringLiteral("r.ini")));
    // The constructor must fill the DM_db_m pointer, since the next line dereferences it. The
    // module is not deleted here, so a later test in this process can find it already made and its
    // connection open.
    if (!DM_db_m) new TDM_db_m;
    fb::Connection &db = DM_db_m->SQLC_DB;
    if (!db.isOpen()) {
        ServerDatabase::configure(db, ServerDatabase::shared().connectionString());
        db.open();
    }

    Msg::Script s;
    TF_setsuzoku_count viewer;
    viewer.show();
    QApplication::setActiveWindow(&viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    // The count is read only once this button is enabled, with up to five seconds allowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.B_LOG_CLEAR->isEnabled(); }, 5000));
    bool ok = false;
    // toInt gives 0 for text that is no number, so ok tells a blank label from a real count.
    const int alone = viewer.ST_COUNT->text().toInt(&ok);
    ASSERT_TRUE(ok) << qPrintable(viewer.ST_COUNT->text());
    // Other attachments may exist, so later checks are relative: 1 alone becomes 2, then 1 again.
    EXPECT_GE(alone, 1);

    auto second = ServerDatabase::shared().connect();
    viewer.A_REFRESH->trigger();
    EXPECT_EQ(viewer.ST_COUNT->text().toInt(), alone + 1);
    second.reset();
    viewer.A_REFRESH->trigger();
    EXPECT_EQ(viewer.ST_COUNT->text().toInt(), alone);
    EXPECT_TRUE(s.records.isEmpty());

    viewer.close();
    EXPECT_TRUE(db.isOpen());
}
