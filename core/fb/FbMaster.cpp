#include "FbMaster.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <firebird/Interface.h>
#include <ibase.h>

#include <clocale>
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

// The engine and its tools read a file name in the character set of the
// process's locale: one that is not UTF-8 (the plain "C" locale) cannot
// name a file with Japanese characters. This process and the tools it
// starts read names as UTF-8, the encoding the program writes them in.
void ensureUtf8FileNames()
{
    const auto isUtf8 = [](const char *name) {
        const QByteArray n = QByteArray(name ? name : "").toUpper();
        return n.contains("UTF-8") || n.contains("UTF8");
    };
    if (!isUtf8(std::setlocale(LC_CTYPE, nullptr))) {
        const char *fromEnvironment = std::setlocale(LC_CTYPE, "");
        if (!fromEnvironment || !isUtf8(fromEnvironment)) std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    if (qEnvironmentVariableIsSet("LC_ALL") && !isUtf8(qgetenv("LC_ALL").constData())) qputenv("LC_ALL", "C.UTF-8");
    if (!isUtf8(qgetenv("LC_ALL").constData()) && !isUtf8(qgetenv("LC_CTYPE").constData())
        && !isUtf8(qgetenv("LANG").constData()))
        qputenv("LC_CTYPE", "C.UTF-8");
}
}

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = [] {
        ensureLockFolder();
        ensureUtf8FileNames();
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
