#pragma once
#include "ui/MainSettings.h"

#include <QString>
#include <functional>

class TMultiTitleRxDBGrid;

namespace MainLink {

// A grid in the settings' colours, its column layout kept in the settings'
// grid folder as layoutName while saveGrids() says so (the main window's grid setup).
void applyGridSettings(TMultiTitleRxDBGrid *grid, const MainSettings &settings, const QString &layoutName,
                       std::function<bool()> saveGrids);

}
