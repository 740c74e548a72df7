#include "TestDatabase.h"

#include "schema/SchemaCreator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <unistd.h>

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

// Test programs share one database built from the current schema scripts
// (named by their hash); each program works on its own copy.
static QString templateDatabase()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &file : SchemaCreator::scripts(SchemaCreator::Business)) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) hash.addData(f.readAll());
        hash.addData(file.toUtf8());
    }
    const QString dir = QDir::tempPath() + QStringLiteral("/ravomenda-test-templates-%1").arg(::geteuid());
    QDir().mkpath(dir);
    const QString path = dir + u'/' + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".fdb");
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(120000);
    lock.lock();
    if (!QFile::exists(path)) {
        const QString building = path + QStringLiteral(".new");
        QFile::remove(building);
        SchemaCreator::create(building, SchemaCreator::Business);
        QFile::rename(building, path);
    }
    return path;
}

QString TestDatabase::createFresh(const QString &name)
{
    const QString path = scratch().path() + u'/' + name;
    QFile::remove(path);
    if (!QFile::copy(templateDatabase(), path))
        throw fb::FbError(QStringLiteral("テスト用データベースを作成できません。"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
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
