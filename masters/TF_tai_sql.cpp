#include "TF_tai_sql.h"

#include "CodeTableFields.h"
#include "TF_genba_list.h"
#include "TF_syain_list.h"
#include "TF_syozoku_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration squadConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    const QString word = DM_db_m ? DM_db_m->siteWord() : S("業務");
    const QStringList text{Contains, Is, IsNot};
    return {
        .formName = L("F_tai_sql"),
        .caption = S("警備隊抽出条件"),
        .prompt = S("警備隊を一覧表示する条件を指定してください。"),
        .rows = {
            {.label = S("コードNo"), .kind = K::Text, .column = L("T.TAI_CD"), .operators = {Is, IsNot},
             .valueName = L("E_TAI_CD"), .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
             .blank = ConditionBlank::Null, .hint = S("警備隊のコード番号を入力します。")},
            {.label = S("ふりがな"), .kind = K::Text, .column = L("T.TAI_NAME_KANA"), .operators = text,
             .valueName = L("E_KANA"), .ime = ImeMode::Open, .likeWildcards = true,
             .hint = S("警備隊名のふりがなを入力します。")},
            {.label = S("警備隊名"), .kind = K::Text, .column = L("T.TAI_NAME"), .operators = text,
             .valueName = L("E_TAI_NAME"), .ime = ImeMode::Open, .likeWildcards = true,
             .hint = S("警備隊名を入力します。")},
            {.label = word, .kind = K::Code, .column = L("T.GENBA_ID"), .valueName = L("E_GENBA_CD"),
             .maxLength = 10, .upperCase = true,
             .codes = {.keyField = L("GENBA_ID"), .codeField = L("GENBA_CD"), .nameField = L("GENBA_NAME"),
                       .find = codefields::siteByCode,
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_genba_list>(p); }},
             .hint = word + S("のコード番号を入力します。")},
            {.label = S("隊員所属"), .kind = K::Code, .column = L("T.SYOZOKU_ID"), .valueName = L("E_SYOZOKU_CD"),
             .maxLength = 10, .upperCase = true,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_SYOZOKU : nullptr; },
                       .keyField = L("SYOZOKU_ID"), .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_syozoku_list>(p); }},
             .hint = S("隊員所属のコード番号を入力します。")},
            {.label = S("隊員"), .kind = K::Code, .valueName = L("E_SYAIN_CD"), .maxLength = 10, .upperCase = true,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr; },
                       .keyField = L("SYAIN_ID"), .codeField = L("SYAIN_CD"), .nameField = L("SYAIN_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_syain_list>(p); }},
             .membership = {.table = L("T_TAI_SYAIN"), .linkColumn = L("TAI_ID"), .listedColumn = L("T.TAI_ID"),
                            .keyColumn = L("SYAIN_ID")},
             .hint = S("隊員のコード番号を入力します。")},
        },
    };
}

}

TF_tai_sql::TF_tai_sql(QWidget *parent) : ConditionDialog(squadConditions(), parent) {}
