#pragma once
#include <QString>
#include <functional>

// The database administrator login shared by both connections, the schema
// script, backup and restore, and the logon dialogs.
// The user name is the setting "\Path" DBUser (default "SYSDBA"). The password
// comes, in this order, from ISC_PASSWORD in the environment, from the
// desktop's secret store (service "Ravomenda5", account = user name), or from
// the asker given to password(); it is kept in memory only and never written
// or shown.
namespace DbLogin {

QString user();
// The password for a server connection; empty when none could be had.
// The asker is called at most once per run when nothing else gives one.
QString password(const std::function<QString()> &asker = {});
// The password obtained earlier in this run (empty when none).
QString cachedPassword();
// Stores the password in the secret store (the settings dialog uses it).
bool storePassword(const QString &password);
// Forgets the cached password (tests).
void reset();

}
