/*
 * Drives the main window's start-up inside the test process and judges it by the messages it
 * raises, the state of its two database connections and what it leaves in the settings store. A
 * test of the App fixture writes paths and switches to a store of its own, queues replies in a
 * Msg::Script, calls FormCreate and, where the data selection is offered, FormActivate, then reads
 * the script's records. The connections belong to DM_db_m, which main sets up once, so they
 * outlive each window and have to be closed between two starts. The later tests work with real
 * processes: Firebird's tools damage and repair databases, this same test binary holds files as a
 * rival, and the program itself is started, signalled and deprived of its display.
 */
#include "ui/MainSettings.h"
#include "app/TDM_keyhook.h"
#include "app/TF_data_change.h"
#include "app/TF_main.h"
#include "app/TF_splash.h"
#include "core/CompanyDatabase.h"
#include "core/RestoreRecord.h"
#include "maintenance/TF_kankyo.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "platform/DbLogin.h"
#include "platform/Registry.h"
#include "support/PrivateX.h"
#include "platform/SingleInstance.h"
#include "support/TestDatabase.h"
#include "ui/FieldBehaviour.h"
#include "ui/GridRoles.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <QCoreApplication>

namespace {

// The two keys most tests write to. kPath takes the database, backup and tool paths together with
// the server's address; kKankyo takes switches such as DataSelectFlg and MenuTab, stored as the
// texts "True" and "False".
const QString kPath = Registry::Root + QStringLiteral("\\Path");
const QString kKankyo = Registry::Root + QStringLiteral("\\Kankyo");

// GoogleTest builds a new fixture object for each test, so each one starts with an empty settings
// file in a temporary folder of its own and sees nothing another test stored.
class App : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store path belongs to the whole process, not to one Registry object, so it must be
        // set before a test creates its first window or writes its first value.
        Registry::setStorePath(dir.filePath(QStringLiteral("r.ini")));
        DbLogin::reset();
    }
    void TearDown() override
    {
        // Closing here also covers a test that a failed ASSERT left early, before its own closing
        // lines. An attachment left open would otherwise carry over into the next test, because
        // both connections outlive the fixture.
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
    // The settings of a server connection to a database that does not exist.
    void serverSettings(const char *protocol, const char *connect, const char *ip1, const char *ip4,
                        const char *name)
    {
        Registry p(kPath);
        p.WriteString(QStringLiteral("DBPath"), QStringLiteral("/nonexistent/DATA.FDB"));
        p.WriteString(QStringLiteral("ZIPPath"), QStringLiteral("/nonexistent/ZIP.FDB"));
        p.WriteString(QStringLiteral("SV_PROTOCOL"), QString::fromUtf8(protocol));
        p.WriteString(QStringLiteral("SV_CONNECT"), QString::fromUtf8(connect));
        p.WriteString(QStringLiteral("SV_IP1"), QString::fromUtf8(ip1));
        p.WriteString(QStringLiteral("SV_IP4"), QString::fromUtf8(ip4));
        p.WriteString(QStringLiteral("SV_NAME"), QString::fromUtf8(name));
        // With "True" here ConnectionString would return the bare path and none of the SV_ values
        // above would count.
        Registry(kKankyo).WriteString(QStringLiteral("Server"), QStringLiteral("False"));
        // The databases open at creation only without the data selection.
        Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    }
    // Deleted with its contents when the fixture is destroyed, which happens after TearDown has
    // closed the connections to databases a test may have put here.
    QTemporaryDir dir;
};

}

TEST_F(App, CleanProfileWritesOnlyThePathsAndFirstTime)
{
    Msg::Script s;
    s.answer(Msg::Ok).answer(Msg::No); // in case the database beside the program is missing
    TF_main w;
    w.FormCreate();
    // The whole list is compared, so a default written back to the store merely because it was
    // read fails the test just as a missing entry does.
    EXPECT_EQ(Registry::allValueNames(),
              (QStringList{QStringLiteral("\\Software\\TORVELANE\\Ravomenda5\\Kankyo\\FirstTime"),
                           QStringLiteral("\\Software\\TORVELANE\\Ravomenda5\\Path\\DBPath"),
                           QStringLiteral("\\Software\\TORVELANE\\Ravomenda5\\Path\\ZIPPath")}));
    EXPECT_EQ(Registry(kKankyo).ReadString(QStringLiteral("FirstTime")), QStringLiteral("False"));
    EXPECT_TRUE(w.DBPath.endsWith(QStringLiteral("/data/DATA.FDB")));
    // The four parts are joined without dots: 127, 0, 0 and 1 give 127001.
    EXPECT_EQ(w.SV_IP1 + w.SV_IP2 + w.SV_IP3 + w.SV_IP4, QStringLiteral("127001"));
    EXPECT_EQ(w.SortOrder, QStringLiteral("コードNo順"));
    EXPECT_EQ(w.AutoBackUpDisplay, QStringLiteral("最小化"));
    EXPECT_EQ(w.EnterColor, 0x88FCFF);
    EXPECT_EQ(w.BackUpCountMax, 20);
    EXPECT_EQ(w.CustomColors.first(), QStringLiteral("ColorA=FFFFFF"));
    EXPECT_EQ(w.ACCOUNT_ID, QStringLiteral("-999"));
}

TEST_F(App, PlacementRules)
{
    const QRect big(0, 0, 1920, 1040), small(0, 0, 1024, 740);
    // On the first start the window is 1024 wide, and its height depends on the last argument: 736
    // for 10, 740 for 5. On the small work area of 1024 by 740 the result is the area itself, even
    // though 736 would have fitted.
    EXPECT_EQ(InitialPlacement(Registry::Root, true, big, 10), QRect(0, 0, 1024, 736));
    EXPECT_EQ(InitialPlacement(Registry::Root, true, big, 5), QRect(0, 0, 1024, 740));
    EXPECT_EQ(InitialPlacement(Registry::Root, true, small, 10), small);
    // Not the first start: the stored placement, or the work area when any value is unreadable.
    EXPECT_EQ(InitialPlacement(Registry::Root, false, big, 10), big);
    // The stored placement counts only when all four values read as integers. Three of them still
    // give the work area, and so does a Height stored as the text "600"; the integer 600 completes
    // the set. Left becomes x and Top becomes y, hence QRect(30, 20, 800, 600).
    Registry f(Registry::Root + QStringLiteral("\\Fmain"));
    f.WriteInteger(QStringLiteral("Top"), 20);
    f.WriteInteger(QStringLiteral("Left"), 30);
    f.WriteInteger(QStringLiteral("Width"), 800);
    EXPECT_EQ(InitialPlacement(Registry::Root, false, big, 10), big);
    f.WriteString(QStringLiteral("Height"), QStringLiteral("600"));
    EXPECT_EQ(InitialPlacement(Registry::Root, false, big, 10), big);
    f.WriteInteger(QStringLiteral("Height"), 600);
    EXPECT_EQ(InitialPlacement(Registry::Root, false, big, 10), QRect(30, 20, 800, 600));
}

TEST_F(App, AValueOfTheWrongTypeFallsBackToItsOwnDefaultOnly)
{
    Registry k(kKankyo);
    k.WriteString(QStringLiteral("EnterColor"), QStringLiteral("255"));
    k.WriteInteger(QStringLiteral("TitleColor"), 0x123456);
    k.WriteInteger(QStringLiteral("MenuTab"), 1); // a text stored as an integer
    MainSettings s;
    s.LoadSettings(QStringLiteral("/opt/r"), QStringLiteral("/home/u/Documents"), 10);
    // The text "255" is not converted: EnterColor comes out as the same 0x88FCFF a clean profile
    // gives. TitleColor, stored with the right type beside it, keeps its own value, so one bad
    // entry does not discard the rest.
    EXPECT_EQ(s.EnterColor, 0x88FCFF);
    EXPECT_EQ(s.TitleColor, 0x123456);
    EXPECT_EQ(s.MenuTab, QStringLiteral("True"));
    // Neither path is in the store, so both are derived from the second argument of LoadSettings,
    // the documents folder, with a subfolder for each.
    EXPECT_EQ(s.BACKUPPath, QStringLiteral("/home/u/Documents/Ravomenda5/backup"));
    EXPECT_EQ(s.GRIDPass, QStringLiteral("/home/u/Documents/Ravomenda5/grids"));
}

