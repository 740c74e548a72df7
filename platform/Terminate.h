#pragma once
#include <functional>

class QWidget;

// Ending the program from outside.
namespace Terminate {

// SIGTERM and SIGINT end the program in order: open modal dialogs are
// rejected, further ones are answered at once (Msg), and a shown window is
// closed like by its close button. A window not shown yet is left to the
// start-up code, which asks requested(). Safe to call again for another
// window (the embedded engine may put its own handlers in place on attach).
void closeOnSignal(QWidget *window);
// True once SIGTERM or SIGINT has arrived.
bool requested();

// Runs `cleanup` when the process ends through exit() without leaving main()
// (Qt and Xlib call exit() when the X display is lost), before the exit
// handlers of the libraries loaded so far. An empty function disarms it.
void onAbruptExit(std::function<void()> cleanup);

}
