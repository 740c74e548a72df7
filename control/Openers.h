#pragma once
#include "ui/MainLink.h"

// The windows of the control area, opened by the main window's actions.
namespace control {

void registerOpeners(MainLink::Openers &openers);

}
