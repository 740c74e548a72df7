#pragma once
#include <QString>

namespace jisseki {

// What the check tables show on the demonstration database: a guard on
// variable working hours, a few long days and weeks, a holiday worked and
// allowances already taken by payroll.
void addSampleChecks(const QString &path);

}
