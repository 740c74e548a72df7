/*
 * Declares the search conditions of the site list as data and hands them to ConditionDialog, which
 * runs the dialog. Each condition names its column with the alias G, so a query that takes these
 * terms has to give the site table that alias. Captions and hints are built from the configured
 * site word.
 */
#include "TF_genba_sql.h"

#include "MasterReferences.h"
#include "TF_custmor_sql.h"
#include "TF_kanseikan_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

QPointer<TF_genba_sql> F_genba_sql;

namespace {

ConditionDialogDeclaration genbaConditions()
{
    using namespace ConditionOp;
    // Without a data module the general word 業務 is used, so the declaration can still be built.
    const QString word = DM_db_m ? DM_db_m->siteWord() : u"業務"_s;
    ConditionRowDeclaration kana =
        TF_custmor_sql::textRow("ふりがな", u"G.GENBA_NAME_KANA"_s, "E_KANA", 200, ImeMode::Open);
    kana.hint = word + u"名のふりがなを入力します。"_s;
    ConditionRowDeclaration name = TF_custmor_sql::textRow("", u"G.GENBA_NAME"_s, "E_GENBA_NAME", 200, ImeMode::Open);
    name.label = word + u"名"_s;
    name.hint = word + u"名を入力します。"_s;
    ConditionRowDeclaration code = TF_custmor_sql::codeNoRow(u"G.GENBA_CD"_s);
    code.valueName = u"E_GENBA_CD"_s;
    // With OnOrBefore a site without a start date counts as already begun.
    ConditionRowDeclaration start{.label = u"開始日"_s, .kind = ConditionKind::Date, .column = u"G.START_DATE"_s,
                                  .valueName = u"E_S_DATE"_s, .maxLength = 10, .startsToday = true,
                                  .orNull = {OnOrBefore}};
    // The mirror case: with OnOrAfter a site without an end date counts as still running.
    ConditionRowDeclaration end{.label = u"終了日"_s, .kind = ConditionKind::Date, .column = u"G.END_DATE"_s,
                                .valueName = u"E_E_DATE"_s, .maxLength = 10, .startsToday = true,
                                .orNull = {OnOrAfter}};
    // termOrder holds positions in rows, counted from 0: row 10 (契約区分) joins the search before row
    // 9 (管制担当者). A row added or moved here needs its position corrected there too.
    return {
        .formName = u"F_genba_sql"_s,
        .caption = word + u"抽出条件"_s,
        .prompt = word + u"を一覧表示する条件を指定してください。"_s,
        .rows = {
            code, kana, name,
            ConditionRows::code(references::codeTable(u"T_G_SYOZOKU"_s), u"G.G_SYOZOKU_ID"_s, u"E_G_SYOZOKU_CD"_s,
                                {.label = u"業務区分"_s, .maxLength = 10, .upperCase = true}),
            ConditionRows::code(references::client(), u"G.CUST_ID"_s, u"E_CUST_CD"_s,
                                {.label = u"契約先"_s, .maxLength = 10, .upperCase = true}),
            ConditionRows::code(references::codeTable(u"T_C_SYOZOKU"_s), u"G.SYOZOKU_ID"_s, u"E_C_SYOZOKU_CD"_s,
                                {.label = u"契約先区分"_s, .maxLength = 10, .upperCase = true}),
            TF_custmor_sql::textRow("警備内容", u"G.GENBA_WORK"_s, "E_GENBA_WORK", 200, ImeMode::Open),
            start, end,
            {.label = u"管制担当者"_s, .column = u"G.KANSEIKAN"_s, .operators = {Is, IsNot},
             .valueName = u"E_KANSEIKAN"_s, .maxLength = 10, .upperCase = true, .ime = ImeMode::Open,
             .codes = {.picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                 return std::make_unique<TF_kanseikan_list>(p);
             }}},
            {.label = u"契約区分"_s, .kind = ConditionKind::Word, .column = u"G.END_FLG"_s,
             .operators = {u"契約期間中"_s, u"契約終了"_s}, .valueName = u"CB_END_FLG"_s},
        },
        // Shown 1 to 9, 11, 10; searched in number order.
        .termOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9},
    };
}

}

TF_genba_sql::TF_genba_sql(QWidget *parent) : ConditionDialog(genbaConditions(), parent)
{
    // A second dialog does not replace a living first one; QPointer turns null when that one is
    // destroyed, and the next dialog can register.
    if (!F_genba_sql) F_genba_sql = this;
}

#include "moc_TF_genba_sql.cpp"
