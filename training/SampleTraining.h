#pragma once
#include <QString>

namespace training {
// The demonstration courses (basic ones and ones of the two work
// categories, with hours per kind, some with an implementer), guidance
// contents and the training records of January 2011; the key generators of the training tables moved past the keys
// the demonstration records hold. The database at path is filled and closed.
void addSampleTraining(const QString &path);
}
