#include "Openers.h"

#include "StatementEditing.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_sub.h"

namespace payroll {

void registerOpeners(MainLink::Openers &openers)
{
    // The statement list creates its search-condition dialog first.
    openers.window(QStringLiteral("A_KYUYO"), F_kyuyo, [] { return new TF_kyuyo; });
    // The lists' "新規" and "編集" open the edit window on the opened statement.
    setStatementEditor(&TF_kyuyo_sub::editOpenStatement);
}

}
