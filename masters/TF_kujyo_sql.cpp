#include "TF_kujyo_sql.h"

#include "CodeTableFields.h"
#include "TF_cust_list.h"
#include "TF_g_syozoku_list.h"
#include "TF_genba_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

// The distinct persons in charge of the complaints.
QStringList persons()
{
    QStringList out;
    if (!DM_db_m) return out;
    try {
        fb::Query q(DM_db_m->SQLC_DB, L("SELECT DISTINCT K_SYAIN FROM T_KUJYO ORDER BY 1"));
        q.exec();
        while (q.next()) {
            const QString v = q.value(0).toString();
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
    const QString word = DM_db_m ? DM_db_m->siteWord() : S("業務");
    const QStringList text{Contains, Is, IsNot};
    return {
        .formName = L("F_kujyo_sql"),
        .caption = S("苦情処理簿抽出条件"),
        .prompt = S("苦情処理簿を一覧表示する条件を指定してください。"),
        .rows = {
            {.label = S("受付日"), .kind = K::DateRange, .column = L("K.U_DATE"), .valueName = L("E_S_DATE"),
             .param = L("U_DATE"), .startsThisMonth = true, .secondName = L("E_E_DATE"),
             .hint = S("日付を入力します。")},
            {.label = S("申告者氏名"), .kind = K::Text, .column = L("K.SHINKOKUSYA_NAME"), .operators = text,
             .valueName = L("E_SHINKOKUSYA_NAME"), .likeWildcards = true},
            {.label = S("連絡先"), .kind = K::Text, .column = L("K.TEL"), .operators = text, .valueName = L("E_TEL"),
             .ime = ImeMode::Close, .likeWildcards = true},
            {.label = S("業務区分"), .kind = K::Code, .column = L("G.G_SYOZOKU_ID"), .valueName = L("E_G_SYOZOKU_CD"),
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_G_SYOZOKU : nullptr; },
                       .keyField = L("SYOZOKU_ID"), .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_g_syozoku_list>(p); }},
             .hint = S("業務区分のコード番号を入力します。")},
            {.label = S("契約先"), .kind = K::Code, .column = L("K.CUST_ID"), .valueName = L("E_CUST_CD"),
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                       .keyField = L("CUST_ID"), .codeField = L("CUST_CD"), .nameField = L("CUST_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); }},
             .hint = S("契約先のコード番号を入力します。")},
            {.label = word, .kind = K::Code, .column = L("K.GENBA_ID"), .valueName = L("E_GENBA_CD"),
             .codes = {.keyField = L("GENBA_ID"), .codeField = L("GENBA_CD"), .nameField = L("GENBA_NAME"),
                       .find = codefields::siteByCode,
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_genba_list>(p); }},
             .hint = word + S("のコード番号を入力します。")},
            {.label = S("苦情の内容"), .kind = K::Text, .column = L("K.NAIYO"), .operators = text,
             .valueName = L("E_NAIYO"), .likeWildcards = true},
            {.label = S("処理担当者"), .kind = K::Choice, .column = L("K.K_SYAIN"), .valueName = L("CB_K_SYAIN"),
             .items = persons()},
        },
    };
}

}

TF_kujyo_sql::TF_kujyo_sql(QWidget *parent) : ConditionDialog(kujyoConditions(), parent) {}
