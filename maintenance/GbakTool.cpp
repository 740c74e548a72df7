#include "GbakTool.h"

#include "platform/Registry.h"
#include "ui/Messages.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

GbakTool::Wording GbakTool::BackupWording()
{
    return {u"データベースをバックアップするためのユーティリティ「gbak.exe」が見つかりません。\r\n"_s,
            u"バックアップできません。\r\n\r\n※"_s, u"OpenDialog1"_s};
}

GbakTool::Wording GbakTool::RestoreWording()
{
    return {u"データベースを復元するためのユーティリティ「gbak.exe」が見つかりません。\r\n"_s,
            u"リストアできません。\r\n\r\n※"_s, u"OpenDialog2"_s};
}

QString GbakTool::Locate(const QString &registryRoot, const Wording &wording, QWidget *parent)
{
    Registry path(registryRoot + u"\\Path"_s);
    QString gbak = path.ReadString(u"GBAKPath"_s);
    if (gbak.isEmpty()) gbak = QStandardPaths::findExecutable(u"gbak"_s);
    if (!gbak.isEmpty() && QFileInfo(gbak).isFile()) return gbak;

    Msg::Warning(wording.missing, parent);
    QFileDialog picker(parent, u"gbakユーティリティの指定"_s);
    picker.setObjectName(wording.pickerName);
    picker.setAcceptMode(QFileDialog::AcceptOpen);
    picker.setFileMode(QFileDialog::ExistingFile);
    picker.setNameFilter(u"gbakファイル (gbak gbak.exe)"_s);
    if (!gbak.isEmpty()) picker.setDirectory(QFileInfo(gbak).absolutePath());
    if (Msg::Exec(&picker) != QDialog::Accepted || picker.selectedFiles().value(0).isEmpty()) {
        Msg::Error(wording.refused + gbak + u"が見つかりません。"_s, parent);
        return {};
    }
    gbak = picker.selectedFiles().value(0);
    path.WriteString(u"GBAKPath"_s, gbak);
    return gbak;
}

GbakTool::GbakTool(QString program, QString user, QString password)
    : m_program(std::move(program)), m_user(std::move(user)), m_password(std::move(password))
{
}

QProcessEnvironment GbakTool::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ISC_USER"_s, m_user);
    env.remove(u"ISC_PASSWORD"_s);
    if (!m_password.isEmpty()) env.insert(u"ISC_PASSWORD"_s, m_password);
    return env;
}

namespace {

// The last non-empty lines of the tool's output: its error text.
QString gbakLastLines(const QStringList &lines, int count)
{
    QStringList tail;
    for (qsizetype i = lines.size() - 1; i >= 0 && tail.size() < count; --i)
        if (!lines[i].trimmed().isEmpty()) tail.prepend(lines[i].trimmed());
    return tail.join(u'\n');
}

}

GbakTool::Result GbakTool::Run(const QStringList &switches, const QStringList &files, const QString &caption,
                               int tables, QWidget *parent) const
{
    QProcess gbak;
    gbak.setProgram(m_program);
    gbak.setArguments(switches + QStringList{u"-user"_s, m_user} + files);
    gbak.setProcessEnvironment(Environment());
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.setStandardInputFile(QProcess::nullDevice());

    // Files the tool writes are readable by their owner only.
    const mode_t previousMask = ::umask(077);
    gbak.start(QIODevice::ReadOnly);
    const bool started = gbak.waitForStarted();
    ::umask(previousMask);
    if (!started) return {Outcome::StartFailed, gbak.errorString()};

    ProgressRun run(parent, caption, std::max(tables, 1));
    const QPointer<TF_progress> progress = run.window();

    QStringList lines;
    QString pending;
    bool cancelled = false;
    const auto readOutput = [&] {
        pending += QString::fromLocal8Bit(gbak.readAll());
        qsizetype end;
        while ((end = pending.indexOf(u'\n')) >= 0) {
            const QString line = pending.left(end);
            pending.remove(0, end + 1);
            // "writing data for table X" (backup), "restoring data for table X" (restore)
            if (line.contains(u" for table "_s) && progress) {
                progress->SetCount(progress->Count() + 1);
                progress->PB_NOW->setValue(std::min(progress->Count(), progress->PB_NOW->maximum()));
            }
            lines << line;
            if (lines.size() > 200) lines.removeFirst();
        }
    };
    while (gbak.state() != QProcess::NotRunning) {
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        QObject::connect(&gbak, &QProcess::finished, &wait, &QEventLoop::quit);
        wait.exec();
        readOutput();
        if (!progress || progress->CancelFlg()) {
            cancelled = true;
            gbak.kill();
            gbak.waitForFinished(-1);
            break;
        }
    }
    readOutput();
    if (!pending.isEmpty()) lines << pending;
    if (progress) progress->close();
    if (cancelled) return {Outcome::Cancelled, {}};
    if (gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0) {
        QString text = gbakLastLines(lines, 3);
        if (text.isEmpty()) text = gbak.errorString();
        return {Outcome::Failed, text};
    }
    return {Outcome::Done, {}};
}
