#include "Openers.h"

#include "TF_jisseki_genba_sub.h"
#include "TF_jisseki_genba.h"
#include "TF_jisseki_syain.h"

#include "control/SiteResultsLink.h"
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

void registerOpeners(MainLink::Openers &openers)
{
    // Each list creates its condition dialog before itself.
    openers.window(QStringLiteral("A_JISSEKI_GENBA"), F_jisseki_genba, [] { return new TF_jisseki_genba; });
    openers.window(QStringLiteral("A_JISSEKI_SYAIN"), F_jisseki_syain, [] { return new TF_jisseki_syain; });
    // The control windows open the result entry by site through this.
    kansei::openSiteResults() = openSiteResults;
}

}
