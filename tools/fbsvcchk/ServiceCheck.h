#pragma once
#include <QList>
#include <QString>

// Checks whether the database can be reached: the file, the embedded engine
// and the local Firebird server, each with what to do when it fails.
namespace ServiceCheck {

struct Result {
    QString title;    // what was checked
    bool ok = false;
    QString detail;   // Firebird's message or what was seen
    QString advice;   // what to do (empty when ok)
};

struct Target {
    QString dbPath;                              // database file
    QString host = QStringLiteral("127.0.0.1");  // local server
    int port = 3050;
    QString user = QStringLiteral("SYSDBA");
    QString password;                            // for the server only
};

QList<Result> run(const Target &t);

}
