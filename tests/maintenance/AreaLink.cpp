// The maintenance area on the tests' main link.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    (void)dm;
    arealinks::maintenance(main);
}
