// Start-up states, logon and rights, the account list and editor, the
// demonstration data and the shutdown of the main window.
#include "app/MainActions.h"
#include "app/TF_account.h"
#include "app/TF_account_sub.h"
#include "app/TF_close.h"
#include "app/TF_data_change.h"
#include "app/TF_logon.h"
#include "app/TF_main.h"
#include "app/TF_menu.h"
#include "app/TF_password.h"

#include "core/PasswordHash.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbQuery.h"
#include "core/text/Cp932.h"
#include "maintenance/TF_backup.h"
#include "maintenance/TF_code_update.h"
#include "platform/DbLogin.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "tools/fbsvcchk/ServiceCheck.h"
#include "support/TestDatabase.h"
#include "tools/SampleData.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include "XlsxReader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kKankyo = Registry::Root + QStringLiteral("\\Kankyo");
const QString kPath = Registry::Root + QStringLiteral("\\Path");

// A main window on a fresh database of its own, created but not yet activated.
class Accounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings go to a file in this test's own temporary folder, so this has to come before
        // the first Registry access below.
        Registry::setStorePath(dir.filePath(QStringLiteral("r.ini")));
        DbLogin::reset();
        // The counter lives across the tests of the fixture and gives them different files:
        // acc1.fdb, acc2.fdb and so on. The postal code database below is made once and shared by
        // them.
        static int n = 0;
        db = TestDatabase::createFresh(QStringLiteral("acc%1.fdb").arg(++n));
        static const QString zip = TestDatabase::createFresh(QStringLiteral("zip.fdb"));
        Registry p(kPath);
        p.WriteString(QStringLiteral("DBPath"), db);
        p.WriteString(QStringLiteral("ZIPPath"), zip);
        p.WriteString(QStringLiteral("BACKUPPath"), dir.path());
        p.WriteString(QStringLiteral("GRIDPass"), dir.filePath(QStringLiteral("grids")));
        Registry k(kKankyo);
        // The defaults are no data choice and no automatic backup. A test that wants either one
        // overwrites the value before its first main() call, because the window is not made until
        // then.
        k.WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
        k.WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("False"));
    }
    void TearDown() override
    {
        // The window goes first, while the connections it works on are still open. DM_db_m is used
        // after that, so it must outlive the window; what a test sets on it, such as a password,
        // has to be put back by the test.
        w.reset();
        DM_db_m->SQLC_DB.close();
        DM_db_m->SQLC_ZIP.close();
    }
    TF_main &main()
    {
        // Made on first use, so that a test can write its settings beforehand. FormCreate()
        // already connects the database, which is why sql(), scalar() and addAccount() need an
        // earlier main() call. After w.reset() the next call makes a new window on the same
        // database, which acts as a second program start.
        if (!w) {
            w = std::make_unique<TF_main>();
            w->ClosePauseMs = 0;
            w->FormCreate();
        }
        return *w;
    }
    void sql(const QString &text, const QVariantMap &params = {})
    {
        fb::Query q(DM_db_m->SQLC_DB, text);
        for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
        q.exec();
    }
    QVariant scalar(const QString &text)
    {
        fb::Query q(DM_db_m->SQLC_DB, text);
        q.exec();
        // The first column of the first row, or an invalid value when there is no row; toInt()
        // turns that into 0 and toString() into empty text.
        return q.next() ? q.value(0) : QVariant();
    }
    // An account with the given rights refused (every other right allowed).
    QString addAccount(const QString &cd, const QString &name, const QString &password,
                       const QStringList &refused = {}, const QStringList &missing = {})
    {
        // The password is stored exactly as given, so the caller chooses between a hash from
        // PasswordHash::make() and clear text.
        const QString id = DM_db_m->NEW_KEY(QStringLiteral("STR_GET_ACCOUNT_ID"));
        sql(QStringLiteral("INSERT INTO T_ACCOUNT (ACCOUNT_ID, ACCOUNT_CD, ACCOUNT_NAME, PASS_WORD) "
                           "VALUES (:ID, :CD, :NAME, :PW)"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("CD"), cd}, {QStringLiteral("NAME"), name},
             {QStringLiteral("PW"), password}});
        // Every action starts with an allowed row, and the two lists then cut into that. A refused
        // action keeps its row with '不許可', while a missing one loses the row, and the tests need
        // to tell these two states apart.
        sql(QStringLiteral("INSERT INTO T_ACC_ACTION (ACCOUNT_ID, ACTION_ID, KYOKA) "
                           "SELECT :ID, ACTION_ID, '許可' FROM T_ACTION"), {{QStringLiteral("ID"), id}});
        for (const QString &a : refused)
            sql(QStringLiteral("UPDATE T_ACC_ACTION SET KYOKA = '不許可' WHERE ACCOUNT_ID = :ID AND ACTION_ID = "
                               "(SELECT ACTION_ID FROM T_ACTION WHERE ACTION_NAME = :A)"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("A"), a}});
        for (const QString &a : missing)
            sql(QStringLiteral("DELETE FROM T_ACC_ACTION WHERE ACCOUNT_ID = :ID AND ACTION_ID = "
                               "(SELECT ACTION_ID FROM T_ACTION WHERE ACTION_NAME = :A)"),
                {{QStringLiteral("ID"), id}, {QStringLiteral("A"), a}});
        // The rows above were written by plain SQL, past the program's own datasets, so the lookup
        // copies are read again before a dialog relies on them.
        DM_db_lookup->Master_Refresh();
        return id;
    }
    int logonRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOGON_LOG")).toInt(); }
    bool on(const char *action) { return w->A(QString::fromLatin1(action))->isEnabled(); }
    int enabledGoverned()
    {
        int n = 0;
        // isEnabled() adds 1 or 0, so the sum is the number of governed actions that are enabled.
        for (const QString &a : MainActions::governed()) n += w->A(a)->isEnabled();
        return n;
    }
    // Answers the logon dialog with a name and a password.
    static std::function<int(QDialog *)> logon(const QString &name, const QString &password)
    {
        // Captures by value, because the script calls this later, when the dialog opens and the
        // arguments of logon() are gone. findText() gives the first entry of that name, which
        // decides the case of two accounts with the same name.
        return [=](QDialog *d) {
            auto *l = qobject_cast<TF_logon *>(d);
            l->CB_ACCOUNT->setCurrentIndex(l->CB_ACCOUNT->findText(name));
            l->E_password->setText(password);
            l->OkClick();
            return l->result();
        };
    }
    QTemporaryDir dir;
    QString db;
    std::unique_ptr<TF_main> w;
};

}

