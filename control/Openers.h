#pragma once
#include "ui/MainLink.h"

#include <functional>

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

}
