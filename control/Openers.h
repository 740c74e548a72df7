#pragma once
#include "ui/MainLink.h"

#include <functional>

class CalendarGrid;
class QTableView;

// The windows of the control area, opened by the main window's actions.
namespace control {

void registerOpeners(MainLink::Openers &openers);

// The main window's text-file and workbook exports of a string grid's
// cells (set by the main window; nothing happens without it).
struct StringGridExports {
    std::function<void(const QString &stem, QTableView *grid)> csv;
    std::function<void(QTableView *grid)> excel;
};
StringGridExports &stringGridExports();
// A drawn grid's texts through those exports.
void exportGridCsv(const CalendarGrid &grid, const QString &stem);
void exportGridExcel(const CalendarGrid &grid);

// The monthly control opened on the site, month and day of a control record
// (the duty rosters' A_M_KANSEI, while their MKanseiFlg is set). The monthly
// control sets the hook; without it the main window's A_M_KANSEI runs.
std::function<void(const QString &KANSEI_ID)> &monthlyControlHook();
void openMonthlyControlAt(const QString &KANSEI_ID);

}
