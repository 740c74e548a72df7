#include "Openers.h"

#include "TF_jisseki_genba.h"
#include "TF_jisseki_syain.h"

namespace results {

void registerOpeners(MainLink::Openers &openers)
{
    // Each list creates its condition dialog before itself.
    openers.window(QStringLiteral("A_JISSEKI_GENBA"), F_jisseki_genba, [] { return new TF_jisseki_genba; });
    openers.window(QStringLiteral("A_JISSEKI_SYAIN"), F_jisseki_syain, [] { return new TF_jisseki_syain; });
}

}
