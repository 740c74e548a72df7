// Manual backup and restore through gbak: locating the tool, what it is
// started with, progress and cancel, failures that change nothing, and a
// real round trip on the embedded engine.
#include "core/CompanyDatabase.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/DatabaseInUse.h"
#include "core/fb/FbQuery.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/DatabaseRestore.h"
#include "maintenance/Openers.h"
#include "maintenance/PartialFile.h"
#include "maintenance/TF_backup.h"
#include "maintenance/TF_restore.h"
#include "platform/Registry.h"
#include "support/RestoreTold.h"
#include "support/StrippedTables.h"
#include "support/KilledRestore.h"
#include "support/WindowFixture.h"
#include "ui/Messages.h"
#include "ui/TF_progress.h"

#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray fileHash(const QString &path)
{
    // An unreadable or missing file gives an empty array, which differs from the hash of an empty
    // file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The file itself (an attachment rewrites its header, so not its bytes):
// another file put in its place has another number.
quint64 fileId(const QString &path)
{
    // Writing into a file keeps its inode number, while renaming another file over it changes the
    // number. 0 stands for a file that cannot be examined.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return quint64(st.st_ino);
}

// True while process `pid` runs (an ended one waiting to be reaped does not).
bool processRuns(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    // The line reads like "12 (sh) S 1 ...". The name in brackets may itself contain a bracket, so
    // the last one is searched, and the state letter stands two characters after it. Z marks a
    // process that has ended but was not reaped.
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) != "Z";
}

// A small file system at `dir` for the rows of a full disk: a tmpfs, which
// only root may mount. `reason` says why there is none.
struct SmallDisk {
    QString dir, reason;
    bool mounted = false;
    SmallDisk(const QString &at, qint64 bytes) : dir(at)
    {
        QDir().mkpath(dir);
        // Without root the object still exists, with mounted false and a reason, so the caller can
        // skip its rows instead of failing.
        if (::geteuid() != 0) {
            reason = u"a full disk needs a tmpfs, which only root may mount"_s;
            return;
        }
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=%1"_s.arg(bytes), u"tmpfs"_s, dir});
        // Counts as mounted only when the command ended in time, was not killed and returned 0;
        // otherwise its output becomes the reason.
        mounted = mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!mounted) reason = u"mount tmpfs failed: "_s + QString::fromLocal8Bit(mount.readAll()).trimmed();
    }
    ~SmallDisk()
    {
        // The lazy unmount detaches the folder even while something still has a file open on it.
        if (mounted) QProcess::execute(u"umount"_s, {u"-l"_s, dir});
    }
};

// A database in a folder this program cannot write, so that a restore
// replaces it in place: a read-only view of `real` at `view`, with the
// database file itself writable through it. Root alone may mount; even root
// is refused a read-only folder, which file modes alone do not do.
struct ReadOnlyFolder {
    QString view, reason;
    bool mounted = false;
    // Newest first, so that the destructor undoes the mounts in reverse order.
    QStringList mounts;
    ReadOnlyFolder(const QString &real, const QString &at, const QString &fileName) : view(at)
    {
        QDir().mkpath(view);
        if (::geteuid() != 0) {
            reason = u"a read-only folder needs a mount, which only root may make"_s;
            return;
        }
        const auto mount = [this](const QStringList &args, const QString &point) {
            QProcess m;
            m.setProcessChannelMode(QProcess::MergedChannels);
            m.start(u"mount"_s, args);
            const bool ok = m.waitForFinished(30000) && m.exitStatus() == QProcess::NormalExit && m.exitCode() == 0;
            if (!ok) reason = u"mount failed: "_s + QString::fromLocal8Bit(m.readAll()).trimmed();
            else if (!mounts.contains(point)) mounts.prepend(point);
            return ok;
        };
        const QString file = QDir(view).filePath(fileName);
        // The folder is bound first and made read-only by a remount of its own. The database file
        // is then bound over it from the real folder, which keeps that one file writable. A
        // failure stops the chain, and the steps already done stay noted in mounts.
        mounted = mount({u"--bind"_s, real, view}, view) && mount({u"-o"_s, u"remount,bind,ro"_s, view}, view)
                  && mount({u"--bind"_s, QDir(real).filePath(fileName), file}, file);
    }
    ~ReadOnlyFolder()
    {
        // The file mount lies inside the folder mount and is listed before it, so it is released
        // first. This also runs when a later step of the constructor failed.
        for (const QString &m : mounts) QProcess::execute(u"umount"_s, {u"-l"_s, m});
    }
};

// Answers the next file dialog with a file (or cancels it when empty).
std::function<int(QDialog *)> chooseFile(const QString &file)
{
    // The file name is captured by value, since the answer is called later, when the dialog opens.
    // A dialog of another kind fails the test and is rejected.
    return [file](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        EXPECT_TRUE(fd);
        if (!fd || file.isEmpty()) return int(QDialog::Rejected);
        fd->selectFile(file);
        return int(QDialog::Accepted);
    };
}

class BackupRestore : public WindowFixture {
protected:
    BackupRestore() : WindowFixture(u"backup"_s) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        // Stays empty when gbak is not installed; the tests that need the real tool skip
        // themselves then.
        gbak = QStandardPaths::findExecutable(u"gbak"_s);
        backups = dir.filePath(u"backups"_s);
        QDir().mkpath(backups);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, and so would carry over into later tests.
        qunsetenv("STANDIN_COPY");
        DM_db_m->SQLC_DB.setPassword(QString());
        WindowFixture::TearDown();
    }

    // A stand-in for gbak: records its arguments (one a line) and its
    // ISC_PASSWORD beside itself, runs `body`, and exits with `code`.
    QString standIn(const QString &body, int code = 0)
    {
        // The file is named gbak like the real tool, so the test that searches PATH can find it
        // too.
        const QString tool = dir.filePath(u"standin/gbak"_s);
        QDir().mkpath(QFileInfo(tool).absolutePath());
        QFile f(tool);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The old argument record is removed first, so it describes the latest run alone. The
        // empty loop leaves the last argument in $last, which is the file the tool has to write,
        // both for a backup and for a restore.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "rm -f \"$0.args\"; for a in \"$@\"; do echo \"$a\" >> \"$0.args\"; done\n"
                               "echo \"$ISC_PASSWORD\" > \"$0.env\"\n"
                               "for last in \"$@\"; do :; done\n"
                               "%1\nexit %2\n")
                    .arg(body)
                    .arg(code)
                    .toUtf8());
        f.close();
        // The execute permission is needed to start the script at all; one test takes it away
        // again.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Stores the script as the tool, so dialogs created from now on use it.
        Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, tool);
        return tool;
    }
    QStringList standInArgs(const QString &tool) const
    {
        QFile f(tool + u".args"_s);
        // No record means the tool was not started, which reads as an empty list.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString standInPassword(const QString &tool) const
    {
        QFile f(tool + u".env"_s);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).trimmed();
    }
    TF_backup::Settings settings() const { return {Registry::Root, backups, 3, QString()}; }
    // The restore dialog run on a chosen file: the one message after the picker.
    Msg::Record restoreInDialog(const QString &file)
    {
        // The script exists before the dialog, so a message shown by its constructor would be
        // counted too. Exactly two records are expected, the file picker and the message that
        // follows it.
        Msg::Script s;
        TF_restore restore(Registry::Root, backups);
        EXPECT_TRUE(restore.RestoreFlg);
        s.dialog(chooseFile(file));
        restore.A_RESTORE->trigger();
        EXPECT_EQ(s.records.size(), 2);
        return s.records.value(1);
    }
    void useRealTool() { Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, gbak); }

    void addGuard(const QString &name)
    {
        exec(u"INSERT INTO T_SYAIN (SYAIN_ID, SYAIN_CD, SYAIN_NAME) VALUES ('0000000001', '1', :N)"_s, {{u"N"_s, name}});
    }
    void renameGuard(const QString &name)
    {
        exec(u"UPDATE T_SYAIN SET SYAIN_NAME = :N WHERE SYAIN_ID = '0000000001'"_s, {{u"N"_s, name}});
    }
    // Tests put one name into the backup and another into the live data, so the name read here
    // tells whether the old or the restored data is in place.
    QString guardName() { return scalar(u"SELECT SYAIN_NAME FROM T_SYAIN WHERE SYAIN_ID = '0000000001'"_s).toString(); }
    // The files of the backup folder besides the expected ones.
    QStringList backupFiles() const
    {
        return QDir(backups).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList databaseFolderFiles() const
    {
        // Matches the database's name with anything after it, with or without a leading dot, so
        // partial files beside the database would be listed. A result of the name alone means
        // nothing was left behind.
        return QDir(QFileInfo(path).absolutePath())
            .entryList({QFileInfo(path).fileName() + u"*"_s, u"."_s + QFileInfo(path).fileName() + u"*"_s},
                       QDir::Files | QDir::Hidden);
    }

    QString gbak;
    QString backups;
};

