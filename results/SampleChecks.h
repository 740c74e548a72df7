#pragma once
#include <QString>

namespace jisseki {

// What the check tables show on the demonstration database: a guard on
// variable working hours, long days and weeks entered as later end times
// through the results module, and allowances already taken by payroll.
void addSampleChecks(const QString &path);

}
