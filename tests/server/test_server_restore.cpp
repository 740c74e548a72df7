// The restore against a server database: another workstation's attachment
// refuses it, and a database the program cannot reach as a file is restored
// in place after a safety backup, which goes back when the restore fails.
#include "ServerDatabase.h"

#include "core/CompanyDatabase.h"
#include "core/IsqlRunner.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbQuery.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/DatabaseRestore.h"
#include "maintenance/PartialFile.h"
#include "maintenance/TF_restore.h"
#include "platform/Registry.h"
#include "support/KilledRestore.h"
#include "support/RestoreTold.h"
#include "support/SelfProcess.h"
#include "support/StrippedTables.h"
#include "ui/Messages.h"
#include "ui/TF_progress.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>

#include <cerrno>
#include <functional>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>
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
    // A stand-in for gbak running this shell script; its path.
    QString standInTool(const QByteArray &script)
    {
        const QString tool = dir.filePath(QStringLiteral("standin/gbak"));
        QDir().mkpath(QFileInfo(tool).absolutePath());
        QFile f(tool);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return tool;
    }

    // A backup of a database that is not this system's: one table of its own.
    QString foreignBackup()
    {
        const QString other = dir.filePath(u"other.fdb"_s);
        fb::Connection c;
        c.setDatabase(other);
        c.setUser(u"SYSDBA"_s);
        c.createDatabase();
        c.executeImmediate(u"CREATE TABLE ITEMS (ID INTEGER, NAME VARCHAR(20))"_s);
        c.close();
        const QString file = dir.filePath(u"other.GBK"_s);
        EXPECT_TRUE(DatabaseBackup::Run(gbak, c, file, nullptr).tool.ok());
        QFile::remove(other);
        return file;
    }
    // A backup of a fresh database of this system as `change` leaves it,
    // holding the site word "新".
    QString changedBackup(const QString &name, const std::function<void(fb::Connection &)> &change)
    {
        const QString other = ServerDatabase::createFresh();
        auto c = ServerDatabase::connect(other);
        {
            fb::TransactionGuard tr(*c);
            fb::Query q(*c, u"UPDATE T_KAISYA SET GENBA_NAME = '新'"_s);
            q.exec();
            tr.commit();
        }
        change(*c);
        const QString file = dir.filePath(name);
        EXPECT_TRUE(DatabaseBackup::Run(gbak, *c, file, nullptr).tool.ok());
        c->close();
        return file;
    }
    // The in-place database as the next start meets it: nothing to put
    // back, nothing told, and it opens as the company's data.
    void nextStartOpensIt()
    {
        fb::Connection start;
        ServerDatabase::configure(start, ServerDatabase::withPort(database));
        Msg::Script s;
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
        EXPECT_TRUE(s.records.isEmpty()) << s.records.value(0).text.toStdString();
        const CompanyDatabase::Opened opened = CompanyDatabase::Open(start);
        EXPECT_TRUE(opened.ok()) << opened.text().toStdString();
        start.close();
    }
    // Where the clerk is told the safety backup is.
    static QString where(const QString &safety)
    {
        return u"　ファイル名："_s + QFileInfo(safety).fileName() + u"\n　場所："_s + QFileInfo(safety).absolutePath();
    }
    QString creation()
    {
        fb::Connection probe;
        ServerDatabase::configure(probe, database);
        return CompanyDatabase::Probe(probe).creation;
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
    ASSERT_TRUE(r.ok()) << told(r);
    ASSERT_FALSE(r.safetyBackup.isEmpty());
    EXPECT_EQ(QFileInfo(r.safetyBackup).absolutePath(), QFileInfo(file).absolutePath());
    EXPECT_GT(QFileInfo(r.safetyBackup).size(), 0);
    EXPECT_EQ(siteWord(), u"旧"_s);
    const QString safety = r.safetyBackup;

    // A restore that fails (no backup file) after the tool dropped the
    // database puts its safety backup back.
    const QString bad = dir.filePath(u"bad.GBK"_s);
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no backup");
    }
    db.open();
    setSiteWord(u"後"_s);
    db.close();
    // The file passes the check before the replacement as the good backup.
    const QString passing = standInTool(u"#!/bin/sh\n"
            "case \" $* \" in *\" -m \"*) for last; do :; done; exec '%1' -c -m \"$GOOD_BACKUP\" \"$last\" ;; esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak).toUtf8());
    qputenv("GOOD_BACKUP", QFile::encodeName(file));
    r = DatabaseRestore::Run(passing, db, bad, nullptr);
    qunsetenv("GOOD_BACKUP");
    EXPECT_EQ(r.outcome, DatabaseRestore::Outcome::Failed) << told(r);
    EXPECT_TRUE(r.safetyRestored);
    EXPECT_EQ(r.data, DatabaseRestore::Data::PutBack);
    ASSERT_FALSE(r.safetyBackup.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(r.safetyBackup));
    EXPECT_NE(r.safetyBackup, safety);
    EXPECT_EQ(siteWord(), u"後"_s);
    EXPECT_TRUE(QFileInfo::exists(safety));
}

// The program whose in-place restore the next test kills.
TEST(KilledServerRestore, DISABLED_RunsUntilKilled)
{
    ServerDatabase::application();
    Registry::setStorePath(qEnvironmentVariable("KILL_SETTINGS"));
    fb::Connection db;
    ServerDatabase::configure(db, qEnvironmentVariable("KILL_DB"));
    DatabaseRestore::Run(qEnvironmentVariable("KILL_GBAK"), db, qEnvironmentVariable("KILL_FILE"), nullptr);
}

