#include "Openers.h"

#include "StatementEditing.h"
#include "StatementPrints.h"
#include "TF_karibarai.h"
#include "TF_karibarai_zandaka.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_search.h"
#include "TF_kyuyo_sub.h"
#include "TF_syain_kojo.h"
#include "TF_syain_teate.h"

namespace payroll {

void registerOpeners(MainLink::Openers &openers)
{
    registerLabelSource();
    // The statement list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_KYUYO"), F_kyuyo, [] { return new TF_kyuyo; });
    openers.window(QStringLiteral("A_KARIBARAI"), F_karibarai, [] { return new TF_karibarai; });
    openers.window(QStringLiteral("A_KARIBARAI_ZANDAKA"), F_karibarai_zandaka, [] { return new TF_karibarai_zandaka; });
    openers.window(QStringLiteral("A_KYUYO_SEARCH"), F_kyuyo_search, [] { return new TF_kyuyo_search; });
    openers.window(QStringLiteral("A_SYAIN_TEATE"), F_syain_teate, [] { return new TF_syain_teate; });
    openers.window(QStringLiteral("A_SYAIN_KOJO"), F_syain_kojo, [] { return new TF_syain_kojo; });
    // The lists' "新規" and "編集" open the edit window on the opened statement.
    setStatementEditor(&TF_kyuyo_sub::editOpenStatement);
}

}
