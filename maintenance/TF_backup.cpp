#include "TF_backup.h"

#include "core/IsqlRunner.h"
#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <optional>
#include <sys/stat.h>

TF_backup::TF_backup(const Settings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("F_backup"));
    setWindowTitle(QStringLiteral("データのバックアップ"));
    GbakFlg = false;
    BackUpCount = Registry(m_settings.registryRoot + QStringLiteral("\\Kankyo"))
                      .ReadInteger(QStringLiteral("BackUpCount"), 1);
    GBAKPath = Registry(m_settings.registryRoot + QStringLiteral("\\Path")).ReadString(QStringLiteral("GBAKPath"));
    if (GBAKPath.isEmpty()) GBAKPath = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (GBAKPath.isEmpty() || !QFileInfo(GBAKPath).isFile()) {
        Msg::Warning(QStringLiteral("データベースをバックアップするためのユーティリティ「gbak.exe」が見つかりません。\r\n"), this);
        Msg::Error(QStringLiteral("バックアップできません。\r\n\r\n※") + GBAKPath + QStringLiteral("が見つかりません。"), this);
        return;
    }
    GbakFlg = true;
}

QString TF_backup::DefaultFolder()
{
    return QDir::cleanPath(Shell::DocumentsFolder() + QStringLiteral("/Ravomenda5/backup"));
}

int TF_backup::NextAutoNumber(int last, int max)
{
    return last < max ? last + 1 : 1;
}

QString TF_backup::AutoBackupFile(const QString &folder, int n)
{
    return QDir(folder).filePath(QStringLiteral("auto%1.gbk").arg(n));
}

namespace {

struct AutoJob {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    QString file;
    QString registryRoot;
    int number = 1;
};

std::optional<AutoJob> &heldJob()
{
    static std::optional<AutoJob> job;
    return job;
}

qint64 &lastPid()
{
    static qint64 pid = 0;
    return pid;
}

// Starts the tool detached with owner-only file permissions; the counter
// moves on only when the tool runs.
void startJob(const AutoJob &job)
{
    QProcess gbak;
    gbak.setProgram(job.program);
    gbak.setArguments(job.arguments);
    gbak.setProcessEnvironment(job.environment);
    gbak.setStandardOutputFile(QProcess::nullDevice());
    gbak.setStandardErrorFile(QProcess::nullDevice());
    // A file of an earlier round keeps its mode when gbak overwrites it.
    if (QFileInfo::exists(job.file)) QFile::setPermissions(job.file, QFile::ReadOwner | QFile::WriteOwner);
    qint64 pid = 0;
    const mode_t previous = ::umask(077);
    const bool started = Shell::StartDetached(gbak, &pid);
    ::umask(previous);
    if (!started) {
        Msg::Error(QStringLiteral("Exec Error") + gbak.errorString());
        return;
    }
    lastPid() = pid;
    Registry(job.registryRoot + QStringLiteral("\\Kankyo")).WriteInteger(QStringLiteral("BackUpCount"), job.number);
}

}

void TF_backup::AUTO_BACKUP_EXE()
{
    if (!GbakFlg) return;
    // The default folder is made on first use; a folder the user chose is not.
    if (!QFileInfo(m_settings.backupPath).isDir() && QDir::cleanPath(m_settings.backupPath) == DefaultFolder())
        QDir().mkpath(m_settings.backupPath);
    if (!QFileInfo(m_settings.backupPath).isDir()) {
        Msg::Error(QStringLiteral("バックアップに失敗しました。\r\n\r\n※バックアップファイルの保存先フォルダが存在しません。\r\n"
                                  "　環境設定を確認してください。"), this);
        return;
    }
    const fb::Connection &db = DM_db_m->SQLC_DB;
    AutoJob job;
    job.number = NextAutoNumber(BackUpCount, m_settings.backUpCountMax);
    job.file = AutoBackupFile(m_settings.backupPath, job.number);
    job.registryRoot = m_settings.registryRoot;
    // gbak is a console tool: it runs without a window whatever the display
    // setting says.
    job.program = GBAKPath;
    job.arguments = {QStringLiteral("-b"), QStringLiteral("-user"), db.user(), db.database(), job.file};
    job.environment = QProcessEnvironment::systemEnvironment();
    job.environment.insert(QStringLiteral("ISC_USER"), db.user());
    job.environment.remove(QStringLiteral("ISC_PASSWORD"));
    if (!db.password().isEmpty()) job.environment.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    if (db.isOpen() && IsqlRunner::isLocalDatabase(db.database()))
        heldJob() = std::move(job);
    else
        startJob(job);
}

void TF_backup::StartHeldBackup()
{
    std::optional<AutoJob> job;
    job.swap(heldJob());
    if (job) startJob(*job);
}

bool TF_backup::HasHeldBackup() { return heldJob().has_value(); }

qint64 TF_backup::LastStartedPid() { return lastPid(); }

#include "moc_TF_backup.cpp"
