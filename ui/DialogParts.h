#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QHBoxLayout;
namespace ds { class ClientDataSet; }
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small pieces the edit dialogs lay their field rows out with, and the
// window size they keep in their settings key (root + "\" + objectName).
namespace DialogParts {

constexpr int RowHeight = 22;

// The widget at a fixed width and the row height.
QWidget *sized(QWidget *w, int width);
// A text beside the fields (a unit, "～").
QLabel *note(const QString &text);
// Several controls side by side in one field row, left aligned.
QWidget *inRow(const QList<QWidget *> &widgets);

// A name or value shown beside a field: read only, no focus, ReadOnlyColor.
QLineEdit *shownBox(const QString &objectName, int width);
// A code typed in upper case (at most 10 characters, centred, input method
// off) with a list button at its end that triggers picker.
QLineEdit *codeBox(const QString &objectName, QAction *picker, int width = 110);

// The commit and cancel buttons at the bottom right of a dialog.
QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons);

// The frame of a dialog with a panel beside its pages: the bars on top, the
// panel and the pages (which take the room), the buttons at the bottom right.
void frame(QWidget *dialog, const QList<QWidget *> &bars, QWidget *panel, QWidget *pages,
           const QList<QPushButton *> &buttons);

// Asks the question (confirmation) and on Yes deletes the current row of a
// dialog's detail rows (a new row is dropped); true when a row went.
bool deleteRow(ds::ClientDataSet &rows, const QString &question, QWidget *parent);

// Width and Height of the window's key, or the designed size.
void restoreSize(QWidget *window, const QSize &designed);
// Writes Width and Height to the window's key.
void storeSize(const QWidget *window);

}
