#pragma once
#include "platform/ImeMode.h"

#include <QString>

class QTableView;
class QWidget;

// Helpers every area uses for its controls and grids (the main window keeps
// forwarders of the same names).
namespace MainHelpers {

// The input mode of a control; of a grid, the mode of the current cell's column.
ImeMode GetImeMode(const QWidget *control);
// Opens or closes the widget's input method (Ime::apply).
void Imeset(QWidget *window, ImeMode mode);
// Narrows the grid's column of that field so every shown column fits the
// grid's width without a horizontal scroll bar (never widens it).
void GRID_COLWIDTH_CONTROL(QTableView *grid, const QString &field);
// A typed date ("y/m/d", "m/d" of this year) as "yyyy/MM/dd"; other text unchanged.
QString GetDateStr(const QString &text);
// A typed time ("h:m" or "h:m:s") as "h:mm"; other text unchanged.
QString GetTimeStr(const QString &text);
struct WinVer { int major = 0, minor = 0, build = 0; };
WinVer GetWinVer();
QString GetMyDocFolderPath();
QString GetProductVersion();
// The file is open in another program (a workbook being written over).
bool XLS_OPENED_CHK(const QString &path);

}
