#pragma once
#include <QString>
#include <functional>

class QWidget;
namespace ds { class ClientDataSet; }

// A print command of a list window (the report writer's calling protocol):
// pending input ends by moving the focus to focusTarget (the tool bar), the
// cursor shows the hourglass, the list's display is frozen and the key of its
// current row remembered; then print runs. An error it raises is shown in an
// error box. In any case the list goes back to the remembered key (partial
// locate), its display is enabled and the cursor restored.
void RunListPrint(QWidget *focusTarget, ds::ClientDataSet &list, const QString &keyField,
                  const std::function<void()> &print);
