#pragma once
// The areas on the tests' main link, each with the areas it builds on, in the
// order the main window registers them: the code fields on the data module,
// the code-width dialog and the openers of the areas' actions. A test program
// calls the one of its area from installTestAreas (tests/<area>/AreaLink.cpp).
#include "support/TestMainLink.h"

#include "billing/Openers.h"
#include "control/Openers.h"
#include "ledgers/Openers.h"
#include "maintenance/Openers.h"
#include "masters/Openers.h"
#include "payroll/Openers.h"
#include "results/Openers.h"
#include "training/Openers.h"

namespace arealinks {

inline void maintenance(TestMainLink &main)
{
    main.link.codeWidthChange = &::maintenance::CodeWidthChange;
    ::maintenance::registerOpeners(main);
}
inline void masters(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &::maintenance::CodeWidthChange;
    ::masters::installCodeFields(dm);
    ::masters::registerOpeners(main);
    ::maintenance::registerOpeners(main);
}
inline void control(TestMainLink &main, TDM_db_m &dm)
{
    masters(main, dm);
    ::control::registerOpeners(main);
}
inline void results(TestMainLink &main, TDM_db_m &dm)
{
    control(main, dm);
    ::results::registerOpeners(main);
}

}
