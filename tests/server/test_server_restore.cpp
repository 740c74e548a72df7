// The restore against a server database: another workstation's attachment
// refuses it, and a database the program cannot reach as a file is restored
// in place after a safety backup, which goes back when the restore fails.
#include "ServerDatabase.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/DatabaseRestore.h"
#include "maintenance/TF_restore.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class ServerRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
        gbak = QStandardPaths::findExecutable(u"gbak"_s);
        ASSERT_FALSE(gbak.isEmpty()) << "gbak (firebird3.0-utils) is needed";
        ServerDatabase::application();
        Registry::setStorePath(dir.filePath(u"r.ini"_s));
        Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, gbak);
        if (!DM_db_m) new TDM_db_m;
        database = ServerDatabase::createFresh();
        ServerDatabase::configure(DM_db_m->SQLC_DB, database);
        DM_db_m->SQLC_DB.open();
        setSiteWord(u"旧"_s);
    }
    void TearDown() override
    {
        if (DM_db_m) DM_db_m->SQLC_DB.close();
    }

    void setSiteWord(const QString &word)
    {
        fb::Connection &db = DM_db_m->SQLC_DB;
        if (!db.isOpen()) db.open();
        fb::TransactionGuard tr(db);
        fb::Query q(db, u"UPDATE T_KAISYA SET GENBA_NAME = :W"_s);
        q.bind(u"W"_s, word);
        q.exec();
        tr.commit();
    }
    QString siteWord()
    {
        auto c = ServerDatabase::connect(database);
        QString w;
        {
            fb::Query q(*c, u"SELECT GENBA_NAME FROM T_KAISYA"_s);
            q.exec();
            if (q.next()) w = q.value(0).toString();
        }
        c->close();
        return w;
    }
    // A backup of the database as it is now.
    QString backup(const QString &name)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, file, nullptr).tool.ok());
        return file;
    }

    QTemporaryDir dir;
    QString gbak;
    QString database;
};

namespace {

std::function<int(QDialog *)> chooseBackup(const QString &file)
{
    return [file](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        if (!fd) return int(QDialog::Rejected);
        fd->selectFile(file);
        return int(QDialog::Accepted);
    };
}

}

TEST_F(ServerRestore, AnotherWorkstationsAttachmentRefusesTheRestore)
{
    const QString file = backup(u"old.GBK"_s);
    setSiteWord(u"新"_s);
    {   // Attached when the dialog opens.
        auto other = ServerDatabase::connect(database);
        Msg::Script s;
        TF_restore restore(Registry::Root, dir.path());
        EXPECT_FALSE(restore.RestoreFlg);
        EXPECT_FALSE(restore.BitBtn1->isEnabled());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"他にデータベース接続者がいるのでリストアできません。"_s);
        other->close();
    }
    // Attached after the dialog opened: found before the tool starts.
    Msg::Script s;
    TF_restore restore(Registry::Root, dir.path());
    ASSERT_TRUE(restore.RestoreFlg);
    auto other = ServerDatabase::connect(database);
    s.dialog(chooseBackup(file));
    restore.A_RESTORE->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"他にデータベース接続者がいるのでリストアできません。"_s);
    EXPECT_FALSE(restore.BitBtn1->isEnabled());
    other->close();
    EXPECT_EQ(siteWord(), u"新"_s);
}

TEST_F(ServerRestore, InPlaceRestoreWritesASafetyBackupFirstThatBringsTheDataBackAfterAFailure)
{
    const QString file = backup(u"old.GBK"_s);
    setSiteWord(u"新"_s);
    fb::Connection &db = DM_db_m->SQLC_DB;
    db.close();
    ServerDatabase::configure(db, ServerDatabase::withPort(database));
    ASSERT_TRUE(DatabaseRestore::SwappableFile(db.database()).isEmpty());

    // A restore in place: the safety backup holds the data replaced.
    DatabaseRestore::Result r = DatabaseRestore::Run(gbak, db, file, nullptr);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_FALSE(r.safetyBackup.isEmpty());
    EXPECT_EQ(QFileInfo(r.safetyBackup).absolutePath(), QFileInfo(file).absolutePath());
    EXPECT_GT(QFileInfo(r.safetyBackup).size(), 0);
    EXPECT_EQ(siteWord(), u"旧"_s);
    const QString safety = r.safetyBackup;

    // A restore that fails (no backup file) puts its safety backup back.
    const QString bad = dir.filePath(u"bad.GBK"_s);
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no backup");
    }
    db.open();
    setSiteWord(u"後"_s);
    db.close();
    r = DatabaseRestore::Run(gbak, db, bad, nullptr);
    EXPECT_EQ(r.outcome, DatabaseRestore::Outcome::Failed);
    EXPECT_TRUE(r.safetyRestored);
    ASSERT_FALSE(r.safetyBackup.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(r.safetyBackup));
    EXPECT_NE(r.safetyBackup, safety);
    EXPECT_EQ(siteWord(), u"後"_s);
    EXPECT_TRUE(QFileInfo::exists(safety));
}
