#pragma once
#include <QDate>
#include <QString>

namespace fb { class Connection; }

// The monthly control ("月次管制") opened by another window on a site and a
// day: the window shows that day's month with the day current and skips its
// site picker. It opens through the main window's A_M_KANSEI (created or
// brought forward; nothing when the action is disabled or missing).
//
//     kansei::openMonthlyControl({.genbaId = site, .day = day});
//     kansei::openMonthlyControlOnRecord(db, kanseiId);   // the duty rosters
namespace kansei {

struct MonthlyJump {
    QString genbaId;   // T_GENBA.GENBA_ID
    QDate day;
};

// True when the window shows the jump's site and month.
bool openMonthlyControl(const MonthlyJump &jump);
// The site and day of a control record (T_KANSEI outer-joined with T_GENBA).
bool openMonthlyControlOnRecord(fb::Connection &db, const QString &KANSEI_ID);

// The jump waiting for the window while the opener shows it (empty genbaId: none).
const MonthlyJump &pendingMonthlyJump();

}
