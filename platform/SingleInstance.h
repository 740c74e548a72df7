#pragma once
#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

// One running copy per user, named "Ravomenda5Mutex".
// The first copy holds a lock file (a copy that was killed leaves a stale lock
// that the next start takes over) and listens on a local socket whose name
// carries the user id, since the socket folder is shared by the machine.
// A second copy connects to it, sends the restore request and ends.
//
//   SingleInstance inst;
//   if (!inst.acquire()) { inst.notifyRunning(); return 0; }
//   QObject::connect(&inst, &SingleInstance::restoreRequested, ...);
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name = QStringLiteral("Ravomenda5Mutex"),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the only one (it then owns the name until it ends).
    bool acquire();
    // Second copy: asks the running copy to restore and raise its main window.
    // False when no running copy answered.
    bool notifyRunning(int timeoutMs = 2000);

    QString serverName() const { return m_serverName; }
    QString lockPath() const { return m_lockPath; }

signals:
    // The running copy received a restore request from a later start.
    void restoreRequested();

private:
    void onConnection();

    QString m_serverName;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
