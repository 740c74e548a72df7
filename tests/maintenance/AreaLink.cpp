// The maintenance area on the tests' main link.
#include "support/WindowFixture.h"

#include "maintenance/Openers.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &maintenance::CodeWidthChange;
    (void)dm;
    maintenance::registerOpeners(main);
}
