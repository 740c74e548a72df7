/*
 * Opens the monthly control by triggering its menu action, with the wanted site and day held in
 * one static jump meanwhile. A control record is first resolved to its site and date, and an empty
 * site or invalid date is refused before anything opens.
 */
#include "MonthlyControlLink.h"

#include "TF_m_kansei.h"

#include "core/fb/FbQuery.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QScopeGuard>

namespace kansei {

namespace {
MonthlyJump &pending()
{
    static MonthlyJump jump;
    return jump;
}
}

const MonthlyJump &pendingMonthlyJump() { return pending(); }

bool openMonthlyControl(const MonthlyJump &jump)
{
    if (jump.genbaId.isEmpty() || !jump.day.isValid()) return false;
    QAction *open = MainLink::action(QStringLiteral("A_M_KANSEI"));
    if (!open || !open->isEnabled()) return false;
    // Set before trigger() so that a window created by it can already read the jump; the guard
    // clears it on every return.
    pending() = jump;
    const auto lower = qScopeGuard([] { pending() = {}; });
    open->trigger();
    TF_m_kansei *w = TF_m_kansei::instance();
    if (!w) return false;
    w->JumpTo(jump.genbaId, jump.day);
    return true;
}

bool openMonthlyControlOnRecord(fb::Connection &db, const QString &KANSEI_ID)
{
    fb::Query q(db, QStringLiteral("SELECT K.GENBA_ID, K.KANSEI_DATE, G.GENBA_CD FROM T_KANSEI K"
                                   " LEFT OUTER JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID WHERE K.KANSEI_ID = :KANSEI_ID"));
    q.bind(QStringLiteral("KANSEI_ID"), KANSEI_ID);
    q.exec();
    if (!q.next()) return false;
    return openMonthlyControl({.genbaId = q.value(0).toString(), .day = q.value(1).toDateTime().date()});
}

}