// The program killed at moments of an in-place restore, the tool with it:
// the next start never opens a half replaced database as the company's data.
// The safety backup named by file and folder goes back on the clerk's OK;
// declined or missing, nothing opens and the next start asks again. A killed
// safety backup leaves no file under its name and the database as it was.
TEST_F(ServerRestore, AProgramKilledDuringAnInPlaceRestoreIsLedBackToTheOldData)
{
    setSiteWord(u"新"_s);
    const QString file = backup(u"new.GBK"_s);
    setSiteWord(u"旧"_s);
    const QString inPlace = ServerDatabase::withPort(database);
    const QString tool = killed_restore::writeTool(dir.filePath(u"standin"_s), gbak);
    enum class Then { PutBack, Declined, SafetyGone, Nothing };
    struct Case {
        const char *name, *run, *at;
        Then then;
    };
    const Case cases[] = {
        {"during the safety backup", "backup", "writing data for table", Then::Nothing},
        {"tables dropped", "restore", "created database", Then::PutBack},
        {"tables empty", "restore", "restoring data for table", Then::PutBack},
        {"tables empty, the clerk declines first", "restore", "restoring data for table", Then::Declined},
        {"data without indexes, the safety backup moved away", "restore", "creating indexes", Then::SafetyGone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DM_db_m->SQLC_DB.close();
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"KILL_SETTINGS"_s, Registry::storePath());
        env.insert(u"KILL_DB"_s, inPlace);
        env.insert(u"KILL_GBAK"_s, tool);
        env.insert(u"KILL_FILE"_s, file);
        env.insert(u"KILL_RUN"_s, QString::fromLatin1(c.run));
        env.insert(u"KILL_AT"_s, QString::fromLatin1(c.at));
        env.insert(u"KILL_SOURCE"_s, file);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=KilledServerRestore.DISABLED_RunsUntilKilled"_s});
        ASSERT_TRUE(run.waitForFinished(180000));
        ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);
        ASSERT_TRUE(killed_restore::killedAt(tool).contains(QString::fromLatin1(c.at)));
        QFile::remove(tool + u".killed"_s);
        killed_restore::readSettingsAfresh(dir.filePath(u"other.ini"_s));

        fb::Connection start;
        ServerDatabase::configure(start, inPlace);
        if (c.then == Then::Nothing) {
            // No file under a safety backup's name; the partial one goes at the next start.
            EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
            PartialFile::RemoveLeftovers();
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
            Msg::Script s;
            EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
            EXPECT_TRUE(s.records.isEmpty());
            EXPECT_EQ(siteWord(), u"旧"_s);
            continue;
        }
        const auto underway = DatabaseRestore::UnderwayRestore();
        ASSERT_TRUE(underway);
        EXPECT_EQ(underway->database, inPlace);
        const QFileInfo safety(underway->safetyBackup);
        EXPECT_EQ(safety.absolutePath(), QFileInfo(file).absolutePath());
        ASSERT_TRUE(safety.isFile());
        {   // The old data is not there; another workstation meets the database shut down.
            fb::Connection other;
            ServerDatabase::configure(other, inPlace);
            bool shutDown = false;
            try {
                other.open();
                shutDown = fb::isShutDown(other);
            } catch (const fb::FbError &e) {
                shutDown = fb::isDatabaseShutDown(e);
            }
            if (other.isOpen()) {
                QString word;
                try {
                    fb::Query q(other, u"SELECT GENBA_NAME FROM T_KAISYA"_s);
                    q.exec();
                    if (q.next()) word = q.value(0).toString();
                } catch (const fb::FbError &) {
                    // No table.
                }
                EXPECT_NE(word, u"旧"_s);
            }
            other.close();
            EXPECT_TRUE(shutDown);
        }
        const QString where = u"ファイル名："_s + safety.fileName() + u"\n　場所："_s + safety.absolutePath();
        if (c.then == Then::Declined) {
            Msg::Script s;
            s.answer(Msg::Cancel).answer(Msg::Ok);
            EXPECT_FALSE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_EQ(s.records[0].buttons, Msg::ButtonsOkCancel);
            EXPECT_TRUE(s.records[1].text.contains(where)) << s.records[1].text.toStdString();
            EXPECT_TRUE(DatabaseRestore::UnderwayRestore());
        }
        if (c.then == Then::SafetyGone) {
            const QString away = dir.filePath(u"away.GBK"_s);
            ASSERT_TRUE(QFile::rename(safety.absoluteFilePath(), away));
            Msg::Script s;
            s.answer(Msg::Ok);
            EXPECT_FALSE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].icon, Msg::IconError);
            EXPECT_TRUE(s.records[0].text.contains(u"復元前のデータのバックアップが見つかりません。"_s));
            EXPECT_TRUE(s.records[0].text.contains(where)) << s.records[0].text.toStdString();
            EXPECT_TRUE(DatabaseRestore::UnderwayRestore());
            ASSERT_TRUE(QFile::rename(away, safety.absoluteFilePath()));
        }
        // The clerk's OK: the data as it was before the restore, open again.
        Msg::Script s;
        s.answer(Msg::Ok).answer(Msg::Ok);
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_TRUE(s.records[0].text.startsWith(u"前回のリストア（データの復元）が最後まで終わっていません。"_s));
        EXPECT_TRUE(s.records[0].text.contains(where)) << s.records[0].text.toStdString();
        EXPECT_EQ(s.records[1].text, u"データベースを復元前のデータに戻しました。"_s)
            << s.records[1].text.toStdString() << "\n" << s.records[1].detail.toStdString();
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        EXPECT_EQ(siteWord(), u"旧"_s);
        start.open();
        EXPECT_FALSE(fb::isShutDown(start));
        start.close();
    }
}

