#pragma once
#include "ui/MainLink.h"

namespace kansei { struct SiteResults; }

// The results windows the main window's actions open.
namespace results {

void registerOpeners(MainLink::Openers &openers);

// The result entry by site on a site, a period and a record, modal; true
// when it saved (kansei::openSiteResults once the openers are registered).
bool openSiteResults(const kansei::SiteResults &request);

}