TEST(ConnectionStringTest, FiveFormsComparedCaseSensitively)
{
    struct Case { const char *server, *protocol, *connect, *expected; };
    // Three comparisons decide the form. Server exactly "True" returns the path unchanged,
    // whatever the other two say. Otherwise protocol "TCP" gives host:path and any other text
    // gives \\host\path, while connect "IP" takes the four address parts as host and any other
    // text takes SV_NAME. In the last row both "true" and "ip" miss, so the result is
    // SV01:D:\db\DATA.FDB.
    const Case cases[] = {
        {"True", "TCP", "IP", "D:\\db\\DATA.FDB"},
        {"True", "NamedPipe", "NAME", "D:\\db\\DATA.FDB"},
        {"False", "TCP", "IP", "192.168.0.10:D:\\db\\DATA.FDB"},
        {"False", "TCP", "NAME", "SV01:D:\\db\\DATA.FDB"},
        {"False", "NamedPipe", "IP", "\\\\192.168.0.10\\D:\\db\\DATA.FDB"},
        {"False", "NamedPipe", "NAME", "\\\\SV01\\D:\\db\\DATA.FDB"},
        {"False", "tcp", "IP", "\\\\192.168.0.10\\D:\\db\\DATA.FDB"}, // not "TCP": named pipes
        {"true", "TCP", "ip", "SV01:D:\\db\\DATA.FDB"},               // not "True", not "IP"
    };
    for (const Case &c : cases) {
        MainSettings s;
        s.Server = QString::fromUtf8(c.server);
        s.SV_PROTOCOL = QString::fromUtf8(c.protocol);
        s.SV_CONNECT = QString::fromUtf8(c.connect);
        // Address and name are set in each row, so a row that uses one of them also shows that the
        // other is ignored.
        s.SV_IP1 = QStringLiteral("192"); s.SV_IP2 = QStringLiteral("168");
        s.SV_IP3 = QStringLiteral("0"); s.SV_IP4 = QStringLiteral("10");
        s.SV_NAME = QStringLiteral("SV01");
        EXPECT_EQ(s.ConnectionString(QStringLiteral("D:\\db\\DATA.FDB")), QString::fromUtf8(c.expected))
            << c.server << " " << c.protocol << " " << c.connect;
    }
}

TEST(ConnectionStringTest, WhichServerCountsAsThisComputer)
{
    struct Case { const char *connect, *ip1, *ip2, *ip3, *ip4, *name; bool local; };
    const Case cases[] = {
        {"IP", "127", "0", "0", "5", "x", true},
        {"IP", "127", "0", "1", "1", "localhost", false},
        {"NAME", "192", "0", "0", "1", "localhost", true},
        {"NAME", "127", "0", "0", "1", "LocalHost", false},
        {"Name", "127", "0", "0", "1", "localhost", false},
    };
    for (const Case &c : cases) {
        MainSettings s;
        s.SV_CONNECT = QString::fromUtf8(c.connect);
        s.SV_IP1 = QString::fromUtf8(c.ip1); s.SV_IP2 = QString::fromUtf8(c.ip2);
        s.SV_IP3 = QString::fromUtf8(c.ip3); s.SV_IP4 = QString::fromUtf8(c.ip4);
        s.SV_NAME = QString::fromUtf8(c.name);
        EXPECT_EQ(s.ServerIsThisComputer(), c.local) << c.connect << " " << c.ip3 << " " << c.name;
    }
}

TEST_F(App, FailedLocalConnectionOffersTheServiceTool)
{
    qputenv("ISC_PASSWORD", "not-the-password");
    // The two spellings lead to differently built connection strings, host:path and \\host\path.
    // Both have to end in the same question, because whether the server is this computer depends
    // on the address alone.
    for (const char *protocol : {"TCP", "tcp"}) {
        serverSettings(protocol, "IP", "127", "5", "");
        Msg::Script s;
        // The replies are used up in order: OK for the engine's message, then No to the question,
        // so that the service tool is not started during the test.
        s.answer(Msg::Ok).answer(Msg::No);
        TF_main w;
        w.FormCreate();
        // A plain EXPECT would let the test run on and index records that are not there.
        ASSERT_EQ(s.records.size(), 2) << protocol;
        EXPECT_EQ(s.records[0].icon, Msg::IconNone);
        EXPECT_FALSE(s.records[0].text.isEmpty()); // Firebird's own message
        EXPECT_EQ(s.records[1].text, QStringLiteral("データベースと接続できません。\n\nサービス確認ツールを起動しますか?"));
        EXPECT_EQ(s.records[1].icon, Msg::IconQuestion);
        EXPECT_EQ(s.records[1].buttons, Msg::ButtonsYesNo);
        EXPECT_TRUE(w.StartErrFlg);
        EXPECT_FALSE(w.QuitAtStart());
        EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
        EXPECT_TRUE(w.A(QStringLiteral("A_CLOSE"))->isEnabled()); // the window stays usable
    }
    qunsetenv("ISC_PASSWORD");
}

TEST_F(App, FailedConnectionByAnotherNameShowsTheServerMessage)
{
    qputenv("ISC_PASSWORD", "not-the-password");
    serverSettings("TCP", "NAME", "127", "1", "LocalHost");
    Msg::Script s;
    TF_main w;
    w.FormCreate();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[0].icon, Msg::IconNone);
    EXPECT_TRUE(s.records[1].text.startsWith(QStringLiteral("サーバと接続できません。\n\n以下の点を確認してください。")));
    EXPECT_TRUE(s.records[1].text.endsWith(QStringLiteral("　④　アプリケーションの環境設定に正しい接続情報が登録されているか。")));
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_TRUE(w.StartErrFlg);
    qunsetenv("ISC_PASSWORD");
}

TEST_F(App, AfterAFailedStartTheSettingsStoreTheServerWithoutConnecting)
{
    qputenv("ISC_PASSWORD", "not-the-password");
    serverSettings("TCP", "NAME", "127", "1", "LocalHost");
    QTemporaryDir backups;
    Registry(kPath).WriteString(QStringLiteral("BACKUPPath"), backups.path());
    TF_main w;
    {
        // The messages of the failed start go to a script that ends with this block, so the
        // records counted further down hold only what the settings dialog causes.
        Msg::Script failure;
        w.FormCreate();
        w.FormActivate();
        ASSERT_TRUE(w.StartErrFlg);
    }
    QAction *kankyo = w.A(QStringLiteral("A_KANKYO"));
    ASSERT_TRUE(kankyo->isEnabled());
    Msg::Script s;
    // Plays the user while the dialog is up. A dialog of another type is rejected at once, so a
    // wrong window ends the step instead of waiting for input. The value returned is the result
    // that the click on Button1 left in the dialog.
    s.dialog([](QDialog *d) {
        auto *k = qobject_cast<TF_kankyo *>(d);
        if (!k) return int(QDialog::Rejected);
        k->show();
        k->CB_SV_NAME->setCurrentText(QStringLiteral("dbhost"));
        k->Button1->click();
        return k->result();
    });
    // trigger() comes back only after the dialog has been answered, so the store and the window
    // can be checked directly afterwards.
    kankyo->trigger();
    qunsetenv("ISC_PASSWORD");
    EXPECT_EQ(s.unexpectedCount(), 0);
    ASSERT_EQ(s.records.size(), 1);   // the dialog alone: no connection message
    EXPECT_EQ(Registry(kPath).ReadString(QStringLiteral("SV_NAME")), QStringLiteral("dbhost"));
    // The window takes over the new name as well as the store, yet it makes no attempt to connect
    // with it after the failed start.
    EXPECT_EQ(w.SV_NAME, QStringLiteral("dbhost"));
    EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
}

