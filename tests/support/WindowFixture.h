#pragma once
// Window tests: the program's data modules on a fresh database of the test's
// own, the data modules' messages through the message seam (so Msg::Script
// sees them) and a settings store in a temporary folder. A derived fixture
// passes its database name and what it needs:
//
//   class Pickers : public WindowFixture {
//   protected:
//       Pickers() : WindowFixture(QStringLiteral("pickers"), {.mainWindow = true}) {}
//   };
#include "core/Messages.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/Registry.h"
#include "schema/SchemaCreator.h"
#include "support/SampleZip.h"
#include "support/TestDatabase.h"
#include "support/TestMainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

struct WindowFixtureOptions {
    bool connect = true;      // open DM_db_m on the database (false: the main window does)
    bool zip = false;         // open SQLC_ZIP on the postal-code database of zipPath()
    bool mainWindow = false;  // a main link (settings, code fields, the areas' actions) with every right
};

// What the test program's areas add to the main link, as the main window
// does at start: the code fields on the data module and the openers of their
// actions (tests/<area>/AreaLink.cpp, one per test program).
void installTestAreas(TestMainLink &main, TDM_db_m &dm);

class WindowFixture : public ::testing::Test {
protected:
    using Options = WindowFixtureOptions;

    explicit WindowFixture(QString name, Options options = {}) : m_name(std::move(name)), m_options(options) {}

    void SetUp() override
    {
        Registry::setStorePath(dir.filePath(QStringLiteral("settings.ini")));
        path = TestDatabase::createFresh(QStringLiteral("%1-%2.fdb").arg(m_name).arg(++s_counter));
        dm = std::make_unique<TDM_db_m>();
        if (m_options.connect) {
            dm->SQLC_DB.setDatabase(path);
            dm->SQLC_DB.open();
        }
        if (m_options.zip) {
            dm->SQLC_ZIP.setDatabase(zipPath());
            dm->SQLC_ZIP.open();
        }
        lookup = std::make_unique<TDM_db_lookup>();
        list = std::make_unique<TDM_db_list>();
        del = std::make_unique<TDM_db_delete>();
        m_previous = messages::setHandler(throughSeam);
        if (m_options.mainWindow) {
            main = std::make_unique<TestMainLink>();
            main->GRIDPass = dir.filePath(QStringLiteral("grids"));
            TestMainLink *settings = main.get();
            dm->secondTruncation = [settings] { return settings->TruncateSeconds(); };
            dm->currentAccountId = [settings] {
                return settings->ACCOUNT_ID == QStringLiteral("-999") ? QString() : settings->ACCOUNT_ID;
            };
            installTestAreas(*main, *dm);
            main->relink();
        }
    }
    void TearDown() override
    {
        main.reset();
        messages::setHandler(m_previous);
        del.reset();
        list.reset();
        lookup.reset();
        dm.reset();
    }

    // The data modules' messages as the main window shows them.
    static void throughSeam(messages::Kind kind, const QString &text)
    {
        switch (kind) {
        case messages::Kind::Warning: Msg::Warning(text); break;
        case messages::Kind::Error: Msg::Error(text); break;
        case messages::Kind::Question: Msg::Question(text); break;
        case messages::Kind::Information: Msg::Information(text); break;
        }
    }

    // A statement committed by another user.
    void exec(const QString &sql, const QVariantMap &params = {}) const
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        TestDatabase::commit(c, sql, params);
    }
    // A statement of a version before the database kept the range of
    // amounts: a number past the range is stored.
    void execAsOlderVersion(const QString &sql, const QVariantMap &params = {}) const
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        TestDatabase::asOlderVersion(c, [&] { exec(sql, params); });
    }
    // The first value as another user reads it.
    QVariant committed(const QString &sql) const
    {
        fb::Connection c;
        c.setDatabase(path);
        c.open();
        fb::Query q(c, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }
    // The first value as the program's own connection reads it.
    static QVariant scalar(const QString &sql)
    {
        fb::Query q(DM_db_m->SQLC_DB, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    // Shows a window and waits until it is the active one.
    static void showActive(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Replaces a field's text key by key (an empty text clears it); characters
    // beyond ASCII arrive as the text of a key.
    static void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        for (QChar c : text) {
            if (c.unicode() < 0x80) QTest::keyClick(e, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The texts of the messages shown.
    static QStringList texts(const Msg::Script &s)
    {
        QStringList out;
        for (const Msg::Record &r : s.records) out << r.text;
        return out;
    }

    // A postal-code database with a few rows, made once per test program.
    static QString zipPath()
    {
        static QTemporaryDir zipDir;
        static QString p;
        if (!p.isEmpty()) return p;
        p = createSampleZip(zipDir.filePath(QStringLiteral("ZIP.FDB")));
        return p;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TDM_db_m> dm;
    std::unique_ptr<TDM_db_lookup> lookup;
    std::unique_ptr<TDM_db_list> list;
    std::unique_ptr<TDM_db_delete> del;
    std::unique_ptr<TestMainLink> main;

private:
    static inline int s_counter = 0;
    QString m_name;
    Options m_options;
    messages::Handler m_previous = nullptr;
};
