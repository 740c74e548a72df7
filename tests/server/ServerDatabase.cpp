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

ServerDatabase::ServerDatabase()
{
    const QString dir = qEnvironmentVariable("RAVOMENDA_TEST_SERVER_DIR", QStringLiteral("/var/tmp"));
    const QString file = dir + QStringLiteral("/server-test-%1.fdb").arg(QDateTime::currentMSecsSinceEpoch());
    m_conn = qEnvironmentVariable("RAVOMENDA_TEST_SERVER") + u':' + file;
    fb::Connection c;
    configure(c, m_conn);
    c.createDatabase();
    SchemaCreator::apply(c, SchemaCreator::Business);
    c.close();
}

std::unique_ptr<fb::Connection> ServerDatabase::connect() const
{
    auto c = std::make_unique<fb::Connection>();
    configure(*c, m_conn);
    c->open();
    return c;
}

QApplication &ServerDatabase::application()
{
    static int argc = 1;
    static char name[] = "server_tests";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance())
        ? qobject_cast<QApplication *>(QCoreApplication::instance()) : new QApplication(argc, argv);
    return *app;
}
