/*
 * Finds Firebird's gbak, runs it as a child process and turns its output into a Japanese failure
 * text. Locate gives the program path, which the constructor keeps together with the login for
 * later runs. Run starts the tool, feeds its lines to the progress window and ends with a Result
 * holding the outcome and the last lines. A caller passes a failed Result to FailureLead, which
 * adds the cause that FailureCause finds in those lines. The wording table is matched against the
 * tool's English messages, so it must follow them.
 */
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

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The search path is tried only when nothing is stored. A stored path that no longer names a
    // file goes on to the picker, which then opens in that path's folder.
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
        // At this point gbak still holds the path that failed, and the text names it.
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
    // A password inherited from the surrounding environment would otherwise be sent along with
    // this user's name when no password is set.
    env.remove(u"ISC_PASSWORD"_s);
    if (!m_password.isEmpty()) env.insert(u"ISC_PASSWORD"_s, m_password);
    return env;
}

namespace {

// gbak's question for the next volume of a file that ended early or could not
// be written further: "... Press return to reopen that file, or type a new
// name followed by return to open a different file.  Name: ".
bool gbakQuestion(const QString &line)
{
    return line.contains(u"Press return to reopen"_s) || line.contains(u"followed by return to open"_s);
}

// The last non-empty lines of the tool's output without its question: its error text.
QString gbakLastLines(const QStringList &lines, int count)
{
    // Walks back from the end and prepends, so the newest lines are chosen but stay in their
    // printed order.
    QStringList tail;
    for (qsizetype i = lines.size() - 1; i >= 0 && tail.size() < count; --i)
        if (!lines[i].trimmed().isEmpty() && !gbakQuestion(lines[i])) tail.prepend(lines[i].trimmed());
    return tail.join(u'\n');
}

}

namespace {

// What the tool's lines say went wrong, first match wins: the words (lower
// case) and the cause the clerk reads after a restore's safety backup (none:
// as after a backup), after a backup and after a restore. The safety backup
// is written beside the chosen file: its causes name that folder's side,
// never the chosen file.
struct CauseWords {
    std::initializer_list<const char16_t *> words;
    const char16_t *safety;
    const char16_t *backup;
    const char16_t *restore;
};
// Row order matters, because a row is tried against the whole text before the next one. Output
// with both "I/O error" and "No space left" names the full disk, since the general "i/o error"
// stands last. "unexpected end of file" must likewise come before the row with the bare
// "unexpected", or a truncated file would be told as a damaged one. A new row belongs above any
// row whose words its message also contains.
const CauseWords failureCauses[] = {
    {{u"no space left", u"disk full"}, u"保存先のディスクの空き容量が足りません。", u"ディスクの空き容量が足りません。",
     u"ディスクの空き容量が足りません。"},
    {{u"in use"}, nullptr, u"他のコンピュータまたはプログラムがデータベースを使用しています。",
     u"他のコンピュータまたはプログラムがデータベースを使用しています。"},
    {{u"shutdown"}, nullptr, u"データベースがシャットダウンされているため使用できません。",
     u"データベースがシャットダウンされているため使用できません。"},
    {{u"backup incomplete"}, u"保存先に最後まで書き込めませんでした。\r\n　保存先のディスクの空き容量を確認してください。",
     u"バックアップファイルを最後まで書き込めませんでした。\r\n　保存先の空き容量を確認してください。",
     u"バックアップファイルが途中で切れています。"},
    {{u"unexpected end of file", u"end of file"}, u"保存先に最後まで書き込めませんでした。",
     u"バックアップファイルが途中で切れています。", u"バックアップファイルが途中で切れています。"},
    {{u"expected backup version", u"unsupported on-disk structure"}, nullptr,
     u"このプログラムでは読めない版のバックアップファイルです。", u"このプログラムでは読めない版のバックアップファイルです。"},
    {{u"expected backup description record", u"not a valid backup", u"backup file is not"}, nullptr,
     u"指定されたファイルはバックアップファイルではありません。", u"指定されたファイルはバックアップファイルではありません。"},
    {{u"do not recognize", u"expected xdr", u"string truncated", u"bad attribute", u"unexpected"}, nullptr,
     u"バックアップファイルが壊れています。", u"バックアップファイルが壊れています。"},
    {{u"user name and password", u"login"}, nullptr, u"データベースにログインできませんでした。",
     u"データベースにログインできませんでした。"},
    {{u"cannot open backup file"},
     u"保存先のフォルダにファイルを作成できませんでした。\r\n　フォルダに書き込めるか確認してください。",
     u"バックアップファイルを作成できませんでした。\r\n　保存先に書き込めるか確認してください。",
     u"バックアップファイルを読めませんでした。\r\n　ファイルがあるか、読み取りできるか確認してください。"},
    {{u"permission denied", u"read-only"}, u"保存先のフォルダに書き込む権限がありません。",
     u"ファイルに書き込む権限がありません。", u"ファイルに書き込む権限がありません。"},
    {{u"i/o error"}, u"保存先のファイルの読み書きに失敗しました。", u"ファイルの読み書きに失敗しました。",
     u"ファイルの読み書きに失敗しました。"},
};

}

