#pragma once
// A restore whose program is killed at a chosen moment. The stand-in for gbak
// runs the real tool; in the run named by KILL_RUN ("backup": the safety
// backup, "restore": the replacement from KILL_SOURCE) it watches the tool's
// lines and, at the first that holds KILL_AT, kills the tool and then the
// program that started it, as a crash or a power cut ends both. The line it
// stopped at is left in "<stand-in>.killed", after the tool's process number.
#include "maintenance/DatabaseRestore.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace killed_restore {

inline QString writeTool(const QString &folder, const QString &gbak)
{
    QDir().mkpath(folder);
    const QString tool = QDir(folder).filePath(QStringLiteral("gbak"));
    QFile f(tool);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QStringLiteral("#!/bin/sh\n"
                           "run=other\n"
                           "case \" $* \" in\n"
                           "  *\" -b \"*) run=backup ;;\n"
                           "  *\" -rep \"*\"$KILL_SOURCE\"*) run=restore ;;\n"
                           "esac\n"
                           "[ \"$run\" = \"$KILL_RUN\" ] || exec '%1' \"$@\"\n"
                           "out=\"$0.$$.out\"\n"
                           "rm -f \"$out\"; mkfifo \"$out\"\n"
                           "'%1' \"$@\" > \"$out\" 2>&1 &\n"
                           "tool=$!\n"
                           "while IFS= read -r line; do\n"
                           "  printf '%s\\n' \"$line\"\n"
                           "  case \"$line\" in *\"$KILL_AT\"*)\n"
                           "    printf '%s\\n%s\\n' $tool \"$line\" > \"$0.killed\"; kill -9 $tool; kill -9 $PPID; exit 1 ;;\n"
                           "  esac\n"
                           "done < \"$out\"\n"
                           "wait $tool\n")
                .arg(gbak)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(tool + QStringLiteral(".killed"));
    return tool;
}

// The line the tool was stopped at, empty when it never was.
inline QString killedAt(const QString &tool)
{
    QFile f(tool + QStringLiteral(".killed"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 1).trimmed();
}

// True until the killed tool has gone (its files closed).
inline bool killedToolRuns(const QString &tool)
{
    QFile f(tool + QStringLiteral(".killed"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray pid = f.readLine().trimmed();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) != "Z";
}

// The settings store as a new start reads it (the store is cached per path).
inline void readSettingsAfresh(const QString &elsewhere)
{
    const QString store = Registry::storePath();
    Registry::setStorePath(elsewhere);
    Registry(Registry::Root).ValueExists(QStringLiteral("x"));
    Registry::setStorePath(store);
}

}
