// Windows that stay on top never hide a message: a box raised while the
// closing notice is up is the window on top, as the clerk sees the screen.
#include "app/TF_close.h"
#include "support/WindowManager.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ClosingNoticeUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!WindowManager::present()) GTEST_SKIP() << WindowManager::missing();
        owner.setGeometry(100, 100, 900, 600);
        owner.show();
        ASSERT_TRUE(WindowManager::settled(&owner));
    }
    QMainWindow owner;
};

TEST_F(ClosingNoticeUnderWindowManager, ABoxRaisedWhileTheNoticeIsUpIsTheWindowOnTop)
{
    QPointer<TF_close> notice = new TF_close(&owner);
    notice->show();
    notice->SetStep(QStringLiteral("終了処理中．．．"));
    ASSERT_TRUE(WindowManager::settled(notice));
    ASSERT_TRUE(WindowManager::onTop(notice));
    bool boxOnTop = false, seen = false;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())); }))
            return;
        seen = WindowManager::settled(box);
        // The window manager restacks at its own pace: on top within a while.
        boxOnTop = QTest::qWaitFor([&] { return WindowManager::onTop(box); }, 2000);
        box->accept();
    });
    Msg::Error(QStringLiteral("ログアウト時間書込みエラーが発生しました。"), &owner);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(boxOnTop);
    // The notice is back for the steps after the box.
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    notice->close();
}

}
