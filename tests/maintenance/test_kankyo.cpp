// The settings dialog: what OK refuses and stores, the colour reset, the
// rewrite of database paths, and the grid and window-position resets.
#include "maintenance/TF_kankyo.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/WinColor.h"
#include "support/WindowFixture.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Values are looked up under two keys: display choices, colours and the backup count here, and the
// backup folder, sample path and server address under Path.
const QString kKankyoKey = Registry::Root + u"\\Kankyo"_s;
const QString kPathKey = Registry::Root + u"\\Path"_s;

// Sets up a dialog that OK accepts as it stands: the backup folder exists, the count is 3 and the
// connection goes by name to a named host. A test then changes just the control it is about, so a
// refusal has one possible cause.
class Kankyo : public WindowFixture {
protected:
    Kankyo() : WindowFixture(u"kankyo"_s, {.mainWindow = true}) {}

    // The base runs first because dir and main are used right after it. The main window's members
    // are filled before the dialog is built and shown, so its first load finds them.
    void SetUp() override
    {
        WindowFixture::SetUp();
        folder = dir.filePath(u"backup"_s);
        QDir().mkpath(folder);
        main->BACKUPPath = folder;
        main->BackUpCountMax = 3;
        main->SV_CONNECT = u"NAME"_s;
        main->SV_NAME = u"localhost"_s;
        dlg = std::make_unique<TF_kankyo>(main.get());
        showActive(dlg.get());
    }
    // The dialog was given a plain pointer to the main window, so it goes before the base takes
    // the fixture apart.
    void TearDown() override
    {
        dlg.reset();
        WindowFixture::TearDown();
    }
    // Reads the whole store file as bytes, so comparing two calls shows a change to any value, not
    // just to those a test names.
    QByteArray store() const
    {
        QFile f(Registry::storePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString folder;
    std::unique_ptr<TF_kankyo> dlg;
};

// The four arrays run in parallel: index i picks one bad input, the message it must give, the page
// that must be in front and the control that must take the focus. A new case needs an entry in
// each of them and a higher loop bound.
TEST_F(Kankyo, ValidationRefusesAndStoresNothing)
{
    // In order: no folder, a folder that does not exist, no count, a count of 0, connection by
    // name without a name, and connection by address without the third octet. Index 0 of
    // CB_CONNECT is the name, index 1 the address.
    const std::function<void(TF_kankyo &)> entries[] = {
        [](TF_kankyo &d) { d.E_BACKUP_PASS->clear(); },
        [this](TF_kankyo &d) { d.E_BACKUP_PASS->setText(dir.filePath(u"nowhere"_s)); },
        [](TF_kankyo &d) { d.VNE_MAX_SU->clear(); },
        [](TF_kankyo &d) { d.VNE_MAX_SU->setText(u"0"_s); },
        [](TF_kankyo &d) { d.CB_CONNECT->setCurrentIndex(0); d.CB_SV_NAME->setCurrentText(QString()); },
        [](TF_kankyo &d) { d.CB_CONNECT->setCurrentIndex(1); d.VNE_IP3->clear(); },
    };
    const QString messages[] = {
        u"自動バックアップファイルの保存先フォルダを入力してください。"_s,
        u"自動バックアップファイルの保存先フォルダが存在しません。"_s,
        u"自動バックアップファイルの作成数を入力してください。"_s,
        u"自動バックアップファイルの作成数を入力してください。"_s,
        u"コンピュータ名を入力してください。"_s,
        u"IPアドレスが不正です。"_s,
    };
    QWidget *TF_kankyo::*pages[] = {&TF_kankyo::TS_BACKUP, &TF_kankyo::TS_BACKUP, &TF_kankyo::TS_BACKUP,
                                    &TF_kankyo::TS_BACKUP, &TF_kankyo::TS_SERVER, &TF_kankyo::TS_SERVER};
    // A null entry means that the focus is expected to stay on the OK button, as it does for the
    // bad address.
    const std::function<QWidget *(TF_kankyo &)> focus[] = {
        [](TF_kankyo &d) { return d.E_BACKUP_PASS; }, [](TF_kankyo &d) { return d.E_BACKUP_PASS; },
        [](TF_kankyo &d) { return d.VNE_MAX_SU; },    [](TF_kankyo &d) { return d.VNE_MAX_SU; },
        [](TF_kankyo &d) { return d.CB_SV_NAME; },    [](TF_kankyo &) { return static_cast<QWidget *>(nullptr); },
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // A refusal leaves the dialog open, so FormShow is called by hand to load the controls
        // again. Without it the wrong folder of round 1 would still stand in round 2, which is
        // about the count.
        dlg->FormShow();
        dlg->VNE_IP1->setText(u"999"_s);   // octets are not range-checked
        dlg->VNE_IP2->setText(u"0"_s);
        dlg->VNE_IP3->setText(u"0"_s);
        dlg->VNE_IP4->setText(u"1"_s);
        // Start from a fixed page with the focus on OK. click() does not move the focus by itself,
        // so a focus found elsewhere afterwards was moved by the refusal.
        dlg->PageControl1->setCurrentIndex(0);
        dlg->Button1->setFocus();
        const QByteArray before = store();
        entries[i](*dlg);
        Msg::Script s;
        dlg->Button1->click();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, messages[i]);
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(dlg->PageControl1->currentWidget(), (*dlg).*pages[i]);
        // The focus may sit in a child of the control, such as the line edit inside a combo box,
        // so an ancestor of the focus widget counts too.
        if (QWidget *f = focus[i](*dlg)) {
            EXPECT_TRUE(f->hasFocus() || f->isAncestorOf(QApplication::focusWidget()));
        } else {
            EXPECT_EQ(QApplication::focusWidget(), dlg->Button1);
        }
        EXPECT_EQ(store(), before);
        EXPECT_FALSE(dlg->OkFlg);
        EXPECT_TRUE(dlg->isVisible());
    }
    // "999" in an octet passes.
    dlg->FormShow();
    dlg->CB_CONNECT->setCurrentIndex(1);
    for (QLineEdit *e : {dlg->VNE_IP1, dlg->VNE_IP2, dlg->VNE_IP3, dlg->VNE_IP4}) e->setText(u"999"_s);
    Msg::Script s;
    dlg->Button1->click();
    EXPECT_TRUE(s.records.isEmpty());
    EXPECT_TRUE(dlg->OkFlg);
    EXPECT_EQ(Registry(kPathKey).ReadString(u"SV_IP1"_s), u"999"_s);
}

TEST_F(Kankyo, OkStoresEveryControlAsItsKeyWants)
{
    const QString newFolder = dir.filePath(u"new backups"_s);
    QDir().mkpath(newFolder);
    // key joins the registry key and the value name with a bar, and the loop splits it there
    // again. When integer is set the stored value is read as a number and value is ignored;
    // otherwise it is compared as text.
    struct Case {
        const char *name;
        std::function<void(TF_kankyo &)> set;
        QString key, value;
        std::optional<int> integer;
    };
    // Some choices are stored as a code and not as the text shown: the address becomes IP, the
    // computer name NAME and the local connection True. Sort order and display mode are stored as
    // shown. Red gives 255 because a stored colour has red in its lowest byte.
    const Case cases[] = {
        {"data selection on", [](TF_kankyo &d) { d.CB_RVDATA->setChecked(true); }, kKankyoKey + u"|DataSelectFlg"_s, u"True"_s, {}},
        {"data selection off", [](TF_kankyo &d) { d.CB_RVDATA->setChecked(false); }, kKankyoKey + u"|DataSelectFlg"_s, u"False"_s, {}},
        {"order", [](TF_kankyo &d) { d.CB_ORDER->setCurrentText(u"登録順"_s); }, kKankyoKey + u"|SortOrder"_s, u"登録順"_s, {}},
        {"by address", [](TF_kankyo &d) { d.CB_CONNECT->setCurrentText(u"IPアドレス"_s); }, kPathKey + u"|SV_CONNECT"_s, u"IP"_s, {}},
        {"by name", [](TF_kankyo &d) { d.CB_CONNECT->setCurrentText(u"コンピュータ名"_s); }, kPathKey + u"|SV_CONNECT"_s, u"NAME"_s, {}},
        {"local", [](TF_kankyo &d) { d.CB_SERVER->setCurrentText(u"ローカル接続"_s); }, kKankyoKey + u"|Server"_s, u"True"_s, {}},
        {"count", [](TF_kankyo &d) { d.VNE_MAX_SU->setText(u"5"_s); }, kKankyoKey + u"|BackUpCountMax"_s, QString(), 5},
        {"hidden", [](TF_kankyo &d) { d.CB_AUTOBACKUPDISPLAY->setCurrentText(u"非表示"_s); }, kKankyoKey + u"|AutoBackUpDisplay"_s, u"非表示"_s, {}},
        {"folder", [&](TF_kankyo &d) { d.E_BACKUP_PASS->setText(newFolder); }, kPathKey + u"|BACKUPPath"_s, newFolder, {}},
        {"red", [](TF_kankyo &d) { d.SetPanelColor(d.P_C_MARK, WinColor::fromQColor(Qt::red)); }, kKankyoKey + u"|MarkColor"_s, QString(), 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dlg->FormShow();
        // Name and octets are both filled, so that either connection type passes the check and the
        // case under way is the one thing that varies.
        dlg->CB_SV_NAME->setCurrentText(u"localhost"_s);
        for (QLineEdit *e : {dlg->VNE_IP1, dlg->VNE_IP2, dlg->VNE_IP3, dlg->VNE_IP4}) e->setText(u"1"_s);
        c.set(*dlg);
        Msg::Script s;
        dlg->Button1->click();
        ASSERT_TRUE(s.records.isEmpty()) << s.records[0].text.toStdString();
        EXPECT_TRUE(dlg->OkFlg);
        const Registry key(c.key.section(u'|', 0, 0));
        const QString name = c.key.section(u'|', 1);
        if (c.integer)
            EXPECT_EQ(key.TryReadInteger(name), c.integer);
        else
            EXPECT_EQ(key.ReadString(name), c.value);
    }
    // The main window holds the new folder at once.
    EXPECT_EQ(main->BACKUPPath, newFolder);
    EXPECT_EQ(MainLink::settings().MarkColor, 255);
}

TEST_F(Kankyo, ColourResetThenCancelChangesNothingThenOkStoresTheInitialColours)
{
    // Values unlike the initial colours, so that a reset shows. GridColor goes from 0x040506 to
    // 0xE8E8E8, while JissekiSumiColor is expected back as 0x0A0B0C: the reset leaves it alone.
    main->TitleFromColor = 0x010203;
    main->GridColor = 0x040506;
    main->JissekiSumiColor = 0x0A0B0C;
    dlg->FormShow();
    const QByteArray before = store();
    Msg::Script s;
    dlg->Button3->click();
    dlg->Button2->click();
    EXPECT_FALSE(dlg->OkFlg);
    EXPECT_EQ(store(), before);
    EXPECT_EQ(main->TitleFromColor, 0x010203);

    dlg->FormShow();
    dlg->Button3->click();
    dlg->Button1->click();
    ASSERT_TRUE(dlg->OkFlg);
    EXPECT_TRUE(s.records.isEmpty());
    const std::pair<const char *, int> stored[] = {
        {"TitleFromColor", 0x808080}, {"TitleColor", 0x4D4D4D}, {"TitleFontColor", 0xFFFFFF},
        {"ReadOnlyColor", 0xE8E8E8},  {"LockColor", 0xD7F7DD},  {"MarkColor", 0xBEB7FD},
        {"EnterColor", 0x88FCFF},     {"GridColor", 0xE8E8E8},  {"JissekiSumiColor", 0x0A0B0C},
    };
    for (const auto &[name, value] : stored)
        EXPECT_EQ(Registry(kKankyoKey).TryReadInteger(QString::fromLatin1(name)), value) << name;
}

// With 64bit the folder gains (x86), but not a second time; with 32bit it loses it. The match is
// case-sensitive, so a lower-case folder name is left as it is, as are a path without that folder
// and an empty one.
TEST(KankyoPaths, ProgramFilesFollowTheOsBit)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {u"C:\\Program Files\\R5\\DATA.FDB"_s, u"64bit"_s, u"C:\\Program Files (x86)\\R5\\DATA.FDB"_s},
        {u"C:\\Program Files (x86)\\R5\\DATA.FDB"_s, u"64bit"_s, u"C:\\Program Files (x86)\\R5\\DATA.FDB"_s},
        {u"C:\\Program Files (x86)\\R5\\DATA.FDB"_s, u"32bit"_s, u"C:\\Program Files\\R5\\DATA.FDB"_s},
        {u"C:\\program files\\R5\\DATA.FDB"_s, u"64bit"_s, u"C:\\program files\\R5\\DATA.FDB"_s},
        {u"/home/k/R5/data/DATA.FDB"_s, u"64bit"_s, u"/home/k/R5/data/DATA.FDB"_s},
        {QString(), u"64bit"_s, QString()},
    };
    for (const auto &[path, bit, expected] : cases)
        EXPECT_EQ(TF_kankyo::PathForOsBit(path, bit), expected) << path.toStdString() << " " << bit.toStdString();
}

