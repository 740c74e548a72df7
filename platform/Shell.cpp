/*
 * Opens files and links through the desktop, builds encoded links, starts detached programs and
 * checks whether a file is in use. StartProgram() goes through StartDetached(), the one place
 * where a replacement starter can step in. Failures come back as false without a message.
 */
#include "Shell.h"

#include <QUrlQuery>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Shell {

bool OpenFile(const QString &path)
{
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool OpenUrl(const QString &url)
{
    // fromUserInput() completes typed addresses, so a bare host name gets a scheme. Unlike the
    // QUrl overload, this one does not restrict the scheme.
    const QUrl u = QUrl::fromUserInput(url);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

bool IsWebAddress(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && !u.host().isEmpty()
        && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https"));
}

bool OpenUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid()
        || (scheme != QLatin1String("mailto") && scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

QUrl MailLink(const QString &address, const QString &subject, const QString &body)
{
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address as literal text, so a "?" in it is encoded and cannot begin
    // the query.
    u.setPath(address, QUrl::DecodedMode);
    u.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject))
                   + QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body)),
               QUrl::StrictMode);
    // StrictMode keeps the percent codes made above as they are.
    return u;
}

QUrl PlaceLink(const QString &service, const QString &place)
{
    QUrl u(service.trimmed());
    QString path = u.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    path += QStringLiteral("/maps/place/") + QString::fromLatin1(QUrl::toPercentEncoding(place));
    u.setPath(path, QUrl::StrictMode);
    return u;
}

namespace {
Starter starter;
}

bool StartDetached(QProcess &process, qint64 *pid)
{
    // Cleared first because a replacement starter has no access to pid; the caller then sees 0.
    if (pid) *pid = 0;
    if (starter) return starter(process);
    return process.startDetached(pid);
}

Starter SetStarter(Starter s)
{
    return std::exchange(starter, std::move(s));
}

bool StartProgram(const QString &program, const QStringList &arguments,
                  const QString &workingDirectory)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.setWorkingDirectory(workingDirectory);
    // A detached program outlives the local QProcess.
    return StartDetached(p);
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

bool FileInUse(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists()) return false;
    const QString dir = fi.absolutePath() + QLatin1Char('/');
    if (QFileInfo::exists(dir + QStringLiteral(".~lock.") + fi.fileName() + QLatin1Char('#'))
        || QFileInfo::exists(dir + QStringLiteral("~$") + fi.fileName()))
        return true;
    const int fd = ::open(QFile::encodeName(fi.absoluteFilePath()).constData(), O_RDONLY);
    // A file that cannot be opened for reading is reported as not in use.
    if (fd < 0) return false;
    struct flock fl {};
    // Asking about a write lock finds both read and write locks of other processes. F_GETLK takes
    // no lock itself, and the zero start and length cover the whole file.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    bool locked = false;
    if (::fcntl(fd, F_GETLK, &fl) == 0) locked = fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

}
