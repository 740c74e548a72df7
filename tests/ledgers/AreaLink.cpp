// The ledgers area on the tests' main link, with the masters.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    arealinks::masters(main, dm);
    ledgers::registerOpeners(main);
}