// The replacement ended from outside or cancelled, and the put-back ended
// from outside too, the program living on: the database stays closed, the
// clerk is told to start again, and that start puts the safety backup back.
TEST_F(ServerRestore, AReplacementWhosePutBackIsCutShortLeavesTheDatabaseClosedUntilTheNextStart)
{
    const QString file = backup(u"new.GBK"_s);
    // The replacement from new.GBK leaves the database shut down for
    // maintenance, as a replacement under way does, and is killed or waits
    // for 中止; the put-back is killed.
    const QString tool = standInTool(u"#!/bin/sh\n"
            "for last; do :; done\n"
            "case \" $* \" in\n"
            "  *\" -rep \"*new.GBK*) '%2' -shut single -force 0 \"$last\" || exit 3\n"
            "    if [ -n \"$REPLACEMENT_WAITS\" ]; then : > \"$0.waits\"; exec sleep 60; fi ;;\n"
            "esac\n"
            "case \" $* \" in *\" -rep \"*) echo 'gbak: 1000 records restored'; kill -9 $$ ;; esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak, QFileInfo(gbak).dir().filePath(u"gfix"_s)).toUtf8());
    struct Case {
        const char *name;
        bool cancelled;
        QString lead;
    };
    const Case cases[] = {
        {"killed", false, u"リストアに失敗しました。\n\n※リストアの処理が途中で終了しました。"_s},
        {"cancelled", true, u"リストアを中止しましたが、データベースを復元前のデータに戻せませんでした。"_s},
    };
    fb::Connection &db = DM_db_m->SQLC_DB;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, tool);
        if (c.cancelled) qputenv("REPLACEMENT_WAITS", "1");
        QFile::remove(tool + u".waits"_s);
        db.close();
        ServerDatabase::configure(db, ServerDatabase::withPort(database));
        {
            Msg::Script s;
            TF_restore restore(Registry::Root, dir.path());
            ASSERT_TRUE(restore.RestoreFlg);
            s.dialog(chooseBackup(file));
            QTimer poll;
            poll.setInterval(20);
            QObject::connect(&poll, &QTimer::timeout, [&poll, waits = tool + u".waits"_s] {
                if (!F_progress || !QFile::exists(waits)) return;
                poll.stop();
                F_progress->BB_CANCEL->click();
            });
            if (c.cancelled) poll.start();
            restore.A_RESTORE->trigger();
            poll.stop();
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_TRUE(s.records[1].text.startsWith(c.lead)) << s.records[1].text.toStdString();
            EXPECT_TRUE(s.records[1].text.endsWith(u"プログラムを終了して、もう一度起動してください。起動時にデータベースを確認し、"
                                                         u"リストアしたデータのまま使えないときは、確認のうえ復元前のデータに戻します。"_s))
                << s.records[1].text.toStdString();
            EXPECT_FALSE(db.isOpen());
        }
        qunsetenv("REPLACEMENT_WAITS");
        const auto first = DatabaseRestore::UnderwayRestore();
        ASSERT_TRUE(first);
        Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, gbak);
        {   // No second restore over it: the first safety backup stays named.
            Msg::Script s;
            TF_restore again(Registry::Root, dir.path());
            EXPECT_FALSE(again.RestoreFlg);
            EXPECT_FALSE(again.BitBtn1->isEnabled());
            ASSERT_EQ(s.records.size(), 1);
            EXPECT_EQ(s.records[0].text, QString(DatabaseRestore::PendingText()).replace(u"\r\n"_s, u"\n"_s));
            EXPECT_TRUE(s.records[0].text.contains(QFileInfo(first->safetyBackup).fileName()));
            const DatabaseRestore::Result r = DatabaseRestore::Run(gbak, db, file, nullptr);
            EXPECT_EQ(r.outcome, DatabaseRestore::Outcome::Pending) << told(r);
            ASSERT_TRUE(DatabaseRestore::UnderwayRestore());
            EXPECT_EQ(DatabaseRestore::UnderwayRestore()->safetyBackup, first->safetyBackup);
            EXPECT_FALSE(db.isOpen());
        }
        Msg::Script s;
        s.answer(Msg::Ok).answer(Msg::Ok);
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, db, nullptr));
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"データベースを復元前のデータに戻しました。"_s);
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        EXPECT_EQ(siteWord(), u"旧"_s);
    }
}

// Another workstation that attaches after the dialog counted (during the
// safety backup, or after the second count just before the replacement):
// the restore is refused or fails with the data unchanged and no record
// left, and what the other workstation saved is there after the next start.
TEST_F(ServerRestore, AnAttachmentAfterTheCountLeavesTheDataAsItIs)
{
    setSiteWord(u"新"_s);
    const QString file = backup(u"new.GBK"_s);
    // The run named by HOLD_RUN waits until the other workstation is in.
    const QString tool = standInTool(u"#!/bin/sh\n"
            "case \" $* \" in *\" $HOLD_RUN \"*)\n"
            "  : > \"$0.held\"; while [ ! -e \"$0.go\" ]; do sleep 0.1; done ;;\n"
            "esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak).toUtf8());
    Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, tool);
    struct Case {
        const char *name, *run;
        QString told;
    };
    const Case cases[] = {
        {"during the safety backup", "-b", DatabaseRestore::InUseText()},
        {"just before the replacement", "-rep", u"現在のデータは変更されていません。"_s},
    };
    fb::Connection &db = DM_db_m->SQLC_DB;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setSiteWord(u"旧"_s);
        db.close();
        ServerDatabase::configure(db, ServerDatabase::withPort(database));
        qputenv("HOLD_RUN", c.run);
        QFile::remove(tool + u".held"_s);
        QFile::remove(tool + u".go"_s);
        std::unique_ptr<fb::Connection> other;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!QFile::exists(tool + u".held"_s)) return;
            poll.stop();
            other = ServerDatabase::connect(database);
            fb::TransactionGuard tr(*other);
            fb::Query q(*other, u"UPDATE T_KAISYA SET GENBA_NAME = '他'"_s);
            q.exec();
            tr.commit();
            QFile(tool + u".go"_s).open(QIODevice::WriteOnly);
        });
        {
            Msg::Script s;
            TF_restore restore(Registry::Root, dir.path());
            ASSERT_TRUE(restore.RestoreFlg);
            s.dialog(chooseBackup(file));
            s.answer(Msg::Ok);
            poll.start();
            restore.A_RESTORE->trigger();
            poll.stop();
            ASSERT_TRUE(other);
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_TRUE(s.records[1].text.contains(c.told)) << s.records[1].text.toStdString();
        }
        qunsetenv("HOLD_RUN");
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        // Nothing was replaced: no safety backup is left behind.
        EXPECT_TRUE(QDir(dir.path()).entryList({u"*_2*.GBK"_s}, QDir::Files).isEmpty());
        other->close();
        EXPECT_EQ(siteWord(), u"他"_s);
        // The next start finds nothing to put back.
        db.close();
        Msg::Script s;
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, db, nullptr));
        EXPECT_TRUE(s.records.isEmpty());
        EXPECT_EQ(siteWord(), u"他"_s);
    }
}

