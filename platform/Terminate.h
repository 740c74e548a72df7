#pragma once
class QWidget;

// SIGTERM and SIGINT close the window like its close button. Call it after
// the databases are attached: the embedded engine installs its own handlers.
namespace Terminate {
void closeOnSignal(QWidget *window);
}
