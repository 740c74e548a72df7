/*
 * Serialises upgrades with flock on a file whose name is derived from the database. acquire
 * repeats tryAcquire until it succeeds or meets a real error, and the destructor releases the
 * lock.
 */
#include "UpgradeLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// One name per database: a local file by its real path, a server's by its
// connection string.
QString databaseKey(const QString &database)
{
    const QFileInfo file(database);
    // A link and its target give the same key; canonicalFilePath is empty for a missing file,
    // hence the absolute path below.
    if (!database.contains(u':') && file.exists()) return file.canonicalFilePath();
    if (!database.contains(u':')) return file.absoluteFilePath();
    return database.trimmed().toLower();
}
}

QString UpgradeLock::FilePath(const QString &folder, const QString &database)
{
    const QByteArray hash = QCryptographicHash::hash(databaseKey(database).toUtf8(), QCryptographicHash::Sha1);
    return folder + QStringLiteral("/UPDATE_") + QString::fromLatin1(hash.toHex().left(16)) + QStringLiteral(".lock");
}

UpgradeLock::UpgradeLock(const QString &folder, const QString &database) : m_path(FilePath(folder, database)) {}

UpgradeLock::~UpgradeLock()
{
    if (m_fd < 0) return;
    if (m_held) ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

bool UpgradeLock::tryAcquire()
{
    if (held()) return true;
    if (m_fd < 0) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        // O_CLOEXEC keeps child programs from inheriting the descriptor and with it the lock.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) return false;
    }
    m_held = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    return m_held;
}

bool UpgradeLock::acquire(QString *error)
{
    for (;;) {
        if (tryAcquire()) return true;
        // EWOULDBLOCK means another holder and EINTR an interrupted call; both are retried,
        // without a time limit.
        if (m_fd < 0 || (errno != EWOULDBLOCK && errno != EINTR)) {
            if (error) *error = QDir::toNativeSeparators(m_path) + u'\n' + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // Event handlers can run inside this call while it waits.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        QThread::msleep(50);
    }
}
