#pragma once
// A private X server for a test or benchmark that starts the real program;
// an empty display name when Xvfb is missing.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

struct PrivateX {
    QProcess server;
    QString display;
    PrivateX()
    {
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                              QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp")});
        if (!server.waitForStarted()) return;
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains('\n') && server.state() == QProcess::Running && t.elapsed() < 60000) {
            server.waitForReadyRead(100);
            out += server.readAllStandardOutput();
        }
        if (out.contains('\n')) display = QLatin1Char(':') + QString::fromLatin1(out.trimmed());
    }
    void kill()
    {
        server.kill();
        server.waitForFinished();
    }
    ~PrivateX() { kill(); }
};
