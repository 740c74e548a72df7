/*
 * Writes a shell script that starts a program through the dynamic loader, once a trial run has
 * shown that the loader accepts the option. A missing loader, a failed trial or a script file that
 * cannot be opened hands the program's own path back instead.
 */
#include "support/QuickStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

QString loaderPath()
{
    for (const QString &p : {u"/lib64/ld-linux-x86-64.so.2"_s, u"/lib/ld-linux-aarch64.so.1"_s})
        if (QFile::exists(p)) return p;
    return {};
}

// The loader runs a program given as its argument and knows --inhibit-cache.
bool loaderRunsWithoutCache(const QString &loader, const QString &program)
{
    QProcess probe;
    // With --verify the loader only checks that it can handle the program, so the tool itself does
    // not run here.
    probe.start(loader, {u"--inhibit-cache"_s, u"--verify"_s, program});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

}

QString quickStartTool(const QString &program, const QString &folder)
{
    if (program.isEmpty()) return program;
    const QString loader = loaderPath();
    if (loader.isEmpty() || !loaderRunsWithoutCache(loader, program)) return program;

    const QString path = QDir(folder).filePath(QFileInfo(program).fileName());
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) return program;
    // exec puts the tool in the shell's place, so the caller's process handle, signals and exit
    // code are the tool's own; "$@" passes arguments holding spaces whole.
    script.write(u"#!/bin/sh\nexec '%1' --inhibit-cache '%2' \"$@\"\n"_s.arg(loader, program).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