TEST_F(BackupRestore, LocatingTheTool)
{
    const QString present = standIn(QString());
    const QString gone = dir.filePath(u"gone/gbak"_s);
    const QString pathDir = dir.filePath(u"standin"_s);
    struct Case {
        const char *name;
        QString stored;      // GBAKPath before (empty: none)
        QString chosen;      // the picker's answer (empty: cancelled; null: no picker)
        bool pickerShown;
        QString expected;    // GBAKPath found (empty: none)
    };
    const Case cases[] = {
        {"stored and present", present, QString(), false, present},
        {"stored but gone, picker cancelled", gone, QString(), true, QString()},
        {"stored but gone, a file chosen", gone, present, true, present},
        {"nothing stored: the search path", QString(), QString(), false, present},
    };
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(pathDir));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own stored path; standIn() and the case before have changed
        // it.
        Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, c.stored);
        Msg::Script s;
        if (c.pickerShown) s.dialog(chooseFile(c.chosen));
        // The search happens in the constructor, so the script and its answer must be ready by
        // now.
        TF_backup backup(settings());
        EXPECT_EQ(backup.GBAKPath, c.expected);
        EXPECT_EQ(backup.GbakFlg, !c.expected.isEmpty());
        if (!c.pickerShown) {
            EXPECT_TRUE(s.records.isEmpty());
            continue;
        }
        ASSERT_GE(s.records.size(), 2);
        EXPECT_EQ(s.records[0].text, u"データベースをバックアップするためのユーティリティ「gbak.exe」が見つかりません。\n"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        EXPECT_EQ(s.records[1].kind, Msg::Record::Dialog);
        if (c.chosen.isEmpty()) {
            // The warning, the picker and the final error, in that order.
            ASSERT_EQ(s.records.size(), 3);
            EXPECT_EQ(s.records[2].text, u"バックアップできません。\n\n※"_s + gone + u"が見つかりません。"_s);
            EXPECT_EQ(s.records[2].icon, Msg::IconError);
            // The action does nothing: no save dialog.
            backup.A_BACKUP->trigger();
            EXPECT_EQ(s.records.size(), 3);
        } else {
            EXPECT_EQ(s.records.size(), 2);
            // The picked file is stored, so the next dialog need not ask again.
            EXPECT_EQ(Registry(Registry::Root + u"\\Path"_s).ReadString(u"GBAKPath"_s), c.chosen);
        }
    }
    qputenv("PATH", oldPath);

    // The restore's wording.
    Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, gone);
    // Unlike a dialog that found its tool, this one leaves the database connection open, since no
    // restore can follow.
    Msg::Script s;
    s.dialog(chooseFile(QString()));
    TF_restore restore(Registry::Root, backups);
    EXPECT_FALSE(restore.RestoreFlg);
    EXPECT_FALSE(restore.BitBtn1->isEnabled());
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());   // the connection stays open
    ASSERT_EQ(s.records.size(), 3);
    EXPECT_EQ(s.records[0].text, u"データベースを復元するためのユーティリティ「gbak.exe」が見つかりません。\n"_s);
    EXPECT_EQ(s.records[2].text, u"リストアできません。\n\n※"_s + gone + u"が見つかりません。"_s);
}

// The tool's own words for what went wrong, as gbak 3.0 writes them, and the
// cause the clerk reads first after a backup and after a restore.
TEST(GbakFailure, TheLeadNamesTheCauseTheToolGave)
{
    using Op = GbakTool::Operation;
    // Most causes read the same for both operations, but a backup file that cannot be opened means
    // a target that cannot be written in one and a source that cannot be read in the other. The
    // killed row has no error line, so the flag is what tells its cause.
    const struct {
        const char *lines;
        bool killed;
        QString backup, restore;
    } cases[] = {
        {"gbak: ERROR:lock time-out on wait transaction\ngbak: ERROR:    object /srv/DATA.FDB is in use", false,
         u"他のコンピュータまたはプログラムがデータベースを使用しています。"_s,
         u"他のコンピュータまたはプログラムがデータベースを使用しています。"_s},
        {"gbak: ERROR:database /srv/DATA.FDB shutdown", false,
         u"データベースがシャットダウンされているため使用できません。"_s,
         u"データベースがシャットダウンされているため使用できません。"_s},
        {"gbak: ERROR:expected backup description record\ngbak:Exiting before completion due to errors", false,
         u"指定されたファイルはバックアップファイルではありません。"_s,
         u"指定されたファイルはバックアップファイルではありません。"_s},
        {"gbak: ERROR:Unexpected end of file on backup file", false, u"バックアップファイルが途中で切れています。"_s,
         u"バックアップファイルが途中で切れています。"_s},
        {"gbak: 50000 records restored", true, u"バックアップの処理が途中で終了しました。"_s,
         u"リストアの処理が途中で終了しました。"_s},
        {"gbak: ERROR:cannot open backup file /media/BACKUP/DATA_20240101.GBK", false,
         u"バックアップファイルを作成できませんでした。\r\n　保存先に書き込めるか確認してください。"_s,
         u"バックアップファイルを読めませんでした。\r\n　ファイルがあるか、読み取りできるか確認してください。"_s},
        {"gbak: ERROR:I/O error during \"open O_CREAT\" operation for file \"/srv/x\"\ngbak: ERROR:    Error while trying to create file\n"
         "gbak: ERROR:    Permission denied", false, u"ファイルに書き込む権限がありません。"_s,
         u"ファイルに書き込む権限がありません。"_s},
        {"gbak: ERROR:No space left on device", false, u"ディスクの空き容量が足りません。"_s,
         u"ディスクの空き容量が足りません。"_s},
        {"gbak: ERROR:Your user name and password are not defined.", false,
         u"データベースにログインできませんでした。"_s, u"データベースにログインできませんでした。"_s},
        {"gbak: ERROR:something else", false, u"処理中にエラーが発生しました。"_s, u"処理中にエラーが発生しました。"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const GbakTool::Result r{.outcome = GbakTool::Outcome::Failed, .message = QString::fromUtf8(c.lines), .killed = c.killed};
        // The lead itself separates its lines with CR LF; the message records read in the dialog
        // tests have plain line feeds.
        EXPECT_EQ(GbakTool::FailureLead(Op::Backup, r), u"バックアップに失敗しました。\r\n\r\n※"_s + c.backup);
        EXPECT_EQ(GbakTool::FailureLead(Op::Restore, r), u"リストアに失敗しました。\r\n\r\n※"_s + c.restore);
    }
}

TEST(BackupFileName, VersionAndDateUnchanged)
{
    // Month and day are padded to two digits: 3 April 2024 becomes 20240403.
    EXPECT_EQ(DatabaseBackup::DefaultFileName(u"1.12.0"_s, QDate(2024, 4, 3)), u"Ravomenda5_1.12.0_20240403.GBK"_s);
}

TEST_F(BackupRestore, BackupStartsTheToolWithAnArgumentListAndThePasswordOnlyInItsEnvironment)
{
    // Writes something to the last argument, because the result is a file that must take the
    // chosen name afterwards.
    const QString tool = standIn(u"echo data > \"$last\""_s);
    DM_db_m->SQLC_DB.setPassword(u"s3cret"_s);
    const QString file = QDir(backups).filePath(u"x.GBK"_s);
    TF_backup backup(settings());
    {   // Cancelling the save dialog starts nothing and leaves the dialog open.
        Msg::Script s;
        s.dialog(chooseFile(QString()));
        backup.A_BACKUP->trigger();
        EXPECT_FALSE(QFile::exists(tool + u".args"_s));
        // The one record is the save dialog itself, so no message followed the cancelling.
        EXPECT_EQ(s.records.size(), 1);
        EXPECT_EQ(backup.result(), 0);
    }
    Msg::Script s;
    QString proposed;
    // Reads the proposed name while the dialog is open and then hands over to the usual answer.
    s.dialog([&](QDialog *d) {
        proposed = qobject_cast<QFileDialog *>(d)->selectedFiles().value(0);
        return chooseFile(file)(d);
    });
    s.answer(Msg::Ok);
    backup.A_BACKUP->trigger();
    EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith(u"Ravomenda5_"_s)) << proposed.toStdString();
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), backups);
    const QStringList args = standInArgs(tool);
    ASSERT_EQ(args.size(), 6) << args.join(u' ').toStdString();
    // The sixth argument is left out of this comparison because its name is not known beforehand.
    EXPECT_EQ(args.mid(0, 5), (QStringList{u"-b"_s, u"-v"_s, u"-user"_s, u"SYSDBA"_s, path}));
    // A temporary name in the chosen folder, which became the chosen name.
    EXPECT_NE(args[5], file);
    EXPECT_EQ(QFileInfo(args[5]).absolutePath(), backups);
    // Arguments can be read by other users in the process list, so the password must not appear
    // among them.
    EXPECT_FALSE(args.join(u' ').contains(u"s3cret"_s));
    EXPECT_EQ(standInPassword(tool), u"s3cret"_s);
    EXPECT_EQ(backupFiles(), QStringList{u"x.GBK"_s});
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"データベースのバックアップが完了しました。"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconInformation);
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
}

