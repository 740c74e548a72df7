#pragma once
#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

// Copy, paste and cut typed on a grid of the editing dialogs reach a cell
// editor: Ctrl+C, Ctrl+V or Ctrl+X (not with Shift) while a watched grid of the
// active watched dialog has the focus and no editor open first opens the editor
// of the current cell, then the key goes to that editor.
// A dialog is matched by its class name (or object name), a grid by its object name.
class TDM_keyhook : public QObject {
    Q_OBJECT
public:
    explicit TDM_keyhook(QObject *parent = nullptr);   // installs the filter
    ~TDM_keyhook() override;                           // removes it

    using Entry = std::pair<QString, QStringList>;     // dialog class, grids in test order
    // The watched dialogs in test order. Add a dialog with Watch().
    static std::vector<Entry> &Watched();
    static void Watch(const QString &dialogClass, const QStringList &grids);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
