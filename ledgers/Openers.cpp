/*
 * Ties three action names to their windows, each with the global that refers to the window and a
 * function that creates it.
 */
#include "Openers.h"

#include "TF_ap_daityo.h"
#include "TF_genba_daityo.h"
#include "TF_genba_syukei.h"
#include "TF_tanto_syukei.h"

namespace ledgers {

void registerOpeners(MainLink::Openers &openers)
{
    // The print hook is a static member, so this one assignment serves all ledger windows.
    TF_genba_daityo::printLedger = TF_ap_daityo::PrintLedger;
    // Each window creates its condition dialog first.
    openers.window(QStringLiteral("A_GENBA_DAITYO"), F_genba_daityo,
                   [] { return new TF_genba_daityo; });
    openers.window(QStringLiteral("A_GENBA_SYUKEI"), F_genba_syukei,
                   [] { return new TF_genba_syukei; });
    openers.window(QStringLiteral("A_TANTO_SYUKEI"), F_tanto_syukei,
                   [] { return new TF_tanto_syukei; });
}

}