TEST_F(App, TheDataSelectionTurnedOffComesBackThroughTheSettings)
{
    Registry p(kPath);
    p.WriteString(QStringLiteral("DBPath"), TestDatabase::createFresh(QStringLiteral("reselect-data.fdb")));
    p.WriteString(QStringLiteral("ZIPPath"), TestDatabase::createFresh(QStringLiteral("reselect-zip.fdb")));
    QTemporaryDir backups;
    p.WriteString(QStringLiteral("BACKUPPath"), backups.path());
    Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("True"));
    // Builds a handler that picks the company's data and, if asked, ticks the box that stops the
    // question. `seen` may be null; otherwise it gets the class name of each dialog met, and the
    // list has to outlive the script that holds the handler.
    auto chooser = [](bool dontAskAgain, QStringList *seen) {
        return [dontAskAgain, seen](QDialog *d) {
            if (seen) *seen << QString::fromLatin1(d->metaObject()->className());
            auto *choice = qobject_cast<TF_data_change *>(d);
            if (!choice) return int(QDialog::Rejected);
            choice->RB_DATA->setChecked(true);
            choice->CB_NOT->setChecked(dontAskAgain);
            d->accept();
            return d->result();
        };
    };
    {
        TF_main w;
        Msg::Script s;
        // Queued before FormCreate but used in FormActivate, where the selection appears.
        // Accepting it with the box ticked is what turns DataSelectFlg to "False" in the store.
        s.dialog(chooser(true, nullptr));
        w.FormCreate();
        w.FormActivate();
        EXPECT_EQ(Registry(kKankyo).ReadString(QStringLiteral("DataSelectFlg")), QStringLiteral("False"));
        bool shownCleared = false;
        s.dialog([&](QDialog *d) {
            auto *k = qobject_cast<TF_kankyo *>(d);
            if (!k) return int(QDialog::Rejected);
            k->show();
            // Read before the box is ticked: it has to mirror the "False" just stored. Ticking it
            // and pressing Button1 then writes "True" again, which closes the circle for the next
            // start.
            shownCleared = !k->CB_RVDATA->isChecked();
            k->CB_RVDATA->setChecked(true);
            k->Button1->click();
            return k->result();
        });
        w.A(QStringLiteral("A_KANKYO"))->trigger();
        EXPECT_TRUE(shownCleared);
        EXPECT_EQ(Registry(kKankyo).ReadString(QStringLiteral("DataSelectFlg")), QStringLiteral("True"));
        EXPECT_EQ(s.unexpectedCount(), 0);
        // The next window uses the same two connection objects, so they must be closed for its
        // start to begin from nothing.
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
    // The next start asks again.
    TF_main next;
    Msg::Script s;
    QStringList seen;
    s.dialog(chooser(false, &seen));
    next.FormCreate();
    next.FormActivate();
    // Comparing the whole list proves that the selection came exactly once and that no other
    // dialog came with it.
    EXPECT_EQ(seen, QStringList{QStringLiteral("TF_data_change")});
    DM_db_m->SQLC_DB.close();
    DM_db_m->SQLC_ZIP.close();
}

