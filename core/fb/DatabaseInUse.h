#pragma once
#include <QString>

namespace fb {

class Connection;
class FbError;

// The embedded engine of another process holds the database file (Firebird
// locks a file to one process in its default server mode).
bool isDatabaseInUse(const FbError &e);
// What the user is told then, and what to do about it.
QString databaseInUseText();
QString databaseInUseAdvice();

// The database is shut down: a restore is replacing it (or one was cut short).
bool isDatabaseShutDown(const FbError &e);
// Attached, yet in a shutdown mode (the owner's single attachment during a
// restore); false when it cannot be read.
bool isShutDown(Connection &db);
QString databaseShutDownText();

}
