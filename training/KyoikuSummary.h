#pragma once
#include "ui/ConditionSql.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace ds { class ClientDataSet; }
namespace fb { class Connection; }

// The statements of the training hours summary.
namespace kyoikusum {

// The four hours columns filled in this order.
enum Bucket { Shinnin1, Shinnin2, Gennin1, Gennin2 };
constexpr int kBucketCount = 4;
QString bucketColumn(int bucket);

// The guards still employed on the first day (TAISYA null or on or after
// S_DATE) with their affiliation's name, the guard conditions (alias "S.")
// joined by AND; by key or by code.
QString guardSelect(const SqlConditions &guards, bool byKey);

// The hours of one bucket per guard: the total JIKAN of the records from
// the first to the last day that each attended. Duty-specific buckets also
// take the work-category condition on the records (alias "J.").
QHash<QString, double> bucketHours(fb::Connection &connection, int bucket, const QDate &from, const QDate &to,
                                   const SqlConditions &workCategory);
// Each listed guard's hours into the column; guards without hours keep it
// empty, hours of guards not listed are ignored.
void writeHours(ds::ClientDataSet &summary, const QString &column, const QHash<QString, double> &hours);

}