TEST_F(App, ConnectsTheEmbeddedDatabasesAndShowsTheTabBar)
{
    // Created once and used in both rounds; each round closes its connections before the next one
    // attaches.
    static const QString zip = TestDatabase::createFresh(QStringLiteral("zip"));
    for (const char *menuTab : {"True", "False"}) {
        Registry p(kPath);
        p.WriteString(QStringLiteral("DBPath"), TestDatabase::shared().path());
        p.WriteString(QStringLiteral("ZIPPath"), zip);
        Registry(kKankyo).WriteString(QStringLiteral("MenuTab"), QString::fromUtf8(menuTab));
        Registry(kKankyo).WriteString(QStringLiteral("ShowHint"), QStringLiteral("False"));
        Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
        Msg::Script s;
        TF_main w;
        w.FormCreate();
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_FALSE(w.StartErrFlg);
        EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
        EXPECT_TRUE(DM_db_m->SQLC_ZIP.isOpen());
        const bool tabs = QByteArray(menuTab) == "True";
        // The window itself is never shown, so isVisible() would be false for both widgets.
        // isVisibleTo asks whether they would appear if the window did. Exactly one of the two has
        // to, depending on MenuTab.
        EXPECT_EQ(w.P_MENU->isVisibleTo(&w), tabs);
        EXPECT_EQ(w.B_MENU->isVisibleTo(&w), !tabs);
        EXPECT_FALSE(Hints::showHint(w.P_MENU));
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
}

// Calls back when a window hides.
class HideWatch : public QObject {
public:
    // Neither object owns the other. Qt drops the filter when either the watcher or the watched
    // widget is destroyed.
    HideWatch(QWidget *w, std::function<void()> hidden) : m_hidden(std::move(hidden)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The event is delivered while hide() is still running, so the callback sees the state of
        // that very moment. Returning false lets the widget handle the event as usual.
        if (e->type() == QEvent::Hide) m_hidden();
        return false;
    }

private:
    std::function<void()> m_hidden;
};

// Runs one of Firebird's tools on a local database (the login in its arguments).
void runTool(const QString &program, const QStringList &args)
{
    QProcess t;
    // The tools write their complaints to the error channel; merging it puts them into the failure
    // text below.
    t.setProcessChannelMode(QProcess::MergedChannels);
    t.start(program, QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")} + args);
    // The wait has to come first, because the exit status and code mean something only once the
    // process has ended. A tool that hangs for a minute, crashes or returns non-zero fails the
    // test without stopping it, since this is an EXPECT.
    const bool ok = t.waitForFinished(60000) && t.exitStatus() == QProcess::NormalExit && t.exitCode() == 0;
    EXPECT_TRUE(ok) << program.toStdString() << ": " << t.readAll().toStdString();
}

// The company's word for a site, read or written through an attachment of its own.
QString siteWordOf(const QString &database, const QString &set = {})
{
    // With `set` empty this returns GENBA_NAME from the first row. Otherwise it writes the word to
    // all rows, there being no WHERE, and returns an empty string. The word goes straight into the
    // SQL text, so it must not contain an apostrophe.
    fb::Connection c;
    c.setDatabase(database);
    c.open();
    QString word;
    {
        // The inner block makes sure the query and the transaction are gone before the connection
        // is closed. Closing matters to the callers, who next let a tool or the program open the
        // same file.
        fb::TransactionGuard tr(c);
        fb::Query q(c, set.isEmpty() ? QStringLiteral("SELECT GENBA_NAME FROM T_KAISYA")
                                     : QStringLiteral("UPDATE T_KAISYA SET GENBA_NAME = '%1'").arg(set));
        q.exec();
        if (set.isEmpty() && q.next()) word = q.value(0).toString();
        tr.commit();
    }
    c.close();
    return word;
}

// What an in-place restore cut short leaves: the database shut down for
// maintenance with empty tables (a metadata-only backup put in its place).
void leaveHalfRestored(const QString &gbak, const QString &gfix, const QString &database, const QString &metadata)
{
    // The metadata-only backup recreates the tables without rows. This has to come before the
    // shutdown, because a database that gbak has just restored is online again.
    runTool(gbak, {QStringLiteral("-rep"), metadata, database});
    // Single-user maintenance, forced after zero seconds, so that it takes effect at once.
    runTool(gfix, {QStringLiteral("-shut"), QStringLiteral("single"), QStringLiteral("-force"), QStringLiteral("0"), database});
}

// The start-up step with the record of an unfinished in-place restore: the
// safety backup goes back on the clerk's OK only over a database the restore
// left damaged (tables dropped, or empty in maintenance); a database online
// and whole (never touched, or replaced whole) opens as it is, the record
// cleared. The stay-on-top start-up picture is gone before any question.
TEST_F(App, AnUnfinishedRestoreIsPutBackOnlyOverADamagedDatabase)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gbak.isEmpty() || gfix.isEmpty()) GTEST_SKIP() << "gbak and gfix (firebird3.0-utils) are needed";
    const QString company = TestDatabase::createFresh(QStringLiteral("unfinished-data.fdb"));
    const QString zip = TestDatabase::createFresh(QStringLiteral("unfinished-zip.fdb"));
    Registry p(kPath);
    p.WriteString(QStringLiteral("DBPath"), company);
    p.WriteString(QStringLiteral("ZIPPath"), zip);
    p.WriteString(QStringLiteral("GBAKPath"), gbak);
    Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    // Three words tell the outcomes apart. 新 goes into new.GBK, the data the restore was bringing;
    // 旧 goes into the safety backup, the data from before it; 後 is written later, as a save after
    // the restore. Whichever word is read at the end names the data that survived. The order of
    // writing and backing up is therefore essential.
    siteWordOf(company, QStringLiteral("新"));
    const QString restored = dir.filePath(QStringLiteral("new.GBK"));
    runTool(gbak, {QStringLiteral("-b"), company, restored});
    const QString metadata = dir.filePath(QStringLiteral("metadata.GBK"));
    runTool(gbak, {QStringLiteral("-b"), QStringLiteral("-m"), company, metadata});
    siteWordOf(company, QStringLiteral("旧"));
    const QString safety = dir.filePath(QStringLiteral("unfinished-data_20261216060000.GBK"));
    runTool(gbak, {QStringLiteral("-b"), company, safety});
    // The lines in which the question names the safety backup and its folder; they have to fit the
    // file name chosen two lines up.
    const QString where = QStringLiteral("ファイル名：unfinished-data_20261216060000.GBK\n　場所：") + dir.path();

    enum class Then { Opens, PutBack, Declined };
    struct Case {
        const char *name;
        std::function<void()> leave;   // what the restore left
        Then then;
        QString word;                  // the data open afterwards (or left, when declined)
        QString told;                  // in the first message
    };
    // `leave` runs after the record has been written, as in a real restore, and brings the file
    // into the state the round is about. The lambdas hold references to the paths above, so the
    // table has to stay within this test.
    const Case cases[] = {
        {"never touched, saved to since", [&] { siteWordOf(company, QStringLiteral("後")); }, Then::Opens,
         QStringLiteral("後"), QStringLiteral("現在のデータは変更されていません。")},
        {"tables dropped, in maintenance",
         [&] {
             // A new, empty database under the same name stands for one whose tables the restore
             // had already dropped. It is shut down afterwards because creation leaves it online.
             QFile::remove(company);
             fb::Connection c;
             c.setDatabase(company);
             c.createDatabase();
             c.close();
             runTool(gfix, {QStringLiteral("-shut"), QStringLiteral("single"), QStringLiteral("-force"),
                            QStringLiteral("0"), company});
         },
         Then::PutBack, QStringLiteral("旧"), where},
        {"tables empty, in maintenance", [&] { leaveHalfRestored(gbak, gfix, company, metadata); }, Then::PutBack,
         QStringLiteral("旧"), where},
        {"tables empty, in maintenance, declined", [&] { leaveHalfRestored(gbak, gfix, company, metadata); },
         Then::Declined, QString(), where},
        {"replaced whole", [&] { runTool(gbak, {QStringLiteral("-rep"), restored, company}); }, Then::Opens,
         QStringLiteral("新"), QStringLiteral("リストアしたデータのまま")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The data as the restore found it, and its record written before the replacement.
        runTool(gbak, {QStringLiteral("-rep"), safety, company});
        fb::Connection probe;
        probe.setDatabase(company);
        // The creation value has to be read before c.leave() changes or replaces the file, since
        // the record describes the database as the restore found it.
        const RestoreRecord record{.database = company, .safetyBackup = safety,
                                   .creation = CompanyDatabase::Probe(probe).creation};
        QString error;
        ASSERT_TRUE(record.Write(&error)) << error.toStdString();
        c.leave();
        TF_splash splash;
        splash.MakeSplash();
        Msg::Script s;
        // How many messages had come when the start-up picture went.
        qsizetype messagesBeforeItWent = -1;
        // Declared after the picture and the script and therefore destroyed before both, so the
        // picture's own end cannot call into a script that no longer exists.
        HideWatch watch(&splash, [&] {
            // Only the first hiding counts. The start value of -1 means that the picture never
            // went, so the 0 expected below proves both that it disappeared and that no message
            // had come by then.
            if (messagesBeforeItWent < 0) messagesBeforeItWent = s.records.size();
        });
        // Putting back needs OK to the question and OK to the report of success. Declining needs
        // Cancel and then OK to the message that follows. A database that opens as it is brings
        // one message only.
        if (c.then == Then::PutBack) s.answer(Msg::Ok).answer(Msg::Ok);
        if (c.then == Then::Declined) s.answer(Msg::Cancel).answer(Msg::Ok);
        if (c.then == Then::Opens) s.answer(Msg::Ok);
        TF_main w;
        w.FormCreate();
        EXPECT_EQ(s.unexpectedCount(), 0);
        ASSERT_FALSE(s.records.isEmpty());
        EXPECT_TRUE(s.records[0].text.contains(c.told)) << s.records[0].text.toStdString();
        EXPECT_EQ(messagesBeforeItWent, 0);
        EXPECT_FALSE(splash.isVisible());
        if (c.then == Then::PutBack) {
            EXPECT_EQ(s.records[0].buttons, Msg::ButtonsOkCancel);
            EXPECT_EQ(s.records[1].text, QStringLiteral("データベースを復元前のデータに戻しました。"));
        }
        // Declining keeps the record, so the question can come again at a later start, and leaves
        // the company database closed. The shutdown is lifted here because the next round begins
        // by restoring over the same file.
        if (c.then == Then::Declined) {
            EXPECT_TRUE(w.StartErrFlg);
            EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
            EXPECT_TRUE(RestoreRecord::Read());
            DM_db_m->SQLC_ZIP.close();
            runTool(gfix, {QStringLiteral("-online"), company});
            continue;
        }
        EXPECT_FALSE(RestoreRecord::Read());
        EXPECT_FALSE(w.StartErrFlg);
        ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
        // The word is read through the lookup table filled during the start, which shows that the
        // program itself works on the expected data and not merely that the file contains it.
        EXPECT_EQ(DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString(), c.word);
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
    // A record of an earlier version, in the settings store: read the same way.
    runTool(gbak, {QStringLiteral("-rep"), safety, company});
    leaveHalfRestored(gbak, gfix, company, metadata);
    // In this form the record is a single text value, the database path and the backup path
    // separated by a line feed, with no creation value. It must lead to the same put-back and be
    // removed from the store afterwards.
    Registry(kKankyo).WriteString(QStringLiteral("RestoreUnderway"), company + QStringLiteral("\n") + safety);
    {
        Msg::Script s;
        s.answer(Msg::Ok).answer(Msg::Ok);
        TF_main w;
        w.FormCreate();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, QStringLiteral("データベースを復元前のデータに戻しました。"));
        EXPECT_FALSE(Registry(kKankyo).ValueExists(QStringLiteral("RestoreUnderway")));
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
    // Read through a separate attachment, which is possible only now that the program's own
    // connections are closed. 旧 proves that the safety backup's data is back and the emptied
    // tables are gone.
    EXPECT_EQ(siteWordOf(company), QStringLiteral("旧"));
    // Shut down as a restore under way leaves it, without a record here.
    runTool(gfix, {QStringLiteral("-shut"), QStringLiteral("single"), QStringLiteral("-force"), QStringLiteral("0"), company});
    {
        Msg::Script s;
        TF_main w;
        w.FormCreate();
        ASSERT_EQ(s.records.size(), 1);
        // The text is composed with CRLF line ends while the recorded message has plain line
        // feeds, so the expected side is converted on a copy.
        EXPECT_EQ(s.records[0].text, QString(fb::databaseShutDownText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        EXPECT_TRUE(w.StartErrFlg);
        EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
    }
    runTool(gfix, {QStringLiteral("-online"), company});
}

// A database left in single-user maintenance with empty tables, or one whose
// restore is still to be put back: neither the re-connection before a save
// (DB_CONNECT_CHK) nor the data selection while running attaches to it; the
// clerk is told why in Japanese.
TEST_F(App, NoWayIntoTheCompanyDatabaseAttachesToAHalfRestoredOne)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (gbak.isEmpty() || gfix.isEmpty()) GTEST_SKIP() << "gbak and gfix (firebird3.0-utils) are needed";
    const QString company = TestDatabase::createFresh(QStringLiteral("half-data.fdb"));
    const QString zip = TestDatabase::createFresh(QStringLiteral("half-zip.fdb"));
    const QString metadata = dir.filePath(QStringLiteral("metadata.GBK"));
    // Both backups are taken while the database is whole: the first makes the damage in a round,
    // the second undoes it afterwards.
    runTool(gbak, {QStringLiteral("-b"), QStringLiteral("-m"), company, metadata});
    const QString whole = dir.filePath(QStringLiteral("whole.GBK"));
    runTool(gbak, {QStringLiteral("-b"), company, whole});
    Registry p(kPath);
    p.WriteString(QStringLiteral("DBPath"), company);
    p.WriteString(QStringLiteral("ZIPPath"), zip);
    Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    const QString shutDown = QString(fb::databaseShutDownText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString pending = QString(CompanyDatabase::PendingText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    struct State {
        const char *name;
        bool halfRestored;   // else online and whole, with this workstation's record of it
        QString told;
    };
    struct Way {
        const char *name;
        std::function<bool(TF_main &, Msg::Script &)> attach;   // true when it says it attached
    };
    // The two states separate the two grounds for refusal. In the first the file itself is shut
    // down and empty; in the second it is online and whole, and only the record speaks against
    // attaching.
    const State states[] = {{"single-user maintenance, empty tables", true, shutDown},
                            {"a put-back still to come", false, pending}};
    // Each way reports whether it got in. DB_CONNECT_CHK says so itself; after the data selection
    // the connection is asked, once the handler has chosen the company's data.
    const Way ways[] = {
        {"DB_CONNECT_CHK", [](TF_main &, Msg::Script &) { return DM_db_m->DB_CONNECT_CHK(); }},
        {"data selection while running",
         [](TF_main &w, Msg::Script &s) {
             s.dialog([](QDialog *d) {
                 qobject_cast<TF_data_change *>(d)->RB_DATA->setChecked(true);
                 d->accept();
                 return d->result();
             });
             w.A_DATE_SELECT_UTIL();
             return DM_db_m->SQLC_DB.isOpen();
         }},
    };
    for (const State &state : states) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(state.name) + ", " + way.name);
            // Written again for each of the four rounds, so that none depends on what the dialog
            // of the round before may have stored.
            Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
            TF_main w;
            {
                // The start has to succeed without a message. Only then is the later refusal due
                // to the state created below and not to something already wrong at the start.
                Msg::Script s;
                w.FormCreate();
                ASSERT_TRUE(s.records.isEmpty());
                ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
            }
            // The connection drops; meanwhile the database is left half restored.
            DM_db_m->SQLC_DB.close();
            DM_db_m->SQLC_ZIP.close();
            if (state.halfRestored) {
                leaveHalfRestored(gbak, gfix, company, metadata);
            } else {
                QString error;
                // The backup named here is not created by this test: the mere presence of the
                // record has to be enough to keep the program out.
                ASSERT_TRUE((RestoreRecord{.database = company, .safetyBackup = dir.filePath(QStringLiteral("s.GBK"))}
                                 .Write(&error)))
                    << error.toStdString();
            }
            Msg::Script s;
            s.answer(Msg::Ok);
            EXPECT_FALSE(way.attach(w, s));
            EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
            QStringList texts;
            // The records list dialogs as well as messages, and one of the two ways shows the data
            // selection. Only the message texts are compared, and there must be exactly one.
            for (const Msg::Record &r : s.records)
                if (r.kind == Msg::Record::Message) texts << r.text;
            EXPECT_EQ(texts, QStringList{state.told});
            DM_db_m->SQLC_DB.close();
            DM_db_m->SQLC_ZIP.close();
            QString error;
            // Without this the next round's clean start would meet the record. It also runs in the
            // rounds that wrote none, so clearing has to succeed when there is nothing to clear.
            ASSERT_TRUE(RestoreRecord::Clear(&error)) << error.toStdString();
            if (state.halfRestored) {
                // First back online, then restored from the whole backup, so that the next round
                // starts with a database the program accepts.
                runTool(gfix, {QStringLiteral("-online"), company});
                runTool(gbak, {QStringLiteral("-rep"), whole, company});
            }
        }
    }
}

// A company database that opens but holds no data of this system (another
// database put in its place): the start tells so in Japanese, naming the
// newest safety backup this workstation still has, and opens nothing; the
// re-connection before a save says the same.
TEST_F(App, ACompanyDatabaseThatIsNotThisSystemsDataIsToldAndNothingOpens)
{
    const QString company = dir.filePath(QStringLiteral("foreign.fdb"));
    {
        fb::Connection c;
        c.setDatabase(company);
        c.createDatabase();
        // The file is a proper Firebird database that attaches without an error. It can be told
        // apart only by its contents, one table that is not the program's.
        c.executeImmediate(QStringLiteral("CREATE TABLE ITEMS (ID INTEGER, NAME VARCHAR(20))"));
        c.close();
    }
    const QString zip = TestDatabase::createFresh(QStringLiteral("foreign-zip.fdb"));
    Registry p(kPath);
    p.WriteString(QStringLiteral("DBPath"), company);
    p.WriteString(QStringLiteral("ZIPPath"), zip);
    Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    // Safety backups of earlier restores: the newest one noted has gone since.
    const QString older = dir.filePath(QStringLiteral("DATA_20240101090000.GBK"));
    const QString newer = dir.filePath(QStringLiteral("DATA_20240301090000.GBK"));
    for (const QString &f : {older, newer}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        RestoreRecord::NoteSafetyBackup(f);
    }
    // The latest backup noted, but no file is created for it. The message therefore has to pass
    // over 20240401 and name 20240301, the newest of the two that exist on disk.
    RestoreRecord::NoteSafetyBackup(dir.filePath(QStringLiteral("DATA_20240401090000.GBK")));
    // Has to be built after the backups are noted, because the text names one of them. The check
    // that follows looks at the text itself, so that comparing the messages with it later is not
    // circular.
    const QString told = QString(CompanyDatabase::NotOwnDataText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(told.contains(QStringLiteral("　ファイル名：DATA_20240301090000.GBK\n　場所：") + dir.path()))
        << told.toStdString();
    TF_main w;
    {
        Msg::Script s;
        w.FormCreate();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        EXPECT_EQ(s.records[0].text, told);
    }
    EXPECT_TRUE(w.StartErrFlg);
    EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_FALSE(DM_db_m->SQLC_ZIP.isOpen());
    // A new script, so that the single message of the re-connection is counted apart from that of
    // the start.
    Msg::Script s;
    EXPECT_FALSE(DM_db_m->DB_CONNECT_CHK());
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, told);
    EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
}

// A company database of this system that lacks part of what the program
// reads (a table, a column, a key procedure): the start names what is
// missing in Japanese and opens nothing, whatever part it is.
TEST_F(App, ACompanyDatabaseLackingPartOfTheLayoutIsRefusedAtStartNamingIt)
{
    const QString zip = TestDatabase::createFresh(QStringLiteral("lacking-zip.fdb"));
    struct Case {
        const char *name, *drop, *named;
    };
    // Each statement removes one kind of part, and `named` is how the message has to list it: a
    // column with its table in front, a table or procedure by its bare name.
    const Case cases[] = {
        {"a column the program reads", "ALTER TABLE T_SYAIN DROP SYAIN_NAME", "T_SYAIN.SYAIN_NAME"},
        {"a base table", "DROP TABLE T_LOGON_LOG", "T_LOGON_LOG"},
        {"a key procedure", "DROP PROCEDURE STR_GET_SYAIN_ID", "STR_GET_SYAIN_ID"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database for each round, lacking-1.fdb to lacking-3.fdb, so that each lacks one
        // part only and the message cannot name something removed earlier.
        const QString company = TestDatabase::createFresh(QStringLiteral("lacking-%1.fdb").arg(++n));
        {
            fb::Connection db;
            db.setDatabase(company);
            db.open();
            db.executeImmediate(QString::fromLatin1(c.drop));
            db.close();
        }
        Registry p(kPath);
        p.WriteString(QStringLiteral("DBPath"), company);
        p.WriteString(QStringLiteral("ZIPPath"), zip);
        Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
        TF_main w;
        {
            Msg::Script s;
            w.FormCreate();
            QStringList texts;
            for (const Msg::Record &r : s.records)
                if (r.kind == Msg::Record::Message) texts << r.text;
            ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts[0].startsWith(QStringLiteral("データベースに、このプログラムで必要な表がそろっていません。")))
                << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains(QString::fromLatin1(c.named))) << texts[0].toStdString();
            // A database with most of its layout present must not be reported as holding no data
            // of this system; that other text belongs to the foreign database of the test before.
            EXPECT_FALSE(texts[0].contains(QStringLiteral("このシステムのデータが入っていません")));
        }
        EXPECT_TRUE(w.StartErrFlg);
        EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
    }
}

// The first program of the next test: holds the databases named in
// HOLD_FILES until its input ends.
TEST(HoldsDatabases, DISABLED_UntilItsInputEnds)
{
    // The connections stay open for as long as the vector lives, that is until the test body
    // returns.
    std::vector<std::unique_ptr<fb::Connection>> held;
    for (const QString &file : qEnvironmentVariable("HOLD_FILES").split(u'\n')) {
        held.push_back(std::make_unique<fb::Connection>());
        held.back()->setDatabase(file);
        held.back()->open();
    }
    // Tells the parent that all files are held. The flush is needed because output to a pipe is
    // buffered in blocks; without it the line would stay in this process and the parent would wait
    // until its time ran out.
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {}
}

// A second program on the same embedded databases tells the clerk once, in
// Japanese, that another program uses them (never the engine's own text).
TEST_F(App, ASecondProgramOnTheSameEmbeddedDatabaseIsToldOnceInJapanese)
{
    const QString company = TestDatabase::createFresh(QStringLiteral("held-data.fdb"));
    const QString sample = TestDatabase::createFresh(QStringLiteral("held-sample.fdb"));
    const QString zip = TestDatabase::createFresh(QStringLiteral("held-zip.fdb"));
    // The first program: an embedded engine in another process holding the files.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The paths travel in one variable separated by line feeds, which is how the holding test
    // splits them again.
    env.insert(QStringLiteral("HOLD_FILES"), QStringList{company, sample, zip}.join(u'\n'));
    first.setProcessEnvironment(env);
    // The rival is this test binary itself. Its holding test carries the DISABLED_ prefix so that
    // ordinary runs skip it, hence the extra switch beside the filter.
    first.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=HoldsDatabases.*")});
    ASSERT_TRUE(first.waitForStarted());
    // Runs on each way out of the test, a failed ASSERT included, and before `first` is destroyed.
    // Closing the channel gives the child its end of input, so it closes the databases in order;
    // it is killed only if that takes longer than 20 seconds.
    const auto release = qScopeGuard([&first] {
        first.closeWriteChannel();
        if (!first.waitForFinished(20000)) first.kill();
    });
    QByteArray out;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The output is collected across calls, as it may arrive in pieces and GoogleTest's own
        // lines come before the word waited for.
        first.waitForReadyRead(100);
        out += first.readAllStandardOutput();
        return out.contains("held\n");
    }, 30000)) << out.toStdString();
    Registry p(kPath);
    p.WriteString(QStringLiteral("DBPath"), company);
    p.WriteString(QStringLiteral("ZIPPath"), zip);
    p.WriteString(QStringLiteral("SAMPLEPath"), sample);
    const QString inUse = QString(fb::databaseInUseText() + QStringLiteral("\r\n\r\n") + fb::databaseInUseAdvice())
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const bool chooseSample : {true, false}) {
        SCOPED_TRACE(chooseSample ? "demonstration data chosen" : "company data chosen");
        Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("True"));
        Msg::Script s;
        TF_main w;
        // With the selection on, this opens nothing, so the handler queued after it is still in
        // time for the dialog that FormActivate shows.
        w.FormCreate();
        s.dialog([chooseSample](QDialog *d) {
            auto *choice = qobject_cast<TF_data_change *>(d);
            (chooseSample ? choice->RB_SAMPLE : choice->RB_DATA)->setChecked(true);
            d->accept();
            return d->result();
        });
        s.answer(Msg::Ok);
        w.FormActivate();
        QStringList texts;
        for (const Msg::Record &r : s.records)
            if (r.kind == Msg::Record::Message) texts << r.text;
        // All three files are held, yet one message has to do. In particular, choosing the
        // demonstration data must not be followed by a second attempt on the company's data with a
        // second message.
        EXPECT_EQ(texts, QStringList{inUse});
        EXPECT_TRUE(w.StartErrFlg);
        EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
}