TEST_F(BackupRestore, TheFileDialogsOpenInTheBackupFolderMadeWhenMissing)
{
    standIn(QString());
    const QString missing = dir.filePath(u"not/yet/backup"_s);
    QString seen;
    // Notes the folder the dialog opened in and cancels it, so the tool is not started.
    const auto remember = [&seen](QDialog *d) {
        seen = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
        return int(QDialog::Rejected);
    };
    {
        Msg::Script s;
        s.dialog(remember);
        TF_backup backup({Registry::Root, missing, 3, QString()});
        backup.A_BACKUP->trigger();
        EXPECT_TRUE(QFileInfo(missing).isDir());
        EXPECT_EQ(seen, missing);
    }
    // Removes the folder the backup dialog has just made, so the restore dialog has to create all
    // three levels again.
    QDir(dir.filePath(u"not"_s)).removeRecursively();
    seen.clear();
    Msg::Script s;
    TF_restore restore(Registry::Root, missing);
    ASSERT_TRUE(restore.RestoreFlg);
    s.dialog(remember);
    restore.A_RESTORE->trigger();
    EXPECT_TRUE(QFileInfo(missing).isDir());
    EXPECT_EQ(seen, missing);
}

TEST_F(BackupRestore, RestoreStartsTheToolWithAnArgumentListAndThePasswordOnlyInItsEnvironment)
{
    // The stand-in "restores" a copy of the database that holds a guard.
    addGuard(u"山田　太郎"_s);
    // Closed before the file is copied, so that the copy is taken while this connection is not
    // using it.
    DM_db_m->SQLC_DB.close();
    const QString copy = dir.filePath(u"copy.fdb"_s);
    ASSERT_TRUE(QFile::copy(path, copy));
    // The live data loses the guard, so his name at the end can come only from the restored copy.
    exec(u"DELETE FROM T_SYAIN"_s);
    qputenv("STANDIN_COPY", QFile::encodeName(copy));
    const QString tool = standIn(u"cp \"$STANDIN_COPY\" \"$last\""_s);
    DM_db_m->SQLC_DB.setPassword(u"s3cret"_s);
    const QString file = QDir(backups).filePath(u"x.GBK"_s);
    QFile(file).open(QIODevice::WriteOnly);
    const DatabaseRestore::Result r = DatabaseRestore::Run(tool, DM_db_m->SQLC_DB, file, nullptr);
    EXPECT_TRUE(r.ok()) << told(r);
    // The record holds the latest run. That is the restore itself, as the check of the chosen
    // file, which runs the tool with -m, comes before it.
    const QStringList args = standInArgs(tool);
    ASSERT_EQ(args.size(), 8) << args.join(u' ').toStdString();
    EXPECT_EQ(args.mid(0, 7), (QStringList{u"-c"_s, u"-v"_s, u"-p"_s, u"8192"_s, u"-user"_s, u"SYSDBA"_s, file}));
    // A new file beside the database, exchanged with it and then removed.
    EXPECT_EQ(QFileInfo(args[7]).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_NE(args[7], path);
    // The path the tool wrote to no longer exists, because that file has taken the place of the
    // database.
    EXPECT_FALSE(QFile::exists(args[7]));
    EXPECT_FALSE(args.join(u' ').contains(u"s3cret"_s));
    EXPECT_EQ(standInPassword(tool), u"s3cret"_s);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
    DM_db_m->SQLC_DB.open();
    EXPECT_EQ(guardName(), u"山田　太郎"_s);
}

TEST_F(BackupRestore, RealRoundTripBringsTheOldDataBack)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    // Fills the lookup lists, so it can be seen later that the restore refreshes them.
    lookup->Master_Open();
    const QString file = QDir(backups).filePath(u"round.GBK"_s);
    {
        Msg::Script s;
        s.dialog(chooseFile(file)).answer(Msg::Ok);
        TF_backup backup(settings());
        backup.A_BACKUP->trigger();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_EQ(s.records[1].text, u"データベースのバックアップが完了しました。"_s);
    }
    ASSERT_GT(QFileInfo(file).size(), 0);
    // The backup holds the complete data, so the group and other users get no right to read it.
    EXPECT_FALSE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(backupFiles(), QStringList{u"round.GBK"_s});
    ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());

    // Changed after the backup was made: the restore has to bring the earlier name back, in the
    // table and in the lookup list.
    renameGuard(u"鈴木　花子"_s);
    lookup->Master_Open();
    EXPECT_EQ(lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, u"0000000001"_s, u"SYAIN_NAME"_s).toString(), u"鈴木　花子"_s);
    Msg::Script s;
    TF_restore restore(Registry::Root, backups);
    // A restore dialog that found its tool closes the connection in its constructor, before a file
    // is chosen.
    EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
    ASSERT_TRUE(restore.RestoreFlg) << (s.records.isEmpty() ? std::string() : s.records[0].text.toStdString());
    EXPECT_TRUE(restore.BitBtn1->isEnabled());
    s.dialog(chooseFile(file)).answer(Msg::Ok);
    restore.A_RESTORE->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"データベースを復元しました。"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconInformation);
    EXPECT_EQ(restore.result(), QDialog::Accepted);
    // After the success the connection is open again without any step by the caller.
    ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_EQ(guardName(), u"山田　太郎"_s);
    // The lookup lists were re-opened on the restored data.
    EXPECT_EQ(lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, u"0000000001"_s, u"SYAIN_NAME"_s).toString(), u"山田　太郎"_s);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
}

TEST_F(BackupRestore, AFailingToolKeepsTheEarlierBackupAndLeavesNoTemporaryFile)
{
    const QString file = QDir(backups).filePath(u"x.GBK"_s);
    {
        // An earlier backup under the same name, which a failing run must leave as it is.
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("earlier backup");
    }
    const QByteArray before = fileHash(file);
    // The tool writes part of a file before it fails with code 1, so there is something to clean
    // up. Because it writes to a temporary name, the earlier backup is not touched.
    standIn(u"echo partial > \"$last\"; echo 'gbak: ERROR:I/O error during \"open\" operation' >&2; "
            "echo 'gbak:Exiting before completion due to errors' >&2"_s,
            1);
    Msg::Script s;
    s.dialog(chooseFile(file));
    TF_backup backup(settings());
    backup.A_BACKUP->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].icon, Msg::IconError);
    EXPECT_EQ(s.records[1].text, u"バックアップに失敗しました。\n\n※ファイルの読み書きに失敗しました。\n　現在のデータは変更されていません。"_s);
    EXPECT_TRUE(s.records[1].detail.contains(u"gbak: ERROR:I/O error during \"open\" operation"_s))
        << s.records[1].detail.toStdString();
    // Comparing contents works for a backup file, which no database connection rewrites.
    EXPECT_EQ(fileHash(file), before);
    EXPECT_EQ(backupFiles(), QStringList{u"x.GBK"_s});
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
}

TEST_F(BackupRestore, RestoreFromAFileThatIsNoBackupChangesNothing)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    const QString file = QDir(backups).filePath(u"not.GBK"_s);
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("not a backup at all");
    }
    DM_db_m->SQLC_DB.close();
    const quint64 before = fileId(path);
    // First without the dialog, to see the outcome and the files by themselves; the same file then
    // goes through the dialog.
    const DatabaseRestore::Result r = DatabaseRestore::Run(gbak, DM_db_m->SQLC_DB, file, nullptr);
    EXPECT_EQ(r.outcome, DatabaseRestore::Outcome::Failed) << told(r);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(fileId(path), before);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});

    // Through the dialog: the tool's error, the connection open on the old data.
    const Msg::Record told = restoreInDialog(file);
    EXPECT_EQ(told.icon, Msg::IconError);
    EXPECT_TRUE(told.text.startsWith(u"リストアに失敗しました。"_s)) << told.text.toStdString();
    EXPECT_TRUE(told.detail.contains(u"gbak"_s)) << told.detail.toStdString();
    // The constructor closed the connection, and the failure has to end with it open again.
    ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_EQ(guardName(), u"山田　太郎"_s);
}

// A backup of a database that is not this system's (one table of its own):
// refused before the database file is touched, told in Japanese.
TEST_F(BackupRestore, ABackupOfAnotherDatabaseIsRefusedWithTheDataUntouched)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    const QString other = dir.filePath(u"other.fdb"_s);
    {
        // Built and closed in a block of its own, so nothing is attached to it when the backup
        // below connects.
        fb::Connection c;
        c.setDatabase(other);
        c.createDatabase();
        c.executeImmediate(u"CREATE TABLE ITEMS (ID INTEGER, NAME VARCHAR(20))"_s);
        c.close();
    }
    const QString file = QDir(backups).filePath(u"other.GBK"_s);
    {
        fb::Connection c;
        c.setDatabase(other);
        c.setUser(u"SYSDBA"_s);
        ASSERT_TRUE(DatabaseBackup::Run(gbak, c, file, nullptr).tool.ok());
    }
    const quint64 before = fileId(path);
    const Msg::Record told = restoreInDialog(file);
    EXPECT_EQ(told.icon, Msg::IconError);
    EXPECT_EQ(told.text, u"リストアに失敗しました。\n\n※指定されたファイルは、このシステムのデータのバックアップではありません。"
                         u"\n　現在のデータは変更されていません。"_s);
    // The detail names a table of this system that the other database lacks.
    EXPECT_TRUE(told.detail.contains(u"T_KAISYA"_s)) << told.detail.toStdString();
    // The same inode number shows that the database file was not exchanged.
    EXPECT_EQ(fileId(path), before);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
    EXPECT_EQ(backupFiles(), QStringList{u"other.GBK"_s});
    ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_EQ(guardName(), u"山田　太郎"_s);
}

