#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
namespace ds { class ClientDataSet; }

// The frame of a print over a window's datasets.
struct PrintFrame {
    // Pending input ends by moving the focus here (the tool bar).
    QWidget *focusTarget = nullptr;
    // The current row's keyFields are located again afterwards.
    ds::ClientDataSet *dataset = nullptr;
    QStringList keyFields;
    // A partial locate (a list's single key).
    bool partialKey = false;
    // Further datasets whose display is frozen besides dataset.
    QList<ds::ClientDataSet *> frozen;
};

// Runs print inside frame: the focus moved, the hourglass, the datasets'
// display frozen and the key remembered; afterwards, also after an error, the
// key located again (a row gone leaves the list where it is), the display
// enabled and the cursor restored. An error is then shown once in an error
// box, an abort stays silent. False when print raised.
bool RunInPrintFrame(const PrintFrame &frame, const std::function<void()> &print);

// The frame of a list window's print command over list and its key field.
void RunListPrint(QWidget *focusTarget, ds::ClientDataSet &list, const QString &keyField,
                  const std::function<void()> &print);