// With the data selection offered nothing opens before the user has chosen;
// the data chosen then takes the creation road, its failures included.
TEST_F(App, DataSelectionComesBeforeAnyDatabaseOpens)
{
    const QString company = TestDatabase::createFresh(QStringLiteral("choice-data.fdb"));
    const QString zip = TestDatabase::createFresh(QStringLiteral("choice-zip.fdb"));
    struct Case {
        const char *name;
        bool companyOpens;   // else the company's database cannot be reached
        bool chooseSample;   // the demonstration database does not exist
    };
    // The unreachable case comes last because serverSettings leaves Server at "False" in the
    // store. In a round after it the company's plain path would be turned into a connection to a
    // server.
    for (const Case &c : {Case{"company data", true, false}, Case{"missing sample: the company data", true, true},
                          Case{"unreachable company data", false, false}}) {
        SCOPED_TRACE(c.name);
        if (c.companyOpens) {
            Registry p(kPath);
            p.WriteString(QStringLiteral("DBPath"), company);
            p.WriteString(QStringLiteral("ZIPPath"), zip);
        } else {
            serverSettings("TCP", "NAME", "127", "1", "LocalHost");
            qputenv("ISC_PASSWORD", "not-the-password");
        }
        Registry(kPath).WriteString(QStringLiteral("SAMPLEPath"), QStringLiteral("/nonexistent/SAMPLE.FDB"));
        // Has to follow serverSettings, which switches the selection off.
        Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("True"));
        Msg::Script s;
        TF_main w;
        w.FormCreate();
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_FALSE(w.StartErrFlg);
        EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
        EXPECT_FALSE(DM_db_m->SQLC_ZIP.isOpen());
        // The messages shown, without the dialogs.
        const auto messages = [&s] {
            QStringList out;
            for (const Msg::Record &r : s.records)
                if (r.kind == Msg::Record::Message) out << r.text;
            return out;
        };
        bool closedWhileChoosing = false;
        s.dialog([&](QDialog *d) {
            // Noted while the dialog is up. The flag starts as false, so the check below fails not
            // only if something was open or reported at that moment but also if the dialog never
            // appeared.
            closedWhileChoosing = !DM_db_m->SQLC_DB.isOpen() && !DM_db_m->SQLC_ZIP.isOpen() && messages().isEmpty();
            auto *choice = qobject_cast<TF_data_change *>(d);
            (c.chooseSample ? choice->RB_SAMPLE : choice->RB_DATA)->setChecked(true);
            d->accept();
            return d->result();
        });
        // The messages expected: the missing sample's; the failed connection's two.
        for (int i = (c.chooseSample ? 1 : 0) + (c.companyOpens ? 0 : 2); i > 0; --i) s.answer(Msg::Ok);
        // By now the script holds no reply for the company data, one for the missing sample and
        // two for the unreachable server. A message beyond these shows up in unexpectedCount().
        w.FormActivate();
        qunsetenv("ISC_PASSWORD");
        EXPECT_EQ(s.unexpectedCount(), 0);
        EXPECT_TRUE(closedWhileChoosing);
        EXPECT_FALSE(w.SampleFlg);
        if (c.companyOpens) {
            // A missing sample tells why and goes on with the company's data.
            EXPECT_EQ(messages().size(), c.chooseSample ? 1 : 0) << messages().join(u'|').toStdString();
            EXPECT_FALSE(w.StartErrFlg);
            EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
            EXPECT_EQ(DM_db_m->SQLC_DB.database(), company);
            EXPECT_TRUE(DM_db_m->SQLC_ZIP.isOpen());
            // This action is disabled in a window that has just been built, so finding it enabled
            // shows that the start went through to the end.
            EXPECT_TRUE(w.A(QStringLiteral("A_M_SYAIN"))->isEnabled());
        } else {
            // The failure of a start: its messages, then only the settings.
            ASSERT_EQ(messages().size(), 2) << messages().join(u'|').toStdString();
            EXPECT_TRUE(messages().at(1).startsWith(QStringLiteral("サーバと接続できません。")));
            EXPECT_TRUE(w.StartErrFlg);
            EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
            EXPECT_TRUE(w.A(QStringLiteral("A_KANKYO"))->isEnabled());
            EXPECT_FALSE(w.A(QStringLiteral("A_M_SYAIN"))->isEnabled());
        }
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
}

