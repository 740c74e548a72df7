#pragma once
#include <QString>

namespace fb {

class FbError;

// The embedded engine of another process holds the database file (Firebird
// locks a file to one process in its default server mode).
bool isDatabaseInUse(const FbError &e);
// What the user is told then, and what to do about it.
QString databaseInUseText();
QString databaseInUseAdvice();

}
