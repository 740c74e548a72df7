#pragma once
#include <QString>

class QAbstractItemModel;
class QLineEdit;
class QModelIndex;
class QWidget;
namespace ds { class Field; }

// The one editor of a time of day, in fields and in grid cells: the mask
// "  :  :  " whose places the typed digits fill while the colons stand
// ("0830" is 8:30); the mask left empty clears the time. What is typed goes to
// the field's set-text handler with the mask's blanks, as TIMESetText reads it.
namespace TimeEditor {

// Every place may stay blank (a blank counts as 0 when the text is written),
// so Tab and leaving the editor write it as Enter does.
inline constexpr const char *Mask = "00:00:00;_";

// A date-time field shown as a time of day (its formats hold hours but no date).
bool isTimeField(const ds::Field &field);
// The cell's field when it is a time field of a dataset grid.
ds::Field *timeFieldOf(const QModelIndex &index);

// Makes e a time editor (the mask) holding text ("8:30", "08:30:00" or "").
void setUp(QLineEdit *e, const QString &text);
// The text into the mask's places, hours and minutes two digits each.
void setTime(QLineEdit *e, const QString &text);
// The typed text with the mask's blanks ("08:3_:__").
QString typed(const QLineEdit *e);
bool isTimeEditor(const QWidget *editor);

// Grid delegates: a time cell's editor is set up, filled and read here (true:
// done, the delegate does nothing more).
void setUpCell(QWidget *editor, const QModelIndex &index);
bool setEditorData(QWidget *editor, const QModelIndex &index);
bool setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);

}