TEST_F(Kankyo, ACustomColourComesBackAfterARestart)
{
    const QColor custom(0x12, 0x34, 0x56);
    // As at a start: the settings read, then the dialog opened.
    auto start = [this] {
        dlg.reset();
        main->LoadSettings(Shell::ProgramFolder(), Shell::DocumentsFolder(), 10);
        // Set after the load, because the settings just read need not name this folder and OK
        // refuses one that does not exist.
        main->BACKUPPath = folder;
        dlg = std::make_unique<TF_kankyo>(main.get());
        showActive(dlg.get());
    };
    start();
    {
        Msg::Script s;
        // Runs in place of the colour dialog: it fills custom slot 2 and reports a cancel, so what
        // is kept has to come from the slots and not from a chosen colour.
        s.dialog([&](QDialog *) {
            QColorDialog::setCustomColor(2, custom);   // the user's own colour, the choice cancelled
            return int(QDialog::Rejected);
        });
        dlg->PanelClick(dlg->P_C_MARK);
        dlg->Button1->click();
        EXPECT_EQ(texts(s), QStringList{u"QColorDialog"_s});
    }
    // A new start: the dialog's colours as a fresh process has them, the settings read again.
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, Qt::white);
    // QColorDialog keeps its custom colours for the whole process. Without the whitening above,
    // the colour would still be in its slot and the check below would not show that it was read
    // back.
    start();
    Msg::Script s;
    QColor offered;
    s.dialog([&](QDialog *) {
        offered = QColorDialog::customColor(2);
        return int(QDialog::Rejected);
    });
    dlg->PanelClick(dlg->P_C_MARK);
    EXPECT_EQ(offered, custom);
}

