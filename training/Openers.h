#pragma once
#include "ui/MainLink.h"

class TDM_db_m;
class TDM_db_kyoiku;

namespace training {
// Connects the actions of the tabs 教育 and 指導 to the training windows.
void registerOpeners(MainLink::Openers &openers);
// The code fields of the courses, the guidance contents and the training
// datasets, with their pickers (the datasets must be closed).
void installPickers(TDM_db_kyoiku &kyoiku);
}
