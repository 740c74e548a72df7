/*
 * Gives the server tests their databases, connections and QApplication, with the server, folder
 * and password taken from environment variables. A test asks available() first; shared() then
 * creates one database on first use, and connect() opens separate connections to it that can act
 * as different workstations. Connections made here pass through configure() before they are opened
 * or create a database.
 */
#include "ServerDatabase.h"

#include "schema/SchemaCreator.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

bool ServerDatabase::available()
{
    if (!qEnvironmentVariableIsEmpty("RAVOMENDA_TEST_SERVER")) return true;
    if (!qEnvironmentVariableIsEmpty("RAVOMENDA_TEST_SERVER_REQUIRED"))
        ADD_FAILURE() << "the test command started a Firebird server, but none answers on 127.0.0.1:3050";
    return false;
}

QString ServerDatabase::password() { return qEnvironmentVariable("RAVOMENDA_TEST_SERVER_PASSWORD"); }

ServerDatabase &ServerDatabase::shared()
{
    static ServerDatabase db;
    return db;
}

void ServerDatabase::configure(fb::Connection &c, const QString &database)
{
    c.setDatabase(database);
    c.setUser(QStringLiteral("SYSDBA"));
    c.setPassword(password());
}

ServerDatabase::ServerDatabase() : m_conn(createFresh()) {}

QString ServerDatabase::createFresh()
{
    // Keeps the names apart when two databases are made within the same millisecond.
    static int made = 0;
    const QString dir = qEnvironmentVariable("RAVOMENDA_TEST_SERVER_DIR", QStringLiteral("/var/tmp"));
    const QString file =
        dir + QStringLiteral("/server-test-%1-%2.fdb").arg(QDateTime::currentMSecsSinceEpoch()).arg(++made);
    const QString conn = qEnvironmentVariable("RAVOMENDA_TEST_SERVER") + u':' + file;
    fb::Connection c;
    configure(c, conn);
    c.createDatabase();
    SchemaCreator::apply(c, SchemaCreator::Business);
    c.close();
    return conn;
}

QString ServerDatabase::withPort(const QString &connection)
{
    // The host ends at the first colon: "host:/var/tmp/a.fdb" becomes "host/3050:/var/tmp/a.fdb".
    // A host that already has a slash carries a port and is returned unchanged.
    const qsizetype colon = connection.indexOf(u':');
    const QString host = connection.left(colon);
    if (host.contains(u'/')) return connection;
    return host + QStringLiteral("/3050") + connection.mid(colon);
}

std::unique_ptr<fb::Connection> ServerDatabase::connect(const QString &connection)
{
    auto c = std::make_unique<fb::Connection>();
    configure(*c, connection);
    c->open();
    return c;
}

QApplication &ServerDatabase::application()
{
    // QApplication keeps references to argc and argv, so they are static and last as long as it
    // does.
    static int argc = 1;
    static char name[] = "server_tests";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance())
        ? qobject_cast<QApplication *>(QCoreApplication::instance()) : new QApplication(argc, argv);
    return *app;
}