// Every failure of the tool: a Japanese lead that says what happened and that
// the data is unchanged, the tool's own lines as the detail, never its
// question for another volume; the database as it was; and the next try in
// the same dialog runs the tool again.
TEST_F(BackupRestore, FailuresLeadInJapaneseKeepTheDataAndLetTheNextTryRun)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    const QString good = QDir(backups).filePath(u"good.GBK"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, good, nullptr).tool.ok());
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    // The whole backup is kept in memory as the base of the damaged files.
    const QByteArray goodBytes = goodFile.readAll();
    goodFile.close();
    const auto badBackup = [&](const char *name, const QByteArray &bytes) {
        const QString file = QDir(backups).filePath(QString::fromLatin1(name));
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return file;
    };
    // The real tool, except that its first run is killed after some output.
    const auto killedOnce = [&](const char *output) {
        const QString tool = standIn(u"if [ ! -e \"$0.once\" ]; then : > \"$0.once\"; echo '%1'; kill -9 $$; fi\n"
                                     "exec '%2' \"$@\""_s.arg(QString::fromLatin1(output), gbak));
        QFile::remove(tool + u".once"_s);
        return tool;
    };
    QByteArray corrupt = goodBytes;
    // Changes every seventh byte of the middle third: of 900 bytes those from 300 up to 600. The
    // beginning stays readable, so the file is still taken for a backup.
    for (qsizetype i = corrupt.size() / 3; i < corrupt.size() * 2 / 3; i += 7) corrupt[i] = char(corrupt[i] ^ 0x5A);
    QByteArray wrongVersion = goodBytes;
    wrongVersion[3] = char(99);   // the backup format's version

    // The full disks, last: without them those rows are skipped.
    const qint64 dbSize = QFileInfo(path).size();
    // 64 KiB, too little for the backup, so the tool runs out of space while writing.
    SmallDisk fullBackupDisk(dir.filePath(u"full-backup"_s), 64 * 1024);
    // The size in whole blocks of 4,096 bytes plus 16 more. The copy of the database fits with
    // about 64 KiB to spare, but a restored second file beside it does not.
    SmallDisk fullDatabaseDisk(dir.filePath(u"full-db"_s), (dbSize / 4096 + 16) * 4096);
    const QString fullDb = QDir(fullDatabaseDisk.dir).filePath(u"DATA.FDB"_s);

    struct Case {
        const char *name;
        bool backup;
        std::function<QString()> prepare;   // the file to choose; GBAKPath set
        QString cause;                       // the lead's second line
        QString toolText;                    // a piece of the tool's own output
        // Null for the rows that need no small disk.
        const SmallDisk *disk = nullptr;
    };
    const QString db = path;
    const Case cases[] = {
        {"truncated", false, [&] { useRealTool(); return badBackup("trunc.GBK", goodBytes.left(goodBytes.size() / 2)); },
         u"バックアップファイルが途中で切れています。"_s, u"Backup incomplete"_s},
        {"corrupt", false, [&] { useRealTool(); return badBackup("corrupt.GBK", corrupt); },
         u"バックアップファイルが壊れています。"_s, u"gbak"_s},
        {"wrong version", false, [&] { useRealTool(); return badBackup("version.GBK", wrongVersion); },
         u"このプログラムでは読めない版のバックアップファイルです。"_s, u"Expected backup version 1..10.  Found 99"_s},
        {"not a backup", false, [&] { useRealTool(); return badBackup("not.GBK", "not a backup at all"); },
         u"指定されたファイルはバックアップファイルではありません。"_s, u"expected backup description record"_s},
        {"gbak killed during a restore", false, [&] { killedOnce("gbak: 50000 records restored"); return good; },
         u"リストアの処理が途中で終了しました。"_s, u"gbak: 50000 records restored"_s},
        {"gbak killed during a backup", true,
         [&] { killedOnce("gbak:40000 records written"); return QDir(backups).filePath(u"killed.GBK"_s); },
         u"バックアップの処理が途中で終了しました。"_s, u"gbak:40000 records written"_s},
        {"full disk under the backup", true,
         [&] { useRealTool(); return QDir(fullBackupDisk.dir).filePath(u"full.GBK"_s); },
         u"バックアップファイルを最後まで書き込めませんでした。\n　保存先の空き容量を確認してください。"_s,
         u"Backup incomplete"_s, &fullBackupDisk},
        {"full disk under the database", false,
         [&] {
             // Moves the connection to a copy on the small disk, because the restored file is
             // written beside the database in use.
             useRealTool();
             DM_db_m->SQLC_DB.close();
             EXPECT_TRUE(QFile::copy(db, fullDb));
             DM_db_m->SQLC_DB.setDatabase(fullDb);
             DM_db_m->SQLC_DB.open();
             return good;
         },
         u"ディスクの空き容量が足りません。"_s, u"No space left on device"_s, &fullDatabaseDisk},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the full-disk rows need a small mounted disk (the superuser): the other rows still run.
        if (c.disk && !c.disk->mounted) {
            std::printf("[  SKIPPED ROW ] %s: %s\n", c.name, qPrintable(c.disk->reason));
            RecordProperty(std::string("skipped: ") + c.name, c.disk->reason.toStdString());
            continue;
        }
        // Comes before the dialog is made, since it stores the tool path the constructor looks up
        // and may switch the database.
        const QString file = c.prepare();
        const QString database = DM_db_m->SQLC_DB.database();
        // Read anew for each row: a successful second try has put another file in the database's
        // place.
        const quint64 before = fileId(database);
        // Taken after the prepared file was written, so that file is not mistaken for a leftover.
        const QStringList folderBefore = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        Msg::Script s;
        // The dialog lives until the end of the pass, because the second try has to use the same
        // one.
        std::unique_ptr<QDialog> dialog;
        QAction *action = nullptr;
        if (c.backup) {
            auto *backup = new TF_backup(settings());
            action = backup->A_BACKUP;
            dialog.reset(backup);
        } else {
            auto *restore = new TF_restore(Registry::Root, backups);
            ASSERT_TRUE(restore->RestoreFlg);
            action = restore->A_RESTORE;
            dialog.reset(restore);
        }
        s.dialog(chooseFile(file)).answer(Msg::Ok);
        action->trigger();
        ASSERT_EQ(s.records.size(), 2);
        const Msg::Record error = s.records[1];
        EXPECT_EQ(error.icon, Msg::IconError);
        EXPECT_EQ(error.text, (c.backup ? u"バックアップに失敗しました。"_s : u"リストアに失敗しました。"_s) + u"\n\n※"_s
                                  + c.cause + u"\n　現在のデータは変更されていません。"_s);
        EXPECT_TRUE(error.detail.contains(c.toolText)) << error.detail.toStdString();
        // At the end of a file gbak asks for the next volume. Its question would mean nothing to
        // the clerk, so it is kept out of both the text and the detail.
        EXPECT_FALSE(error.text.contains(u"Press return"_s) || error.detail.contains(u"Press return"_s)
                     || error.detail.contains(u"Name:"_s))
            << error.detail.toStdString();
        // The database as it was, open again; no partial file anywhere.
        EXPECT_EQ(fileId(database), before);
        ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
        EXPECT_EQ(guardName(), u"山田　太郎"_s);
        const QString name = QFileInfo(database).fileName();
        EXPECT_EQ(QDir(QFileInfo(database).absolutePath()).entryList({name + u"*"_s, u"."_s + name + u"*"_s}, QDir::Files | QDir::Hidden),
                  QStringList{name});
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden), folderBefore);
        // The list of partial files has to be gone as well, or the next start would look for files
        // that no longer exist.
        EXPECT_FALSE(Registry(Registry::Root + u"\\Kankyo"_s).ValueExists(u"PartialFiles"_s));
        EXPECT_TRUE(action->isEnabled());

        // Again in the same dialog: the tool runs (a full disk is still full).
        const bool stillFull = c.disk && !c.backup;
        s.dialog(chooseFile(c.backup ? QDir(backups).filePath(u"retry.GBK"_s) : good)).answer(Msg::Ok);
        action->trigger();
        ASSERT_EQ(s.records.size(), 4);
        if (stillFull) {
            EXPECT_EQ(s.records[3].text, error.text);
        } else {
            EXPECT_EQ(s.records[3].text, c.backup ? u"データベースのバックアップが完了しました。"_s : u"データベースを復元しました。"_s);
            EXPECT_EQ(s.records[3].icon, Msg::IconInformation);
        }
        ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
        EXPECT_EQ(guardName(), u"山田　太郎"_s);
        // Removed so that the next row's second backup starts without a file of that name.
        QFile::remove(QDir(backups).filePath(u"retry.GBK"_s));
        // Returns from the copy on the small disk to the fixture's database, which the later
        // checks and TearDown use.
        if (DM_db_m->SQLC_DB.database() != db) {
            DM_db_m->SQLC_DB.close();
            DM_db_m->SQLC_DB.setDatabase(db);
            DM_db_m->SQLC_DB.open();
        }
    }
}

