// The masters area on the tests' main link, with the areas it builds on (maintenance).
#include "support/WindowFixture.h"

#include "maintenance/Openers.h"
#include "masters/Openers.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &maintenance::CodeWidthChange;
    masters::installCodeFields(dm);
    masters::registerOpeners(main);
    maintenance::registerOpeners(main);
}
