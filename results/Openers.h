#pragma once
#include "ui/MainLink.h"

#include <QDate>
#include <QDateTime>

namespace kansei { struct SiteResults; }

// The results windows the main window's actions open.
namespace results {

void registerOpeners(MainLink::Openers &openers);

// The result entry by site on a site, a period and a record, modal; true
// when it saved (control::links().openSiteResults once the openers are registered).
bool openSiteResults(const kansei::SiteResults &request);

// The result entry by guard, modal: a guard over a period, optionally on a
// control record, a day and a column. True when it saved.
struct GuardResults {
    QString syainId;
    QString kanseiId;
    QDate start, end;
    QDateTime day;      // null: none
    int focusCol = -1;  // -1: none
};
bool openGuardResults(const GuardResults &request);

}
