#pragma once
#include "ui/MainLink.h"

// The maintenance windows the main window uses.
namespace maintenance {

void registerOpeners(MainLink::Openers &openers);
// The code-width dialog for a table (MainLink's codeWidthChange); true when
// it changed the codes.
bool CodeWidthChange(const QString &table, const QString &codeField, const QString &keyField);
// The automatic backup at shutdown with the main window's settings.
void AutoBackup(const MainSettings &settings);
// Removes the partial files of a backup or restore that an earlier run,
// ended from outside, left behind (at start, before the connections).
void RemoveLeftovers();

}
