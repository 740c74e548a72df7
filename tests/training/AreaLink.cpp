// The training area on the tests' main link, with the areas it builds on (masters, maintenance, control).
#include "support/WindowFixture.h"

#include "control/Openers.h"
#include "maintenance/Openers.h"
#include "masters/Openers.h"
#include "training/Openers.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &maintenance::CodeWidthChange;
    masters::installCodeFields(dm);
    masters::registerOpeners(main);
    maintenance::registerOpeners(main);
    control::registerOpeners(main);
    training::registerOpeners(main);
}
