/*
 * Declares the five condition rows of the allowance list and passes them to the generic
 * ConditionDialog, which gets its whole setup from this declaration.
 */
#include "TF_syain_teate_sql.h"

#include "StandingListWindow.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_teate_list.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

namespace {

// The row order must match RowIndex in the header: Teate is 0 and KikanKubun is 4. The column
// names use the aliases X and T of TF_syain_teate::listSelect(), so both texts have to change
// together.
ConditionDialogDeclaration standingAllowanceConditions()
{
    return {
        .formName = u"F_syain_teate_sql"_s,
        .caption = u"隊員別手当一覧表抽出条件"_s,
        .prompt = u"隊員別手当一覧表を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"手当"_s, .kind = ConditionKind::Code, .column = u"X.TEATE_ID"_s, .valueName = u"E_TEATE_CD"_s,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_TEATE"_s))},
            StandingListWindow::affiliationRow(),
            StandingListWindow::guardRow(),
            StandingListWindow::employmentRow(),
            {.label = u"手当区分"_s, .kind = ConditionKind::Choice, .column = u"T.KIKAN_KUBUN"_s,
             .valueName = u"CB_KIKAN_KUBUN"_s, .items = {u"業務別"_s, u"日別"_s, u"月別"_s}},
        }};
}

}

TF_syain_teate_sql::TF_syain_teate_sql(QWidget *parent) : ConditionDialog(standingAllowanceConditions(), parent) {}

#include "moc_TF_syain_teate_sql.cpp"
