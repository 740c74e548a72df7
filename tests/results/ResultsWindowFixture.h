#pragma once
#include "support/WindowFixture.h"

#include "results/ResultsListWindow.h"
#include "results/TDM_db_jisseki.h"
#include "ui/ConditionDialog.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The results module on a fresh database with a main window holding every
// right; a member seeds its rows before the lookup copies are read.
class ResultsWindowFixture : public WindowFixture {
protected:
    explicit ResultsWindowFixture(QString name) : WindowFixture(std::move(name), {.mainWindow = true}) {}

    static QString id(int n) { return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')); }
    static QDateTime day(int m, int d) { return QDateTime(QDate(2011, m, d), QTime(0, 0)); }

    void SetUp() override
    {
        WindowFixture::SetUp();
        jisseki = std::make_unique<TDM_db_jisseki>(*dm);
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        jisseki.reset();
        WindowFixture::TearDown();
    }
    virtual void seed() = 0;

    // A results list with rows: F6 drops the three allowance tables down
    // under its button, and the tool button carries the same menu.
    static void expectF6DropsTheAllowanceTables(ResultsListWindow &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.A_EXECSQLExecute();
        ASSERT_TRUE(w.A_TEATE_KAKUNIN->isEnabled());
        w.RxDBGrid1->setFocus();
        QTest::keyClick(w.RxDBGrid1, Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.PM_TEATE_KAKUNIN->isVisible(); }, 1000));
        EXPECT_EQ(w.PM_TEATE_KAKUNIN->actions(),
                  (QList<QAction *>{w.A_TEATE_KAKUNIN_A, w.A_TEATE_KAKUNIN_D, w.A_TEATE_KAKUNIN_G}));
        w.PM_TEATE_KAKUNIN->hide();
        auto *button = w.findChild<QToolButton *>(QStringLiteral("TB_") + w.A_TEATE_KAKUNIN->text());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->menu(), w.PM_TEATE_KAKUNIN);
    }

    // A search confirmed in the dialog and a kana tab both end on the first
    // listed row: F2 then opens the entry window on it.
    static void expectSearchEndsOnTheFirstRow(ResultsListWindow &w, const QString &firstKey)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QString opened;
        w.openEntry = [&](const QString &key, const QDate &, const QDate &) { opened = key; };
        const auto pressF2 = [&] {
            opened.clear();
            w.RxDBGrid1->setFocus();
            QTest::keyClick(w.RxDBGrid1, Qt::Key_F2);
            return opened;
        };
        Msg::Script script;
        script.dialog([](QDialog *d) {
            static_cast<ConditionDialog *>(d)->A_COMMITExecute();
            return int(QDialog::Accepted);
        });
        w.A_SQLExecute();
        EXPECT_EQ(pressF2(), firstKey);
        w.TC_KANA->setCurrentIndex(1);
        w.TC_KANA->setCurrentIndex(0);   // all rows again, through the tab
        EXPECT_EQ(pressF2(), firstKey);
    }

    std::unique_ptr<TDM_db_jisseki> jisseki;
};