TEST_F(App, FrameActionsTabsAndMenus)
{
    // FormCreate is not called: what is checked is the frame as its constructor leaves it, before
    // any settings or databases come into play.
    TF_main w;
    ASSERT_EQ(w.P_MENU->count(), 11);
    EXPECT_EQ(w.P_MENU->tabText(0), QStringLiteral("管制"));
    EXPECT_EQ(w.P_MENU->tabText(10), QStringLiteral("保守・環境"));
    EXPECT_FALSE(w.A(QStringLiteral("A_M_SYAIN"))->isEnabled());
    EXPECT_FALSE(w.A(QStringLiteral("A_LOGON"))->isEnabled());
    EXPECT_TRUE(w.A(QStringLiteral("A_MENU"))->isEnabled());
    EXPECT_EQ(w.A(QStringLiteral("A_MENU"))->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
    EXPECT_EQ(w.A(QStringLiteral("A_M_SYAIN"))->text(), QStringLiteral("隊員"));
    EXPECT_EQ(w.A(QStringLiteral("A_M_SYAIN"))->toolTip(), QStringLiteral("隊員を登録します。"));
    // A_DELETE lives in the graphical menu only.
    for (QWidget *assoc : w.A(QStringLiteral("A_DELETE"))->associatedWidgets())
        ADD_FAILURE() << assoc->metaObject()->className();
    // The company's own word replaces the one built into the captions and hints, compounds
    // included: with 現場 one action reads 現場別実績 and another 現場台帳.
    w.GenbaNameSet(QStringLiteral("現場"));
    EXPECT_EQ(w.A(QStringLiteral("A_M_GENBA"))->text(), QStringLiteral("現場"));
    EXPECT_EQ(w.A(QStringLiteral("A_JISSEKI_GENBA"))->text(), QStringLiteral("現場別実績"));
    EXPECT_EQ(w.A(QStringLiteral("A_GENBA_SYUKEI"))->toolTip(), QStringLiteral("現場別集計を行います。"));
    EXPECT_EQ(w.A(QStringLiteral("A_GENBA_DAITYO"))->text(), QStringLiteral("現場台帳"));
}

TEST_F(App, AreaWindowsOpenOnceAndTheFirstOpensMaximised)
{
    TF_main w;
    w.show();
    // These pointers turn null by themselves when their window is deleted. The caller keeps one
    // for each area window, and a pointer still set makes OpenAreaWindow bring that window forward
    // instead of calling the factory.
    QPointer<QWidget> one, two;
    int created = 0;
    QAction *a = w.A(QStringLiteral("A_M_SYAIN"));
    auto make = [&] { ++created; auto *x = new QWidget; x->setWindowTitle(QStringLiteral("隊員")); return x; };
    // A widget put into the MDI area gets a QMdiSubWindow as its parent, and that is the object to
    // maximise, activate or close.
    auto sub = [](QWidget *x) { return qobject_cast<QMdiSubWindow *>(x->parentWidget()); };
    w.OpenAreaWindow(a, one, make);
    ASSERT_TRUE(one);
    EXPECT_TRUE(w.ChildCountFlg);
    EXPECT_TRUE(sub(one)->isMaximized());
    EXPECT_TRUE(a->isEnabled()); // enabled again once the window is open
    // By default an MDI area with a maximised active window maximises the next one activated too,
    // which would hide whether OpenAreaWindow did so itself.
    sub(one)->showNormal();
    w.OpenAreaWindow(w.A(QStringLiteral("A_M_CUSTMOR")), two, make);
    ASSERT_TRUE(two);
    EXPECT_FALSE(w.ChildCountFlg);
    EXPECT_FALSE(sub(two)->isMaximized());
    w.OpenAreaWindow(a, one, make);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), sub(one));
    sub(one)->close();
    // The closed window is deleted through a posted event, and no event loop is running here to
    // deliver it. Sending these events by hand lets the deletion happen before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(one.isNull());
}

