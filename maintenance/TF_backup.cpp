#include "TF_backup.h"

#include "core/TDM_db_m.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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

int TF_backup::NextAutoNumber(int last, int max)
{
    return last < max ? last + 1 : 1;
}

QString TF_backup::AutoBackupFile(const QString &folder, int n)
{
    return QDir(folder).filePath(QStringLiteral("auto%1.gbk").arg(n));
}

void TF_backup::AUTO_BACKUP_EXE()
{
    if (!GbakFlg) return;
    if (!QFileInfo(m_settings.backupPath).isDir()) {
        Msg::Error(QStringLiteral("バックアップに失敗しました。\r\n\r\n※バックアップファイルの保存先フォルダが存在しません。\r\n"
                                  "　環境設定を確認してください。"), this);
        return;
    }
    const int n = NextAutoNumber(BackUpCount, m_settings.backUpCountMax);
    const QString file = AutoBackupFile(m_settings.backupPath, n);
    const fb::Connection &db = DM_db_m->SQLC_DB;

    // gbak is a console tool: it runs without a window whatever the display
    // setting says.
    QProcess gbak;
    gbak.setProgram(GBAKPath);
    gbak.setArguments({QStringLiteral("-b"), QStringLiteral("-user"), db.user(), db.database(), file});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), db.user());
    if (!db.password().isEmpty()) env.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    gbak.setProcessEnvironment(env);
    gbak.setStandardOutputFile(QProcess::nullDevice());
    gbak.setStandardErrorFile(QProcess::nullDevice());
    StartedPid = 0;
    Shell::StartDetached(gbak, &StartedPid);
    Registry(m_settings.registryRoot + QStringLiteral("\\Kankyo")).WriteInteger(QStringLiteral("BackUpCount"), n);
}
