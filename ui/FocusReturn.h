#pragma once
class QWidget;

// Where the keys go when the program, not the clerk, moves them. Each rule
// has one job and one place; no other code moves the keys or the activation
// for the clerk:
// 1. The window's place (keepEverywhere, here): each window remembers the
//    place that last held its keys (a box, or a grid's cell: its line and
//    column). When the window is active again (a code list, a message or a
//    question over it closed) and that place went meanwhile, the keys go
//    back to it: the box, or the cell's grid with its frame on the cell's
//    line, never the window's first box, another grid or the window behind.
//    A cell editor hidden while it holds the keys hands them to its grid,
//    not to the next box of the window.
// 2. The area window in front (install, here): an area window that comes to
//    the front (a modal window over it closed, its area button brought it
//    forward) or is enabled again after a long step, with the focus not
//    inside it, gives it to the control that last had it there, else to the
//    given control, else to its focus proxy or first grid, so that the
//    window's shortcuts work at once.
// 3. The opener's activation (Msg, Messages.cpp): the window that was active
//    as a message box or a dialog (a code list) opened is active again as it
//    closes, its keys where they were; a window manager may have given the
//    activation to another window (openbox passes over a tool window, such
//    as the allowance window, and falls back to the window under it).
// 4. A code list left without a choice (GridPress's cell write, and
//    DataControl::writePending for the data boxes): the place it came from
//    shows what it held and holds the keys; what asked for the write goes
//    no further, a press whose focus change wrote it too (GridPress::stopPress).
// 5. A refused place (GridPress::holdFocus): a cell or box whose text was
//    refused keeps the keys (its window active), and what took them does
//    nothing.
// 6. A refused save (EditDialog::Save): the keys go back where the clerk
//    was, unless the refusal took them to the box it names.
namespace FocusReturn {
// The owner of the keys, once for the application.
void keepEverywhere();
// Once per window (further calls only change the preferred control).
void install(QWidget *window, QWidget *preferred = nullptr);
// The focus into window now, when it is in front and the focus is elsewhere
// (the main window: into its front child).
void restore(QWidget *window);
}
