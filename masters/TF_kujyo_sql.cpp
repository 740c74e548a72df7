/*
 * Declares the conditions that narrow the complaint list: date range, texts, coded references and
 * a choice of person in charge. Each row names a column with the alias K or G, which must match
 * the aliases in TF_kujyo::baseQuery. The dialog itself adds no logic; ConditionDialog works from
 * the declaration.
 */
#include "TF_kujyo_sql.h"

#include "CodeTableFields.h"
#include "MasterReferences.h"
#include "TF_cust_list.h"
#include "TF_g_syozoku_list.h"
#include "TF_genba_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

namespace {

// The distinct persons in charge of the complaints.
QStringList persons()
{
    QStringList out;
    if (!DM_db_m) return out;
    // A database error ends the reading quietly, so the dialog still opens with the names gathered
    // so far, possibly none.
    try {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT DISTINCT K_SYAIN FROM T_KUJYO ORDER BY 1"_s);
        q.exec();
        while (q.next()) {
            const QString v = q.value(0).toString();
            // Trimming serves only the test: null, empty or blank names are dropped, while a name
            // with a trailing space is offered exactly as stored, so it can still match its rows.
            if (!v.trimmed().isEmpty()) out << v;
        }
    } catch (const fb::FbError &) {
    }
    return out;
}

ConditionDialogDeclaration kujyoConditions()
{
    using K = ConditionKind;
    using namespace ConditionOp;
    // The word labels the site row and its hint; without the data module a fixed word stands in.
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    const QStringList text{Contains, Is, IsNot};
    // The G_SYOZOKU_ID row filters on the joined site, so a complaint without a site has no value
    // there. The persons are read while this declaration is built, not when the list is dropped
    // down.
    return {
        .formName = u"F_kujyo_sql"_s,
        .caption = u"苦情処理簿抽出条件"_s,
        .prompt = u"苦情処理簿を一覧表示する条件を指定してください。"_s,
        .rows = {
            {.label = u"受付日"_s, .kind = K::DateRange, .column = u"K.U_DATE"_s, .valueName = u"E_S_DATE"_s,
             .param = u"U_DATE"_s, .startsThisMonth = true, .secondName = u"E_E_DATE"_s,
             .hint = u"日付を入力します。"_s},
            {.label = u"申告者氏名"_s, .kind = K::Text, .column = u"K.SHINKOKUSYA_NAME"_s, .operators = text,
             .valueName = u"E_SHINKOKUSYA_NAME"_s, .likeWildcards = true},
            {.label = u"連絡先"_s, .kind = K::Text, .column = u"K.TEL"_s, .operators = text, .valueName = u"E_TEL"_s,
             .ime = ImeMode::Close, .likeWildcards = true},
            {.label = u"業務区分"_s, .kind = K::Code, .column = u"G.G_SYOZOKU_ID"_s, .valueName = u"E_G_SYOZOKU_CD"_s,
             .codes = ConditionRows::codes(references::codeTable(u"T_G_SYOZOKU"_s)),
             .hint = u"業務区分のコード番号を入力します。"_s},
            {.label = u"契約先"_s, .kind = K::Code, .column = u"K.CUST_ID"_s, .valueName = u"E_CUST_CD"_s,
             .codes = ConditionRows::codes(references::client()),
             .hint = u"契約先のコード番号を入力します。"_s},
            {.label = word, .kind = K::Code, .column = u"K.GENBA_ID"_s, .valueName = u"E_GENBA_CD"_s,
             .codes = ConditionRows::codes(references::site()),
             .hint = word + u"のコード番号を入力します。"_s},
            {.label = u"苦情の内容"_s, .kind = K::Text, .column = u"K.NAIYO"_s, .operators = text,
             .valueName = u"E_NAIYO"_s, .likeWildcards = true},
            {.label = u"処理担当者"_s, .kind = K::Choice, .column = u"K.K_SYAIN"_s, .valueName = u"CB_K_SYAIN"_s,
             .items = persons()},
        },
    };
}

}

TF_kujyo_sql::TF_kujyo_sql(QWidget *parent) : ConditionDialog(kujyoConditions(), parent) {}

#include "moc_TF_kujyo_sql.cpp"
