#pragma once
#include "ui/MainLink.h"

class TDM_db_m;

// The windows of the masters area, opened by the main window's actions.
namespace masters {

void registerOpeners(MainLink::Openers &openers);
// The code fields of the main module's datasets (codefields::install).
void installCodeFields(TDM_db_m &dm);

}
