// Every area on the tests' main link, as the main window registers them.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    arealinks::results(main, dm);
    billing::registerOpeners(main);
    payroll::registerOpeners(main);
    training::registerOpeners(main);
    ledgers::registerOpeners(main);
}
