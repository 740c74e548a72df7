#pragma once
#include "ui/MainLink.h"

// The windows of the masters area, opened by the main window's actions.
namespace masters {

void registerOpeners(MainLink::Openers &openers);

}
