#include "FbMaster.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <firebird/Interface.h>
#include <ibase.h>

#include <unistd.h>

namespace fb {

namespace {
void ensureLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
    const QByteArray standard("/tmp/firebird");
    if (::access(standard.constData(), W_OK | X_OK) == 0) return;
    if (!QFileInfo::exists(QString::fromLatin1(standard)) && ::access("/tmp", W_OK) == 0 && ::geteuid() == 0)
        return;  // root creates the standard folder itself
    const QString own = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::geteuid());
    QDir().mkpath(own);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Child processes (isql-fb, gbak) inherit it and share the same locks.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
}
}

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = [] {
        ensureLockFolder();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

void leaveSignalsToTheProgram()
{
    master();
    ISC_STATUS_ARRAY status {};
    fb_shutdown_callback(
        status,
        [](const int reason, const int, void *) -> int { return reason == fb_shutrsn_signal ? 1 : 0; },
        fb_shut_confirmation, nullptr);
}

}
