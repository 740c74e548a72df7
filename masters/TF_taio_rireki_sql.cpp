/*
 * Declares the condition dialog of the contact history list as data, leaving the work to
 * ConditionDialog. Each row ties an input to a column of the statement in
 * TF_taio_rireki::baseQuery. The column prefixes R and C are the aliases used there for
 * T_TAIO_RIREKI and T_CUSTMOR, so a changed alias must be changed in both places.
 */
#include "TF_taio_rireki_sql.h"

#include "MasterReferences.h"
#include "TF_c_syozoku_list.h"
#include "TF_cust_list.h"
#include "TF_r_kubun_list.h"

#include "core/TDM_db_lookup.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

namespace {

// The code rows compare keys such as R.CUST_ID although the user types a code; the codes entry of
// each row supplies the reference table for it. The client category is filtered through the joined
// client, since C.SYOZOKU_ID belongs to T_CUSTMOR. The termOrder numbers are zero-based positions
// in rows: {1, 2, 0, 3, 4} puts the client (1) and its category (2) before the date (0). Inserting
// or moving a row means renumbering them.
ConditionDialogDeclaration taioRirekiConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    return {
        .formName = QStringLiteral("F_taio_rireki_sql"),
        .caption = u"対応履歴抽出条件"_s,
        .prompt = u"対応履歴を抽出する条件を指定してください。"_s,
        .rows = {
            {.label = u"日付"_s, .kind = K::DateRange, .column = QStringLiteral("R.RIREKI_DATE"),
             .valueName = QStringLiteral("E_S_DATE"), .startsThisMonth = true,
             .secondName = QStringLiteral("E_E_DATE"), .hint = u"日付を入力します。"_s},
            {.label = u"契約先"_s, .kind = K::Code, .column = QStringLiteral("R.CUST_ID"),
             .valueName = QStringLiteral("E_CUST_CD"), .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::client()),
             .hint = u"契約先のコード番号を入力します。"_s},
            {.label = u"契約先区分"_s, .kind = K::Code, .column = QStringLiteral("C.SYOZOKU_ID"),
             .valueName = QStringLiteral("E_C_SYOZOKU_CD"), .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_C_SYOZOKU"_s)),
             .hint = u"契約先区分のコード番号を入力します。"_s},
            {.label = u"対応区分"_s, .kind = K::Code, .column = QStringLiteral("R.R_KUBUN_ID"),
             .valueName = QStringLiteral("E_R_KUBUN_CD"), .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_R_KUBUN"_s)),
             .hint = u"対応区分のコード番号を入力します。"_s},
            {.label = u"内容"_s, .kind = K::Text, .column = QStringLiteral("R.NAIYO"),
             .operators = {Contains, Is, IsNot}, .valueName = QStringLiteral("E_NAIYO"),
             .ime = ImeMode::Open, .likeWildcards = true, .hint = u"内容を入力します。"_s},
        },
        .termOrder = {1, 2, 0, 3, 4},
    };
}

}

TF_taio_rireki_sql::TF_taio_rireki_sql(QWidget *parent) : ConditionDialog(taioRirekiConditions(), parent) {}

#include "moc_TF_taio_rireki_sql.cpp"
