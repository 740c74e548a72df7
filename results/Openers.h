#pragma once
#include "ui/MainLink.h"

// The results windows the main window's actions open.
namespace results {

void registerOpeners(MainLink::Openers &openers);

}
