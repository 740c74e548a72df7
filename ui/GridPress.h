#pragma once
#include <QAbstractItemDelegate>

#include <functional>
#include <optional>

class DataControl;
class QAction;
class QEvent;
class QString;
class QWidget;
class TMultiTitleRxDBGrid;

// The edit cycle of every TMultiTitleRxDBGrid, one object per grid that owns
// its open cell and the whole mouse gesture:
// - A gesture belongs to the line pressed: the press, every move while the
//   button is held (never a drag selection), the release and the second
//   press of a double click. The line under the pointer is taken at the
//   press, after the view's pending layout, and found again by the
//   dataset's row identity after the cell and the line being left were
//   written; the gesture then goes to that line, in the column pressed.
//   When the line itself went, the line that took its place becomes
//   current and the rest of the gesture does nothing.
// - Every way of leaving an open cell writes it through writeCell: Enter,
//   Tab, a press in the grid, the focus going to another control or window,
//   and any press or shortcut in its window or the windows above it (a
//   button, a menu, another grid, a tab). A refused text stops what the
//   clerk started: the editor stays open with the text, the refusal is said
//   once, the press or the action does nothing.
namespace GridPress {

// Every TMultiTitleRxDBGrid does it (its constructor calls this).
void install(TMultiTitleRxDBGrid *grid);
// The grid is going: its cycle goes first.
void uninstall(TMultiTitleRxDBGrid *grid);

// Writes a cell editor's text through the grid's delegate; false when the
// model refused it. The refusal is said once for one action of the clerk
// (never while the view holds the editor); the editor, open with the text,
// then gets the focus back.
bool writeCell(TMultiTitleRxDBGrid *grid, QWidget *editor);
// True while a cell of the grid is being written.
bool writing(const TMultiTitleRxDBGrid *grid);
// An editor that lost the focus to a press on the grid: written by the press
// once the line under the pointer is known (false: no such loss).
bool deferWrite(TMultiTitleRxDBGrid *grid, QWidget *editor);
// A refusal said while a cell is written waits for the end of the write
// (true: kept until then).
bool holdRefusal(TMultiTitleRxDBGrid *grid, const QString &message);
// True while the editor holds the text its last write was refused for: it
// is not closed until the text is changed or given up (Esc).
bool holdsRefused(const TMultiTitleRxDBGrid *grid, QWidget *editor);
// The editor closed: a refused text given up.
void editorClosed(TMultiTitleRxDBGrid *grid, QWidget *editor, QAbstractItemDelegate::EndEditHint hint);

// The grid's open cell editor (nullptr: none).
QWidget *openEditor(const TMultiTitleRxDBGrid *grid);
// Writes the open cells of the grids in a window and in the windows it
// owns; false when one was refused (said, its editor focused). windowLeft:
// the window was left for another one, and the press that comes with it
// (the window manager's activation and the press are one action) says the
// refusal no second time.
bool leaveCells(QWidget *window, bool windowLeft = false);

// An action that works on the open cell itself (its code list, the line's
// deletion), or a way out of its window (中止), by its shortcut, its menu
// item, its tool button or a button of its own: the cell is not written
// before it runs.
void keepsCell(QObject *actionOrButton);
// A press on w (or the focus going to it) runs such an action.
bool keepsCellAt(const QWidget *w);
// The open cells of the window and of the windows it owns are given up, a
// refused text with them (the window's way out).
void giveUpCells(QWidget *window);

// Data boxes (a DBEdit and its kin) join the cycle: a press or shortcut in
// a box's window, or in a window above it, writes the box being typed in
// first, and a refused text stops it.
void addBox(QWidget *box, DataControl *control);
// Writes a box's text; its refusal is said once for one action of the clerk.
bool writeBox(QWidget *box, const std::function<bool()> &write);
// The focus leaves for a press that has not reached its widget yet: what
// the write on leaving says waits for it (the second press of a double
// click says nothing again).
void pressTakesFocus();
// A write that a press's own focus change started (the press on another
// control or window takes the focus before it arrives) ended with its code
// list left: that press goes no further, as after a refusal.
void stopPress();
// A refused text given up (Esc): the next refusal there is said.
void givenUp(QWidget *where);
// True while a refusal is being said (its box moves the focus).
bool saying();
// Puts the focus back on a place (a box or a cell editor) whose text was
// refused. The place it leaves writes nothing on the way: one refused place
// holds the focus, and two never pass it to each other.
void holdFocus(QWidget *where);
// True while holdFocus moves the focus.
bool holdingFocus();

// A delegate's handling of its editor's events: leaving it, Enter and Tab
// write the cell; a refused one stays open. The answer of the delegate's
// event filter, or none: the delegate's own handling goes on.
std::optional<bool> editorEvent(TMultiTitleRxDBGrid *grid, QAbstractItemDelegate *delegate, QWidget *editor, QEvent *e);

}
