#include "Openers.h"

#include "TF_genba_daityo.h"

namespace ledgers {

void registerOpeners(MainLink::Openers &openers)
{
    // The ledger creates its condition dialog first.
    openers.window(QStringLiteral("A_GENBA_DAITYO"), F_genba_daityo,
                   [] { return new TF_genba_daityo; });
}

}
