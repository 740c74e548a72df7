/*
 * Runs gbak in two ways. The manual way asks for a file, works through DatabaseBackup::Run while
 * the dialog is disabled, and reports the outcome. The automatic way packs everything into an
 * AutoJob and starts it detached, or holds it while a local database is still open until
 * StartHeldBackup is called. The held job and the last process id are static, so they outlive the
 * dialog that made them.
 */
#include "TF_backup.h"

#include "core/IsqlRunner.h"
#include "core/TDM_db_m.h"
#include "maintenance/DatabaseBackup.h"
#include "maintenance/GbakTool.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

TF_backup::TF_backup(const Settings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(u"F_backup"_s);
    setWindowTitle(u"データのバックアップ"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    GroupBox1 = new QGroupBox(u" バックアップ "_s);
    auto *texts = new QVBoxLayout(GroupBox1);
    for (const QString &t : {u"すべてのデータを別のファイルとして保存します。"_s,
                             u"バックアップを実行する場合は下のボタンを押してください。"_s})
        texts->addWidget(new QLabel(t));
    texts->addSpacing(8);
    for (const QString &t : {u"※他メディアにバックアップする場合は一度ハードディスクに"_s,
                             u"に保存し、そのファイルをメディアに書き込んでください。"_s}) {
        auto *red = new QLabel(t);
        QPalette p = red->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        red->setPalette(p);
        texts->addWidget(red);
    }
    A_BACKUP = new QAction(u"データのバックアップを実行する(&E)"_s, this);
    A_BACKUP->setObjectName(u"A_BACKUP"_s);
    connect(A_BACKUP, &QAction::triggered, this, &TF_backup::MANUAL_BACKUP_EXE);
    BitBtn1 = new QPushButton(A_BACKUP->text());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setMinimumHeight(36);
    connect(BitBtn1, &QPushButton::clicked, A_BACKUP, &QAction::trigger);
    // A QPushButton does not follow a QAction by itself, so the enabled state is copied whenever
    // the action changes.
    connect(A_BACKUP, &QAction::changed, BitBtn1, [this] { BitBtn1->setEnabled(A_BACKUP->isEnabled()); });
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(GroupBox1);
    lay->addWidget(BitBtn1);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    SaveDialog1 = new QFileDialog(this, u"バックアップ"_s);
    SaveDialog1->setObjectName(u"SaveDialog1"_s);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilter(u"バックアップファイル (*.GBK)"_s);
    SaveDialog1->setDefaultSuffix(u"GDB"_s);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, false);

    GbakFlg = false;
    BackUpCount = Registry(m_settings.registryRoot + u"\\Kankyo"_s).ReadInteger(u"BackUpCount"_s, 1);
    GBAKPath = GbakTool::Locate(m_settings.registryRoot, GbakTool::BackupWording(), this);
    // GbakFlg stays false without a path, and both backup methods then return at once.
    if (GBAKPath.isEmpty()) return;
    A_BACKUP->setEnabled(true);
    GbakFlg = true;
}

TF_backup::~TF_backup() = default;

void TF_backup::showEvent(QShowEvent *e)
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    QDialog::showEvent(e);
}

void TF_backup::SetWorking(bool working)
{
    GroupBox1->setEnabled(!working);
    // Joined with the action's state, so that the end of the work does not enable the button of a
    // disabled action.
    BitBtn1->setEnabled(!working && A_BACKUP->isEnabled());
}