// A settings folder that cannot be written: the restore's record cannot be
// put on the disk, so the restore does not start, says why, and leaves the
// database as it was. Only root may make a read-only folder.
TEST_F(ServerRestore, ARecordThatCannotBeWrittenStopsTheRestoreBeforeItStarts)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only folder needs a mount, which only root may make";
    setSiteWord(u"新"_s);
    const QString file = backup(u"new.GBK"_s);
    setSiteWord(u"旧"_s);
    const QString real = dir.filePath(u"settings"_s), view = dir.filePath(u"settings-view"_s);
    QDir().mkpath(real);
    QDir().mkpath(view);
    const QString store = Registry::storePath();
    ASSERT_TRUE(QFile::copy(store, QDir(real).filePath(u"r.ini"_s)));
    const auto mount = [](const QStringList &args) {
        QProcess m;
        m.setProcessChannelMode(QProcess::MergedChannels);
        m.start(u"mount"_s, args);
        const bool ok = m.waitForFinished(30000) && m.exitStatus() == QProcess::NormalExit && m.exitCode() == 0;
        EXPECT_TRUE(ok) << m.readAll().toStdString();
        return ok;
    };
    ASSERT_TRUE(mount({u"--bind"_s, real, view}));
    const auto unmount = qScopeGuard([&] {
        Registry::setStorePath(store);
        QProcess::execute(u"umount"_s, {u"-l"_s, view});
    });
    ASSERT_TRUE(mount({u"-o"_s, u"remount,bind,ro"_s, view}));
    Registry::setStorePath(QDir(view).filePath(u"r.ini"_s));
    fb::Connection &db = DM_db_m->SQLC_DB;
    db.close();
    ServerDatabase::configure(db, ServerDatabase::withPort(database));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    const DatabaseRestore::Result r = DatabaseRestore::Run(gbak, db, file, nullptr);
    EXPECT_EQ(r.outcome, DatabaseRestore::Outcome::Failed) << told(r);
    EXPECT_TRUE(r.message.contains(u"リストアの開始を記録できませんでした。"_s)) << told(r);
    EXPECT_TRUE(r.detail.contains(QString::fromLocal8Bit(std::strerror(EROFS)))) << r.detail.toStdString();
    EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
    EXPECT_EQ(siteWord(), u"旧"_s);
    // No safety backup is left for a restore that never started.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
}

// A file that is not a backup of this system's data, restored in place: it is
// read before anything is written, refused with the database untouched (its
// creation time as it was) and no safety backup left, told in Japanese.
TEST_F(ServerRestore, AFileThatIsNoBackupOfThisSystemIsRefusedBeforeTheDatabaseIsTouched)
{
    setSiteWord(u"旧"_s);
    const QString random = dir.filePath(u"random.GBK"_s);
    {
        QFile f(random);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(100 * 1024, 0);
        for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919 + 13) % 251);
        f.write(bytes);
    }
    const struct {
        const char *name;
        QString file, cause;
    } cases[] = {
        {"not a backup", random, u"指定されたファイルはバックアップファイルではありません。"_s},
        {"a backup of another database", foreignBackup(), DatabaseRestore::NotOwnDataCause()},
    };
    fb::Connection &db = DM_db_m->SQLC_DB;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db.close();
        ServerDatabase::configure(db, ServerDatabase::withPort(database));
        const QString created = creation();
        ASSERT_FALSE(created.isEmpty());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        {
            Msg::Script s;
            TF_restore restore(Registry::Root, dir.path());
            ASSERT_TRUE(restore.RestoreFlg);
            s.dialog(chooseBackup(c.file));
            restore.A_RESTORE->trigger();
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_EQ(s.records[1].icon, Msg::IconError);
            EXPECT_EQ(s.records[1].text, u"リストアに失敗しました。\n\n※"_s + c.cause + u"\n　現在のデータは変更されていません。"_s);
        }
        EXPECT_EQ(creation(), created);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        db.close();
        nextStartOpensIt();
        EXPECT_EQ(siteWord(), u"旧"_s);
    }
}

// A replacement in place that the tool finished but that does not hold this
// system's data (the check before it passed) is a failed restore: the safety
// backup goes back, the clerk reads why and where that backup is kept, and
// the next start opens the old data.
TEST_F(ServerRestore, AReplacementThatIsNotThisSystemsDataIsPutBack)
{
    setSiteWord(u"新"_s);
    const QString file = backup(u"new.GBK"_s);
    setSiteWord(u"旧"_s);
    qputenv("FOREIGN_BACKUP", QFile::encodeName(foreignBackup()));
    const auto unset = qScopeGuard([] { qunsetenv("FOREIGN_BACKUP"); });
    const QString tool = standInTool(u"#!/bin/sh\n"
            "for last; do :; done\n"
            "case \" $* \" in *\" -rep \"*new.GBK*) exec '%1' -rep -p 8192 \"$FOREIGN_BACKUP\" \"$last\" ;; esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak).toUtf8());
    Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, tool);
    fb::Connection &db = DM_db_m->SQLC_DB;
    db.close();
    ServerDatabase::configure(db, ServerDatabase::withPort(database));
    {
        Msg::Script s;
        TF_restore restore(Registry::Root, dir.path());
        ASSERT_TRUE(restore.RestoreFlg);
        s.dialog(chooseBackup(file));
        restore.A_RESTORE->trigger();
        ASSERT_EQ(s.records.size(), 2);
        const QStringList safety = QDir(dir.path()).entryList({u"*_2*.GBK"_s}, QDir::Files);
        ASSERT_EQ(safety.size(), 1);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(s.records[1].text, u"リストアに失敗しました。\n\n※"_s + DatabaseRestore::NotOwnDataCause()
                                         + u"\n　データベースは復元前のデータに戻しました。"_s
                                           u"\n　復元前のデータのバックアップは次の場所に残しています。\n"_s
                                         + where(dir.filePath(safety[0])));
    }
    EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
    db.close();
    nextStartOpensIt();
    EXPECT_EQ(siteWord(), u"旧"_s);
}

