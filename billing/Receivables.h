#pragma once
#include "ui/ConditionSql.h"

#include <QString>
#include <functional>
#include <optional>

class TDM_db_seikyu;

// The receivables list (CDS_MISYU): per client and billing destination the
// issued invoices and the payment lines of a range of billing months.
namespace receivables {

// The months of a range: (year sy, m1..m2), (year ey, m3..m4) and every
// year strictly between. A reversed range keeps these bounds as they come.
struct MonthBounds {
    int sy = 0, m1 = 0, m2 = 0, ey = 0, m3 = 0, m4 = 0;
    bool operator==(const MonthBounds &) const = default;
};
// Nothing when a year or month is not a whole number.
std::optional<MonthBounds> monthBounds(const QString &startYear, const QString &startMonth, const QString &endYear,
                                       const QString &endMonth);

// The invoiced groups into CDS_TMP (issued invoices only) and the received
// groups into CDS_TMP2 (every payment kind), grouped by CUST_ID and
// BASYO_ID, ordered by keys or by codes. filters compare the row's own
// C_SYOZOKU_ID, CUST_ID and BASYO_ID as "X.<column>".
void readGroups(TDM_db_seikyu &dm, const MonthBounds &b, const SqlConditions &filters, bool byKey);

// CDS_MISYU reopened empty, then one row per invoiced group and the
// received groups merged in on client and destination (an empty destination
// matching an empty one, named "【指定なし】"). step() runs before each
// group and stops the build when it returns false: the rows built stay.
// False when stopped.
bool fill(TDM_db_seikyu &dm, const std::function<bool()> &step);

// The number of groups read (invoiced plus received).
int groupCount(const TDM_db_seikyu &dm);

QString noDestinationText();   // "【指定なし】"

}
