#include "TestDatabase.h"

#include "schema/SchemaCreator.h"

#include <QDir>
#include <QProcessEnvironment>

namespace {
QTemporaryDir &scratch()
{
    static QTemporaryDir d(QDir::tempPath() + QStringLiteral("/ravomenda-test-XXXXXX"));
    return d;
}
}

TestDatabase &TestDatabase::shared()
{
    static TestDatabase db;
    return db;
}

TestDatabase::TestDatabase()
{
    m_path = createFresh(QStringLiteral("DATA.FDB"));
}

QString TestDatabase::createFresh(const QString &name)
{
    const QString path = scratch().path() + u'/' + name;
    QFile::remove(path);
    SchemaCreator::create(path, SchemaCreator::Business);
    return path;
}

QString TestDatabase::connectionString() const { return m_path; }

std::unique_ptr<fb::Connection> TestDatabase::connect() const
{
    auto c = std::make_unique<fb::Connection>();
    c->setDatabase(connectionString());
    c->open();
    return c;
}
