#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class TDM_db_kansei;
namespace ds { class ClientDataSet; }

// The bulk placement of the monthly control: the control records of one
// site over a range of days, each with the listed guards who work on its
// weekday, one transaction per day through DM_db_kansei's editing chain
// (CDS_KANSEI, CDS_KANSEI_MEISAI, CDS_KANSEI_HAISYA and KANSEI_COMMIT).
namespace bulk {

// One guard of the list: own times (null: none) and the weekdays he works.
struct Guard {
    QString SYAIN_ID;
    QVariant JOBAN, GEBAN;
    std::array<bool, 7> days{};   // Sunday first
};

struct Input {
    QString GENBA_ID;
    QDate first, last;
    QTime JOBAN, GEBAN;
    int YOTEI_SU = 0;
    int Y_SYUTSUDO_MIN = 0;
    QString BIKOU;
    bool evenOnDayOff = false;    // "勤務予定表で休みでも配置する(&K)"
    bool evenIfPlaced = false;    // "配置済でも配置する(&G)"
    QList<Guard> guards;
};

// The guard list of the bulk grid (SYAIN_ID, JOBAN, GEBAN, SUN..SAT), in its order.
QList<Guard> guardsOf(ds::ClientDataSet &grid);

enum class Outcome { Completed, Cancelled, Failed };

// Runs the days from first to last. afterDay(daysDone) is called once per
// day; false stops the run (cancelled). A day whose save fails ends the run
// (Failed); the days before stay written. A guard who may not be placed is
// skipped silently: no weekday mark, already on the record, retired,
// pay-locked, a day mark (unless evenOnDayOff), placed elsewhere that day
// (unless evenIfPlaced). A day whose record is confirmed or billing-locked is
// left as it is; no record without guards is created.
Outcome run(TDM_db_kansei &k, const Input &input, const std::function<bool(int daysDone)> &afterDay = {});

// The day's existing record of the site with exactly these times (the
// lowest key when several), or "".
QString existingRecord(TDM_db_kansei &k, const QString &GENBA_ID, const QDateTime &JOBAN, const QDateTime &GEBAN);

}
