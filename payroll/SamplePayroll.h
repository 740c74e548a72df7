#pragma once
#include <QString>

namespace payroll {
// The pay data of the demonstration guards: besides the monthly-paid
// majority, one guard paid weekly and one paid daily. The database at path
// is filled and closed already.
void addSamplePayData(const QString &path);
}