// Four program starts on one database, each ending with a reset of the window. The data builds up
// from block to block: the company password set in the third is still there in the fourth, where
// the account takes precedence over it.
TEST_F(Accounts, FourStartUpStates)
{
    {   // Failed start-up: only the settings.
        Msg::Script s;
        // Set by hand after FormCreate() went well, so the activation sees a failed start without
        // the database having to be broken.
        main().StartErrFlg = true;
        main().FormActivate();
        EXPECT_EQ(enabledGoverned(), 1);
        EXPECT_TRUE(on("A_KANKYO"));
        EXPECT_FALSE(on("A_LOGON"));
        EXPECT_TRUE(F_menu); // the menu opens anyway
        EXPECT_TRUE(s.records.isEmpty());
        w.reset();
    }
    {   // No account, no company password: everything, and a logon record.
        Msg::Script s;
        // The lambda calls main() first, since the row count needs the open connection, and it
        // reads the count before the activation below adds the logon row.
        const int before = [&] { main(); return logonRows(); }();
        main().FormActivate();
        EXPECT_EQ(enabledGoverned(), MainActions::governed().size());
        EXPECT_FALSE(on("A_LOGON"));
        EXPECT_EQ(logonRows(), before + 1);
        EXPECT_TRUE(s.records.isEmpty());
        w.reset();
    }
    {   // No account, a company password: enabled only after the right one.
        main();
        sql(QStringLiteral("UPDATE T_KAISYA SET PASSWORD_FLG = 'True', PASS_WORD = :PW"),
            {{QStringLiteral("PW"), PasswordHash::make(QStringLiteral("kaisya"))}});
        DM_db_lookup->Master_Refresh();
        Msg::Script s;
        // The queued answer is for the error box that the wrong password raises inside the dialog.
        // The records therefore hold the dialog first, under its class name, and the box second.
        s.answer(Msg::Ok).dialog([](QDialog *d) {
            auto *p = qobject_cast<TF_password *>(d);
            p->E_password->setText(QStringLiteral("wrong"));
            p->OkClick();
            EXPECT_EQ(p->result(), 0); // still open
            p->E_password->setText(QStringLiteral("kaisya"));
            p->OkClick();
            return p->result();
        });
        main().FormActivate();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[0].text, u"TF_password"_s);
        EXPECT_EQ(s.records[1].text, u"パスワードが違います！"_s);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(enabledGoverned(), MainActions::governed().size());
        w.reset();
        // A new start with the company password still set. Rejecting the dialog leaves no governed
        // action enabled, not even the settings that a failed start keeps.
        main();
        Msg::Script cancelled;
        cancelled.dialog([](QDialog *d) { d->reject(); return 0; });
        main().FormActivate();
        EXPECT_EQ(enabledGoverned(), 0);
        w.reset();
    }
    {   // Accounts: the logon decides.
        main();
        addAccount(QStringLiteral("001"), u"山田"_s, PasswordHash::make(QStringLiteral("pw")),
                   {QStringLiteral("A_M_SYAIN")});
        Msg::Script s;
        s.dialog(logon(u"山田"_s, QStringLiteral("pw")));
        main().FormActivate();
        EXPECT_TRUE(on("A_LOGON"));
        EXPECT_FALSE(on("A_M_SYAIN"));
        EXPECT_TRUE(on("A_M_CUSTMOR"));
        EXPECT_EQ(F_menu->L_USER->text(), u"山田"_s);
        // Nothing but the logon dialog was scripted, so a count of 0 also shows that the company
        // password from the block above was not asked for.
        EXPECT_EQ(s.unexpectedCount(), 0);
    }
}

TEST_F(Accounts, LogonKeepsTheDialogOpenOnAWrongPasswordAndTakesTheFirstOfTwoNames)
{
    main();
    // Two accounts share a name and differ in code and password. The list entry that findText()
    // picks must stand for code 002, so the password of 010 has to fail.
    const QString first = addAccount(QStringLiteral("002"), u"佐藤"_s, PasswordHash::make(QStringLiteral("a")));
    addAccount(QStringLiteral("010"), u"佐藤"_s, PasswordHash::make(QStringLiteral("b")));
    const QString clear = addAccount(QStringLiteral("020"), u"旧形式"_s, QStringLiteral("plain"));
    Msg::Script s;
    // Three boxes are raised inside one dialog: nothing chosen, wrong password, empty password.
    // With the record of the dialog itself that makes the four records checked below.
    s.answer(Msg::Ok).answer(Msg::Ok).answer(Msg::Ok);
    s.dialog([&](QDialog *d) {
        auto *l = qobject_cast<TF_logon *>(d);
        l->OkClick(); // nothing chosen
        l->CB_ACCOUNT->setCurrentIndex(l->CB_ACCOUNT->findText(u"佐藤"_s));
        l->E_password->setText(QStringLiteral("b")); // the second 佐藤's password
        l->OkClick();
        l->E_password->setText(QString()); // the empty administrator password never matches
        l->OkClick();
        EXPECT_FALSE(l->OkFlg);
        // "-999" is the id while nobody is logged on; the three refused attempts must not have
        // changed it.
        EXPECT_EQ(main().ACCOUNT_ID, QStringLiteral("-999"));
        l->E_password->setText(QStringLiteral("a"));
        l->OkClick();
        return l->result();
    });
    main().A_LOGON();
    ASSERT_EQ(s.records.size(), 4);
    EXPECT_EQ(s.records[1].text, u"ユーザーを選択してください。"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconWarning);
    EXPECT_EQ(s.records[2].text, u"パスワードが違います！"_s);
    EXPECT_EQ(s.records[3].text, u"パスワードが違います！"_s);
    EXPECT_EQ(main().ACCOUNT_ID, first);

    // A clear password of an older database still logs on; a set
    // administrator password is accepted for any account.
    Msg::Script s2;
    s2.dialog(logon(u"旧形式"_s, QStringLiteral("plain")));
    main().A_LOGON();
    EXPECT_EQ(main().ACCOUNT_ID, clear);
    // The password of the database connection serves as the administrator password. It is set just
    // for this logon and cleared again below, because the connection object is shared with the
    // tests that follow.
    DM_db_m->SQLC_DB.setPassword(QStringLiteral("masterkey"));
    Msg::Script s3;
    s3.dialog(logon(u"佐藤"_s, QStringLiteral("masterkey")));
    main().A_LOGON();
    // The name is again the doubled one, so the administrator password too leads to the first of
    // the two accounts.
    EXPECT_EQ(main().ACCOUNT_ID, first);
    DM_db_m->SQLC_DB.setPassword(QString());
    EXPECT_EQ(s2.unexpectedCount() + s3.unexpectedCount(), 0);
}

