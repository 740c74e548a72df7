#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QWidget;

// Firebird's backup tool gbak, run as a hidden child process with an
// argument list. The database password reaches it only through its
// environment (ISC_PASSWORD), never on its command line.
class GbakTool {
public:
    // The texts of the backup or the restore when the tool is missing.
    struct Wording {
        QString missing;   // warning before the picker
        QString refused;   // error after a cancelled picker, before the path
        QString pickerName;  // object name of the picker
    };
    static Wording BackupWording();
    static Wording RestoreWording();

    // \Path GBAKPath under the settings root, else gbak on the search path.
    // A path that names no file (a stored one that has gone too) is asked for
    // with the picker, whose choice is stored in GBAKPath at once. Empty when
    // the picker was cancelled (after the warning and the error).
    static QString Locate(const QString &registryRoot, const Wording &wording, QWidget *parent);

    enum class Outcome {
        Done,         // the tool ended with exit code 0
        Failed,       // it ended with another code, or asked a question (message: its last lines)
        Cancelled,    // "中止" ended it
        StartFailed,  // it could not be started (message: the system's text)
    };
    struct Result {
        Outcome outcome = Outcome::Done;
        QString message;
        bool killed = false;   // Failed: ended by a signal from outside
        bool ok() const { return outcome == Outcome::Done; }
    };
    // SafetyBackup: the backup a restore in place writes first, beside the chosen file.
    enum class Operation { Backup, Restore, SafetyBackup };
    // The Japanese lead of a failure: "バックアップに失敗しました。" or
    // "リストアに失敗しました。" (after a safety backup: that it could not be
    // saved) and what went wrong, read from the tool's lines; the caller adds
    // the place and what became of the data.
    static QString FailureLead(Operation operation, const Result &result);
    // The cause alone, as the lead names it.
    static QString FailureCause(Operation operation, const Result &result);

    GbakTool(QString program, QString user, QString password);

    // The program's environment with the login: ISC_USER, and ISC_PASSWORD
    // when there is a password (removed otherwise).
    QProcessEnvironment Environment() const;

    // Runs the tool with "-user" and the user name added after the
    // switches and waits for it, letting window messages through (100 ms per
    // check). While it runs the progress window shows with the caption,
    // advancing with each table the tool reports against `tables`; its
    // "中止" kills the tool. The tool runs in a session of its own with
    // nothing on its input, so it can never wait on a question (a full or
    // truncated volume makes it ask for the next one: that ends it as a
    // failure), and it is killed when this program dies. Files it writes are
    // readable by their owner only.
    Result Run(const QStringList &switches, const QStringList &files, const QString &caption, int tables,
               QWidget *parent) const;

    QString program() const { return m_program; }

private:
    QString m_program;
    QString m_user;
    QString m_password;
};