TEST_F(BackupRestore, CancelEndsTheToolAndLeavesNothingBehind)
{
    // A slow backup.
    const QString tool = standIn(u"echo $$ > \"$0.pid\"; echo 'gbak:    writing data for table T_A'; "
                                 "echo partial > \"$last\"; exec sleep 30"_s);
    const QString file = QDir(backups).filePath(u"slow.GBK"_s);
    {
        Msg::Script s;
        s.dialog(chooseFile(file));
        TF_backup backup(settings());
        // "中止" once the tool runs (it has written its process number).
        QTimer poll;
        // The button is pressed only when both the progress window and the process number are
        // there, so that a running tool is what gets cancelled. exec keeps the process number for
        // the sleep, so the number in the file is that of the process to end.
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&poll, pid = tool + u".pid"_s] {
            if (!F_progress || !QFile::exists(pid)) return;
            poll.stop();
            EXPECT_EQ(F_progress->windowTitle(), u"データベースバックアップ中．．．"_s);
            F_progress->BB_CANCEL->click();
        });
        poll.start();
        QElapsedTimer t;
        t.start();
        backup.A_BACKUP->trigger();
        poll.stop();
        EXPECT_LT(t.elapsed(), 20000);
        // A cancelled backup shows no message, while the cancelled restore below tells that the
        // data is unchanged.
        EXPECT_EQ(s.records.size(), 1);   // the save dialog only
        EXPECT_EQ(backup.result(), 0);
        EXPECT_TRUE(backup.BitBtn1->isEnabled());
    }
    EXPECT_TRUE(backupFiles().isEmpty()) << backupFiles().join(u' ').toStdString();
    EXPECT_FALSE(F_progress);
    QFile pidFile(tool + u".pid"_s);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    // The entry in /proc is gone, so the process has ended and was reaped as well.
    EXPECT_FALSE(QFile::exists(u"/proc/"_s + QString::fromLatin1(pidFile.readAll().trimmed())));
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());

    // A real restore.
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    const QString good = QDir(backups).filePath(u"good.GBK"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, good, nullptr).tool.ok());
    // The live name differs from the one in the backup and must still be there after the cancelled
    // restore.
    renameGuard(u"鈴木　花子"_s);
    Msg::Script s;
    TF_restore restore(Registry::Root, backups);
    ASSERT_TRUE(restore.RestoreFlg);
    const quint64 before = fileId(path);
    s.dialog(chooseFile(good));
    // Fires at the first processing of events after the restore has begun, when the progress
    // window is up.
    QTimer::singleShot(0, [] {
        if (F_progress) F_progress->BB_CANCEL->click();
    });
    restore.A_RESTORE->trigger();
    // The clerk is told the data is as it was.
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"リストアを中止しました。\n　現在のデータは変更されていません。"_s);
    EXPECT_EQ(s.records[1].icon, Msg::IconInformation);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
    ASSERT_TRUE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_EQ(guardName(), u"鈴木　花子"_s);
    EXPECT_EQ(fileId(path), before);
}

// The run that the next test kills: a backup or a restore in a process of
// its own, with what it needs from the environment.
TEST(BrokenRun, DISABLED_RunsUntilKilled)
{
    // Uses the settings file of the calling test, so the note about the partial file is written
    // where that test looks for it.
    Registry::setStorePath(qEnvironmentVariable("BROKEN_RUN_SETTINGS"));
    TDM_db_m dm;
    dm.SQLC_DB.setDatabase(qEnvironmentVariable("BROKEN_RUN_DB"));
    const QString gbak = qEnvironmentVariable("BROKEN_RUN_GBAK"), file = qEnvironmentVariable("BROKEN_RUN_FILE");
    // Whatever is not "backup" is run as a restore. The null pointer means no progress window.
    if (qEnvironmentVariable("BROKEN_RUN_MODE") == u"backup"_s)
        DatabaseBackup::Run(gbak, dm.SQLC_DB, file, nullptr);
    else
        DatabaseRestore::Run(gbak, dm.SQLC_DB, file, nullptr);
}

// The program killed during a backup or a restore: the tool ends with it, and
// the next start removes the partial file it left; the database is untouched.
TEST_F(BackupRestore, AKilledRunTakesTheToolAlongAndTheNextStartRemovesItsPartialFile)
{
    for (const bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "backup" : "restore");
        // The check of the chosen file passes at once (a copy of the database); the run itself hangs.
        const QString tool = standIn(u"case \" $* \" in *\" -m \"*) cp \"$STANDIN_COPY\" \"$last\"; exit 0 ;; esac; "
                                     "echo partial > \"$last\"; echo $$ > \"$0.pid.new\"; mv \"$0.pid.new\" \"$0.pid\"; "
                                     "exec sleep 120"_s);
        const QString pidFile = tool + u".pid"_s;
        // The file of the first pass would end the wait below too early.
        QFile::remove(pidFile);
        const QString file = QDir(backups).filePath(backup ? u"broken.GBK"_s : u"broken-source.GBK"_s);
        // A restore needs a source that exists; the backup creates its file itself, so none is
        // made for it.
        if (!backup) QFile(file).open(QIODevice::WriteOnly);
        // The embedded engine locks the file for one process, so this one has to let go before the
        // child can open it.
        DM_db_m->SQLC_DB.close();
        const quint64 before = fileId(path);
        const QString copy = dir.filePath(u"copy.fdb"_s);
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));

        // The child is this same test program, told to run just the disabled test above, with its
        // inputs in the environment.
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"STANDIN_COPY"_s, copy);
        env.insert(u"BROKEN_RUN_SETTINGS"_s, Registry::storePath());
        env.insert(u"BROKEN_RUN_DB"_s, path);
        env.insert(u"BROKEN_RUN_GBAK"_s, tool);
        env.insert(u"BROKEN_RUN_FILE"_s, file);
        env.insert(u"BROKEN_RUN_MODE"_s, backup ? u"backup"_s : u"restore"_s);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=BrokenRun.DISABLED_RunsUntilKilled"_s});
        // The script writes its number under another name and renames that file, so the number is
        // complete as soon as the file exists. The wait also ends when the child stops early,
        // which the next line reports.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile) || run.state() == QProcess::NotRunning; }, 120000));
        ASSERT_EQ(run.state(), QProcess::Running);
        QFile pid(pidFile);
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        const qint64 toolPid = pid.readAll().trimmed().toLongLong();
        ASSERT_TRUE(processRuns(toolPid));
        const QStringList args = standInArgs(tool);
        ASSERT_FALSE(args.isEmpty());
        // The last argument is the file being written, in both modes.
        const QString partial = args.last();
        ASSERT_TRUE(QFile::exists(partial));
        EXPECT_TRUE(PartialFile::IsPartialName(partial)) << partial.toStdString();
        // The partial file lies in the folder of the file it is to become: the backup's folder or
        // the database's.
        EXPECT_EQ(QFileInfo(partial).absolutePath(), QFileInfo(backup ? file : path).absolutePath());

        // Kills the child at once, so none of its destructors can remove the file or the note.
        run.kill();
        run.waitForFinished();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !processRuns(toolPid); }, 20000)) << "the tool outlived the program";
        // The file is still there, so its removal below is the work of the next start.
        EXPECT_TRUE(QFile::exists(partial));

        // The next start reads the settings afresh and removes the partial file only.
        const QString store = Registry::storePath();
        // Pointing the settings at another file and reading from it drops the values held in
        // memory. After the switch back they are read from disk, including what the child wrote.
        Registry::setStorePath(dir.filePath(u"other.ini"_s));
        Registry(Registry::Root).ValueExists(u"x"_s);
        Registry::setStorePath(store);
        maintenance::RemoveLeftovers();
        EXPECT_FALSE(QFile::exists(partial));
        EXPECT_FALSE(Registry(Registry::Root + u"\\Kankyo"_s).ValueExists(u"PartialFiles"_s));
        EXPECT_EQ(fileId(path), before);
        EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
        // In the restore pass the source file stays; in the backup pass the folder is empty, as no
        // finished backup was made.
        EXPECT_EQ(backupFiles(), backup ? QStringList{} : QStringList{QFileInfo(file).fileName()});
        QFile::remove(file);
        DM_db_m->SQLC_DB.open();
    }
}

