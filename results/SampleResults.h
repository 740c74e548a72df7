#pragma once
#include <QDate>
#include <QString>

class TDM_db_jisseki;

namespace jisseki {

// Results on the demonstration database: the billing and pay sides of the
// placements of January 2011 before the demonstration date, entered through
// the results module as a clerk would (codes and times, the module computes
// the rest). Now and then a side is left open, so the lists show missing
// results; now and then the pay side starts late, so the times differ.
void addSampleResults(const QString &path);

// Opens the results module on the placement rows of the period that match
// `rows` (a condition of the program's own, never typed), with their
// allowances, items and control records, as the entry windows hold them.
void openPeriod(TDM_db_jisseki &j, const QDate &from, const QDate &until, const QString &rows);

}
