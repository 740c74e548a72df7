#pragma once
#include "FbConnection.h"

#include <QStringList>

namespace fb {

// Schema scripts in isql's form: statements end with the current terminator
// (";" until "SET TERM x ;" changes it). COMMIT lines are accepted.
class SqlScript {
public:
    static QStringList split(const QString &text);
    // Runs every statement, each committed on its own. Stops at the first error.
    static void run(Connection &conn, const QString &text);
    static void runFile(Connection &conn, const QString &path);
};

}