TEST_F(Accounts, UserSwitchRefusesAtOnceEverywhereAndKeepsNothingOfThePreviousUser)
{
    main();
    addAccount(QStringLiteral("001"), u"全権"_s, QString());
    // The second account covers both ways of having no right: A_M_SYAIN and S_LOCK_OFF have a
    // refusing row, and A_M_CUSTMOR has no row.
    addAccount(QStringLiteral("002"), u"制限"_s, QString(),
               {QStringLiteral("A_M_SYAIN"), QStringLiteral("S_LOCK_OFF")}, {QStringLiteral("A_M_CUSTMOR")});
    Msg::Script s;
    s.dialog(logon(u"全権"_s, QString()));
    main().FormActivate();
    ASSERT_TRUE(F_menu);
    EXPECT_TRUE(on("A_M_SYAIN"));
    EXPECT_TRUE(on("A_M_CUSTMOR"));
    EXPECT_TRUE(main().S_LOCK_OFF);

    // Queued on the same script as the first logon; the triggered action opens the dialog that
    // uses it up.
    s.dialog(logon(u"制限"_s, QString()));
    main().A("A_LOGON")->trigger();
    // One action feeds the menu window, a tab's tool bar and the menu bar. The checks that follow
    // look at each place, so that a button with a state of its own would be noticed.
    QAction *syain = main().A("A_M_SYAIN");
    EXPECT_FALSE(syain->isEnabled());
    EXPECT_FALSE(on("A_M_CUSTMOR")); // no row: not kept from the previous user
    EXPECT_TRUE(on("A_M_BASYO"));
    EXPECT_FALSE(main().S_LOCK_OFF);
    EXPECT_TRUE(main().K_LOCK_OFF);
    EXPECT_FALSE(F_menu->ButtonFor(QStringLiteral("A_M_SYAIN"))->isEnabled());
    EXPECT_EQ(F_menu->L_USER->text(), u"制限"_s);
    int tabButtons = 0;
    for (QToolBar *tb : main().P_MENU->findChildren<QToolBar *>()) {
        // widgetForAction() gives null for a tool bar without the action. The count after the loop
        // makes sure that a button was found at all; otherwise the check inside could pass without
        // ever running.
        if (QWidget *b = tb->widgetForAction(syain)) {
            ++tabButtons;
            EXPECT_FALSE(b->isEnabled());
        }
    }
    EXPECT_EQ(tabButtons, 1);
    int menuEntries = 0;
    // contains() adds 1 for a menu that holds the action, so a sum of 1 means it is listed exactly
    // once in the menu bar.
    for (QMenu *m : main().menuBar()->findChildren<QMenu *>()) menuEntries += m->actions().contains(syain);
    EXPECT_EQ(menuEntries, 1);
    // The switch wrote a logout for the first logon and a new logon row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOGON_LOG WHERE LOGOUT_TIME IS NOT NULL")).toInt(), 1);
    // One row from the first logon and one from the switch; the row of the switch has no logout
    // time yet, which is why the count above is 1.
    EXPECT_EQ(logonRows(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIRST 1 ACCOUNT_NAME FROM T_LOGON_LOG ORDER BY LOGON_TIME DESC")).toString(), u"制限"_s);
}

// A user switch closes the open windows of the areas the new user may not
// use, so that nothing they offer (deleting a payment slip, a guard...) stays.
TEST_F(Accounts, UserSwitchClosesTheWindowsTheNewUserMayNotUse)
{
    main();
    addAccount(QStringLiteral("001"), u"全権"_s, QString());
    addAccount(QStringLiteral("002"), u"制限"_s, QString(), {QStringLiteral("A_M_SYAIN")});
    Msg::Script s;
    s.dialog(logon(u"全権"_s, QString()));
    main().FormActivate();
    // One window the second account may keep and one it may not, so the test sees both that the
    // right one closes and that the other stays.
    for (const char *a : {"A_M_SYOZOKU", "A_M_SYAIN"}) main().A(QString::fromLatin1(a))->trigger();
    const auto open = [this] {
        QStringList names;
        for (QMdiSubWindow *sub : main().MdiArea()->subWindowList())
            if (sub->widget() && sub->widget() != F_menu)   // the graphical menu is no area window
                names << QString::fromLatin1(sub->widget()->metaObject()->className());
        // Sorted, so the comparison does not depend on the order in which the area holds its
        // windows.
        names.sort();
        return names;
    };
    ASSERT_EQ(open(), (QStringList{u"TF_syain"_s, u"TF_syozoku"_s}));
    s.dialog(logon(u"制限"_s, QString()));
    main().A("A_LOGON")->trigger();
    // The windows may go only once events are handled, so the list is polled for up to 2000 ms. On
    // failure the names still open are printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return open() == QStringList{u"TF_syozoku"_s}; }, 2000)) << open().join(u' ').toStdString();
    EXPECT_FALSE(on("A_M_SYAIN"));
}

namespace {
TF_account_sub *editor(QDialog *d) { return qobject_cast<TF_account_sub *>(d); }
// Types into a bound field as the user does (key by key; characters beyond
// ASCII arrive as the text of the key).
void type(QLineEdit *e, const QString &text)
{
    e->setFocus();
    // Select and delete instead of clear(), so the field sees the emptying as key input. QLineEdit
    // does not emit textEdited for text set by the program.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    for (QChar c : text) {
        // The char form of keyClick() takes ASCII alone; a kanji is sent as a key event that has
        // no key code and carries the character as its text.
        if (c.unicode() < 0x80) QTest::keyClick(e, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
}

TEST_F(Accounts, EditorChecksNumbersAndSavesANewAccountWithEveryRight)
{
    main();
    // Codes 001 and 015 leave a gap on purpose: the numbering has to continue from the highest
    // code and not fill the gap.
    addAccount(QStringLiteral("001"), u"一番"_s, QString());
    addAccount(QStringLiteral("015"), u"十五番"_s, QString());
    TF_account list;
    list.A_ALLExecute();
    EXPECT_EQ(list.SB_COUNT->text(), u"2 件"_s);
    Msg::Script s;
    // Four refused saves need four OK answers: no code, no name, code taken, name taken. The texts
    // are compared in this order further down, after the record of the dialog.
    for (int i = 0; i < 4; ++i) s.answer(Msg::Ok);
    s.answer(Msg::Yes); // numbering question
    s.dialog([&](QDialog *d) {
        TF_account_sub *e = editor(d);
        e->show();
        EXPECT_EQ(e->P_KUBUN->text(), u"新規"_s);
        e->A_COMMITExecute();                // no code
        type(e->DBE_CD, QStringLiteral("001"));
        e->A_COMMITExecute();                // no name
        type(e->DBE_NAME, u"  十五番 "_s);
        e->A_COMMITExecute();                // code taken
        type(e->DBE_CD, QStringLiteral("002"));
        e->A_COMMITExecute();                // name taken (blanks ignored)
        type(e->DBE_NAME, u"新人"_s);
        // The highest code is 015, so the next is 016, with the three digits kept. It replaces the
        // 002 typed before, although that code was free.
        e->A_MAX_CODENOExecute();
        EXPECT_EQ(e->DBE_CD->text(), QStringLiteral("016"));
        e->DBE_PASS_WORD->setText(QStringLiteral("secret"));
        e->A_COMMITExecute();
        EXPECT_TRUE(e->CommitFlg());
        return e->result();
    });
    list.A_INSERTExecute();
    QStringList texts;
    for (const Msg::Record &r : s.records) texts << r.text;
    EXPECT_EQ(texts, (QStringList{u"TF_account_sub"_s, u"コードNoを入力して下さい。"_s, u"ユーザー名を入力して下さい。"_s,
                                  u"No： 001 はすでに登録されています。"_s, u"十五番 はすでに登録されています。"_s,
                                  u"コードNoを採番します。よろしいですか？"_s}));
    EXPECT_EQ(s.unexpectedCount(), 0);
    const QVariant id = scalar(QStringLiteral("SELECT ACCOUNT_ID FROM T_ACCOUNT WHERE ACCOUNT_CD = '016'"));
    ASSERT_FALSE(id.isNull());
    // Read from the table and not from the editor, because what counts is that the stored text is
    // a hash and still matches the typed password.
    const QString stored = scalar(QStringLiteral("SELECT PASS_WORD FROM T_ACCOUNT WHERE ACCOUNT_CD = '016'")).toString();
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("secret")));
    // As many allowed rows as there are actions: the editor created the rights of the new account
    // itself, since addAccount() was not used for it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_ACC_ACTION WHERE KYOKA = '許可' AND ACCOUNT_ID = '%1'")
                         .arg(id.toString())).toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM T_ACTION")).toInt());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOG WHERE TABLE_NAME = 'ユーザー' AND LOG_STATE = '新規'")).toInt(), 1);
    EXPECT_EQ(list.SB_COUNT->text(), u"3 件"_s);
    // After the save the list stands on the new account, so a following command in the list acts
    // on that row.
    EXPECT_EQ(DM_db_m->CDS_Q_ACCOUNT.fieldByName(QStringLiteral("ACCOUNT_CD")).asString(), QStringLiteral("016"));

    // Another code that is not a number stops the numbering.
    addAccount(QStringLiteral("A2"), u"英字"_s, QString());
    Msg::Script s2;
    // The OK belongs to the warning of the numbering. The dialog's own record comes first in the
    // list, which puts the warning at index 1.
    s2.answer(Msg::Ok).dialog([](QDialog *d) {
        d->show();
        editor(d)->A_MAX_CODENOExecute();
        EXPECT_TRUE(editor(d)->DBE_CD->text().isEmpty());
        editor(d)->A_CANCELExecute();
        return d->result();
    });
    s2.answer(Msg::Yes); // the cancel question of a new account
    list.A_INSERTExecute();
    ASSERT_GE(s2.records.size(), 2);
    EXPECT_EQ(s2.records[1].text, u"コードNoが数字のみでないため、自動採番することができません。"_s);
    EXPECT_EQ(s2.records[1].icon, Msg::IconWarning);
}

