#pragma once
#include "platform/xlsreport/XlsReport.h"

#include <QVariant>

namespace ds { class ClientDataSet; }

// Cells of the results reports.
namespace JissekiReportCells {

// The value; nothing (an empty cell) for null or 0.
void valueOrEmpty(XlsReport &rep, const char *cell, const QVariant &value, int offset);

// A day kind with its mark: none without a pattern, "○" for "平日", "●" else.
QString dayKind(const QVariant &patternId, const QString &kind);
// The amount has a fraction at four decimals.
bool hasFraction(double amount);
// The time of day of a date-time as a date-time on the spreadsheet's day 0.
QDateTime timeOfDay(const QDateTime &value);

// One placement row of a detail report.
struct DetailRecord {
    XlsReport &rep;
    const ds::ClientDataSet &row;
    int offset = 0;
    QVariant monthlyPrice;      // "月極" when set, the row coded and the amount 0
    bool payFractions = false;  // K_HASU_PRINT_FLG "1": two decimals on pay amounts with a fraction
    bool bySite = true;         // the row's guard (by site) or site (by guard) as third cell
};
void writeDetail(const DetailRecord &r);

}
