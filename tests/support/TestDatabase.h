#pragma once
#include "core/fb/FbConnection.h"

#include <QString>
#include <QVariantMap>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A fresh business database in a temporary folder, made once per test program
// from the base schema. Connections are embedded unless RAVOMENDA_TEST_SERVER
// names a server ("127.0.0.1") whose firebird user can write RAVOMENDA_TEST_SERVER_DIR.
class TestDatabase {
public:
    static TestDatabase &shared();
    QString path() const { return m_path; }
    // A new connection string for the database (server form when a server is used).
    QString connectionString() const;
    std::unique_ptr<fb::Connection> connect() const;
    // Creates another fresh database (for tests that need an empty one).
    static QString createFresh(const QString &name);
    // Runs write as a version before the database kept the range of amounts
    // did: the amount domain's check is off meanwhile, so a number past the
    // range can be stored (the rows an older version left).
    static void asOlderVersion(fb::Connection &c, const std::function<void()> &write);
    // Commits on the file no longer wait for the disk (a scratch file).
    static void writeAsync(const QString &path);
    // One statement on c in a transaction of its own, committed.
    static void commit(fb::Connection &c, const QString &sql, const QVariantMap &params = {});

private:
    TestDatabase();
    QTemporaryDir m_dir;
    QString m_path;
};
