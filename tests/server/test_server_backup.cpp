// The automatic backup through a server starts while the program is still
// attached: the server, not this process, holds the file.
#include "ServerDatabase.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_backup.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {
QApplication &application() { return ServerDatabase::application(); }

bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    // The command name stands in parentheses and may itself contain one, so the last ")" counts:
    // in "123 (gbak) Z 1" the state letter is two places after it. State Z is a process that has
    // ended and merely waits to be collected, so it counts as gone.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}
}

TEST(ServerBackup, TheToolStartsBeforeTheDisconnectionAndWritesARestorableFile)
{
    if (!ServerDatabase::available()) GTEST_SKIP() << "no test server";
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    ASSERT_FALSE(gbak.isEmpty()) << "gbak (firebird3.0-utils) is needed";
    application();
    QTemporaryDir dir;
    // Set before the first Registry use, so the backup counter lives in the temporary folder and
    // not in the user's settings.
    Registry::setStorePath(dir.filePath(QStringLiteral("r.ini")));
    static TDM_db_m *dm = new TDM_db_m;
    (void)dm;
    fb::Connection &db = DM_db_m->SQLC_DB;
    ServerDatabase::configure(db, ServerDatabase::shared().connectionString());
    db.open();
    // The counter starts at 3, the number also handed to TF_backup; the run writes auto1.gbk and
    // leaves 1, so it wraps round instead of reaching 4.
    Registry(Registry::Root + QStringLiteral("\\Kankyo")).WriteInteger(QStringLiteral("BackUpCount"), 3);

    Msg::Script s;
    // Remembered so that ASSERT_NE can tell a process started by this run from an earlier one.
    const qint64 before = TF_backup::LastStartedPid();
    {
        // The form is destroyed before the checks while the database is still open, so a backup
        // put off until the disconnection would show up in HasHeldBackup.
        TF_backup backup({Registry::Root, dir.path(), 3, QString()});
        ASSERT_TRUE(backup.GbakFlg);
        backup.AUTO_BACKUP_EXE();
    }
    EXPECT_FALSE(TF_backup::HasHeldBackup());
    const qint64 pid = TF_backup::LastStartedPid();
    ASSERT_NE(pid, before);
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(s.records.isEmpty());
    // Waits up to a minute for the tool to end, as the file is complete only then.
    ASSERT_TRUE(QTest::qWaitFor([pid] { return processGone(pid); }, 60000));
    db.close();

    const QString file = dir.filePath(QStringLiteral("auto1.gbk"));
    ASSERT_GT(QFileInfo(file).size(), 0);
    EXPECT_FALSE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(Registry(Registry::Root + QStringLiteral("\\Kankyo")).ReadInteger(QStringLiteral("BackUpCount"), 0), 1);
    // The file restores (locally, through the embedded engine) with the company row.
    const QString restored = dir.filePath(QStringLiteral("restored.fdb"));
    ASSERT_EQ(QProcess::execute(gbak, {QStringLiteral("-c"), file, restored}), 0);
    fb::Connection check;
    check.setDatabase(restored);
    check.open();
    fb::Query q(check, QStringLiteral("SELECT COUNT(*) FROM T_KAISYA"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    check.close();
}