TEST_F(Accounts, EditorRightsToggleRenameConflictAndCloseQuestion)
{
    main();
    const QString id = addAccount(QStringLiteral("001"), u"一番"_s, QStringLiteral("old-clear"));
    addAccount(QStringLiteral("002"), u"二番"_s, QString());
    auto open = [&](TF_account_sub &e) {
        // The id, the code and the mode are set before A_DATA_OPEN(), so the editor knows which
        // account to load when it opens the data.
        e.SetAccountId(id);
        e.SetAccountCd(QStringLiteral("001"));
        e.SetMode(EditDialog::Mode::Edit);
        e.A_DATA_OPEN();
    };
    {   // Keeping its own name passes; toggling refuses a right; the clear
        // password is stored one-way at this save.
        Msg::Script s;
        TF_account_sub e;
        open(e);
        // The rights dataset is held by the data module, not by the editor, and opens on its first
        // row. That is the one with SORT_ID 100, so the Return key below toggles this right from
        // '許可' to '不許可' and the query can look for it by that number.
        ds::ClientDataSet &rights = DM_db_m->CDS_ACC_ACTION;
        ASSERT_GT(rights.recordCount(), 10);
        EXPECT_EQ(rights.fieldByName(QStringLiteral("SORT_ID")).asInteger(), 100); // SORT_ID order
        QTest::keyClick(e.RxDBGrid1, Qt::Key_Return);
        e.A_COMMITExecute();
        EXPECT_TRUE(e.CommitFlg());
        // No box at all: the check for a taken name must leave out the account being edited, or a
        // save without renaming would be refused.
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT KYOKA FROM T_ACC_ACTION A JOIN T_ACTION T ON T.ACTION_ID = A.ACTION_ID "
                                        "WHERE T.SORT_ID = 100 AND A.ACCOUNT_ID = '%1'").arg(id)).toString(), u"不許可"_s);
        const QString pw = scalar(QStringLiteral("SELECT PASS_WORD FROM T_ACCOUNT WHERE ACCOUNT_ID = '%1'").arg(id)).toString();
        // The account was inserted with clear text and its password field was not touched, so the
        // save itself turned the text into a hash that still matches.
        EXPECT_TRUE(PasswordHash::matches(pw, QStringLiteral("old-clear")));
        EXPECT_TRUE(PasswordHash::isHashed(pw));
    }
    {   // Renaming to another account's name is refused.
        Msg::Script s;
        s.answer(Msg::Ok);
        TF_account_sub e;
        open(e);
        type(e.DBE_NAME, u"二番"_s);
        e.A_COMMITExecute();
        EXPECT_FALSE(e.CommitFlg());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"二番 はすでに登録されています。"_s);
        // A further script answers the cancel question, so the records of s stay as checked.
        // Cancelling drops the refused name and lets the next block load the account unedited.
        Msg::Script discard;
        discard.answer(Msg::Yes);
        e.A_CANCELExecute();
    }
    {   // Someone else changed the account meanwhile: the save conflicts.
        Msg::Script s;
        s.answer(Msg::Ok);
        TF_account_sub e;
        open(e);
        // A connection of its own stands for the other user. Its change is made after the editor
        // has read the row, so the values the editor loaded no longer agree with the table when it
        // saves. It works here because both connections belong to one process.
        auto other = std::make_unique<fb::Connection>();
        other->setDatabase(db);
        other->open();
        fb::Query q(*other, QStringLiteral("UPDATE T_ACCOUNT SET BIKOU = 'x' WHERE ACCOUNT_ID = :ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        other->close();
        type(e.DBE_BIKOU, u"変更"_s);
        e.A_COMMITExecute();
        EXPECT_FALSE(e.CommitFlg());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_TRUE(s.records[0].text.startsWith(u"登録が競合しました。"_s));
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        // The edits stay in the editor.
        EXPECT_EQ(e.DBE_BIKOU->text(), u"変更"_s);
        // Checked in the dataset as well as in the field: a refused save must not reload the row,
        // or the user would lose the input.
        EXPECT_EQ(DM_db_m->CDS_ACCOUNT.fieldByName(QStringLiteral("BIKOU")).asString(), u"変更"_s);
        Msg::Script discard;
        discard.answer(Msg::Yes);
        e.A_CANCELExecute();
    }
    {   // The close box right after opening asks; an unchanged account closes after No.
        Msg::Script s;
        s.answer(Msg::No);
        TF_account_sub e;
        open(e);
        e.show();
        // Answering No to saving is enough here, since nothing was changed. A second question
        // about discarding would show up as a second record.
        EXPECT_TRUE(e.close());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"内容を保存しますか？"_s);
    }
    {   // With an edit: Cancel keeps it open; No asks the cancel question.
        Msg::Script s;
        // Five answers for three attempts to close: one for the first, two for the second and two
        // for the third. The records below have to follow the same split.
        s.answer(Msg::Cancel).answer(Msg::No).answer(Msg::No).answer(Msg::No).answer(Msg::Yes);
        TF_account_sub e;
        open(e);
        e.show();
        type(e.DBE_BIKOU, u"変更"_s);
        EXPECT_FALSE(e.close());          // Cancel
        EXPECT_FALSE(e.close());          // No, then No to the cancel question
        EXPECT_TRUE(e.close());           // No, then Yes: discarded
        ASSERT_EQ(s.records.size(), 5);
        EXPECT_EQ(s.records[0].text, u"内容を保存しますか？"_s);
        EXPECT_EQ(s.records[1].text, u"内容を保存しますか？"_s);
        EXPECT_EQ(s.records[2].text, u"中止してよろしいですか？\n\n※現在編集中の内容は破棄されます。"_s);
        EXPECT_EQ(s.records[2].icon, Msg::IconWarning);
    }
}

