#include "Openers.h"

#include "TF_kyuyo.h"

namespace payroll {

void registerOpeners(MainLink::Openers &openers)
{
    // The statement list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_KYUYO"), F_kyuyo, [] { return new TF_kyuyo; });
}

}
