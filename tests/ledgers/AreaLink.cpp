// The ledgers area on the tests' main link, with the areas it builds on (masters, maintenance).
#include "support/WindowFixture.h"

#include "ledgers/Openers.h"
#include "maintenance/Openers.h"
#include "masters/Openers.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &maintenance::CodeWidthChange;
    masters::installCodeFields(dm);
    masters::registerOpeners(main);
    maintenance::registerOpeners(main);
    ledgers::registerOpeners(main);
}