TEST(HelpersTest, DateAndTimeTexts)
{
    // What can be read as a date comes out as yyyy/MM/dd: dashes become slashes, a two-digit year
    // 11 becomes 2011 and a time after the date is dropped. Anything else, such as 2011/2/30,
    // comes back unchanged and is not corrected.
    const std::pair<const char *, const char *> dates[] = {
        {"2011/1/5", "2011/01/05"}, {"abc", "abc"}, {"", ""}, {"2011-01-05", "2011/01/05"},
        {"11/1/5", "2011/01/05"}, {"2011/2/30", "2011/2/30"}, {"2011/01/05 10:30", "2011/01/05"}};
    for (const auto &[in, out] : dates)
        EXPECT_EQ(TF_main::GetDateStr(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Month and day alone take the current year, so the expected text is computed when the test
    // runs.
    EXPECT_EQ(TF_main::GetDateStr(QStringLiteral("1/5")),
              QStringLiteral("%1/01/05").arg(QDate::currentDate().year()));
    // Hours lose their leading zero, minutes get one and seconds are cut off, not rounded: 0:00:59
    // gives 0:00. A text that is no time of day, 25:00 included, is returned as it was.
    const std::pair<const char *, const char *> times[] = {
        {"9:5", "9:05"}, {"25:00", "25:00"}, {"09:30", "9:30"}, {"0:00:59", "0:00"}, {"x", "x"}, {"", ""}};
    for (const auto &[in, out] : times)
        EXPECT_EQ(TF_main::GetTimeStr(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(HelpersTest, ColumnWidthShrinksTheFieldToFitButNeverWidens)
{
    QStandardItemModel model(1, 3);
    const char *fields[] = {"CD", "NAME", "BIKOU"};
    // The column is looked up by the field name stored under this role and not by its title, which
    // is why the lookup still works after the title is changed further down.
    for (int c = 0; c < 3; ++c)
        model.setHeaderData(c, Qt::Horizontal, QString::fromLatin1(fields[c]), GridRoles::FieldName);
    QTableView grid;
    grid.setModel(&model);
    grid.resize(400, 200);
    // Taken from the grid's own style, so the expected widths hold under whatever style the test
    // runs with.
    const int s = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    auto widths = [&](int a, int b, int c) {
        grid.horizontalHeader()->resizeSection(0, a);
        grid.horizontalHeader()->resizeSection(1, b);
        grid.horizontalHeader()->resizeSection(2, c);
    };
    // The other two columns take 200 of the grid's 400 pixels. With a scroll bar of 16 pixels, for
    // example, 184 remain, and NAME shrinks from 300 to that.
    widths(100, 300, 100);
    TF_main::GRID_COLWIDTH_CONTROL(&grid, QStringLiteral("NAME"));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 400 - s - 200);
    widths(100, 50, 100); // already fits: not widened
    TF_main::GRID_COLWIDTH_CONTROL(&grid, QStringLiteral("NAME"));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 50);
    // The others alone need 600 pixels, so the remainder is negative and the width must stay as it
    // is.
    widths(300, 300, 300); // no room left: unchanged
    TF_main::GRID_COLWIDTH_CONTROL(&grid, QStringLiteral("NAME"));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 300);
    widths(100, 300, 100); // a hidden target is still shrunk
    // With this property set the column ends up three pixels narrower than in the first case: 202
    // instead of 200 for the two others, and one more. With a 16-pixel scroll bar that is 181
    // instead of 184.
    grid.setProperty("BorderLineFlg", true);
    grid.horizontalHeader()->hideSection(1);
    TF_main::GRID_COLWIDTH_CONTROL(&grid, QStringLiteral("NAME"));
    // A hidden section reports a size of 0, so it has to be shown before its width can be read.
    grid.horizontalHeader()->showSection(1);
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(1), 400 - s - 202 - 1);
    // Little room left: the column keeps its whole title, the others scroll.
    grid.horizontalHeader()->setSectionHidden(1, false);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("請求先の備考欄"));
    // The others now need 350 of the 400 pixels, which leaves less than 50 and not enough for the
    // long title. The width therefore stops at the title instead of the remainder, while still
    // ending below the old 300.
    widths(150, 300, 200);
    TF_main::GRID_COLWIDTH_CONTROL(&grid, QStringLiteral("NAME"));
    const int title = grid.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("請求先の備考欄"));
    EXPECT_GE(grid.horizontalHeader()->sectionSize(1), title);
    EXPECT_LT(grid.horizontalHeader()->sectionSize(1), 300);
}

namespace {
class KeyhookProbe : public QDialog {
public:
    KeyhookProbe()
    {
        // The object names are what ties this dialog to the hook: they have to match the form and
        // grid names passed to TDM_keyhook::Watch.
        setObjectName(QStringLiteral("KeyhookProbe"));
        model.setRowCount(2);
        model.setColumnCount(2);
        grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("RxDBGrid1"));
        grid->setModel(&model);
        edit = new QLineEdit(this);
        auto *l = new QVBoxLayout(this);
        l->addWidget(grid);
        l->addWidget(edit);
    }
    // The model is held by value, while the two widgets belong to the dialog through their parent
    // and must not be deleted separately.
    QStandardItemModel model;
    QTableView *grid;
    QLineEdit *edit;
};
}

TEST(KeyhookTest, PasteOnAListedGridOpensTheCellEditorFirst)
{
    TDM_keyhook hook;
    TDM_keyhook::Watch(QStringLiteral("KeyhookProbe"), {QStringLiteral("RxDBGrid1")});
    QGuiApplication::clipboard()->setText(QStringLiteral("貼付"));
    KeyhookProbe d;
    d.show();
    // Keyboard focus goes to widgets of the active window only, and no window manager can be
    // counted on to activate this one. The wait below then makes sure the focus has arrived before
    // keys are sent.
    QApplication::setActiveWindow(&d);
    d.grid->setCurrentIndex(d.model.index(0, 1));
    d.grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&d] { return d.grid->hasFocus(); }));

    QTest::keyClick(d.grid, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(d.grid->hasFocus()); // Ctrl+Shift: nothing
    QTest::keyClick(d.grid, Qt::Key_V, Qt::ControlModifier);
    // After the paste the focus lies in the editor opened for the current cell. A null result
    // would mean that the key did nothing, so the test must stop before using the pointer.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("貼付"));
    // With the editor open the key reaches it directly: nothing more is opened.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    // Exactly two copies of the word: if the hook had acted on this key as well as the editor,
    // there would be three.
    EXPECT_EQ(editor->text(), QStringLiteral("貼付貼付"));
    // An ordinary field of the same dialog is left alone.
    d.edit->setFocus();
    QTest::keyClick(d.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.edit);
}

namespace {
// The process holding the single-instance lock file (0: none).
qint64 lockHolder(const QString &lock)
{
    qint64 pid = 0;
    QString host, app;
    // This object only reads the file and never tries to lock it, so asking changes nothing about
    // who holds the lock. A file that is absent or cannot be read gives 0.
    return QLockFile(lock).getLockInfo(&pid, &host, &app) ? pid : 0;
}
}

TEST(SecondStartTest, TheRunningCopyRestoresItsMinimisedWindowAndTheSecondEnds)
{
    QTemporaryDir runtime;
    // Set in this process, which plays the first copy, and inherited by the program started below,
    // so both look for the lock in the same folder. It has to happen before acquire().
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto unset = qScopeGuard([] { qunsetenv("XDG_RUNTIME_DIR"); });
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    TF_main w;
    // The path under test: the second start finds the lock taken and sends a request, `first`
    // turns that into this signal, and the window restores itself.
    QObject::connect(&first, &SingleInstance::restoreRequested, &w, &TF_main::RestoreApplication);
    w.show();
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());

    QProcess second;
    second.start(QStringLiteral(RAVOMENDA_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted());
    // qWaitFor keeps this process's event loop running, and the second program needs that to have
    // its request answered. A blocking waitForFinished would leave the request unhandled.
    ASSERT_TRUE(QTest::qWaitFor([&second] { return second.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.isMinimized(); }));
    EXPECT_TRUE(w.isVisible());
}

