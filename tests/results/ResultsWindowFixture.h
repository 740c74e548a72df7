#pragma once
#include "support/WindowFixture.h"

#include "results/JissekiGrid.h"
#include "results/ResultsListWindow.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_jisseki_syain_teate.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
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

    // The allowance window of an entry window in front: a new per-day
    // allowance of the type with amount typed in its cell and left without
    // Enter, then a click on another row (pos) of the entry window's grid,
    // which comes to the front. The texts of the messages shown meanwhile.
    static QStringList typeThenClickTheEntryGrid(QWidget *entry, TF_jisseki_syain_teate *t, const QString &type,
                                                 const QString &amount, QAbstractItemView *entryGrid, int pos)
    {
        QApplication::setActiveWindow(t);
        EXPECT_TRUE(QTest::qWaitForWindowActive(t));
        ds::ClientDataSet &perDay = DM_db_jisseki->CDS_KANSEI_TEATE_HI;
        perDay.append();
        perDay.fieldByName(QStringLiteral("TEATE_ID")).setValue(type);
        JissekiGrid *g = t->RxDBGrid1;
        const QModelIndex cell = g->model()->index(perDay.recNo() - 1, g->ColumnOf(QStringLiteral("KINGAKU")));
        g->setFocus();
        g->setCurrentIndex(cell);
        g->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_TRUE(editor);
        if (editor) QTest::keyClicks(editor, amount);
        Msg::Script s;
        QApplication::setActiveWindow(entry);
        EXPECT_TRUE(QTest::qWaitForWindowActive(entry));
        const QRect r = entryGrid->visualRect(entryGrid->model()->index(pos, 1));
        QTest::mouseClick(entryGrid->viewport(), Qt::LeftButton, {}, r.center());
        QStringList said;
        for (const Msg::Record &m : s.records) said << m.text;
        return said;
    }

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

    std::unique_ptr<TDM_db_jisseki> jisseki;
};