TEST_F(Kankyo, AbsentSamplePathIsWrittenBackAsEmptyText)
{
    Registry(kPathKey).DeleteValue(u"SAMPLEPath"_s);
    Msg::Script s;
    dlg->FormShow();
    dlg->Button1->click();
    ASSERT_TRUE(dlg->OkFlg);
    // TryReadString and not ReadString, so that a value which is there but empty is told apart
    // from an absent one.
    EXPECT_EQ(Registry(kPathKey).TryReadString(u"SAMPLEPath"_s), QString());
}

TEST_F(Kankyo, GridResetDeletesOnlyTheLayoutFiles)
{
    const QString grids = dir.filePath(u"grids"_s);
    QDir().mkpath(grids + u"/sub"_s);
    const QStringList files = {u"F_syain_list.grd"_s, u"F_genba_list1.grd"_s, u"notes.txt"_s, u"sub/F_x.grd"_s};
    const auto make = [&] {
        for (const QString &f : files) QFile(QDir(grids).filePath(f)).open(QIODevice::WriteOnly);
    };
    const auto present = [&] {
        QStringList out;
        for (const QString &f : files)
            if (QFile::exists(QDir(grids).filePath(f))) out << f;
        return out;
    };
    make();
    // Set after the dialog was shown and without a new FormShow, so the folder has to be taken
    // from the main window at the click.
    main->GRIDPass = grids;
    {
        Msg::Script s;
        s.answer(Msg::No);
        dlg->Button4->click();
        EXPECT_EQ(present(), files);
    }
    {
        Msg::Script s;
        s.answer(Msg::Yes);
        dlg->Button4->click();
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"グリッドの設定を初期化してよろしいですか？"_s);
        EXPECT_EQ(present(), (QStringList{u"notes.txt"_s, u"sub/F_x.grd"_s}));
    }
    make();
    // With no folder named, even a Yes deletes none of the four files.
    main->GRIDPass.clear();
    Msg::Script s;
    s.answer(Msg::Yes);
    dlg->Button4->click();
    EXPECT_EQ(present(), files);
}

