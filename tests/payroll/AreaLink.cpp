// The payroll area on the tests' main link, with the areas it builds on.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    arealinks::results(main, dm);
    payroll::registerOpeners(main);
}
