#include "Openers.h"

#include "StatementEditing.h"
#include "TF_karibarai.h"
#include "TF_karibarai_zandaka.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_search.h"
#include "TF_kyuyo_sub.h"

namespace payroll {

void registerOpeners(MainLink::Openers &openers)
{
    // The statement list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_KYUYO"), F_kyuyo, [] { return new TF_kyuyo; });
    openers.window(QStringLiteral("A_KARIBARAI"), F_karibarai, [] { return new TF_karibarai; });
    openers.window(QStringLiteral("A_KARIBARAI_ZANDAKA"), F_karibarai_zandaka, [] { return new TF_karibarai_zandaka; });
    openers.window(QStringLiteral("A_KYUYO_SEARCH"), F_kyuyo_search, [] { return new TF_kyuyo_search; });
    // The lists' "新規" and "編集" open the edit window on the opened statement.
    setStatementEditor(&TF_kyuyo_sub::editOpenStatement);
}

}
