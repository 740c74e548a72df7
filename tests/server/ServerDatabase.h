#pragma once
#include "core/fb/FbConnection.h"

#include <QString>
#include <memory>

// A database on the local Firebird server that tools/fbserver.sh starts
// (RAVOMENDA_TEST_SERVER, RAVOMENDA_TEST_SERVER_DIR, RAVOMENDA_TEST_SERVER_PASSWORD).
class QApplication;

class ServerDatabase {
public:
    // True when a test server answers. Without one the tests skip, unless the
    // test command asked for a server (RAVOMENDA_TEST_SERVER_REQUIRED): then
    // this also records a failure, so a run without the server never passes.
    static bool available();
    // Creates (once per program) a fresh business database on the server.
    static ServerDatabase &shared();
    // Creates another fresh business database; its connection string.
    static QString createFresh();
    // The same database named with the server's port, as a workstation
    // names a server on another computer (no local file to reach).
    static QString withPort(const QString &connection);
    QString connectionString() const { return m_conn; }
    static QString password();
    std::unique_ptr<fb::Connection> connect() const { return connect(m_conn); }
    static std::unique_ptr<fb::Connection> connect(const QString &connection);
    static void configure(fb::Connection &c, const QString &database);
    // The program's QApplication (offscreen unless a platform was chosen), made once.
    static QApplication &application();

private:
    ServerDatabase();
    QString m_conn;
};
