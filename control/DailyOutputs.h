#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;
class TDM_db_kansei;

// What the daily control writes and computes for other programs and windows:
// the placement CSV and the queries of its combined print (the prints run
// through control::links().dailyPrint).
namespace kansei {

// The fixed first line of the placement CSV (24 titles).
const QStringList &placementCsvHeader();
// A value of the placement CSV: empty for null, a date-time as "yyyy/MM/dd"
// followed by " H:mm:ss" unless it is exactly midnight, anything else its
// plain text.
QString placementCsvText(const QVariant &value);

// Writes the placement CSV of the daily control's records (as filtered and
// sorted) into the device: the header, then one line per placement row,
// each record's rows loaded as the cursor reaches it. The cursor is left on
// the last record. Throws cp932::EncodeError for text the code page cannot
// hold; false when the device refused a line.
bool writePlacementCsv(QIODevice &out, TDM_db_kansei &k);

// Moves the daily control's records onto the record and its rows onto the
// row (none when meisaiId is empty), the rows loaded at once; false when
// either is not listed.
bool locateDaily(TDM_db_kansei &k, const QString &kanseiId, const QString &meisaiId);

// The three training and guidance queries of the combined print for the day,
// limited to the work category (empty for "<すべて>"; "0" when the name was
// not found). Their text and parameters are set, the writer opens them.
void prepareKadohyoQueries(TDM_db_kansei &k, const QDate &day, const QString &workCategoryId);

}
