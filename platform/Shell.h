#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QProcess;
class QUrl;

// Opening documents, web pages and programs through the desktop. Nothing is
// ever passed through a shell command line. Each returns false on failure and
// shows nothing.
namespace Shell {

// Opens a file with the desktop's default program.
bool OpenFile(const QString &path);
// Opens an address (http, https, mailto) in the default program;
// characters outside the URL syntax are percent-encoded.
bool OpenUrl(const QString &url);
// True for an http or https address with a host (what a stored page address may open).
bool IsWebAddress(const QString &url);
// Opens a link built with QUrl; only mailto:, http: and https: are opened.
bool OpenUrl(const QUrl &url);
// "mailto:<address>?subject=<subject>&body=<body>": the address is one
// encoded path (its text cannot add recipients or fields), subject and body
// are encoded as they stand (a line break becomes %0D%0A).
QUrl MailLink(const QString &address, const QString &subject = {}, const QString &body = {});
// A map service's place page: the service's address (scheme and host),
// "/maps/place/" and the place as one encoded path segment.
QUrl PlaceLink(const QString &service, const QString &place);
// Starts a program detached, with an argument list.
bool StartProgram(const QString &program, const QStringList &arguments = {},
                  const QString &workingDirectory = {});
// Starts the process as set up on `process` (program, arguments, environment,
// working folder, output files) detached; `pid` receives its process id.
bool StartDetached(QProcess &process, qint64 *pid = nullptr);
// Replaces the real start of StartProgram and StartDetached (tests see what
// would run); returns the previous starter. nullptr restores the real start.
using Starter = std::function<bool(QProcess &process)>;
Starter SetStarter(Starter starter);
// The user's documents folder.
QString DocumentsFolder();
// The folder of the running program.
QString ProgramFolder();
// True when the file exists and another program has it open: an office
// lock file (".~lock.<name>#" or "~$<name>") beside it, or an advisory lock on it.
bool FileInUse(const QString &path);

}
