/*
 * Declares the condition dialog of the standing deduction list: the deduction code, three rows
 * shared through StandingListWindow, and the income deduction mark. The column expressions use the
 * aliases X and K from TF_syain_kojo::listSelect, so a renamed alias must change here too.
 */
#include "TF_syain_kojo_sql.h"

#include "StandingListWindow.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_kojo_list.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

namespace {

// The CASE of the last row yields the operator words themselves, so its two results and the
// operators list must stay spelled alike.
ConditionDialogDeclaration standingDeductionConditions()
{
    return {
        .formName = u"F_syain_kojo_sql"_s,
        .caption = u"隊員別控除一覧表抽出条件"_s,
        .prompt = u"隊員別控除一覧表を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"控除"_s, .kind = ConditionKind::Code, .column = u"X.KOJO_ID"_s, .valueName = u"E_KOJO_CD"_s,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_KOJO"_s))},
            StandingListWindow::affiliationRow(),
            StandingListWindow::guardRow(),
            StandingListWindow::employmentRow(),
            // である: the type's mark is "○"; でない: it has none; any other mark is in neither.
            {.label = u"所得控除"_s, .kind = ConditionKind::Word,
             .column = u"CASE WHEN K.SYOTOKU_KOJO = '○' THEN 'である' WHEN K.SYOTOKU_KOJO IS NULL THEN 'でない' END"_s,
             .operators = {u"である"_s, u"でない"_s}, .param = u"SYOTOKU_KOJO"_s},
        }};
}

}

TF_syain_kojo_sql::TF_syain_kojo_sql(QWidget *parent) : ConditionDialog(standingDeductionConditions(), parent) {}

#include "moc_TF_syain_kojo_sql.cpp"
