#pragma once
// The main window as the program starts it, on a database of the test's
// choosing, with the area windows opened through its actions.
#include "app/TF_main.h"
#include "platform/DbLogin.h"
#include "platform/Registry.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <memory>

class MainWindowFixture : public WindowFixture {
protected:
    using WindowFixture::WindowFixture;

    // The settings the main window reads at start: the database, no data
    // choice and no automatic backup.
    void writeStartSettings(const QString &database)
    {
        DbLogin::reset();
        Registry p(Registry::Root + QStringLiteral("\\Path"));
        p.WriteString(QStringLiteral("DBPath"), database);
        p.WriteString(QStringLiteral("ZIPPath"), zipPath());
        p.WriteString(QStringLiteral("GRIDPass"), dir.filePath(QStringLiteral("grid")));
        Registry k(Registry::Root + QStringLiteral("\\Kankyo"));
        k.WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
        k.WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("False"));
    }
    // Creates, starts and shows the main window; beforeShow runs between its
    // first activation and the showing.
    void startMainWindow(const std::function<void(TF_main &)> &beforeShow = {})
    {
        w = std::make_unique<TF_main>();
        w->ClosePauseMs = 0;
        w->FormCreate();
        {
            Msg::Script s;
            w->FormActivate();
        }
        if (beforeShow) beforeShow(*w);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), 2000));
    }
    // The area windows, then the main window.
    void closeMainWindow()
    {
        if (!w) return;
        for (QMdiSubWindow *sub : w->MdiArea()->subWindowList()) delete sub;
        w.reset();
    }
    void TearDown() override
    {
        closeMainWindow();
        WindowFixture::TearDown();
    }

    std::unique_ptr<TF_main> w;
};
