#pragma once
#include <QDate>
#include <QString>

#include <functional>

class TDM_db_jisseki;
namespace ds { class ClientDataSet; }

namespace jisseki {

// Results on the demonstration database: the billing and pay sides of the
// placements of January 2011 before the demonstration date, entered through
// the results module as a clerk would (codes and times, the module computes
// the rest). Now and then a side is left open, so the lists show missing
// results; now and then the pay side starts late, so the times differ.
void addSampleResults(const QString &path);

// Enters results on the database at `path` through the results module: for
// each placement row of the period that matches `rows` (in date order,
// counted from 1), `enter` puts the row into edit and sets its codes and
// times, or returns false to leave it alone; the module's own recalculation
// (再計算) fills the rest, so that a clerk's later recalculation changes
// nothing, and one save ends it.
void enterSampleResults(const QString &path, const QDate &from, const QDate &until, const QString &rows,
                        const std::function<bool(ds::ClientDataSet &row, int n)> &enter);

// Opens the results module on the placement rows of the period that match
// `rows` (a condition of the program's own, never typed), with their
// allowances, items and control records, as the entry windows hold them.
void openPeriod(TDM_db_jisseki &j, const QDate &from, const QDate &until, const QString &rows);

}
