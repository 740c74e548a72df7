/*
 * Describes the condition dialog of the squad list as data: the rows name a column, the operators
 * on offer and the way the value is entered, and ConditionDialog does the rest. The columns carry
 * the alias T of TF_tai::listQuery(), so a change of alias there has to be made here as well.
 */
#include "TF_tai_sql.h"

#include "CodeTableFields.h"
#include "MasterReferences.h"
#include "TF_genba_list.h"
#include "TF_syain_list.h"
#include "TF_syozoku_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

namespace {

// Site and affiliation are entered as codes but compared on the key columns GENBA_ID and
// SYOZOKU_ID. The guard row has no column; it is described as a membership in T_TAI_SYAIN instead.
// A plain WHERE on the member rows joined in the list query would leave a squad of 8 with just the
// matching row, and SU would show 1.
ConditionDialogDeclaration squadConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    // The label for the site comes from the data module, with a fixed word while there is none.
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
             .codes = ConditionRows::codes(references::site()),
             .hint = word + u"のコード番号を入力します。"_s},
            {.label = u"隊員所属"_s, .kind = K::Code, .column = u"T.SYOZOKU_ID"_s, .valueName = u"E_SYOZOKU_CD"_s,
             .maxLength = 10, .upperCase = true,
             .codes = ConditionRows::codes(references::codeTable(u"T_SYOZOKU"_s)),
             .hint = u"隊員所属のコード番号を入力します。"_s},
            {.label = u"隊員"_s, .kind = K::Code, .valueName = u"E_SYAIN_CD"_s, .maxLength = 10, .upperCase = true,
             .codes = ConditionRows::codes(references::guard()),
             .membership = {.table = u"T_TAI_SYAIN"_s, .linkColumn = u"TAI_ID"_s, .listedColumn = u"T.TAI_ID"_s,
                            .keyColumn = u"SYAIN_ID"_s},
             .hint = u"隊員のコード番号を入力します。"_s},
        },
    };
}

}

TF_tai_sql::TF_tai_sql(QWidget *parent) : ConditionDialog(squadConditions(), parent) {}

#include "moc_TF_tai_sql.cpp"
