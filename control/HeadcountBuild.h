#pragma once
#include "RosterBuild.h"

// The headcount table without a screen: one row per site with a record in
// the period that is not cancelled, one column per day and the totals, the
// planned (or placed) heads of the site's records of each day.
namespace headcount {

QString siteQuery(const SqlConditions &c, bool byKey);
QString countQuery(const SqlConditions &c, bool byKey);
// "1,234"; nothing for 0 unless zeroText is given.
QString grouped(qint64 n);
// Row 0 of a day column: "m/d" on the first day and on every 1st, else "d".
QString dayText(const QDate &d, bool first);
// The heading rows of a period (day columns from 2, "合計" last).
void headings(roster::Table &t, const QDate &from, const QDate &to);

// Fills the table: (days + 3) × (sites + 3); beforeDay(i) false stops before
// day i and leaves the site totals and the grand total empty.
roster::Table build(const roster::Request &request, bool placed, TDM_db_kansei &k,
                    const roster::Progress &progress = {});

}