// The embedded database in a folder this program cannot write: killed at
// moments of the in-place restore, the next start never opens the half
// replaced database, and the safety backup goes back on the clerk's OK. A
// killed safety backup leaves no file under its name.
TEST_F(BackupRestore, AProgramKilledDuringAnEmbeddedInPlaceRestoreIsLedBackToTheOldData)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    const QString file = QDir(backups).filePath(u"new.GBK"_s);
    renameGuard(u"鈴木　花子"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, file, nullptr).tool.ok());
    // The backup now holds 鈴木 and the live data 山田, so the name shows which of the two a restore
    // has left.
    renameGuard(u"山田　太郎"_s);
    DM_db_m->SQLC_DB.close();
    const QString real = dir.filePath(u"real"_s);
    QDir().mkpath(real);
    ASSERT_TRUE(QFile::copy(path, QDir(real).filePath(u"DATA.FDB"_s)));
    ReadOnlyFolder folder(real, dir.filePath(u"view"_s), u"DATA.FDB"_s);
    if (!folder.mounted) GTEST_SKIP() << folder.reason.toStdString();
    const QString database = QDir(folder.view).filePath(u"DATA.FDB"_s);
    // An empty answer means the file cannot be exchanged by renaming, so the restore has to work
    // inside the database file.
    ASSERT_TRUE(DatabaseRestore::SwappableFile(database).isEmpty());
    // The guard's name; empty when the database is shut down or has no guard
    // table or row; the engine's text for any other failure. A process that
    // was killed may hold the file for a moment.
    const auto guard = [&database] {
        fb::Connection c;
        c.setDatabase(database);
        QString name, inUse;
        // Tries again while the file is reported in use, for up to 20 seconds. Every other result,
        // an error included, ends the wait.
        const bool read = QTest::qWaitFor([&] {
            try {
                c.open();
                fb::Query q(c, u"SELECT SYAIN_NAME FROM T_SYAIN"_s);
                q.exec();
                if (q.next()) name = q.value(0).toString();
            } catch (const fb::FbError &e) {
                if (fb::isDatabaseInUse(e)) {
                    inUse = e.message();
                    return false;
                }
                // A database that is shut down or has no guard table leaves the name empty, as the
                // cases expect; another error's text is returned and makes the comparison fail
                // readably.
                if (!fb::isDatabaseShutDown(e) && !e.message().contains(u"T_SYAIN"_s)) name = e.message();
            }
            return true;
        }, 20000);
        c.close();
        return read ? name : inUse;
    };
    const QString tool = killed_restore::writeTool(dir.filePath(u"killing"_s), gbak);
    struct Case {
        // `run` chooses which work of the tool is to be cut, and `at` is the piece of its output
        // at which the kill comes.
        const char *name, *run, *at;
        QString left;   // the guard as the kill left it
    };
    const Case cases[] = {
        {"during the safety backup", "backup", "writing data for table", u"山田　太郎"_s},
        {"tables dropped", "restore", "created database", u""_s},
        {"tables empty", "restore", "restoring data for table", u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = backupFiles();
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"BROKEN_RUN_SETTINGS"_s, Registry::storePath());
        env.insert(u"BROKEN_RUN_DB"_s, database);
        env.insert(u"BROKEN_RUN_GBAK"_s, tool);
        env.insert(u"BROKEN_RUN_FILE"_s, file);
        // The mode is restore in the first case too, because the safety backup is made as part of
        // an in-place restore.
        env.insert(u"BROKEN_RUN_MODE"_s, u"restore"_s);
        env.insert(u"KILL_RUN"_s, QString::fromLatin1(c.run));
        env.insert(u"KILL_AT"_s, QString::fromLatin1(c.at));
        env.insert(u"KILL_SOURCE"_s, file);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=BrokenRun.DISABLED_RunsUntilKilled"_s});
        ASSERT_TRUE(run.waitForFinished(180000));
        // Ended by a signal. A child that finished normally would mean the kill did not happen.
        ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);
        // Makes sure that the kill came at the intended moment, since the expected data depends on
        // it.
        ASSERT_TRUE(killed_restore::killedAt(tool).contains(QString::fromLatin1(c.at)));
        // The tool may outlast the program briefly, and the database is not to be read before it
        // has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !killed_restore::killedToolRuns(tool); }, 20000));
        QFile::remove(tool + u".killed"_s);
        killed_restore::readSettingsAfresh(dir.filePath(u"other.ini"_s));

        EXPECT_EQ(guard(), c.left);
        fb::Connection start;
        start.setDatabase(database);
        // The restore had not begun when the safety backup was cut short. No restore is noted as
        // underway, the partial backup goes, and the start continues without a message on the old
        // data.
        if (QString::fromLatin1(c.run) == u"backup"_s) {
            EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
            maintenance::RemoveLeftovers();
            EXPECT_EQ(backupFiles(), before);
            Msg::Script s;
            EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
            EXPECT_TRUE(s.records.isEmpty());
            EXPECT_EQ(guard(), u"山田　太郎"_s);
            continue;
        }
        // From the moment the database is being changed, a note names it and its safety backup.
        // The next start relies on that note to find the way back.
        const auto underway = DatabaseRestore::UnderwayRestore();
        ASSERT_TRUE(underway);
        EXPECT_EQ(underway->database, database);
        const QFileInfo safety(underway->safetyBackup);
        EXPECT_EQ(safety.absolutePath(), QFileInfo(file).absolutePath());
        Msg::Script s;
        // One OK to put the old data back and one for the message that it is done.
        s.answer(Msg::Ok).answer(Msg::Ok);
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, start, nullptr));
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_TRUE(s.records[0].text.contains(u"ファイル名："_s + safety.fileName() + u"\n　場所："_s + safety.absolutePath()))
            << s.records[0].text.toStdString();
        EXPECT_EQ(s.records[1].text, u"データベースを復元前のデータに戻しました。"_s);
        // The note is cleared after the return, so a further start does not ask again. The old
        // data is in place for the next case too.
        EXPECT_FALSE(DatabaseRestore::UnderwayRestore());
        EXPECT_EQ(guard(), u"山田　太郎"_s);
    }
    DM_db_m->SQLC_DB.open();
}

// A copy of a database changed by `change`, backed up with the real tool.
QString changedBackup(const QString &gbak, const QString &database, const QString &file,
                      const std::function<void(fb::Connection &)> &change)
{
    const QString copy = file + u".fdb"_s;
    // QFile::copy does not overwrite, so an old working copy has to go first.
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(database, copy));
    fb::Connection c;
    c.setDatabase(copy);
    c.open();
    // The change is made in the copy, so the database passed in keeps its data and layout.
    change(c);
    EXPECT_TRUE(DatabaseBackup::Run(gbak, c, file, nullptr).tool.ok());
    c.close();
    QFile::remove(copy);
    return file;
}


// The judge of a chosen file on the embedded road: the scratch copy of its
// tables brought up by the program's own upgrade must hold the current
// schema, and the new file must open whole and upgraded before it replaces
// the old one. Each row: the file, what the clerk reads, and the data read
// after the next start.
TEST_F(BackupRestore, OnlyDataTheProgramCanOpenWholeReplacesTheDatabase)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"山田　太郎"_s);
    // Closed so that the file can be copied and opened by other connections while the backups are
    // prepared.
    DM_db_m->SQLC_DB.close();
    const QString good = QDir(backups).filePath(u"good.GBK"_s);
    // The backups hold 鈴木. The live name is set back to 山田 after the last of them, so an unwanted
    // restore would be seen at once.
    renameGuard(u"鈴木　花子"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, good, nullptr).tool.ok());
    const QString noLogonLog = changedBackup(gbak, path, QDir(backups).filePath(u"nologon.GBK"_s),
                                             [](fb::Connection &c) { c.executeImmediate(u"DROP TABLE T_LOGON_LOG"_s); });
    const QString stripped = changedBackup(gbak, path, QDir(backups).filePath(u"stripped.GBK"_s), [](fb::Connection &c) {
        stripping::keepOnly(c, stripping::oldCheckTables());
    });
    // A table an upgrade step makes dropped, its generator kept: that step fails.
    const QString failingUpgrade = changedBackup(gbak, path, QDir(backups).filePath(u"upgrade.GBK"_s), [](fb::Connection &c) {
        c.executeImmediate(u"DROP TABLE T_G_S_BETTO_TSUKI"_s);
    });
    renameGuard(u"山田　太郎"_s);
    // The check reads the good backup; the replacement restores the one named by REPLACEMENT.
    const QString passingCheck = standIn(u"case \" $* \" in *\" -m \"*) exec '%1' -c -m \"$GOOD\" \"$last\" ;; esac\n"
                                         "for a; do shift; case \"$a\" in *good.GBK) set -- \"$@\" \"$REPLACEMENT\" ;; *) set -- \"$@\" \"$a\" ;; esac; done\n"
                                         "exec '%1' \"$@\""_s.arg(gbak));
    // The script goes through the arguments by taking each from the front and adding it at the
    // back, which keeps their order. An argument ending in good.GBK is exchanged for the
    // replacement on the way; the check with -m is pointed at the good file instead.
    qputenv("GOOD", QFile::encodeName(good));

    const QString lead = u"リストアに失敗しました。\n\n※"_s;
    const QString unchanged = u"\n　現在のデータは変更されていません。"_s;
    struct Case {
        const char *name;
        // With an empty replacement the real tool reads the chosen file throughout, so the refusal
        // comes from the check. In the last row the check passes, and the refusal comes from
        // opening the new file.
        QString chosen, replacement;   // replacement: the check passes, the tool restores it
        QString told, detail;
    };
    const Case cases[] = {
        {"one base table missing", noLogonLog, {}, lead + DatabaseRestore::IncompleteDataCause() + unchanged, u"T_LOGON_LOG"_s},
        {"stripped to the old check's tables", stripped, {}, lead + DatabaseRestore::IncompleteDataCause() + unchanged,
         u"T_LOGON_LOG"_s},
        {"its upgrade fails at the check", failingUpgrade, {}, lead + DatabaseRestore::UpgradeFailedCause() + unchanged,
         u"GEN_S_B_TSUKI_ID"_s},
        {"the new file's upgrade fails", good, failingUpgrade,
         lead + DatabaseRestore::UpgradeFailedCause() + unchanged, u"ver.1.3.0 T_G_S_BETTO_TSUKI"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.replacement.isEmpty()) {
            useRealTool();
        } else {
            // The path is stored before restoreInDialog(), whose dialog looks it up.
            Registry(Registry::Root + u"\\Path"_s).WriteString(u"GBAKPath"_s, passingCheck);
            qputenv("REPLACEMENT", QFile::encodeName(c.replacement));
        }
        const quint64 before = fileId(path);
        const QStringList backupsBefore = backupFiles();
        const Msg::Record told = restoreInDialog(c.chosen);
        EXPECT_EQ(told.icon, Msg::IconError);
        // The causes come with CR LF while the recorded message has plain line feeds.
        EXPECT_EQ(told.text, QString(c.told).replace(u"\r\n"_s, u"\n"_s)) << told.detail.toStdString();
        EXPECT_TRUE(told.detail.contains(c.detail)) << told.detail.toStdString();
        // Also holds for the last row, where a complete new file was already written: it is opened
        // and upgraded before it may replace the old one.
        EXPECT_EQ(fileId(path), before);
        EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
        EXPECT_EQ(backupFiles(), backupsBefore);

        // The next start: nothing left to remove, and the old data opens.
        DM_db_m->SQLC_DB.close();
        killed_restore::readSettingsAfresh(dir.filePath(u"other.ini"_s));
        maintenance::RemoveLeftovers();
        Msg::Script s;
        // True without a message: the refused restore left nothing that has to be finished.
        EXPECT_TRUE(DatabaseRestore::FinishCutShort(Registry::Root, DM_db_m->SQLC_DB, nullptr));
        EXPECT_TRUE(s.records.isEmpty());
        // Opened the way a start opens it, so the old data has to pass the program's own checks as
        // well.
        const CompanyDatabase::Opened opened = CompanyDatabase::Open(DM_db_m->SQLC_DB);
        ASSERT_TRUE(opened.ok()) << opened.text().toStdString();
        EXPECT_EQ(guardName(), u"山田　太郎"_s);
    }
    // These variables belong to the process and would reach later tests.
    qunsetenv("GOOD");
    qunsetenv("REPLACEMENT");

    // The good backup itself is taken whole.
    useRealTool();
    Msg::Script s;
    TF_restore restore(Registry::Root, backups);
    ASSERT_TRUE(restore.RestoreFlg);
    s.dialog(chooseFile(good));
    restore.A_RESTORE->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"データベースを復元しました。"_s) << s.records[1].detail.toStdString();
    // Now the backup's name is read, so the refusals above were not caused by the good file or the
    // setup.
    EXPECT_EQ(guardName(), u"鈴木　花子"_s);
}