TEST(SecondStartTest, AfterTheFirstCopyWasKilledTheNextStartRuns)
{
    QTemporaryDir runtime, config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess a;
    a.setProcessEnvironment(env);
    a.start(QStringLiteral(RAVOMENDA_PROGRAM), {});
    ASSERT_TRUE(a.waitForStarted());
    const QString lock = runtime.filePath(QStringLiteral("Ravomenda5Mutex-%1.lock").arg(::getuid()));
    // Waiting for the process number in the lock file, not for the file alone, makes sure that
    // copy has really taken the lock before it is killed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockHolder(lock) == a.processId(); }, 10000));
    a.kill(); // SIGKILL
    a.waitForFinished();
    // A killed process cannot remove its lock. Should the file be gone all the same, there would
    // be nothing stale to take over and the rest would prove nothing.
    ASSERT_TRUE(QFile::exists(lock));

    // The next start takes the stale lock over instead of asking the dead copy.
    QProcess b;
    b.setProcessEnvironment(env);
    b.start(QStringLiteral(RAVOMENDA_PROGRAM), {});
    ASSERT_TRUE(b.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lockHolder(lock) == b.processId(); }, 10000));
    EXPECT_EQ(b.state(), QProcess::Running);
    b.kill();
    b.waitForFinished();
}

namespace {
// True while process `pid` holds the lock the database engine takes on the
// file it opened; read from /proc/locks, so the file itself is never opened
// (a probing attachment could take the file while the program attaches).
bool holdsFileLock(qint64 pid, const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    // A line of /proc/locks has the process number between spaces and then device and inode as
    // 08:02:5678. The colon and spaces placed around the numbers keep process 123 from matching
    // 1234 and inode 78 from matching 5678.
    const QByteArray inode = ':' + QByteArray::number(quint64(st.st_ino)) + ' ';
    const QByteArray owner = ' ' + QByteArray::number(pid) + ' ';
    for (const QByteArray &line : locks.readAll().split('\n'))
        if (line.contains(" WRITE ") && line.contains(owner) && line.contains(inode)) return true;
    return false;
}

// The window tree of a display, as xwininfo lists it.
QByteArray windowTree(const QString &display)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-tree")});
    // A tool that hangs is ended and waited for, so no running process is destroyed with this
    // object. The caller gets whatever was printed, possibly nothing, and simply does not find its
    // window in it.
    if (!info.waitForFinished(20000)) {
        info.kill();
        info.waitForFinished();
    }
    return info.readAllStandardOutput();
}

// The settings of a program started with XDG_CONFIG_HOME at `configHome`:
// straight onto `db` and `zip`, no data selection, no backup on closing.
void writeStartSettings(const QString &configHome, const QString &db, const QString &zip)
{
    // The store path is shared by the whole test process, so it is moved to the other program's
    // file for these writes and put back at the end.
    const QString previousStore = Registry::storePath();
    Registry::setStorePath(configHome + QStringLiteral("/TORVELANE/Ravomenda5.ini"));
    Registry p(Registry::Root + QStringLiteral("\\Path"));
    p.WriteString(QStringLiteral("DBPath"), db);
    p.WriteString(QStringLiteral("ZIPPath"), zip);
    Registry k(Registry::Root + QStringLiteral("\\Kankyo"));
    k.WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    k.WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("False"));
    Registry::setStorePath(previousStore);
}

// The program started on fresh databases named after `name`, with runtime and
// settings folders of its own and `platform` as its window system; killed
// if the test leaves it running.
struct StartedProgram {
    // Members are destroyed in reverse order, so the process object goes before the folders the
    // program was using. The databases are created in the initialisers, before the constructor
    // body writes the settings and starts the program.
    QTemporaryDir runtime, config;
    QString db, zip;
    QProcess process;

    StartedProgram(const QString &name, const QProcessEnvironment &platform)
        : db(TestDatabase::createFresh(name + QStringLiteral(".fdb"))),
          zip(TestDatabase::createFresh(name + QStringLiteral("zip.fdb")))
    {
        writeStartSettings(config.path(), db, zip);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        // Inserted last so that it overrides what the test's own environment says about the window
        // system.
        env.insert(platform);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(RAVOMENDA_PROGRAM), {});
    }
    ~StartedProgram()
    {
        // Without the kill and the wait, a test left early would leave the program running on
        // databases and folders that are about to be removed.
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished();
    }
    // The company database opens for someone else.
    bool databaseFree() const
    {
        fb::Connection c;
        c.setDatabase(db);
        // A failed attachment is the answer here and not an error. Any reason for failing counts
        // as not free, so this tells something about the program only once the program has ended.
        try {
            c.open();
        } catch (const std::exception &) {
            return false;
        }
        c.close();
        return true;
    }
};
}

// SIGTERM while the start-up is attaching its databases: the program ends in
// its own order, never hangs with the database library's shutdown.
TEST(StopSignalTest, SigtermDuringStartUpEndsTheProgramAndFreesTheDatabase)
{
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The moment at which the signal meets the second attachment differs from run to run; several
    // rounds raise the chance of hitting the narrow spots.
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        StartedProgram started(QStringLiteral("termstart%1").arg(round), offscreen);
        QProcess &program = started.process;
        ASSERT_TRUE(program.waitForStarted());
        // Noted while the program runs, because QProcess reports 0 as the number of a process that
        // has ended.
        const qint64 pid = program.processId();
        // The first attachment holds the file; the second is still to come.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return program.state() != QProcess::Running || holdsFileLock(pid, started.db); }, 180000));
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(60000)) << "still running after SIGTERM";
        // A process that dies of the signal itself is reported as a crash. A normal exit therefore
        // proves that the program caught SIGTERM and left through its own closing steps.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_TRUE(started.databaseFree());
    }
}

// Runs beside other tests: the SIGTERM meets only the program's own close,
// since the database library's own shutdown on a signal is refused
// (fb::leaveSignalsToTheProgram); with it, one run in about twenty hung under load.
TEST(LostDisplayTest, TheProgramEndsAndLetsGoOfTheDatabaseWhenItsXServerGoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) GTEST_SKIP() << "xwininfo (x11-utils) is not installed";
    for (const bool term : {true, false}) {
        SCOPED_TRACE(term ? "SIGTERM, then the display is gone" : "the display is gone");
        // Each round gets an X server of its own, since the round ends by killing it.
        PrivateX x;
        if (x.display.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        // Numbers the databases, lostx1 and lostx2, so that the second round does not reuse the
        // first one's files.
        static int n = 0;
        QProcessEnvironment xcb;
        xcb.insert(QStringLiteral("DISPLAY"), x.display);
        xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        StartedProgram started(QStringLiteral("lostx%1").arg(++n), xcb);
        QProcess &program = started.process;
        const QString &db = started.db;
        ASSERT_TRUE(program.waitForStarted());
        // Up: holding the file and its main window mapped on the private
        // display. Start-up under a loaded machine may take long; the wait
        // ends as soon as both hold or the program has ended.
        const qint64 pid = program.processId();
        QByteArray tree;
        // Also returns true when the program has ended, to cut the long wait short; the ASSERT
        // below tells the two apart. The lock is checked first, so that xwininfo is started only
        // once the database is held.
        const bool up = QTest::qWaitFor([&] {
            if (program.state() != QProcess::Running) return true;
            if (!holdsFileLock(pid, db)) return false;
            tree = windowTree(x.display);
            // xwininfo prints instance and class in brackets behind the title, as ("instance"
            // "class"). The closing bracket in the pattern ties the match to the class and keeps a
            // mere title from counting.
            return tree.contains("\"Ravomenda5\")");
        }, 180000);
        ASSERT_TRUE(up && program.state() == QProcess::Running)
            << "not up: " << (program.state() == QProcess::Running ? "running" : "ended") << "; holds the file: "
            << holdsFileLock(pid, db) << "\n" << tree.toStdString() << program.readAllStandardError().toStdString();
        // terminate() returns at once, so in this round the display disappears while the program
        // is still busy closing.
        if (term) program.terminate();
        x.kill();
        ASSERT_TRUE(program.waitForFinished(60000)) << "still running without its display";
        EXPECT_TRUE(started.databaseFree());
    }
}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object has to exist before any widget is built and is destroyed last, after
    // the two data modules declared below it.
    QApplication app(argc, argv);
    // The tests reach these two through the global DM_db_m and DM_db_lookup. They live on main's
    // stack until the last test has run, which is why open connections carry over from one test to
    // the next unless closed.
    TDM_db_m dbm;
    TDM_db_lookup lookup;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
