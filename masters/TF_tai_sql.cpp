#include "TF_tai_sql.h"

#include "CodeTableFields.h"
#include "TF_genba_list.h"
#include "TF_syain_list.h"
#include "TF_syozoku_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

using namespace Qt::StringLiterals;

namespace {

ConditionDialogDeclaration squadConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    const QStringList text{Contains, Is, IsNot};
    return {
        .formName = u"F_tai_sql"_s,
        .caption = u"警備隊抽出条件"_s,
        .prompt = u"警備隊を一覧表示する条件を指定してください。"_s,
        .rows = {
            {.label = u"コードNo"_s, .kind = K::Text, .column = u"T.TAI_CD"_s, .operators = {Is, IsNot},
             .valueName = u"E_TAI_CD"_s, .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
             .blank = ConditionBlank::Null, .hint = u"警備隊のコード番号を入力します。"_s},
            {.label = u"ふりがな"_s, .kind = K::Text, .column = u"T.TAI_NAME_KANA"_s, .operators = text,
             .valueName = u"E_KANA"_s, .ime = ImeMode::Open, .likeWildcards = true,
             .hint = u"警備隊名のふりがなを入力します。"_s},
            {.label = u"警備隊名"_s, .kind = K::Text, .column = u"T.TAI_NAME"_s, .operators = text,
             .valueName = u"E_TAI_NAME"_s, .ime = ImeMode::Open, .likeWildcards = true,
             .hint = u"警備隊名を入力します。"_s},
            {.label = word, .kind = K::Code, .column = u"T.GENBA_ID"_s, .valueName = u"E_GENBA_CD"_s,
             .maxLength = 10, .upperCase = true,
             .codes = {.keyField = u"GENBA_ID"_s, .codeField = u"GENBA_CD"_s, .nameField = u"GENBA_NAME"_s,
                       .find = codefields::siteByCode,
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_genba_list>(p); }},
             .hint = word + u"のコード番号を入力します。"_s},
            {.label = u"隊員所属"_s, .kind = K::Code, .column = u"T.SYOZOKU_ID"_s, .valueName = u"E_SYOZOKU_CD"_s,
             .maxLength = 10, .upperCase = true,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_SYOZOKU : nullptr; },
                       .keyField = u"SYOZOKU_ID"_s, .codeField = u"SYOZOKU_CD"_s, .nameField = u"SYOZOKU_NAME"_s,
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_syozoku_list>(p); }},
             .hint = u"隊員所属のコード番号を入力します。"_s},
            {.label = u"隊員"_s, .kind = K::Code, .valueName = u"E_SYAIN_CD"_s, .maxLength = 10, .upperCase = true,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr; },
                       .keyField = u"SYAIN_ID"_s, .codeField = u"SYAIN_CD"_s, .nameField = u"SYAIN_NAME"_s,
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_syain_list>(p); }},
             .membership = {.table = u"T_TAI_SYAIN"_s, .linkColumn = u"TAI_ID"_s, .listedColumn = u"T.TAI_ID"_s,
                            .keyColumn = u"SYAIN_ID"_s},
             .hint = u"隊員のコード番号を入力します。"_s},
        },
    };
}

}

TF_tai_sql::TF_tai_sql(QWidget *parent) : ConditionDialog(squadConditions(), parent) {}

#include "moc_TF_tai_sql.cpp"