// A backup of an older version's data is accepted and brought up by the
// judge's upgrade, and so is a current one, whatever the temporary folder's
// name: isql is handed every path as the system names its files.
TEST_F(BackupRestore, AnOlderLayoutIsUpgradedAndAnyTemporaryFolderServesTheCheck)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    addGuard(u"鈴木　花子"_s);
    DM_db_m->SQLC_DB.close();
    const QString current = QDir(backups).filePath(u"current.GBK"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, current, nullptr).tool.ok());
    // Drops a column that the upgrade adds again, which makes the copy look like an older layout.
    const QString older = changedBackup(gbak, path, QDir(backups).filePath(u"older.GBK"_s),
                                        [](fb::Connection &c) { c.executeImmediate(u"ALTER TABLE T_BASYO DROP PICTURE1"_s); });
    const QString japanese = dir.filePath(u"一時 フォルダ"_s);
    ASSERT_TRUE(QDir().mkpath(japanese));
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    // Runs on each way out of the test, an early return from an ASSERT included, so later tests do
    // not inherit the folder.
    const auto tmpBack = qScopeGuard([&tmpBefore] { qputenv("TMPDIR", tmpBefore); });
    const struct {
        const char *name;
        QString chosen, temporary;
    } cases[] = {
        {"an older layout", older, QString::fromLocal8Bit(tmpBefore)},
        {"an older layout, a temporary folder with Japanese characters and a space", older, japanese},
        {"a current backup, the same folder", current, japanese},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TMPDIR", QFile::encodeName(c.temporary));
        // The previous pass restored 鈴木, so the live name is changed again; otherwise a restore
        // that did nothing would pass.
        renameGuard(u"山田　太郎"_s);
        DM_db_m->SQLC_DB.close();
        const Msg::Record told = restoreInDialog(c.chosen);
        EXPECT_EQ(told.text, u"データベースを復元しました。"_s) << told.text.toStdString() << "\n" << told.detail.toStdString();
        EXPECT_EQ(guardName(), u"鈴木　花子"_s);
        // The column is there after the restore, so for the older backup the upgrade did run on
        // the data taken over.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T_BASYO'"
                         u" AND RDB$FIELD_NAME = 'PICTURE1'"_s).toInt(), 1);
    }
}

// The program killed while it checks the chosen file: the scratch database
// of the check is gone after the next start.
TEST_F(BackupRestore, AProgramKilledDuringTheCheckLeavesNoScratchDatabaseAfterTheNextStart)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    const QString file = QDir(backups).filePath(u"good.GBK"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, file, nullptr).tool.ok());
    // The check's tool writes the scratch database, then the program dies.
    const QString tool = standIn(u"case \" $* \" in *\" -m \"*) '%1' \"$@\"; echo \"$last\" > \"$0.check\"; kill -9 $PPID; exit 1 ;; esac\n"
                                 "exec '%1' \"$@\""_s.arg(gbak));
    // This note is written by the script at the check, and a later test run must not read an old
    // one.
    QFile::remove(tool + u".check"_s);
    DM_db_m->SQLC_DB.close();
    const quint64 before = fileId(path);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"BROKEN_RUN_SETTINGS"_s, Registry::storePath());
    env.insert(u"BROKEN_RUN_DB"_s, path);
    env.insert(u"BROKEN_RUN_GBAK"_s, tool);
    env.insert(u"BROKEN_RUN_FILE"_s, file);
    env.insert(u"BROKEN_RUN_MODE"_s, u"restore"_s);
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=BrokenRun.DISABLED_RunsUntilKilled"_s});
    // The script kills its parent process, which is the child program, right after the real tool
    // has filled the scratch database.
    ASSERT_TRUE(run.waitForFinished(180000));
    ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);
    QFile checkNote(tool + u".check"_s);
    ASSERT_TRUE(checkNote.open(QIODevice::ReadOnly));
    const QString check = QString::fromLocal8Bit(checkNote.readAll()).trimmed();
    // The scratch database has a folder of its own, so both the file and the folder have to
    // disappear.
    const QString scratch = QFileInfo(check).absolutePath();
    // Confirms that there is something to remove; otherwise the checks after the next start would
    // prove nothing.
    ASSERT_TRUE(QFileInfo(check).isFile()) << check.toStdString();
    EXPECT_TRUE(QFileInfo(scratch).fileName().startsWith(u"Ravomenda5-"_s)) << scratch.toStdString();

    killed_restore::readSettingsAfresh(dir.filePath(u"other.ini"_s));
    maintenance::RemoveLeftovers();
    EXPECT_FALSE(QFileInfo::exists(check));
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_FALSE(Registry(Registry::Root + u"\\Kankyo"_s).ValueExists(u"PartialFiles"_s));
    // The check works on the scratch copy, so the database itself was not replaced.
    EXPECT_EQ(fileId(path), before);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
    DM_db_m->SQLC_DB.open();
}

// The current schema the restore judges by, as the program's own base schema
// creates it in a fresh database.
TEST(RestoreLayout, TheCurrentSchemaIsWhatTheBaseSchemaCreates)
{
    const QString fresh = TestDatabase::createFresh(u"FRESH.FDB"_s);
    fb::Connection c;
    c.setDatabase(fresh);
    c.open();
    // Maps a table to its columns. The query sorts them by position, so the comparison covers the
    // order of the columns as well.
    CompanyDatabase::Layout created;
    {
        fb::Query q(c, u"SELECT TRIM(R.RDB$RELATION_NAME), TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATIONS R"
                       u" JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME"
                       u" WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, F.RDB$FIELD_POSITION"_s);
        q.exec();
        while (q.next()) created[q.value(0).toString()] << q.value(1).toString();
    }
    EXPECT_EQ(CompanyDatabase::CurrentLayout(), created);
    EXPECT_TRUE(CompanyDatabase::MissingLayout(c).isEmpty());
    // Asks for whole tables only, while MissingLayout also looks at the columns.
    EXPECT_TRUE(CompanyDatabase::MissingTables(c).isEmpty());
    // Tables an upgrade step makes are not asked of an older database before its upgrade.
    EXPECT_EQ(TDM_db_lookup::UpgradeMadeTables(), (QStringList{u"T_G_S_BETTO_TSUKI"_s, u"T_KADO_KAKUNIN"_s}));
    // A table made by an upgrade step must not be demanded of an older backup, or it would be
    // refused before the upgrade could make it.
    EXPECT_FALSE(CompanyDatabase::OwnTables().contains(u"T_KADO_KAKUNIN"_s));
    EXPECT_TRUE(CompanyDatabase::OwnTables().contains(u"T_LOGON_LOG"_s));
    // One column and one table are removed. MissingLayout names the table alone and the column as
    // T_SYAIN.PHOTO_DATE; MissingTables reports just the table.
    c.executeImmediate(u"ALTER TABLE T_SYAIN DROP PHOTO_DATE"_s);
    c.executeImmediate(u"DROP TABLE T_LOGON_LOG"_s);
    EXPECT_EQ(CompanyDatabase::MissingLayout(c), (QStringList{u"T_LOGON_LOG"_s, u"T_SYAIN.PHOTO_DATE"_s}));
    EXPECT_EQ(CompanyDatabase::MissingTables(c), QStringList{u"T_LOGON_LOG"_s});
    c.close();
}

