// Every area on the tests' main link, as the main window registers them.
#include "support/WindowFixture.h"

#include "billing/Openers.h"
#include "control/Openers.h"
#include "ledgers/Openers.h"
#include "maintenance/Openers.h"
#include "masters/Openers.h"
#include "payroll/Openers.h"
#include "results/Openers.h"
#include "training/Openers.h"

void installTestAreas(TestMainLink &main, TDM_db_m &dm)
{
    main.link.codeWidthChange = &maintenance::CodeWidthChange;
    masters::installCodeFields(dm);
    masters::registerOpeners(main);
    maintenance::registerOpeners(main);
    control::registerOpeners(main);
    results::registerOpeners(main);
    billing::registerOpeners(main);
    payroll::registerOpeners(main);
    training::registerOpeners(main);
    ledgers::registerOpeners(main);
}