namespace {

// A folder that even the superuser cannot write into (immutable), with a
// copy of a file in it; writable again when it goes.
struct UnwritableFolder {
    QString path, file;
    bool locked = false;
    UnwritableFolder(const QString &at, const QString &copyOf) : path(at)
    {
        QDir().mkpath(path);
        file = QDir(path).filePath(QFileInfo(copyOf).fileName());
        QFile::copy(copyOf, file);
        if (::geteuid() == 0) locked = QProcess::execute(u"chattr"_s, {u"+i"_s, path}) == 0;
        else locked = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(QDir(path).filePath(u"probe"_s));
        locked = locked && !probe.open(QIODevice::WriteOnly);
    }
    ~UnwritableFolder()
    {
        if (::geteuid() == 0) QProcess::execute(u"chattr"_s, {u"-i"_s, path});
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

}

// Only data the program can open whole, upgraded, replaces the database in
// place, and every failure names its cause and place. Each row: the chosen
// file, the tool, what the clerk reads, and the data read after the next start.
TEST_F(ServerRestore, OnlyDataTheProgramCanOpenWholeReplacesItAndEachFailureNamesItsPlace)
{
    setSiteWord(u"新"_s);
    const QString good = backup(u"new.GBK"_s);
    setSiteWord(u"旧"_s);
    const QString noLogonLog = changedBackup(u"nologon.GBK"_s, [](fb::Connection &c) {
        c.executeImmediate(u"DROP TABLE T_LOGON_LOG"_s);
    });
    const QString stripped = changedBackup(u"stripped.GBK"_s, [](fb::Connection &c) {
        stripping::keepOnly(c, stripping::oldCheckTables());
    });
    // A table an upgrade step makes dropped, its generator kept: that step fails.
    const QString failingUpgrade = changedBackup(u"upgrade.GBK"_s, [](fb::Connection &c) {
        c.executeImmediate(u"DROP TABLE T_G_S_BETTO_TSUKI"_s);
    });
    UnwritableFolder readOnly(dir.filePath(u"readonly"_s), good);
    ASSERT_TRUE(readOnly.locked) << "the folder could still be written";
    const QString fullDisk = dir.filePath(u"full"_s);
    QDir().mkpath(fullDisk);
    ASSERT_TRUE(QFile::copy(good, QDir(fullDisk).filePath(u"new.GBK"_s)));

    // The replacement from new.GBK restores $REPLACEMENT.
    const QString replacing = standInTool(u"#!/bin/sh\n"
            "for last; do :; done\n"
            "case \" $* \" in *\" -rep \"*new.GBK*) exec '%1' -rep -p 8192 \"$REPLACEMENT\" \"$last\" ;; esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak).toUtf8());
    qputenv("REPLACEMENT", QFile::encodeName(failingUpgrade));
    const auto unset = qScopeGuard([] { qunsetenv("REPLACEMENT"); });
    // The safety backup meets a full disk: what gbak says when a volume cannot be written further.
    const QString full = dir.filePath(u"fulltool/gbak"_s);
    QDir().mkpath(QFileInfo(full).absolutePath());
    {
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"#!/bin/sh\n"
                "for last; do :; done\n"
                "case \" $* \" in *\" -b \"*)\n"
                "  echo 'gbak:    writing data for table T_KAISYA'; : > \"$last\"\n"
                "  printf 'Done with volume #1, \"%%s\"\\tPress return to reopen that file, or type a new\\n\\tname followed by return to open a different file.  Name: \\n' \"$last\"\n"
                "  echo 'ERROR: Backup incomplete'; exit 1 ;;\n"
                "esac\n"
                "exec '%1' \"$@\"\n"_s.arg(gbak).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    const QString lead = u"リストアに失敗しました。\n\n※"_s;
    const QString unchanged = u"\n　現在のデータは変更されていません。"_s;
    const QString safetyLead = lead + u"リストアの前に、復元前のデータのバックアップを保存できませんでした。\n　"_s;
    struct Case {
        const char *name;
        QString chosen, tool;
        QString told;          // the message, up to where the safety backup is named
        QString detail;
        bool putBack = false;  // the safety backup went back (named after the message)
    };
    const Case cases[] = {
        {"one base table missing", noLogonLog, gbak, lead + DatabaseRestore::IncompleteDataCause() + unchanged, u"T_LOGON_LOG"_s},
        {"stripped to the old check's tables", stripped, gbak, lead + DatabaseRestore::IncompleteDataCause() + unchanged,
         u"T_LOGON_LOG"_s},
        {"the replacement's upgrade fails", good, replacing,
         lead + DatabaseRestore::UpgradeFailedCause() + u"\n　データベースは復元前のデータに戻しました。"_s
             u"\n　復元前のデータのバックアップは次の場所に残しています。\n"_s,
         u"ver.1.3.0 T_G_S_BETTO_TSUKI"_s, true},
        {"the safety backup into a read-only folder", readOnly.file, gbak,
         safetyLead + u"保存先のフォルダにファイルを作成できませんでした。\n　フォルダに書き込めるか確認してください。"_s
             u"\n　保存先："_s + readOnly.path + unchanged,
         u"cannot open backup file"_s},
        {"the safety backup onto a full disk", QDir(fullDisk).filePath(u"new.GBK"_s), full,
         safetyLead + u"保存先に最後まで書き込めませんでした。\n　保存先のディスクの空き容量を確認してください。"_s
             u"\n　保存先："_s + fullDisk + unchanged,
         u"Backup incomplete"_s},
    };
    fb::Connection &db = DM_db_m->SQLC_DB;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, c.tool);
        db.close();
        ServerDatabase::configure(db, ServerDatabase::withPort(database));
        const QString created = creation();
        const QString folder = QFileInfo(c.chosen).absolutePath();
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        {
            Msg::Script s;
            TF_restore restore(Registry::Root, dir.path());
            ASSERT_TRUE(restore.RestoreFlg);
            s.dialog(chooseBackup(c.chosen));
            restore.A_RESTORE->trigger();
            ASSERT_EQ(s.records.size(), 2);
            EXPECT_EQ(s.records[1].icon, Msg::IconError);
            const QStringList added = [&] {
                QStringList now = QDir(folder).entryList(QDir::Files | QDir::Hidden);
                for (const QString &f : before) now.removeAll(f);
                return now;
            }();
            if (c.putBack) {
                ASSERT_EQ(added.size(), 1);
                EXPECT_EQ(s.records[1].text, c.told + where(QDir(folder).filePath(added[0])));
            } else {
                EXPECT_EQ(s.records[1].text, c.told);
                EXPECT_TRUE(added.isEmpty()) << added.join(u' ').toStdString();
                EXPECT_EQ(creation(), created);
            }
            EXPECT_TRUE(s.records[1].detail.contains(c.detail)) << s.records[1].detail.toStdString();
            EXPECT_FALSE(s.records[1].text.contains(u"データベースを復元しました。"_s));
        }
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        db.close();
        killed_restore::readSettingsAfresh(dir.filePath(u"other.ini"_s));
        PartialFile::RemoveLeftovers();
        nextStartOpensIt();
        EXPECT_EQ(siteWord(), u"旧"_s);
    }
}

// The put-back in the restore window meets the database still in use by the
// tool that was just cut off: it tries again as the start-up's does, and the
// old data is back with no record left.
TEST_F(ServerRestore, APutBackThatFirstMeetsTheDatabaseInUseTriesAgain)
{
    setSiteWord(u"新"_s);
    const QString file = backup(u"new.GBK"_s);
    setSiteWord(u"旧"_s);
    // The replacement leaves the database shut down and fails; the first
    // put-back finds it in use.
    const QString tool = standInTool(u"#!/bin/sh\n"
            "for last; do :; done\n"
            "case \" $* \" in\n"
            "  *\" -rep \"*new.GBK*) '%2' -shut single -force 0 \"$last\" || exit 3\n"
            "    echo 'gbak: ERROR:Unexpected end of file on backup file'; exit 1 ;;\n"
            "  *\" -rep \"*) echo put-back >> \"$0.putbacks\"\n"
            "    if [ ! -e \"$0.once\" ]; then : > \"$0.once\"\n"
            "      echo 'gbak: ERROR:lock time-out on wait transaction'; echo \"gbak: ERROR:    object $last is in use\"; exit 1\n"
            "    fi ;;\n"
            "esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak, QFileInfo(gbak).dir().filePath(u"gfix"_s)).toUtf8());
    Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, tool);
    fb::Connection &db = DM_db_m->SQLC_DB;
    db.close();
    ServerDatabase::configure(db, ServerDatabase::withPort(database));
    {
        Msg::Script s;
        TF_restore restore(Registry::Root, dir.path());
        ASSERT_TRUE(restore.RestoreFlg);
        s.dialog(chooseBackup(file));
        restore.A_RESTORE->trigger();
        ASSERT_EQ(s.records.size(), 2);
        const QStringList safety = QDir(dir.path()).entryList({u"*_2*.GBK"_s}, QDir::Files);
        ASSERT_EQ(safety.size(), 1);
        EXPECT_EQ(s.records[1].text, u"リストアに失敗しました。\n\n※バックアップファイルが途中で切れています。"_s
                                     u"\n　データベースは復元前のデータに戻しました。"_s
                                     u"\n　復元前のデータのバックアップは次の場所に残しています。\n"_s
                                         + where(dir.filePath(safety[0])))
            << s.records[1].detail.toStdString();
        EXPECT_TRUE(restore.A_RESTORE->isEnabled());
    }
    QFile putBacks(tool + u".putbacks"_s);
    ASSERT_TRUE(putBacks.open(QIODevice::ReadOnly));
    EXPECT_EQ(putBacks.readAll().count('\n'), 2);
    EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
    db.close();
    nextStartOpensIt();
    EXPECT_EQ(siteWord(), u"旧"_s);
}

// The restore finished but its record cannot be removed (the settings folder
// became read-only meanwhile): one message, which says the next start opens
// the restored data, and the next start does so. Only root may make a
// read-only folder.
TEST_F(ServerRestore, ARecordLeftAfterAFinishedRestoreIsToldOnceAndTheNextStartOpensTheRestoredData)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only folder needs a mount, which only root may make";
    setSiteWord(u"新"_s);
    const QString file = backup(u"new.GBK"_s);
    setSiteWord(u"旧"_s);
    const QString real = dir.filePath(u"settings"_s), view = dir.filePath(u"settings-view"_s);
    QDir().mkpath(real);
    QDir().mkpath(view);
    const QString store = Registry::storePath();
    ASSERT_TRUE(QFile::copy(store, QDir(real).filePath(u"r.ini"_s)));
    ASSERT_EQ(QProcess::execute(u"mount"_s, {u"--bind"_s, real, view}), 0);
    const auto unmount = qScopeGuard([&] {
        Registry::setStorePath(store);
        QProcess::execute(u"umount"_s, {u"-l"_s, view});
        qunsetenv("SETTINGS_VIEW");
    });
    Registry::setStorePath(QDir(view).filePath(u"r.ini"_s));
    // The replacement runs whole; then the settings folder turns read-only.
    const QString tool = standInTool(u"#!/bin/sh\n"
            "case \" $* \" in *\" -rep \"*new.GBK*)\n"
            "  '%1' \"$@\" || exit $?\n"
            "  mount -o remount,bind,ro \"$SETTINGS_VIEW\"; exit 0 ;;\n"
            "esac\n"
            "exec '%1' \"$@\"\n"_s.arg(gbak).toUtf8());
    qputenv("SETTINGS_VIEW", QFile::encodeName(view));
    Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, tool);
    fb::Connection &db = DM_db_m->SQLC_DB;
    db.close();
    ServerDatabase::configure(db, ServerDatabase::withPort(database));
    {
        Msg::Script s;
        TF_restore restore(Registry::Root, dir.path());
        ASSERT_TRUE(restore.RestoreFlg);
        s.dialog(chooseBackup(file));
        restore.A_RESTORE->trigger();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(s.records[1].text, u"データベースを復元しましたが、リストアの記録を消せませんでした。\n"_s
                                     u"記録するフォルダに書き込めるか確認してください。\n\n"_s
                                     u"プログラムを終了して、もう一度起動してください。"_s
                                     u"起動時にデータベースの状態を確認して、リストアしたデータを開きます。"_s);
        EXPECT_FALSE(restore.A_RESTORE->isEnabled());
        EXPECT_FALSE(db.isOpen());
    }
    ASSERT_TRUE(DatabaseRestore::UnderwayRestore());
    // The folder writable again, the next start: the restored data opens.
    ASSERT_EQ(QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,bind,rw"_s, view}), 0);
    fb::Connection start;
    ServerDatabase::configure(start, ServerDatabase::withPort(database));
    {
        Msg::Script s;
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].icon, Msg::IconInformation);
        EXPECT_TRUE(s.records[0].text.contains(u"データベースはリストアしたデータのまま開きます。"_s))
            << s.records[0].text.toStdString();
    }
    EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
    EXPECT_TRUE(CompanyDatabase::Open(start).ok());
    start.close();
    EXPECT_EQ(siteWord(), u"新"_s);
}

