#include "TF_genba_sql.h"

#include "TF_c_syozoku_list.h"
#include "TF_cust_list.h"
#include "TF_custmor_sql.h"
#include "TF_g_syozoku_list.h"
#include "TF_kanseikan_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"

QPointer<TF_genba_sql> F_genba_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

// A code row compared through a read copy of its master.
ConditionRowDeclaration codeRow(const char *label, const char *column, const char *valueName,
                                std::function<ds::ClientDataSet *()> copy, const char *nameField,
                                std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker)
{
    const QString key = QString::fromLatin1(column).section(QLatin1Char('.'), 1);
    return {.label = S(label), .kind = ConditionKind::Code, .column = L(column), .valueName = L(valueName),
            .maxLength = 10, .upperCase = true,
            .codes = {.copy = copy,
                      .keyField = key == L("G_SYOZOKU_ID") ? L("SYOZOKU_ID") : key,
                      .codeField = key == L("CUST_ID") ? L("CUST_CD") : L("SYOZOKU_CD"),
                      .nameField = L(nameField),
                      .picker = picker}};
}

ConditionDialogDeclaration genbaConditions()
{
    using namespace ConditionOp;
    const QString word = DM_db_m ? DM_db_m->siteWord() : S("業務");
    ConditionRowDeclaration kana =
        TF_custmor_sql::textRow("ふりがな", L("G.GENBA_NAME_KANA"), "E_KANA", 200, ImeMode::Open);
    kana.hint = word + S("名のふりがなを入力します。");
    ConditionRowDeclaration name = TF_custmor_sql::textRow("", L("G.GENBA_NAME"), "E_GENBA_NAME", 200, ImeMode::Open);
    name.label = word + S("名");
    name.hint = word + S("名を入力します。");
    ConditionRowDeclaration code = TF_custmor_sql::codeNoRow(L("G.GENBA_CD"));
    code.valueName = L("E_GENBA_CD");
    ConditionRowDeclaration start{.label = S("開始日"), .kind = ConditionKind::Date, .column = L("G.START_DATE"),
                                  .valueName = L("E_S_DATE"), .maxLength = 10, .startsToday = true,
                                  .orNull = {OnOrBefore}};
    ConditionRowDeclaration end{.label = S("終了日"), .kind = ConditionKind::Date, .column = L("G.END_DATE"),
                                .valueName = L("E_E_DATE"), .maxLength = 10, .startsToday = true,
                                .orNull = {OnOrAfter}};
    return {
        .formName = L("F_genba_sql"),
        .caption = word + S("抽出条件"),
        .prompt = word + S("を一覧表示する条件を指定してください。"),
        .rows = {
            code, kana, name,
            codeRow("業務区分", "G.G_SYOZOKU_ID", "E_G_SYOZOKU_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_G_SYOZOKU : nullptr; }, "SYOZOKU_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_g_syozoku_list>(p); }),
            codeRow("契約先", "G.CUST_ID", "E_CUST_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; }, "CUST_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); }),
            codeRow("契約先区分", "G.SYOZOKU_ID", "E_C_SYOZOKU_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; }, "SYOZOKU_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_c_syozoku_list>(p); }),
            TF_custmor_sql::textRow("警備内容", L("G.GENBA_WORK"), "E_GENBA_WORK", 200, ImeMode::Open),
            start, end,
            {.label = S("管制担当者"), .column = L("G.KANSEIKAN"), .operators = {Is, IsNot},
             .valueName = L("E_KANSEIKAN"), .maxLength = 10, .upperCase = true, .ime = ImeMode::Open,
             .codes = {.picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                 return std::make_unique<TF_kanseikan_list>(p);
             }}},
            {.label = S("契約区分"), .kind = ConditionKind::Word, .column = L("G.END_FLG"),
             .operators = {S("契約期間中"), S("契約終了")}, .valueName = L("CB_END_FLG")},
        },
        // Shown 1 to 9, 11, 10; searched in number order.
        .termOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9},
    };
}

}

TF_genba_sql::TF_genba_sql(QWidget *parent) : ConditionDialog(genbaConditions(), parent)
{
    if (!F_genba_sql) F_genba_sql = this;
}