QString GbakTool::FailureCause(Operation operation, const Result &result)
{
    const bool restore = operation == Operation::Restore;
    // A killed tool had no chance to say why, so its lines are not searched.
    if (result.killed)
        return restore ? u"リストアの処理が途中で終了しました。"_s : u"バックアップの処理が途中で終了しました。"_s;
    // The table's words are lower case, so the text must be too.
    const QString lines = result.message.toLower();
    for (const CauseWords &c : failureCauses) {
        // A safety backup without a text of its own takes the backup text: "in use" has a null
        // safety entry and gives the backup column's sentence, while "disk full" gives the one
        // about the destination disk.
        if (std::any_of(c.words.begin(), c.words.end(),
                        [&lines](const char16_t *w) { return lines.contains(QString::fromUtf16(w)); }))
            return QString::fromUtf16(restore                                          ? c.restore
                                      : operation == Operation::SafetyBackup && c.safety ? c.safety
                                                                                         : c.backup);
    }
    return u"処理中にエラーが発生しました。"_s;
}

QString GbakTool::FailureLead(Operation operation, const Result &result)
{
    // Restore leaves the switch for the return at the end. Without a default label the compiler
    // can point out a new Operation that has no text.
    switch (operation) {
    case Operation::Backup: return u"バックアップに失敗しました。\r\n\r\n※"_s + FailureCause(operation, result);
    case Operation::Restore: break;
    case Operation::SafetyBackup:
        return u"リストアに失敗しました。\r\n\r\n※リストアの前に、復元前のデータのバックアップを保存できませんでした。\r\n　"_s
               + FailureCause(operation, result);
    }
    return u"リストアに失敗しました。\r\n\r\n※"_s + FailureCause(operation, result);
}

GbakTool::Result GbakTool::Run(const QStringList &switches, const QStringList &files, const QString &caption,
                               int tables, QWidget *parent) const
{
    QProcess gbak;
    gbak.setProgram(m_program);
    gbak.setArguments(switches + QStringList{u"-user"_s, m_user} + files);
    gbak.setProcessEnvironment(Environment());
    // gbak's messages and errors must arrive in one stream, as readOutput reads only one and the
    // last lines become the error text.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.setStandardInputFile(QProcess::nullDevice());
    // Taken before the fork, so that the child can compare it with its parent's id.
    const pid_t program = ::getpid();
    gbak.setChildProcessModifier([program] {
        // No terminal to ask on (gbak asks on /dev/tty when it can), killed
        // with this program, files for the owner only.
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl. If the program died between
        // the fork and that call, the child already has another parent and must end itself.
        if (::getppid() != program) ::_exit(127);
        ::umask(077);
    });
    gbak.start(QIODevice::ReadOnly);
    // Checked before the progress window is made, so a tool that does not start shows none.
    if (!gbak.waitForStarted()) return {Outcome::StartFailed, gbak.errorString()};

    // The maximum stays at least 1, also when the caller counted no tables.
    ProgressRun run(parent, caption, std::max(tables, 1));
    // The window can be destroyed while the event loop below runs. The pointer then becomes null,
    // which the loop takes as a cancellation.
    const QPointer<TF_progress> progress = run.window();

    QStringList lines;
    QString pending;
    bool cancelled = false;
    bool asked = false;
    // Output arrives in arbitrary pieces, so an unfinished line waits in pending for the next
    // read: "restoring data for ta" is counted only once "ble X" and its line break have come.
    const auto readOutput = [&] {
        pending += QString::fromLocal8Bit(gbak.readAll());
        qsizetype end;
        while ((end = pending.indexOf(u'\n')) >= 0) {
            const QString line = pending.left(end);
            pending.remove(0, end + 1);
            // "writing data for table X" (backup), "restoring data for table X" (restore)
            if (line.contains(u" for table "_s) && progress) {
                progress->SetCount(progress->Count() + 1);
                // The count may pass the estimate while the bar stops at its end: the 12th table
                // of an expected 10 still shows 10.
                progress->PB_NOW->setValue(std::min(progress->Count(), progress->PB_NOW->maximum()));
            }
            asked = asked || gbakQuestion(line);
            lines << line;
            // Keeps a long run from piling up its output; the error text needs only the last 20
            // usable lines.
            if (lines.size() > 200) lines.removeFirst();
        }
        // The question ends without a line break: its answer is never coming.
        if (gbakQuestion(pending)) {
            asked = true;
            lines << pending;
            pending.clear();
        }
    };
    // Each round waits at most 100 ms, or less when the tool finishes, then reads the output and
    // looks at the cancel flag. The nested event loop keeps the window painted and its button
    // working, so other code of the program can run during this call.
    while (gbak.state() != QProcess::NotRunning) {
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        QObject::connect(&gbak, &QProcess::finished, &wait, &QEventLoop::quit);
        wait.exec();
        readOutput();
        // Tested after each wait, also when the tool ended in that same round. Cancelled therefore
        // does not prove that the work was left undone, and a caller has to look at the database
        // itself.
        if (!progress || progress->CancelFlg()) {
            cancelled = true;
            gbak.kill();
            // Waits without a limit until the process is gone, so the caller does not touch files
            // or a database the tool still holds.
            gbak.waitForFinished(-1);
            break;
        }
    }
    // Collects what was written between the last read and the end, then the final line if it had
    // no line break.
    readOutput();
    if (!pending.isEmpty()) lines << pending;
    if (progress) progress->close();
    // Must come before the exit checks: the kill above counts as a crash and would be reported as
    // a failure.
    if (cancelled) return {Outcome::Cancelled, {}};
    // A question counts as a failure even with exit code 0, because the tool could not finish its
    // file.
    if (asked || gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0) {
        QString text = gbakLastLines(lines, 20);
        if (text.isEmpty()) text = gbak.errorString();
        // Set only when a signal ended the tool without a question. After a question the cause is
        // read from the lines instead.
        return {Outcome::Failed, text, !asked && gbak.exitStatus() == QProcess::CrashExit};
    }
    return {Outcome::Done, {}};
}
