#pragma once
#include "ui/MainLink.h"

class CalendarGrid;

// The windows of the control area, opened by the main window's actions.
namespace control {

void registerOpeners(MainLink::Openers &openers);

// A drawn grid's texts through the main window's string-grid exports
// (control::links(); nothing happens without them).
void exportGridCsv(const CalendarGrid &grid, const QString &stem);
void exportGridExcel(const CalendarGrid &grid);

// The monthly control opened on the site, month and day of a control record
// (the duty rosters' A_M_KANSEI, while their MKanseiFlg is set): through
// control::links().monthlyControlAt when set, otherwise the main window's A_M_KANSEI.
void openMonthlyControlAt(const QString &KANSEI_ID);

}