void TF_backup::MANUAL_BACKUP_EXE()
{
    if (!GbakFlg) return;
    // The dialog opens in the backup folder, made when missing.
    QDir().mkpath(m_settings.backupPath);
    SaveDialog1->setDirectory(m_settings.backupPath);
    SaveDialog1->selectFile(DatabaseBackup::DefaultFileName(MainHelpers::GetProductVersion(), QDate::currentDate()));
    if (Msg::Exec(SaveDialog1) != QDialog::Accepted) return;
    const QString file = SaveDialog1->selectedFiles().value(0);
    if (file.isEmpty()) return;
    // Draws at once instead of waiting for the event loop, before the backup begins.
    repaint();
    SetWorking(true);
    const DatabaseBackup::Result r = DatabaseBackup::Run(GBAKPath, DM_db_m->SQLC_DB, file, this);
    SetWorking(false);
    // Reported apart from the outcome, because the backup can succeed although the connection
    // could not be opened again.
    if (!r.reconnectError.isEmpty()) Msg::Error(r.reconnectError, this);
    // Done and StartFailed close the dialog; after Failed or Cancelled it stays open for another
    // attempt.
    switch (r.tool.outcome) {
    case GbakTool::Outcome::Done:
        Msg::Information(u"データベースのバックアップが完了しました。"_s, this);
        accept();
        break;
    case GbakTool::Outcome::StartFailed:
        Msg::Error(u"Exec Error"_s + r.tool.message, this);
        reject();
        break;
    case GbakTool::Outcome::Failed:
        Msg::ErrorDetail(GbakTool::FailureLead(GbakTool::Operation::Backup, r.tool)
                             + u"\r\n　現在のデータは変更されていません。"_s,
                         r.tool.message, this);
        break;
    case GbakTool::Outcome::Cancelled:
        break;
    }
}

QString TF_backup::DefaultFolder()
{
    return QDir::cleanPath(Shell::DocumentsFolder() + QStringLiteral("/Ravomenda5/backup"));
}

int TF_backup::NextAutoNumber(int last, int max)
{
    // With max 3 the numbers go 1, 2, 3, 1. A last number above a lowered max, such as 5 with max
    // 3, also returns to 1.
    return last < max ? last + 1 : 1;
}

QString TF_backup::AutoBackupFile(const QString &folder, int n)
{
    return QDir(folder).filePath(QStringLiteral("auto%1.gbk").arg(n));
}

namespace {

// Holds values only, with no reference to the dialog or the connection, since the job may start
// after both are gone.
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
    // There is room for one job; a later one replaces it.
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
    // Nothing to answer a question on: a detached start has no terminal either.
    gbak.setStandardInputFile(QProcess::nullDevice());
    gbak.setStandardOutputFile(QProcess::nullDevice());
    gbak.setStandardErrorFile(QProcess::nullDevice());
    // A file of an earlier round keeps its mode when gbak overwrites it.
    if (QFileInfo::exists(job.file)) QFile::setPermissions(job.file, QFile::ReadOwner | QFile::WriteOwner);
    qint64 pid = 0;
    // The tool inherits this mask, so a file it would create with mode 0666 gets 0600. The mask
    // belongs to the whole process and is therefore put back right after the start.
    const mode_t previous = ::umask(077);
    const bool started = Shell::StartDetached(gbak, &pid);
    ::umask(previous);
    // The counter and the process id stay as they were, so the next automatic backup tries the
    // same number again.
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
    // Catches both a missing folder the user chose and a default folder that could not be made.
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
    // The password is left out of the arguments, which other processes can list, and goes through
    // the environment instead.
    job.arguments = {QStringLiteral("-b"), QStringLiteral("-user"), db.user(), db.database(), job.file};
    job.environment = QProcessEnvironment::systemEnvironment();
    job.environment.insert(QStringLiteral("ISC_USER"), db.user());
    // Removed first, so that with an empty password gbak does not pick up a value inherited from
    // this process.
    job.environment.remove(QStringLiteral("ISC_PASSWORD"));
    if (!db.password().isEmpty()) job.environment.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    // A job for an open local database is only stored here, and does not run unless
    // StartHeldBackup is called later. With a closed connection or a remote database it starts
    // immediately.
    if (db.isOpen() && IsqlRunner::isLocalDatabase(db.database()))
        heldJob() = std::move(job);
    else
        startJob(job);
}

void TF_backup::StartHeldBackup()
{
    std::optional<AutoJob> job;
    // The swap empties the slot before the start, so a second call starts nothing, even if this
    // start fails.
    job.swap(heldJob());
    if (job) startJob(*job);
}

bool TF_backup::HasHeldBackup() { return heldJob().has_value(); }

qint64 TF_backup::LastStartedPid() { return lastPid(); }

#include "moc_TF_backup.cpp"
