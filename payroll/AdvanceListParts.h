#pragma once
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;
class ListWindow;
namespace ds { class ClientDataSet; }

// What the advance list and the balance list share around their grids.
namespace advances {

// The bold label above the grids ("【…】"), in a strip the window places.
QWidget *periodStrip(QLabel *&label);
// "合計" with SUM_KINGAKU of the list below the grids, following its rows;
// returns the box.
QLineEdit *totalBelowGrids(ListWindow &window, ds::ClientDataSet &list);

}