TEST(PartialFileNames, OnlyTheProgramsOwnPatternIsRemoved)
{
    QTemporaryDir dir;
    const QString previousStore = Registry::storePath();
    // A settings file of its own, as the test writes false notes into it; the former path is put
    // back at the end.
    Registry::setStorePath(dir.filePath(u"settings.ini"_s));
    // The database itself and two names that come close to a partial file's name; none of them may
    // be deleted.
    const QString keep[] = {dir.filePath(u"DATA.FDB"_s), dir.filePath(u".DATA.FDB.notahexname.fdb"_s),
                            dir.filePath(u".DATA.FDB.0123456789AB.fdb"_s)};
    QString partial;
    {
        // The object supplies the name and keeps the note; the file is created here in place of
        // the tool's.
        PartialFile p(dir.filePath(u"DATA.FDB"_s), u".fdb"_s);
        partial = p.path();
        EXPECT_TRUE(PartialFile::IsPartialName(partial)) << partial.toStdString();
        QFile(partial).open(QIODevice::WriteOnly);
        // A run that ends in order removes its own file and its note.
    }
    EXPECT_FALSE(QFile::exists(partial));
    EXPECT_FALSE(Registry(Registry::Root + u"\\Kankyo"_s).ValueExists(u"PartialFiles"_s));
    // Notes that name other files (edited settings) never remove them.
    QStringList notes;
    for (const QString &f : keep) {
        QFile(f).open(QIODevice::WriteOnly);
        notes << f;
    }
    // The notes are one path a line. A path in them is not enough for deletion, since the name has
    // to match the program's pattern too.
    Registry(Registry::Root + u"\\Kankyo"_s).WriteString(u"PartialFiles"_s, notes.join(u'\n'));
    PartialFile::RemoveLeftovers();
    for (const QString &f : keep) EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    // The notes are dropped even though their files were kept.
    EXPECT_FALSE(Registry(Registry::Root + u"\\Kankyo"_s).ValueExists(u"PartialFiles"_s));
    Registry::setStorePath(previousStore);
}

TEST_F(BackupRestore, AnotherAttachmentRefusesTheRestore)
{
    if (gbak.isEmpty()) GTEST_SKIP() << "gbak (firebird3.0-utils) is not installed";
    useRealTool();
    const QString file = QDir(backups).filePath(u"good.GBK"_s);
    ASSERT_TRUE(DatabaseBackup::Run(gbak, DM_db_m->SQLC_DB, file, nullptr).tool.ok());
    {   // A second process holds the embedded file when the dialog opens.
        QProcess isql;
        isql.setProcessChannelMode(QProcess::MergedChannels);
        // This process gives up the embedded file so that the other one can attach to it.
        DM_db_m->SQLC_DB.close();
        isql.start(u"isql-fb"_s, {u"-user"_s, u"SYSDBA"_s, path});
        if (!isql.waitForStarted()) GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";
        isql.write("SELECT 'held' FROM RDB$DATABASE;\n");
        // The answer to the query proves that isql is attached; the wait also ends if it stops.
        ASSERT_TRUE(QTest::qWaitFor([&] { return isql.readAll().contains("held") || isql.state() != QProcess::Running; }, 20000));
        Msg::Script s;
        TF_restore restore(Registry::Root, backups);
        // The refusal comes from the constructor, without a file picker.
        EXPECT_FALSE(restore.RestoreFlg);
        EXPECT_FALSE(restore.BitBtn1->isEnabled());
        ASSERT_EQ(s.records.size(), 1);
        EXPECT_EQ(s.records[0].text, u"他にデータベース接続者がいるのでリストアできません。"_s);
        EXPECT_EQ(s.records[0].icon, Msg::IconWarning);
        // The end of its input makes isql quit and release the file before the second part.
        isql.closeWriteChannel();
        isql.waitForFinished();
    }
    // An attachment made after the dialog opened: found before the tool starts.
    Msg::Script s;
    TF_restore restore(Registry::Root, backups);
    ASSERT_TRUE(restore.RestoreFlg);
    const quint64 before = fileId(path);
    // Attached after the constructor's check had passed, so the check made when the restore starts
    // has to find it.
    fb::Connection other;
    other.setDatabase(path);
    other.open();
    s.dialog(chooseFile(file));
    restore.A_RESTORE->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_EQ(s.records[1].text, u"他にデータベース接続者がいるのでリストアできません。"_s);
    // The refusal disables the button, although the dialog had opened ready for use.
    EXPECT_FALSE(restore.BitBtn1->isEnabled());
    other.close();
    EXPECT_EQ(fileId(path), before);
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
}

TEST_F(BackupRestore, AToolThatCannotStartSaysExecError)
{
    const QString tool = standIn(QString());
    // The file exists, so the dialogs accept it as the tool, but without the execute permission
    // the start fails.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner);
    {
        Msg::Script s;
        s.dialog(chooseFile(QDir(backups).filePath(u"x.GBK"_s)));
        TF_backup backup(settings());
        backup.A_BACKUP->trigger();
        ASSERT_EQ(s.records.size(), 2);
        EXPECT_TRUE(s.records[1].text.startsWith(u"Exec Error"_s)) << s.records[1].text.toStdString();
        // More than the bare words: the reason follows them.
        EXPECT_GT(s.records[1].text.size(), u"Exec Error"_s.size());
        EXPECT_EQ(s.records[1].icon, Msg::IconError);
        EXPECT_EQ(backup.result(), QDialog::Rejected);
        EXPECT_TRUE(backupFiles().isEmpty());
    }
    Msg::Script s;
    TF_restore restore(Registry::Root, backups);
    ASSERT_TRUE(restore.RestoreFlg);
    // The script serves as the chosen file simply because it exists; its content is not reached.
    s.dialog(chooseFile(tool));
    restore.A_RESTORE->trigger();
    ASSERT_EQ(s.records.size(), 2);
    EXPECT_TRUE(s.records[1].text.startsWith(u"Exec Error"_s)) << s.records[1].text.toStdString();
    EXPECT_EQ(databaseFolderFiles(), QStringList{QFileInfo(path).fileName()});
}

TEST_F(BackupRestore, CancellingTheBackupFilePickerKeepsTheDialogAndTheConnectionClosed)
{
    standIn(QString());
    Msg::Script s;
    TF_restore restore(Registry::Root, backups);
    ASSERT_TRUE(restore.RestoreFlg);
    s.dialog(chooseFile(QString()));
    restore.A_RESTORE->trigger();
    EXPECT_EQ(s.records.size(), 1);
    EXPECT_EQ(restore.result(), 0);
    // The constructor closed the connection, and cancelling the picker does not open it again
    // while the dialog stays up.
    EXPECT_FALSE(DM_db_m->SQLC_DB.isOpen());
    EXPECT_FALSE(QFile::exists(dir.filePath(u"standin/gbak.args"_s)));
    // The next access re-opens it.
    DM_db_m->SQLC_ZIP.setDatabase(path);
    // The check of the connection is what opens the database again, so the caller needs no step of
    // its own.
    EXPECT_TRUE(DM_db_m->DB_CONNECT_CHK());
    EXPECT_TRUE(DM_db_m->SQLC_DB.isOpen());
}

TEST(RestoreTarget, OnlyAFileThisProgramMayRenameIsExchanged)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"DATA.FDB"_s);
    QFile(db).open(QIODevice::WriteOnly);
    // A path with a loopback host in front is the same local file and is returned without the
    // host. Another host, a network share or a missing file gives an empty string, so no exchange
    // by renaming is tried.
    const std::pair<QString, QString> cases[] = {
        {db, db},
        {u"localhost:"_s + db, db},
        {u"127.0.0.1:"_s + db, db},
        {u"192.168.0.5:"_s + db, QString()},
        {u"\\\\server\\"_s + db, QString()},
        {dir.filePath(u"missing.fdb"_s), QString()},
    };
    for (const auto &[database, expected] : cases)
        EXPECT_EQ(DatabaseRestore::SwappableFile(database), expected) << database.toStdString();
}

}