TEST_F(Accounts, DeletingTheLoggedOnAccountRefusesEverythingUntilTheNextLogon)
{
    main();
    const QString id = addAccount(QStringLiteral("007"), u"削除対象"_s, QString());
    addAccount(QStringLiteral("008"), u"残る人"_s, QString());
    Msg::Script s;
    s.dialog(logon(u"削除対象"_s, QString()));
    main().show();
    main().FormActivate();
    EXPECT_TRUE(on("A_M_ACCOUNT"));
    main().A("A_M_ACCOUNT")->trigger();
    // F_account is the program's own pointer to the open list, set when the action made the
    // window. The cast gives null for a missing or different window, and the assertion stops the
    // test there.
    auto *list = qobject_cast<TF_account *>(F_account.data());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return DM_db_m->CDS_Q_ACCOUNT.isActive(); }));   // read at its activation
    // The deletion acts on the current row of the list, so the cursor is put on the logged-on
    // account first.
    ASSERT_TRUE(DM_db_m->CDS_Q_ACCOUNT.locate(QStringLiteral("ACCOUNT_ID"), id));
    s.answer(Msg::Yes);
    list->A_DELETEExecute();
    EXPECT_EQ(s.records.last().text, u"007 削除対象 を削除してよろしいですか？"_s);
    EXPECT_EQ(s.records.last().icon, Msg::IconQuestion);
    EXPECT_EQ(list->SB_COUNT->text(), u"1 件"_s);
    EXPECT_EQ(main().ACCOUNT_ID, QStringLiteral("-999"));
    // Another account still exists, yet nobody is logged on now, so no governed action may stay
    // enabled.
    EXPECT_EQ(enabledGoverned(), 0);
    // The rights rows have to go with the account; otherwise they would stay behind under an id
    // that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_ACC_ACTION WHERE ACCOUNT_ID = '%1'").arg(id)).toInt(), 0);
    // The log keeps the name in its remarks and the id as key, so the deletion can still be traced
    // after the row has gone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BIKOU FROM T_LOG WHERE LOG_STATE = '削除' AND P_KEI1 = '%1'").arg(id)).toString(),
              u"削除対象"_s);
    // The menu shows the user it read at its last activation, so it is activated again before the
    // label is checked.
    F_menu->FormActivate();
    EXPECT_TRUE(F_menu->L_USER->text().isEmpty());
    // The next logon no longer offers it.
    TF_logon next(main().ACCOUNT_ID);
    // Two accounts were added and one was deleted, which leaves one entry to choose.
    EXPECT_EQ(next.CB_ACCOUNT->count(), 1);
}

TEST_F(Accounts, ListExportsTheGridAndChangesTheCodeWidth)
{
    main();
    const QString first = addAccount(QStringLiteral("1"), u"一番"_s, QString());
    addAccount(QStringLiteral("25"), u"二十五番"_s, QString());
    TF_account list;
    list.A_ALLExecute();
    for (QAction *a : {list.A_EXCEL, list.A_CSV_OUT, list.A_CD_FORMAT}) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    {   // Text file: the window's caption is the proposed name; every column in quotes, CP932, CRLF.
        const QString path = dir.filePath(QStringLiteral("users.txt"));
        QString proposed;
        Msg::Script s;
        // The ASSERT macros need a function that returns nothing, so the handler expects and then
        // returns by hand on a wrong dialog. The int() casts keep the return types of the lambda
        // the same.
        s.dialog([&](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            EXPECT_TRUE(fd);
            if (!fd) return int(QDialog::Rejected);
            // Read before selectFile() replaces it, since the proposed name is itself part of what
            // is tested.
            proposed = fd->selectedFiles().value(0);
            fd->selectFile(path);
            return int(QDialog::Accepted);
        });
        s.answer(Msg::Ok);
        list.A_CSV_OUT->trigger();
        EXPECT_TRUE(proposed.endsWith(u"/【ユーザー】.txt"_s)) << proposed.toStdString();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"書込みが完了しました。"_s);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared as bytes, so the encoding and the line ends count too. The heading and two
        // accounts make three lines, and an account without remarks still writes a pair of quotes
        // for that column.
        EXPECT_EQ(f.readAll(), cp932::encode(u"\"コードNo\",\"ユーザー\",\"備考\"\r\n"
                                               "\"1\",\"一番\",\"\"\r\n\"25\",\"二十五番\",\"\"\r\n"_s));
    }
    {   // Excel (F8): a workbook of the grid, opened.
        QStringList opened;
        // The opener and the folder are static and would carry over into later tests. The old
        // opener is kept and put back right after the export, before the checks, so a failing
        // assertion cannot leave the replacement in place.
        const auto opener = TF_main::OpenWorkbook;
        TF_main::WorkbookFolder = dir.filePath(QStringLiteral("books"));
        TF_main::OpenWorkbook = [&](const QString &path) { opened << path; return true; };
        list.A_EXCEL->trigger();
        TF_main::OpenWorkbook = opener;
        TF_main::WorkbookFolder.clear();
        ASSERT_EQ(opened.size(), 1);
        const xls::Sheet sh = xls::XlsxReader::read(opened[0]).sheets.value(0);
        // Cells without content are not in the map, so a missing one reads as empty text. Rows and
        // columns count from 0: row 0 holds the headings and (2, 1) is the name of the second
        // account.
        auto cell = [&](int r, int c) {
            auto it = sh.cells.find({r, c});
            return it == sh.cells.end() ? QString() : it->second.value.toString();
        };
        EXPECT_EQ(cell(0, 0), u"コードNo"_s);
        EXPECT_EQ(cell(2, 1), u"二十五番"_s);
    }
    {   // Code width: the list and the lookup copy show the new codes.
        Msg::Script s;
        s.dialog([](QDialog *d) {
            auto *c = qobject_cast<TF_code_update *>(d);
            EXPECT_TRUE(c);
            if (!c) return int(QDialog::Rejected);
            // Three digits turn "1" into "001" and "25" into "025".
            c->E_KETA->setValue(3);
            c->Button1->click();
            return c->result();
        });
        list.A_CD_FORMAT->trigger();
        EXPECT_EQ(s.unexpectedCount(), 0);
        EXPECT_TRUE(s.records.size() == 1) << s.records.size();   // the dialog only
        const QAbstractItemModel *m = list.RxDBGrid1->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("001"));
        EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("025"));
        // The id does not change with the code, so it finds the account in the lookup copy and
        // shows whether that copy was read again after the update.
        EXPECT_EQ(DM_db_lookup->CDS_T_ACCOUNT.lookup(QStringLiteral("ACCOUNT_ID"), first, QStringLiteral("ACCOUNT_CD")).toString(),
                  QStringLiteral("001"));
    }
}

