// The training area on the tests' main link, with control and the masters.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    arealinks::control(main, dm);
    training::registerOpeners(main);
}
