/*
 * Supplies the database user name and password from process-wide state. password() tries the
 * cache, the environment, the secret store and then the asker, and stops at the first non-empty
 * answer. storePassword() fills the same cache, so a newly saved password takes effect at once.
 */
#include "DbLogin.h"
#include "Registry.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

#ifdef RAVOMENDA_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace DbLogin {

namespace {
QString &cache() { static QString p; return p; }
bool &asked() { static bool a = false; return a; }
const QString kService = QStringLiteral("Ravomenda5");

// Waits for the asynchronous job in a local event loop, so other events of the program run
// meanwhile. An error, a time-out or a build without the keychain gives an empty string.
QString readSecretStore(const QString &account)
{
#ifdef RAVOMENDA_HAVE_KEYCHAIN
    // The job deletes itself when it finishes, also after a time-out here.
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(account);
    auto result = std::make_shared<QString>();
    QEventLoop loop;
    // With the loop as context object, the connection ends with it, and a job finishing after the
    // time-out cannot reach a dead loop.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&loop, result](QKeychain::Job *j) {
        if (j->error() == QKeychain::NoError)
            *result = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return *result;
#else
    Q_UNUSED(account);
#endif
    return {};
}
}

QString user()
{
    const QString u = Registry(Registry::Root + QStringLiteral("\\Path")).ReadString(QStringLiteral("DBUser"));
    return u.isEmpty() ? QStringLiteral("SYSDBA") : u;
}

QString password(const std::function<QString()> &asker)
{
    if (!cache().isEmpty()) return cache();
    const QString env = qEnvironmentVariable("ISC_PASSWORD");
    if (!env.isEmpty()) return cache() = env;
    const QString stored = readSecretStore(user());
    if (!stored.isEmpty()) return cache() = stored;
    if (asker && !asked()) {
        // Set before the call, so a cancelled prompt, which leaves the cache empty, is not
        // repeated.
        asked() = true;
        cache() = asker();
    }
    return cache();
}

QString cachedPassword() { return cache(); }

// False means not saved, yet the cache already holds the new password.
bool storePassword(const QString &pw)
{
    cache() = pw;
#ifdef RAVOMENDA_HAVE_KEYCHAIN
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setKey(user());
    job->setTextData(pw);
    auto ok = std::make_shared<bool>(false);
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&loop, ok](QKeychain::Job *j) {
        *ok = j->error() == QKeychain::NoError;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return *ok;
#else
    return false;
#endif
}

void reset() { cache().clear(); asked() = false; }

}
