#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;
namespace ds { class ClientDataSet; }

namespace billing {

// The strip above an invoice list's grids: the period label on the left,
// "合計" and the read-only sum of sumField on the right, kept current with
// the list (context: the window that owns the strip).
struct TotalStrip {
    QWidget *strip;
    QLineEdit *total;
};
TotalStrip makeTotalStrip(QLabel *period, ds::ClientDataSet &list, const QString &sumField, QObject *context);

}
