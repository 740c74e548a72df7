#include "TF_taio_rireki_sql.h"

#include "TF_c_syozoku_list.h"
#include "TF_cust_list.h"
#include "TF_r_kubun_list.h"

#include "core/TDM_db_lookup.h"

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

ConditionDialogDeclaration taioRirekiConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    return {
        .formName = QStringLiteral("F_taio_rireki_sql"),
        .caption = S("対応履歴抽出条件"),
        .prompt = S("対応履歴を抽出する条件を指定してください。"),
        .rows = {
            {.label = S("日付"), .kind = K::DateRange, .column = QStringLiteral("R.RIREKI_DATE"),
             .valueName = QStringLiteral("E_S_DATE"), .startsThisMonth = true,
             .secondName = QStringLiteral("E_E_DATE"), .hint = S("日付を入力します。")},
            {.label = S("契約先"), .kind = K::Code, .column = QStringLiteral("R.CUST_ID"),
             .valueName = QStringLiteral("E_CUST_CD"), .blank = ConditionBlank::Null,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                       .keyField = QStringLiteral("CUST_ID"), .codeField = QStringLiteral("CUST_CD"),
                       .nameField = QStringLiteral("CUST_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); }},
             .hint = S("契約先のコード番号を入力します。")},
            {.label = S("契約先区分"), .kind = K::Code, .column = QStringLiteral("C.SYOZOKU_ID"),
             .valueName = QStringLiteral("E_C_SYOZOKU_CD"), .blank = ConditionBlank::Null,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; },
                       .keyField = QStringLiteral("SYOZOKU_ID"), .codeField = QStringLiteral("SYOZOKU_CD"),
                       .nameField = QStringLiteral("SYOZOKU_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_c_syozoku_list>(p); }},
             .hint = S("契約先区分のコード番号を入力します。")},
            {.label = S("対応区分"), .kind = K::Code, .column = QStringLiteral("R.R_KUBUN_ID"),
             .valueName = QStringLiteral("E_R_KUBUN_CD"), .blank = ConditionBlank::Null,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_R_KUBUN : nullptr; },
                       .keyField = QStringLiteral("R_KUBUN_ID"), .codeField = QStringLiteral("R_KUBUN_CD"),
                       .nameField = QStringLiteral("R_KUBUN_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_r_kubun_list>(p); }},
             .hint = S("対応区分のコード番号を入力します。")},
            {.label = S("内容"), .kind = K::Text, .column = QStringLiteral("R.NAIYO"),
             .operators = {Contains, Is, IsNot}, .valueName = QStringLiteral("E_NAIYO"),
             .ime = ImeMode::Open, .likeWildcards = true, .hint = S("内容を入力します。")},
        },
        .termOrder = {1, 2, 0, 3, 4},
    };
}

}

TF_taio_rireki_sql::TF_taio_rireki_sql(QWidget *parent) : ConditionDialog(taioRirekiConditions(), parent) {}