TEST_F(Accounts, ListGridLayoutIsSavedOnCloseOnlyWhenAskedAndRestoredAtTheNextOpening)
{
    main();
    addAccount(QStringLiteral("001"), u"一番"_s, QString());
    ASSERT_EQ(main().GRIDPass, dir.filePath(QStringLiteral("grids")));   // created at the first save
    const QString file = main().GRIDPass + QStringLiteral("/F_account.grd");
    // "False" has to come first: the file must be absent after that round, and the round with
    // "True" then creates it. In the other order the file would already exist when its absence is
    // checked.
    for (const char *save : {"False", "True"}) {
        main().GridSave = QString::fromLatin1(save);
        TF_account list;
        list.show();
        // The columns come with the list, read at the first activation.
        QApplication::setActiveWindow(&list);
        // The count in the status bar appears with the data, so it tells when the columns exist
        // and can be resized.
        ASSERT_TRUE(QTest::qWaitFor([&list] { return list.SB_COUNT->text() == u"1 件"_s; }));
        list.RxDBGrid1->horizontalHeader()->resizeSection(1, 222);
        list.close();
        EXPECT_EQ(QFile::exists(file), main().GridSave == QStringLiteral("True")) << save;
        // Closing the list also closes its dataset, so the next round reads the accounts again.
        EXPECT_FALSE(DM_db_m->CDS_Q_ACCOUNT.isActive());
    }
    // Switched off again, so that closing the last window does not write the file once more.
    main().GridSave = QStringLiteral("False");
    TF_account again;
    again.show();   // the list is read at its activation: the layout's widths stay
    QApplication::setActiveWindow(&again);
    ASSERT_TRUE(QTest::qWaitFor([&again] { return again.SB_COUNT->text() == u"1 件"_s; }));
    // Column 0 was not resized and column 1 was, so the pair shows that the stored widths come
    // back per column and survive the reading of the list.
    EXPECT_EQ(again.RxDBGrid1->horizontalHeader()->sectionSize(0), 80);
    EXPECT_EQ(again.RxDBGrid1->horizontalHeader()->sectionSize(1), 222);
    again.close();
}

TEST_F(Accounts, DemonstrationDataConnectsTheSampleAndRefusesBackupAndRestore)
{
    const QString sample = dir.filePath(QStringLiteral("SAMPLE.FDB"));
    // The sample file and both settings must be there before the first main() call, as the window
    // finds its data choice at start.
    SampleData::create(sample);
    Registry(kPath).WriteString(QStringLiteral("SAMPLEPath"), sample);
    Registry(kKankyo).WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("True"));
    Msg::Script s;
    // The close box counts as OK with the current choice (the sample).
    s.dialog([](QDialog *d) {
        qobject_cast<TF_data_change *>(d)->CB_NOT->setChecked(true);
        d->reject();
        return d->result();
    });
    // Queued second: the data choice comes before the logon, and the account chosen here is one
    // from the sample database, not from the test's own.
    s.dialog(logon(u"管理者"_s, QString()));
    main().FormActivate();
    EXPECT_EQ(s.unexpectedCount(), 0);
    EXPECT_TRUE(main().SampleFlg);
    // The connection has moved from the test's database to the sample, so the queries below read
    // the sample's tables.
    EXPECT_EQ(DM_db_m->SQLC_DB.database(), sample);
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SAMPLE_FLG FROM T_KAISYA")).toString(), u"サンプルデータ"_s);
    EXPECT_TRUE(on("A_M_SYAIN"));
    // The account may use other areas, so it is the sample data, not a missing right, that keeps
    // backup and restore off.
    EXPECT_FALSE(on("A_BACKUP"));
    EXPECT_FALSE(on("A_RESTORE"));
    ASSERT_TRUE(F_menu);
    // isVisibleTo() asks whether the label would show if the menu did; isVisible() would be false
    // here because the main window is not shown.
    EXPECT_TRUE(F_menu->L_SAMPLE->isVisibleTo(F_menu));
    EXPECT_EQ(F_menu->L_SAMPLE->text(), u"【サンプルデータ】"_s);
    // The checked box means not to ask again, so the setting has gone from "True" to "False" even
    // though the dialog was closed by its close box.
    EXPECT_EQ(Registry(kKankyo).ReadString(QStringLiteral("DataSelectFlg")), QStringLiteral("False"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_SYAIN")).toInt(), 32);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_CUSTMOR")).toInt(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_GENBA")).toInt(), 15);
    // Every code list has rows to show.
    for (const char *table : {"T_TEATE", "T_KOJO", "T_SYUBETSU", "T_BETTO", "T_SYARYO", "T_TANTO", "T_KANSEIKAN",
                              "T_K_BIKOU", "T_KM_BIKOU", "T_SYOZOKU", "T_C_SYOZOKU", "T_G_SYOZOKU"})
        EXPECT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt(), 2) << table;
}

