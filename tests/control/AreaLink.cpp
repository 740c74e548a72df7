// The control area on the tests' main link, with the masters.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    arealinks::control(main, dm);
}
