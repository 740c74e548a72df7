// The masters area on the tests' main link, with maintenance.
#include "support/AreaLinks.h"
#include "support/WindowFixture.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    arealinks::masters(main, dm);
}
