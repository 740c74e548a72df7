/*
 * Connects the main window's actions to the results windows and runs two result entry dialogs
 * modally. registerOpeners gives each action name a window pointer and a factory, and installs
 * openSiteResults as the link that the control windows call. The two dialog functions follow one
 * path: build the dialog on the stack, hand over the request, run it, and return its commit flag
 * while the dialog still exists.
 */
#include "Openers.h"

#include "TF_jisseki_genba_sub.h"
#include "TF_jisseki_genba.h"
#include "TF_jisseki_syain.h"
#include "TF_jisseki_syain_sub.h"
#include "TF_kinmu_jisseki.h"
#include "TF_kinmu_jisseki_sql.h"
#include "TF_teate_kakunin.h"
#include "TF_zangyo_kakunin.h"
#include "TF_zangyo_kakunin_sql.h"

#include "control/Links.h"
#include "ui/Messages.h"

namespace results {

bool openSiteResults(const kansei::SiteResults &request)
{
    TF_jisseki_genba_sub d(MainLink::window());
    d.SetGenbaId(request.genbaId);
    d.SetStartDate(request.start);
    d.SetEndDate(request.end);
    d.SetKanseiId(request.kanseiId);
    Msg::Exec(&d);
    return d.CommitFlg();
}

bool openGuardResults(const GuardResults &request)
{
    TF_jisseki_syain_sub d(MainLink::window());
    d.SetSyainId(request.syainId);
    // The request holds plain dates, so both ends become midnight; the end value is 00:00 at the
    // start of the last day.
    d.SetStartDate(QDateTime(request.start, QTime(0, 0)));
    d.SetEndDate(QDateTime(request.end, QTime(0, 0)));
    if (!request.kanseiId.isEmpty()) d.SetKanseiId(request.kanseiId);
    if (!request.day.isNull()) d.SetMeisaiDate(request.day);
    // Column 0 is a valid target, so only a negative number means no column.
    if (request.focusCol >= 0) d.SetFocusCol(request.focusCol);
    Msg::Exec(&d);
    return d.CommitFlg();
}

void registerOpeners(MainLink::Openers &openers)
{
    // Each list creates its condition dialog before itself.
    openers.window(QStringLiteral("A_JISSEKI_GENBA"), F_jisseki_genba, [] { return new TF_jisseki_genba; });
    openers.window(QStringLiteral("A_JISSEKI_SYAIN"), F_jisseki_syain, [] { return new TF_jisseki_syain; });
    openers.window(QStringLiteral("A_ZANGYO_KAKUNIN"), F_zangyo_kakunin, [] {
        // The condition dialog is created only when its pointer is still null, so reopening the
        // list reuses it. Its parent is the main window, which owns it.
        if (!F_zangyo_kakunin_sql) new TF_zangyo_kakunin_sql(MainLink::window());
        return new TF_zangyo_kakunin;
    });
    openers.window(QStringLiteral("A_KINMU_JISSEKI"), F_kinmu_jisseki, [] {
        if (!F_kinmu_jisseki_sql) new TF_kinmu_jisseki_sql(MainLink::window());
        return new TF_kinmu_jisseki;
    });
    openers.window(QStringLiteral("A_TEATE_KAKUNIN"), F_teate_kakunin, [] { return new TF_teate_kakunin; });
    // The control windows open the result entry by site through this.
    control::links().openSiteResults = openSiteResults;
}

}
