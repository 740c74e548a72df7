/*
 * Connects the billing area's action names to their windows and supplies the address labels of the
 * print pick list. registerOpeners adds the label source first, then gives each action its window
 * variable and a function that creates the window.
 */
#include "Openers.h"

#include "TDM_db_seikyu.h"
#include "TF_misyu.h"
#include "TF_nyukin.h"
#include "TF_nyukin_yotei.h"
#include "TF_seikyu.h"
#include "TF_seikyu_search.h"
#include "TF_uriagetyo.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/AddressLabels.h"

namespace billing {

void registerLabelSource()
{
    // The marked invoices of the print pick list, addressed to SEIKYUSAKI.
    AddressLabels::registerSource(QStringLiteral("請求書一覧"), [] {
        // The billing module is looked up when the source is asked for, not at registration.
        // Without it the source goes back with no dataset set, and the name line reads whichever
        // dataset it is handed.
        AddressLabels::Source s;
        if (!DM_db_seikyu) return s;
        s.data = &DM_db_seikyu->CDS_SEIKYU_PRINT;
        s.nameLine = [](const ds::ClientDataSet &d) { return d.fieldByName(QStringLiteral("SEIKYUSAKI")).asString(); };
        return s;
    });
}

void registerOpeners(MainLink::Openers &openers)
{
    registerLabelSource();
    // The invoice list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_SEIKYU"), F_seikyu, [] { return new TF_seikyu; });
    openers.window(QStringLiteral("A_NYUKIN"), F_nyukin, [] { return new TF_nyukin; });
    openers.window(QStringLiteral("A_SEIKYU_SEARCH"), F_seikyu_search, [] { return new TF_seikyu_search; });
    openers.window(QStringLiteral("A_MISYU"), F_misyu, [] { return new TF_misyu; });
    openers.window(QStringLiteral("A_URIAGETYO"), F_uriagetyo, [] { return new TF_uriagetyo; });
    openers.window(QStringLiteral("A_NYUKIN_YOTEI"), F_nyukin_yotei, [] { return new TF_nyukin_yotei; });
}

}