namespace {
// An executable file where gbak is looked for; the start itself is recorded.
QString fakeGbak(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("gbak"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    // The execute bit makes the file count as a program. A later test takes the bit away to get a
    // start that fails.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
// Records the processes the program starts instead of running them.
struct StartedProcesses {
    struct Start { QString program; QStringList arguments; QProcessEnvironment environment; };
    QList<Start> starts;
    // SetStarter() returns the starter it replaces, kept here for the destructor. The list is
    // declared before this member and so exists when the lambda is installed. Returning true
    // reports a successful start to the program, although nothing runs.
    Shell::Starter previous = Shell::SetStarter([this](QProcess &p) {
        starts.append({p.program(), p.arguments(), p.processEnvironment()});
        return true;
    });
    ~StartedProcesses() { Shell::SetStarter(previous); }
};
}

TEST(BackupTest, AutomaticBackupNumbers)
{
    // Each case is the last number, the maximum and the expected next one. The number goes up by
    // one until the maximum is reached, as in 2 of 3 giving 3, and then starts again at 1, as in 3
    // of 3. A last number beyond the maximum and a maximum of 0 or less also give 1.
    const std::tuple<int, int, int> cases[] = {{1, 20, 2}, {5, 3, 1}, {3, 3, 1}, {2, 3, 3}, {1, 0, 1}, {0, -1, 1}};
    for (const auto &[last, max, next] : cases) EXPECT_EQ(TF_backup::NextAutoNumber(last, max), next) << last << " " << max;
    EXPECT_EQ(TF_backup::AutoBackupFile(QStringLiteral("/b"), 3), QStringLiteral("/b/auto3.gbk"));
}

namespace {
// The steps the closing notice names, in order, as it paints them.
struct NoticeSteps {
    NoticeSteps()
    {
        // An interval of 0 fires each time the event loop has nothing else to do, so the label is
        // read whenever the closing code lets events run. A text is added only when it differs
        // from the last one, which leaves one entry per step.
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *notice = qobject_cast<TF_close *>(w);
                if (notice && notice->isVisible() && (texts.isEmpty() || texts.last() != notice->Label1->text()))
                    texts << notice->Label1->text();
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList texts;
};
}

TEST_F(Accounts, ShutdownLogsOutBacksUpWithThePasswordOnlyInTheEnvironmentAndStoresThePlacement)
{
    Registry(kKankyo).WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("True"));
    Registry(kKankyo).WriteInteger(QStringLiteral("BackUpCountMax"), 3);
    const QString gbak = fakeGbak(dir);
    Registry(kPath).WriteString(QStringLiteral("GBAKPath"), gbak);
    Msg::Script s;
    // No account exists, so the activation logs on without a dialog and the user has the backup
    // right.
    main().FormActivate();
    main().setGeometry(40, 50, 900, 600);
    // Set after the connection is open, so it does not affect the connection and merely gives the
    // backup a password to hand over.
    DM_db_m->SQLC_DB.setPassword(QStringLiteral("s3cret"));
    // Both recorders have to exist before close(), because the backup start and the notice texts
    // come up inside that call.
    StartedProcesses started;
    NoticeSteps steps;
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.texts, (QStringList{u"終了処理中．．．"_s, u"データベースバックアップ中．．．"_s, u"データベース切断中．．．"_s}));
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
    ASSERT_EQ(started.starts.size(), 1);
    const StartedProcesses::Start &run = started.starts.first();
    EXPECT_EQ(run.program, gbak);
    // BackUpCount was missing (1): the first automatic backup is auto2.gbk.
    EXPECT_EQ(run.arguments, (QStringList{QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), db,
                                          dir.filePath(QStringLiteral("auto2.gbk"))}));
    EXPECT_EQ(run.environment.value(QStringLiteral("ISC_PASSWORD")), QStringLiteral("s3cret"));
    // The counter now holds the number just used, so the next shutdown would write auto3.gbk and
    // the one after that auto1.gbk.
    EXPECT_EQ(Registry(kKankyo).ReadInteger(QStringLiteral("BackUpCount"), 0), 2);
    Registry fmain(Registry::Root + QStringLiteral("\\Fmain"));
    EXPECT_EQ(fmain.ReadString(QStringLiteral("State")), QStringLiteral("wsNormal"));
    EXPECT_EQ(fmain.ReadInteger(QStringLiteral("Width"), 0), 900);
    // The shutdown closed the connection, so the database is opened again to read the logout time
    // it wrote.
    DM_db_m->SQLC_DB.setDatabase(db);
    DM_db_m->SQLC_DB.open();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOGON_LOG WHERE LOGOUT_TIME IS NOT NULL")).toInt(), 1);
    // The connection object lives on after this test, so the password is taken off it.
    DM_db_m->SQLC_DB.setPassword(QString());
}

TEST_F(Accounts, NoAutomaticBackupWithoutTheRightAndAChildThatStaysOpenStopsTheShutdown)
{
    Registry(kKankyo).WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("True"));
    // The tool is in place and automatic backup is on, so the refused right is the one thing left
    // that can prevent the backup.
    Registry(kPath).WriteString(QStringLiteral("GBAKPath"), fakeGbak(dir));
    main();
    addAccount(QStringLiteral("001"), u"バックアップ不可"_s, QString(), {QStringLiteral("A_BACKUP")});
    Msg::Script s;
    s.dialog(logon(u"バックアップ不可"_s, QString()));
    main().FormActivate();
    main().show();
    // A child whose close question is cancelled keeps its edits and the program.
    auto *child = new TF_account_sub;
    child->A_DATA_OPEN();
    main().AddChild(child);
    s.answer(Msg::Cancel);
    // The cancelled question of the child stops the whole shutdown: the connection must still be
    // open and the main window usable, as the next two lines check.
    EXPECT_FALSE(main().close());
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_TRUE(main().isEnabled());
    // Turns off the child's close question, so the second attempt goes through without an answer.
    // The count of unexpected boxes at the end confirms that none came.
    child->SetCloseChkFlg(false);
    StartedProcesses started;
    // The notice never names a backup that does not run.
    NoticeSteps steps;
    EXPECT_TRUE(main().close());
    EXPECT_EQ(steps.texts, (QStringList{u"終了処理中．．．"_s, u"データベース切断中．．．"_s}));
    // Recorded by the replaced starter, so an empty list means that no process was even tried.
    EXPECT_TRUE(started.starts.isEmpty());
    EXPECT_EQ(s.unexpectedCount(), 0);
}

namespace {
// True once the process has ended (gone, or a zombie nobody reaps).
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    // The line reads like "123 (gbak) Z 1 ...". The name in parentheses may itself hold blanks or
    // a parenthesis, so the last one is searched, and the state letter stands two characters after
    // it.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}
// Waits for the last started backup tool to end.
bool backupFinished()
{
    const qint64 pid = TF_backup::LastStartedPid();
    // A pid of 0 or less means that nothing was started, and the wait is skipped. Otherwise the
    // tool gets up to 60 seconds.
    return pid > 0 && QTest::qWaitFor([pid] { return processGone(pid); }, 60000);
}
}

