#pragma once
#include <QString>

#include <functional>

class QWidget;

// Opening a statement for the edit window from a list. The edit window
// registers itself here (the lists know no window of the statement); it is
// shown modally on the statement open in DM_db_kyuyo.
namespace payroll {

// isNew: the mode caption "新規" in green, otherwise "修正" in red.
using StatementEditor = std::function<void(bool isNew, QWidget *parent)>;
void setStatementEditor(StatementEditor editor);

// The new-statement dialog for the list's year and month; when it commits,
// KYUYO_OPEN of an empty statement of the guard and period, then the edit
// window. False when the dialog was cancelled or the guard was not found.
bool newStatement(int year, int month, QWidget *parent);
// KYUYO_OPEN of a stored statement, then the edit window.
void editStatement(const QString &KYUYO_ID, QWidget *parent);

}
