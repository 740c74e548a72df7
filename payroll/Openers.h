#pragma once
#include "ui/MainLink.h"

// The windows of the payroll area, opened by the main window's actions.
namespace payroll {

void registerOpeners(MainLink::Openers &openers);

}
