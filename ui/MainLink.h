#pragma once
#include "app/MainSettings.h"

#include <QString>
#include <functional>

class QAction;
class TMultiTitleRxDBGrid;

// The main window as the windows of the areas see it: its settings, its
// actions and its grid setup. The main window sets the link while it lives;
// without it (tests of data and dialogs) the settings' defaults apply and
// every action counts as allowed.
namespace MainLink {

struct Link {
    const MainSettings *settings = nullptr;
    std::function<QAction *(const QString &name)> action;
    std::function<void(TMultiTitleRxDBGrid *grid, const QString &layoutName)> gridSetup;
};

void set(const Link &link);
void clear();

// The main window's settings, or the defaults.
const MainSettings &settings();
// The user may open the window of that main-window action ("A_M_SYOZOKU"):
// the action is enabled (the rights enable the actions at logon). True
// without a main window or such an action.
bool mayOpen(const QString &actionName);
// Colours and layout file of a window's grid (nothing without a main window).
void gridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName);

}
