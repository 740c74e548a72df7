// The area windows each action of the main window opens. Each area adds its
// openers here, for example:
//   connect(A("A_M_SYAIN"), &QAction::triggered, this, [this] {
//       OpenAreaWindow(A("A_M_SYAIN"), F_syain, [] { return new TF_syain; });
//   });
#include "TF_main.h"

void TF_main::ConnectAreaActions()
{
}
