/*
 * Runs SQL lines through the external isql program. The run method finds the program, wraps the
 * caller's lines with connect and commit statements, encodes them into a temporary script and
 * waits for the process to end. Each stage that fails returns its own Outcome, so later stages can
 * rely on the earlier ones having succeeded. The login goes into the child's environment, and only
 * the user name is also written into the script.
 */
#include "IsqlRunner.h"

#include "core/text/Cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
bool isProgram(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

// These values end up between double quotes on one script line, so a quote would end the string
// early and a line break would split the statement.
bool unsafeInQuotes(const QString &value)
{
    return value.contains(u'"') || value.contains(u'\r') || value.contains(u'\n');
}
}

// The folder from FIREBIRD is tried before /opt/firebird, and within each folder isql-fb comes
// before isql.
QString IsqlRunner::locate()
{
    QStringList folders;
    const QString root = qEnvironmentVariable("FIREBIRD");
    if (!root.isEmpty()) folders << root;
    folders << QStringLiteral("/opt/firebird");
    for (const QString &folder : folders) {
        for (const char *name : {"bin/isql-fb", "bin/isql"}) {
            const QString candidate = QDir(folder).filePath(QString::fromLatin1(name));
            if (isProgram(candidate)) return candidate;
        }
    }
    // Only isql-fb on the PATH: a plain "isql" there is usually unixODBC's.
    return QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
}

// An explicit path that is not an executable file gives an empty result; there is no fallback to
// the search, so a wrong setting shows up as NotFound.
QString IsqlRunner::program() const
{
    if (!m_program.isEmpty()) return isProgram(m_program) ? m_program : QString();
    return locate();
}

QString IsqlRunner::scriptFolder() const
{
    if (!m_folder.isEmpty()) return m_folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
           + QStringLiteral("/Ravomenda5");
}

// For example, "srv:/data/a.fdb" has its colon at index 3 and is remote, while "C:/data/a.fdb" has
// it at index 1 after a letter and is local.
bool IsqlRunner::isLocalDatabase(const QString &database)
{
    if (database.startsWith(QStringLiteral("\\\\")) || database.contains(QStringLiteral("://")))
        return false;
    const qsizetype colon = database.indexOf(u':');
    if (colon < 0) return true;
    // A drive letter (C:) is no server name.
    return colon == 1 && database.at(0).isLetter();
}

bool IsqlRunner::completeScript(QStringList &lines, const QString &database, const QString &user,
                                QString *error)
{
    if (unsafeInQuotes(database) || unsafeInQuotes(user)) {
        if (error)
            *error = QStringLiteral("データベースのパスまたはユーザー名に、isqlに渡せない文字（\"、改行）が含まれています。\n")
                     + database;
        return false;
    }
    // Prepending reverses the order, so SET NAMES ends up above CONNECT and is in force when the
    // connection is made.
    lines.prepend(QStringLiteral("CONNECT \"%1\" USER \"%2\";").arg(database, user));
    lines.prepend(QStringLiteral("SET NAMES SJIS;"));
    lines << QStringLiteral("COMMIT;") << QStringLiteral("EXIT;");
    return true;
}

QByteArray IsqlRunner::encodeScript(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        // The prefix must stay the same as the text completeScript writes, or the database path
        // would be encoded as code page 932.
        out += line.startsWith(QLatin1String("CONNECT \"")) ? QFile::encodeName(line) : cp932::encode(line);
        out += "\r\n";
    }
    return out;
}

IsqlRunner::Result IsqlRunner::run(QStringList &lines, const QString &database,
                                   const QString &user, const QString &password) const
{
    const QString isql = program();
    // Checked before the lines are completed, so the caller's list is unchanged when there is no
    // program.
    if (isql.isEmpty()) return {Outcome::NotFound, QStringLiteral("isql.exeが見つかりません。")};

    QString error;
    if (!completeScript(lines, database, user, &error)) return {Outcome::Refused, error};

    QByteArray bytes;
    try {
        bytes = encodeScript(lines);
    } catch (const cp932::EncodeError &e) {
        return {Outcome::WriteFailed, e.message()};
    }
    if (!QDir().mkpath(scriptFolder()))
        return {Outcome::WriteFailed,
                QStringLiteral("フォルダを作成できません。") + QDir::toNativeSeparators(scriptFolder())};
    // The run's own script, removed when the run ends.
    QTemporaryFile script(scriptFolder() + QStringLiteral("/UPDATE_XXXXXX.SQL"));
    // The flush pushes buffered bytes to disk, so a full disk is noticed here and isql never reads
    // a partial script.
    if (!script.open() || script.write(bytes) != bytes.size() || !script.flush())
        return {Outcome::WriteFailed, QDir::toNativeSeparators(script.fileName()) + u'\n' + script.errorString()};
    script.close();
    const QString path = script.fileName();

    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), user);
    if (!password.isEmpty()) env.insert(QStringLiteral("ISC_PASSWORD"), password);
    proc.setProcessEnvironment(env);
    // -b: stop at the first statement isql rejects; -q: no banner.
    proc.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), path});
    if (!proc.waitForStarted()) {
        const QString text = proc.errorString();
        return {Outcome::StartFailed, QStringLiteral("データベースの更新に失敗しました。") + text};
    }
    // Closes isql's standard input, so a read from it meets end of file instead of waiting
    // forever.
    proc.closeWriteChannel();
    while (!proc.waitForFinished(100)) {
        // waitForFinished also returns false when the process has already ended, so without this
        // test the loop might never stop.
        if (proc.state() == QProcess::NotRunning) break;
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    script.remove();

    const QString errors = cp932::decode(proc.readAllStandardError()).trimmed();
    // Error output counts as a failure even when the exit code is 0.
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0 || !errors.isEmpty()) {
        QString text = errors;
        if (text.isEmpty())
            text = QStringLiteral("isql exited with code %1.").arg(proc.exitCode());
        return {Outcome::Rejected, QStringLiteral("データベースの更新に失敗しました。\n") + text};
    }
    return {};
}