namespace {

// A stand-in for isql: a script run on the replacement in place (the
// database JUDGED_DB, named on its connect line) marks JUDGE_MARK and then
// does as JUDGE_DO says: "wait" runs the real tool after four seconds;
// "fail" fails as a statement refused on the data's rows; "kill" kills the
// program that started it the first time (JUDGE_MARK.kill present), then
// fails. Every other script runs the real tool.
QString judgeIsql(const QString &folder)
{
    QDir().mkpath(folder);
    const QString tool = QDir(folder).filePath(u"isql-fb"_s);
    QFile f(tool);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(u"#!/bin/sh\n"
            "for last; do :; done\n"
            "if grep -qF \"$JUDGED_DB\" \"$last\"; then\n"
            "  touch \"$JUDGE_MARK\"\n"
            "  case \"$JUDGE_DO\" in\n"
            "    wait) sleep 4 ;;\n"
            "    kill) if [ -e \"$JUDGE_MARK.kill\" ]; then rm -f \"$JUDGE_MARK.kill\"; kill -9 $PPID; exit 1; fi ;;\n"
            "  esac\n"
            "  if [ \"$JUDGE_DO\" != wait ]; then\n"
            "    echo 'Statement failed, SQLSTATE = 23000' >&2\n"
            "    echo 'attempt to store duplicate value (visible to active transactions) in unique index' >&2\n"
            "    exit 1\n"
            "  fi\n"
            "fi\n"
            "exec '%1' \"$@\"\n"_s.arg(IsqlRunner::locate())
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return tool;
}

// A backup of the system's data as an older version left it: a column the
// upgrade adds is missing.
void olderLayout(fb::Connection &c) { c.executeImmediate(u"ALTER TABLE T_BASYO DROP PICTURE1"_s); }

bool holdsColumn(const QString &database, const QString &table, const QString &column)
{
    auto c = ServerDatabase::connect(database);
    fb::Query q(*c, u"SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C"_s);
    q.bind(u"T"_s, table);
    q.bind(u"C"_s, column);
    q.exec();
    const bool held = q.next();
    q.close();
    c->close();
    return held;
}

}

// The program whose judge of a replacement the next test kills: an in-place
// restore with the stand-in isql of JUDGE_ISQL.
TEST(JudgedServerRestore, DISABLED_RunsUntilKilled)
{
    ServerDatabase::application();
    Registry::setStorePath(qEnvironmentVariable("KILL_SETTINGS"));
    fb::Connection db;
    ServerDatabase::configure(db, qEnvironmentVariable("KILL_DB"));
    TDM_db_lookup lookup(db);
    lookup.isqlRunner().setProgram(qEnvironmentVariable("JUDGE_ISQL"));
    DatabaseRestore::Run(qEnvironmentVariable("KILL_GBAK"), db, qEnvironmentVariable("KILL_FILE"), nullptr);
}

// A replacement in place is judged (upgraded and checked whole) before any
// other workstation can use it: one that starts meanwhile is told a restore
// is under way and attaches nothing; the restore ends as it would alone,
// the older layout upgraded.
TEST_F(ServerRestore, AWorkstationStartingWhileTheReplacementIsJudgedIsToldARestoreIsUnderWay)
{
    const QString file = changedBackup(u"older.GBK"_s, olderLayout);
    setSiteWord(u"旧"_s);
    const QString inPlace = ServerDatabase::withPort(database);
    TDM_db_lookup lookup(DM_db_m->SQLC_DB);
    lookup.isqlRunner().setProgram(judgeIsql(dir.filePath(u"isql"_s)));
    const QString mark = dir.filePath(u"judged"_s);
    qputenv("JUDGED_DB", QFile::encodeName(inPlace));
    qputenv("JUDGE_MARK", QFile::encodeName(mark));
    qputenv("JUDGE_DO", "wait");
    const auto unset = qScopeGuard([] {
        qunsetenv("JUDGED_DB");
        qunsetenv("JUDGE_MARK");
        qunsetenv("JUDGE_DO");
    });
    // The other workstation starts once the judge's upgrade runs.
    std::optional<CompanyDatabase::Opened> other;
    bool otherOpen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (other || !QFileInfo::exists(mark)) return;
        // Another computer: its own settings, no record of this restore.
        const QString store = Registry::storePath();
        Registry::setStorePath(dir.filePath(u"workstation-b.ini"_s));
        fb::Connection b;
        ServerDatabase::configure(b, inPlace);
        other = CompanyDatabase::Open(b);
        otherOpen = b.isOpen();
        b.close();
        Registry::setStorePath(store);
    });
    poll.start();
    fb::Connection &db = DM_db_m->SQLC_DB;
    db.close();
    ServerDatabase::configure(db, inPlace);
    const DatabaseRestore::Result r = DatabaseRestore::Run(gbak, db, file, nullptr);
    poll.stop();
    ASSERT_TRUE(r.ok()) << told(r);
    ASSERT_TRUE(other) << "the judge ran no script on the replacement";
    EXPECT_EQ(other->refusal, CompanyDatabase::Refusal::ShutDown);
    EXPECT_EQ(other->text(), fb::databaseShutDownText());
    EXPECT_FALSE(otherOpen);
    // As alone: the restored data, upgraded, online, nothing left to settle.
    EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
    EXPECT_EQ(siteWord(), u"新"_s);
    EXPECT_TRUE(holdsColumn(database, u"T_BASYO"_s, u"PICTURE1"_s));
    nextStartOpensIt();
}

