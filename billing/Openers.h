#pragma once
#include "ui/MainLink.h"

// The windows of the billing area, opened by the main window's actions.
namespace billing {

void registerOpeners(MainLink::Openers &openers);
// The address-label title "請求書一覧" (the print pick list's marked rows).
void registerLabelSource();

}
