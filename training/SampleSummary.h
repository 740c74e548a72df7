#pragma once

#include <QString>

namespace training {
// Two guards for the hours summary of January 2011: one who left on
// 2011/01/14 after attending a record of the 5th, one with no training.
// Added last, so that the other areas' demonstration records never take
// them. The database at path is filled and closed.
void addSampleSummaryGuards(const QString &path);
}