TEST_F(Kankyo, FormResetDeletesTopAndLeftOfTheListedWindowsOnly)
{
    Registry list(MainLink::settingsKey(u"F_syain_list"_s));
    for (const char *v : {"Top", "Left", "Width", "Height"}) list.WriteInteger(QString::fromLatin1(v), 10);
    // F_log is not among the listed windows, so its position has to outlast the reset.
    Registry log(MainLink::settingsKey(u"F_log"_s));
    log.WriteInteger(u"Top"_s, 7);
    log.WriteInteger(u"Left"_s, 8);
    Msg::Script s;
    s.answer(Msg::Yes);
    dlg->Button5->click();
    ASSERT_EQ(s.records.size(), 1);
    EXPECT_EQ(s.records[0].text, u"フォームの位置を初期化してよろしいですか？"_s);
    EXPECT_FALSE(list.ValueExists(u"Top"_s));
    EXPECT_FALSE(list.ValueExists(u"Left"_s));
    EXPECT_EQ(list.TryReadInteger(u"Width"_s), 10);
    EXPECT_EQ(list.TryReadInteger(u"Height"_s), 10);
    EXPECT_EQ(log.TryReadInteger(u"Top"_s), 7);
    EXPECT_EQ(log.TryReadInteger(u"Left"_s), 8);
    // Pins the length of the list: a window added to FormNames needs this number changed too.
    EXPECT_EQ(TF_kankyo::FormNames().size(), 40);
}

TEST_F(Kankyo, F1RevealsTheConnectionChoicesOnTheServerPageOnly)
{
    dlg->PageControl1->setCurrentWidget(dlg->TS_DISPLAY);
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    EXPECT_FALSE(dlg->CB_SERVER->isVisible());
    dlg->PageControl1->setCurrentWidget(dlg->TS_SERVER);
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    for (QWidget *w : std::initializer_list<QWidget *>{dlg->L_SETSUZOKU, dlg->CB_SERVER, dlg->L_PROTOCOL, dlg->CB_PROTOCOL})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(dlg->L_SETSUZOKU->text(), u"接続(&L)"_s);
    EXPECT_EQ(dlg->L_PROTOCOL->text(), u"プロトコル(&P)"_s);

    dlg->PageControl1->setCurrentWidget(dlg->TS_BACKUP);
    dlg->VNE_MAX_SU->clear();
    dlg->VNE_MAX_SU->setFocus();
    // Sent as single key events so that the control's input filter is at work: the letter and the
    // minus sign are dropped, the digit stays.
    QTest::keyClicks(dlg->VNE_MAX_SU, u"a-1"_s);
    EXPECT_EQ(dlg->VNE_MAX_SU->text(), u"1"_s);
}

}