TEST_F(Accounts, ShutdownBacksUpTheEmbeddedDatabaseWithGbakAfterLettingGoOfTheFile)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    // The default folder under the documents folder, missing until the first backup.
    const QByteArray home = qgetenv("HOME");
    // Moves the documents folder into the test's temporary folder. The assertion on the folder's
    // path stops the test before anything is written if the default folder lies elsewhere.
    qputenv("HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit());
    const QString folder = TF_backup::DefaultFolder();
    ASSERT_TRUE(folder.startsWith(dir.path())) << folder.toStdString();
    ASSERT_FALSE(QFileInfo::exists(folder));
    Registry(kPath).WriteString(QStringLiteral("BACKUPPath"), QString());
    Registry(kKankyo).WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("True"));
    Registry(kKankyo).WriteInteger(QStringLiteral("BackUpCountMax"), 2);
    Registry(kKankyo).WriteInteger(QStringLiteral("BackUpCount"), 2);

    // The counter starts at 2 with a maximum of 2, so round 0 wraps to auto1, round 1 writes auto2
    // and round 2 wraps to auto1 again.
    const QStringList expected = {QStringLiteral("auto1.gbk"), QStringLiteral("auto2.gbk"), QStringLiteral("auto1.gbk")};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString file = QDir(folder).filePath(expected[round]);
        // Round 2 writes to the name of round 0. Removing the old file first means that the size
        // check below can only be met by a new backup.
        QFile::remove(file);
        Msg::Script s;
        w.reset();
        main().FormActivate();
        ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
        // Kept to tell a newly started tool from the one of the round before: the pid must be the
        // same while the backup is held and different after the close.
        const qint64 before = TF_backup::LastStartedPid();
        // Through the embedded engine the tool waits for the disconnection.
        main().A(QStringLiteral("A_AUTO_BACKUP"))->trigger();
        EXPECT_TRUE(TF_backup::HasHeldBackup());
        // The embedded engine keeps the file to one process, so a tool started now would be turned
        // away. The action merely notes the backup, and close() starts the tool after
        // disconnecting.
        EXPECT_EQ(TF_backup::LastStartedPid(), before);
        EXPECT_TRUE(main().close());
        EXPECT_FALSE(TF_backup::HasHeldBackup());
        EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
        ASSERT_NE(TF_backup::LastStartedPid(), before);
        // The tool runs on after the window has closed, so the file is complete only when the
        // process has ended.
        ASSERT_TRUE(backupFinished());
        ASSERT_TRUE(QFileInfo(file).size() > 0);
        const QFile::Permissions perm = QFileInfo(file).permissions();
        EXPECT_TRUE(perm.testFlag(QFile::ReadOwner));
        // The backup holds all the data of the database, so no one but the owner may read or write
        // it.
        EXPECT_FALSE(perm & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        // The counter follows the file name: 1 after round 0, 2 after round 1 and 1 after round 2.
        EXPECT_EQ(Registry(kKankyo).ReadInteger(QStringLiteral("BackUpCount"), 0), round == 1 ? 2 : 1);
    }

    // The last file restores into a new database holding the company row.
    const QString restored = dir.filePath(QStringLiteral("restored.fdb"));
    // A file with some size could still be unusable, so gbak rebuilds a database from it with -c.
    // execute() waits and gives the exit code, where 0 is success.
    ASSERT_EQ(QProcess::execute(gbak, {QStringLiteral("-c"), QDir(folder).filePath(QStringLiteral("auto1.gbk")), restored}), 0);
    fb::Connection check;
    check.setDatabase(restored);
    check.open();
    fb::Query q(check, QStringLiteral("SELECT COUNT(*) FROM T_KAISYA"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    check.close();
    qputenv("HOME", home);
}

TEST_F(Accounts, AutomaticBackupThatCannotRunSaysSoAndKeepsTheCounter)
{
    Registry(kKankyo).WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("True"));
    // A number that neither attempt below may change; it is compared once, after both failures.
    Registry(kKankyo).WriteInteger(QStringLiteral("BackUpCount"), 4);
    // A folder the user chose that has gone is not made again.
    const QString gone = dir.filePath(QStringLiteral("gone"));
    Registry(kPath).WriteString(QStringLiteral("BACKUPPath"), gone);
    Registry(kPath).WriteString(QStringLiteral("GBAKPath"), fakeGbak(dir));
    {
        Msg::Script s;
        main().FormActivate();
        EXPECT_TRUE(main().close());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"バックアップに失敗しました。\n\n※バックアップファイルの保存先フォルダが存在しません。\n　環境設定を確認してください。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
        // The default folder is created on demand, but one that was chosen in the settings is
        // reported as missing and not created.
        EXPECT_FALSE(QFileInfo::exists(gone));
    }
    // A tool that cannot be started (not executable).
    Registry(kPath).WriteString(QStringLiteral("BACKUPPath"), dir.path());
    QFile::setPermissions(dir.filePath(QStringLiteral("gbak")), QFile::ReadOwner | QFile::WriteOwner);
    {
        Msg::Script s;
        // A new window for the second start, as the first one has been closed; the changed
        // settings are in place before it is made.
        w.reset();
        main().FormActivate();
        EXPECT_TRUE(main().close());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_TRUE(s.records[0].text.startsWith(QStringLiteral("Exec Error"))) << s.records[0].text.toStdString();
        EXPECT_EQ(s.records[0].icon, Msg::IconError);
    }
    // Both failures leave the counter at 4, so a number is used up only by a backup that was
    // really started.
    EXPECT_EQ(Registry(kKankyo).ReadInteger(QStringLiteral("BackUpCount"), 0), 4);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gbak.out"))));
}

TEST_F(Accounts, ASecondProgramHoldingTheEmbeddedFileIsNamedInJapanese)
{
    // isql, a second process, keeps the file open through its own engine.
    QProcess isql;
    // Puts error output into the same stream, so that one readAll() sees whatever isql prints.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), db});
    if (!isql.waitForStarted()) GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";
    // The word comes back only once isql has attached and run the query, which proves that it
    // holds the file. A started process alone would not show that.
    isql.write("SELECT 'held' FROM RDB$DATABASE;\n");
    // Also ends the wait when isql quits early, for instance because it could not attach; the next
    // line then fails at once instead of after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return isql.readAll().contains("held") || isql.state() != QProcess::Running; }, 20000));
    ASSERT_EQ(isql.state(), QProcess::Running);

    fb::Connection c;
    c.setDatabase(db);
    try {
        c.open();
        // Reached only if open() did not throw. ADD_FAILURE() records the failure and lets the
        // test go on to the clean-up of isql.
        ADD_FAILURE() << "the second attachment was accepted";
    } catch (const fb::FbError &e) {
        EXPECT_TRUE(fb::isDatabaseInUse(e)) << e.message().toStdString();
    }
    const auto checks = ServiceCheck::run({.dbPath = db, .host = QStringLiteral("127.0.0.1"), .port = 1});
    // Makes sure that the second check exists before it is read by index.
    ASSERT_GE(checks.size(), 2);
    EXPECT_FALSE(checks[1].ok);
    EXPECT_EQ(checks[1].detail, u"データベースは他のプログラムで使用中です。"_s);
    EXPECT_TRUE(checks[1].advice.contains(u"サーバに接続する設定"_s)) << checks[1].advice.toStdString();

    Msg::Script s;
    // No activation is needed: FormCreate() already tries to connect, and it reports the failure
    // in a box and through StartErrFlg.
    main();
    EXPECT_TRUE(main().StartErrFlg);
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_TRUE(s.records[0].text.startsWith(u"データベースは他のプログラムで使用中です。\n\n"_s));
    EXPECT_TRUE(s.records[0].text.contains(u"複数のコンピュータ"_s));
    EXPECT_EQ(s.records[0].icon, Msg::IconError);
    // isql ends when its input ends. Waiting for that lets go of the file before the temporary
    // folder with the database is removed.
    isql.closeWriteChannel();
    isql.waitForFinished();
}

TEST_F(Accounts, ManualAndSampleSheetsNameTheMissingFile)
{
    Msg::Script s;
    main().A(QStringLiteral("A_MANUAL"))->trigger();
    main().A(QStringLiteral("A_SAMPLE"))->trigger();
    // One box per action, in the order they were triggered. Each message must end with the full
    // path, so the user can see which file is missing and where it was looked for.
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_TRUE(s.records[0].text.endsWith(QDir(Shell::ProgramFolder()).filePath(u"マニュアル.pdf"_s)));
    EXPECT_TRUE(s.records[1].text.endsWith(QDir(Shell::ProgramFolder()).filePath(u"pdf/サンプル帳票.pdf"_s)));
    EXPECT_TRUE(s.records[0].text.startsWith(u"ファイルが見つかりません。"_s));
}

TEST(MainWindowTest, OnlyWebAddressesOpen)
{
    const std::pair<const char *, bool> cases[] = {
        {"https://example.com/support", true}, {"http://example.com", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"mailto:a@example.com", false}, {"", false}, {"https://", false}};
    for (const auto &[url, ok] : cases) EXPECT_EQ(TF_main::IsWebAddress(QString::fromUtf8(url)), ok) << url;
}
