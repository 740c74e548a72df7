// The area windows each action of the main window opens. Each area adds its
// openers here, for example:
//   connect(A("A_M_SYAIN"), &QAction::triggered, this, [this] {
//       OpenAreaWindow(A("A_M_SYAIN"), F_syain, [] { return new TF_syain; });
//   });
#include "TF_main.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_kaisya_sub.h"
#include "ui/Messages.h"

#include <QAction>

void TF_main::ConnectAreaActions()
{
    // Company settings: modal; afterwards the company's word for a site.
    connect(A("A_M_KAISYA"), &QAction::triggered, this, [this] {
        auto *F_kaisya_sub = new TF_kaisya_sub(this);
        Msg::Exec(F_kaisya_sub);
        update();
        delete F_kaisya_sub;
        QString word;
        if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
            word = DM_db_lookup->CDS_T_KAISYA.fieldByName(QStringLiteral("GENBA_NAME")).asString();
        GenbaNameSet(word);
    });
}
