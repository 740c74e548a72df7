#pragma once
#include <QString>
#include <QStringList>

// Runs a list of statement lines through Firebird's command-line tool
// (isql-fb on Debian) against one database. The script file holds no
// password: the login reaches isql through its environment only.
class IsqlRunner {
public:
    enum class Outcome {
        Done,         // isql ran every statement
        NotFound,     // no isql program
        Refused,      // the database or user cannot be written into the script
        WriteFailed,  // the script file could not be written
        StartFailed,  // isql could not be started
        Rejected,     // isql refused a statement (message: its error output)
    };
    struct Result {
        Outcome outcome = Outcome::Done;
        QString message;
        bool ok() const { return outcome == Outcome::Done; }
    };

    // The program to run: set explicitly, or found in the Firebird folder
    // ($FIREBIRD, /opt/firebird) or on the PATH. Empty when there is none.
    void setProgram(const QString &path) { m_program = path; }
    QString program() const;
    static QString locate();

    // Folder of the script files: by default "Ravomenda5" in the documents
    // folder. Each run writes a script of its own there ("UPDATE_*.SQL"), so
    // that runs of several programs never share one.
    void setScriptFolder(const QString &folder) { m_folder = folder; }
    QString scriptFolder() const;

    // True for a connection string that names a file on this computer (the
    // embedded engine opens it), false for "server:path" and other remote forms.
    static bool isLocalDatabase(const QString &database);

    // Puts "SET NAMES SJIS;" and the connect line above the lines and
    // "COMMIT;" and "EXIT;" below them. False (with a message) when the
    // database or the user holds a double quote or a line break.
    static bool completeScript(QStringList &lines, const QString &database, const QString &user,
                               QString *error = nullptr);
    // The file's bytes: code page 932, every line ended by CR LF. The connect
    // line names the database in the encoding of this system's file names,
    // which is how isql hands it to the engine.
    static QByteArray encodeScript(const QStringList &lines);

    // Completes the lines in place, writes the script (creating its folder),
    // runs isql on it and waits, letting events through, then deletes the file.
    Result run(QStringList &lines, const QString &database, const QString &user,
               const QString &password) const;

private:
    QString m_program;
    QString m_folder;
};
