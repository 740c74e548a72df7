// The billing area on the tests' main link, with the areas it builds on (masters, maintenance, control, results).
#include "support/WindowFixture.h"

#include "billing/Openers.h"
#include "control/Openers.h"
#include "maintenance/Openers.h"
#include "masters/Openers.h"
#include "results/Openers.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &maintenance::CodeWidthChange;
    masters::installCodeFields(dm);
    masters::registerOpeners(main);
    maintenance::registerOpeners(main);
    control::registerOpeners(main);
    results::registerOpeners(main);
    billing::registerOpeners(main);
}
