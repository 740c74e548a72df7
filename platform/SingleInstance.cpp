#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace {
const QByteArray kRestore = QByteArrayLiteral("RESTORE\n");
}

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent)
{
    const QString user = QString::number(::getuid());
    m_serverName = name + QLatin1Char('-') + user;
    // The user's runtime folder, or the shared temporary folder (the name has the user id).
    const QString dir = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
        ? QDir::tempPath()
        : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    m_lockPath = dir + QLatin1Char('/') + m_serverName + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    m_lock->setStaleLockTime(0); // stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // A socket left by a killed copy would make listen() fail.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    m_server->listen(m_serverName);
    return true;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket *s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (s->readAll().contains(kRestore.trimmed())) emit restoreRequested();
            s->disconnectFromServer();
        });
    }
}

bool SingleInstance::notifyRunning(int timeoutMs)
{
    QLocalSocket s;
    // The first copy may still be starting: try again for a while.
    QElapsedTimer t;
    t.start();
    while (true) {
        s.connectToServer(m_serverName);
        if (s.waitForConnected(200)) break;
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(100);
    }
    s.write(kRestore);
    s.waitForBytesWritten(timeoutMs);
    s.waitForDisconnected(timeoutMs);
    return true;
}

#include "moc_SingleInstance.cpp"
