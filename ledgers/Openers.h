#pragma once
#include "ui/MainLink.h"

// The windows of the site profit ledgers, opened by the main window's actions.
namespace ledgers {

void registerOpeners(MainLink::Openers &openers);

}