// A replacement whose upgrade fails on its rows (the check before it, of
// the tables alone, passed): killed during the judge, or its put-back
// refused by an attachment held through the put-back's wait, the next
// start judges it the same way and puts the old data back after the
// question, as the clerk was told.
TEST_F(ServerRestore, AReplacementThatFailsItsJudgeIsPutBackAtTheNextStartAfterAKillOrAHeldAttachment)
{
    const QString file = changedBackup(u"older.GBK"_s, olderLayout);
    const QString inPlace = ServerDatabase::withPort(database);
    const QString isql = judgeIsql(dir.filePath(u"isql"_s));
    const QString mark = dir.filePath(u"judged"_s);
    qputenv("JUDGED_DB", QFile::encodeName(inPlace));
    qputenv("JUDGE_MARK", QFile::encodeName(mark));
    const auto unset = qScopeGuard([] {
        qunsetenv("JUDGED_DB");
        qunsetenv("JUDGE_MARK");
        qunsetenv("JUDGE_DO");
    });
    enum class Way { Killed, Held };
    for (const Way way : {Way::Killed, Way::Held}) {
        SCOPED_TRACE(way == Way::Killed ? "killed during the judge" : "an attachment held through the put-back");
        setSiteWord(u"旧"_s);
        DM_db_m->SQLC_DB.close();
        QFile::remove(mark);
        if (way == Way::Killed) {
            qputenv("JUDGE_DO", "kill");
            QFile(mark + u".kill"_s).open(QIODevice::WriteOnly);
            const auto run = startSelf(u"JudgedServerRestore.DISABLED_RunsUntilKilled"_s,
                                       {{u"KILL_SETTINGS"_s, Registry::storePath()},
                                        {u"KILL_DB"_s, inPlace},
                                        {u"KILL_GBAK"_s, gbak},
                                        {u"KILL_FILE"_s, file},
                                        {u"JUDGE_ISQL"_s, isql}});
            ASSERT_TRUE(run->waitForFinished(180000));
            ASSERT_EQ(run->exitStatus(), QProcess::CrashExit) << run->readAllStandardError().toStdString();
            ASSERT_FALSE(QFileInfo::exists(mark + u".kill"_s));
            killed_restore::readSettingsAfresh(dir.filePath(u"other.ini"_s));
        } else {
            qputenv("JUDGE_DO", "fail");
            TDM_db_lookup lookup(DM_db_m->SQLC_DB);
            lookup.isqlRunner().setProgram(isql);
            std::unique_ptr<fb::Connection> held;
            QTimer poll;
            poll.setInterval(50);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (!held && QFileInfo::exists(mark)) held = ServerDatabase::connect(inPlace);
            });
            poll.start();
            fb::Connection &db = DM_db_m->SQLC_DB;
            ServerDatabase::configure(db, inPlace);
            const DatabaseRestore::Result r = DatabaseRestore::Run(gbak, db, file, nullptr);
            poll.stop();
            ASSERT_TRUE(held) << told(r);
            held->close();
            EXPECT_EQ(r.outcome, DatabaseRestore::Outcome::Failed) << told(r);
            EXPECT_EQ(r.data, DatabaseRestore::Data::Damaged) << told(r);
            EXPECT_TRUE(r.message.contains(DatabaseRestore::UpgradeFailedCause())) << told(r);
        }
        ASSERT_TRUE(DatabaseRestore::UnderwayRestore());
        // The next start: the same judge, failed again, so the question and the put-back.
        qputenv("JUDGE_DO", "fail");
        TDM_db_lookup lookup(DM_db_m->SQLC_DB);
        lookup.isqlRunner().setProgram(isql);
        fb::Connection start;
        ServerDatabase::configure(start, inPlace);
        Msg::Script s;
        s.answer(Msg::Ok).answer(Msg::Ok);
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[0].buttons, Msg::ButtonsOkCancel);
        EXPECT_TRUE(s.records[0].text.contains(u"データベースは途中まで置き換えられています。"_s)) << s.records[0].text.toStdString();
        EXPECT_EQ(s.records[1].text, u"データベースを復元前のデータに戻しました。"_s) << s.records[1].detail.toStdString();
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        EXPECT_EQ(siteWord(), u"旧"_s);
        start.open();
        EXPECT_FALSE(fb::isShutDown(start));
        start.close();
    }
}
