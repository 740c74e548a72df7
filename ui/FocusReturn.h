#pragma once
class QWidget;

// Where the keys go when something over a window closes.
//
// One owner for every window of the program (keepEverywhere, installed by
// the first grid, data box or area window): each window remembers the place
// that last held its keys (a box, or a grid's cell: its line and column).
// When the window is active again (a code list, a message or a question over
// it closed) and that place went meanwhile, the keys go back to it: the box,
// or the cell's grid with its frame on the cell's line, never the window's
// first box, another grid or the window behind. A cell editor hidden while it
// holds the keys hands them to its grid, not to the next box of the window.
//
// Area windows also take the keyboard whenever they come to the front
// (install): whenever the window comes back to the front (a modal dialog or
// message over it closed, its area button brought it forward) or is enabled
// again after a long step, and the focus is not inside it, the focus goes to
// the control that last had it there, else to the given control, else to
// its focus proxy or first grid, so that the window's shortcuts work at once.
namespace FocusReturn {
// The owner of the keys, once for the application.
void keepEverywhere();
// Once per window (further calls only change the preferred control).
void install(QWidget *window, QWidget *preferred = nullptr);
// The focus into window now, when it is in front and the focus is elsewhere
// (the main window: into its front child).
void restore(QWidget *window);
}
