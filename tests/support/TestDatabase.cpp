/*
 * Gives each test program its own copy of a business database without running the schema scripts
 * every time. The scripts are run once into a template kept in the temporary folder under a name
 * hashed from them, and createFresh copies that file into a scratch folder of this process. The
 * other functions work on such databases: they open connections, commit single statements or lift
 * the amount check for a while.
 */
#include "TestDatabase.h"

#include "core/fb/FbMaster.h"
#include "core/fb/FbQuery.h"
#include "schema/SchemaCreator.h"

#include <firebird/Interface.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <unistd.h>

namespace {
QTemporaryDir &scratch()
{
    // One folder for the whole process, made on first use and removed with its databases when the
    // static is destroyed at exit.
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

// Test databases do not wait for the disk on every commit: their file is
// scratch, so the header's forced-writes flag is turned off once, on the
// template that every copy starts from.
void TestDatabase::writeAsync(const QString &path)
{
    using namespace Firebird;
    IMaster *m = fb::master();
    ThrowStatusWrapper st(m->getStatus());
    IXpbBuilder *dpb = nullptr;
    IAttachment *att = nullptr;
    IProvider *prov = m->getDispatcher();
    try {
        dpb = m->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        const QByteArray file = path.toLocal8Bit();
        att = prov->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        att->detach(&st);
        // A successful detach has already given up the interface, so the pointer is cleared to
        // keep the handler below from releasing it again.
        att = nullptr;
    } catch (const FbException &) {
        if (att) att->release();
        if (dpb) dpb->dispose();
        prov->release();
        st.dispose();
        throw fb::FbError(QStringLiteral("テスト用データベースの書込み方法を変更できません。"));
    }
    dpb->dispose();
    prov->release();
    st.dispose();
}

// Test programs share one database built from the current schema scripts
// (named by their hash); each program works on its own copy.
static QString templateDatabase()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // This fixed text is part of the template's name: changing it makes every program build a new
    // template, which is needed when the preparation changes but the scripts do not.
    hash.addData(QByteArrayLiteral("async writes"));
    for (const QString &file : SchemaCreator::scripts(SchemaCreator::Business)) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) hash.addData(f.readAll());
        hash.addData(file.toUtf8());
    }
    const QString dir = QDir::tempPath() + QStringLiteral("/ravomenda-test-templates-%1").arg(::geteuid());
    QDir().mkpath(dir);
    const QString path = dir + u'/' + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".fdb");
    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock older than two minutes (120000 ms) may count as left behind, so a build must stay
    // shorter than that.
    lock.setStaleLockTime(120000);
    lock.lock();
    if (!QFile::exists(path)) {
        // Built under another name and renamed only when complete, so a file at path is a finished
        // template; what a broken-off build left is removed first.
        const QString building = path + QStringLiteral(".new");
        QFile::remove(building);
        SchemaCreator::create(building, SchemaCreator::Business);
        TestDatabase::writeAsync(building);
        QFile::rename(building, path);
    }
    return path;
}

QString TestDatabase::createFresh(const QString &name)
{
    const QString path = scratch().path() + u'/' + name;
    // QFile::copy does not overwrite, so an earlier database of the same name has to go first.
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

void TestDatabase::asOlderVersion(fb::Connection &c, const std::function<void()> &write)
{
    c.executeImmediate(QStringLiteral("ALTER DOMAIN D_AMOUNT DROP CONSTRAINT"));
    try {
        write();
    } catch (...) {
        // The check is put back before the exception goes on, so a failing write does not leave
        // the domain open for later tests. With it, 9999999999 is accepted and 10000000000
        // refused.
        c.executeImmediate(QStringLiteral("ALTER DOMAIN D_AMOUNT ADD CHECK (VALUE IS NULL OR VALUE BETWEEN -9999999999 AND 9999999999)"));
        throw;
    }
    c.executeImmediate(QStringLiteral("ALTER DOMAIN D_AMOUNT ADD CHECK (VALUE IS NULL OR VALUE BETWEEN -9999999999 AND 9999999999)"));
}

void TestDatabase::commit(fb::Connection &c, const QString &sql, const QVariantMap &params)
{
    fb::TransactionGuard tr(c);
    fb::Query q(c, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    q.close();
    tr.commit();
}
