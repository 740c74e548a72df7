#pragma once
class QWidget;

// Keeps the keyboard in an area window: whenever the window comes back to the
// front (a modal dialog or message over it closed, its area button brought it
// forward) or is enabled again after a long step, and the focus is not inside
// it, the focus goes to the control that last had it there, else to the given
// control, else to its focus proxy or first grid, so that the window's
// shortcuts work at once.
namespace FocusReturn {
// Once per window (further calls only change the preferred control).
void install(QWidget *window, QWidget *preferred = nullptr);
// The focus into window now, when it is in front and the focus is elsewhere
// (the main window: into its front child).
void restore(QWidget *window);
}
