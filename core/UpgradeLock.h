#pragma once
#include <QString>

// One upgrade of one database at a time among the programs that share a
// script folder: a lock file per database there, held while the upgrade
// runs. A second upgrade of the same database waits for it, letting events
// through, and then finds the work done. The system releases the lock of a
// program that dies.
class UpgradeLock {
public:
    UpgradeLock(const QString &folder, const QString &database);
    ~UpgradeLock();
    UpgradeLock(const UpgradeLock &) = delete;
    UpgradeLock &operator=(const UpgradeLock &) = delete;

    // Waits until this program holds the lock; false (with the system's
    // reason) when the lock file cannot be made.
    bool acquire(QString *error);
    // Takes the lock when it is free; false when another holds it or it
    // cannot be made (acquire then tells why).
    bool tryAcquire();
    bool held() const { return m_fd >= 0 && m_held; }
    // The lock file of a database in a folder.
    static QString FilePath(const QString &folder, const QString &database);

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};
