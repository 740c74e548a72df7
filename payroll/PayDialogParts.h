#pragma once
#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>

class QAction;
class QDialog;
class QGridLayout;
class QPushButton;
class QWidget;

// What the payroll input dialogs are built of.
namespace payroll {

// The commit action A_COMMIT (its caption, optional key), F4 as A_LIST and the
// commit and cancel buttons: the commit button triggers A_COMMIT, the cancel
// button rejects the dialog.
struct DialogCommands {
    QAction *commit, *list;
    QPushButton *commitButton, *cancelButton;
};
DialogCommands dialogCommands(QDialog *dialog, const QString &caption, const QKeySequence &commitKey = {});

// Field rows under their caption panels, top to bottom.
QGridLayout *captionRows(const QList<QPair<QString, QWidget *>> &rows);

}
