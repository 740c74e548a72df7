#include "Openers.h"

#include "TF_seikyu.h"

namespace billing {

void registerOpeners(MainLink::Openers &openers)
{
    // The invoice list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_SEIKYU"), F_seikyu, [] { return new TF_seikyu; });
}

}
