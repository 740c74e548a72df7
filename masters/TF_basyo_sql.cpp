/*
 * Builds the condition dialog of the billing-destination list purely from row declarations. The
 * kana, name, code and party rows come from the builders of TF_custmor_sql, and only the client
 * row is declared here. ConditionDialog receives them all in display order and does the rest.
 */
#include "TF_basyo_sql.h"
#include "MasterReferences.h"
#include "TF_cust_list.h"
#include "TF_custmor_sql.h"

#include "core/TDM_db_lookup.h"
#include "ui/ConditionRows.h"

using namespace Qt::StringLiterals;

QPointer<TF_basyo_sql> F_basyo_sql;

namespace {

ConditionRowDeclaration clientRow()
{
    // The column carries the same "T_BASYO. " prefix that partyRows receives below.
    return {.label = u"契約先"_s, .kind = ConditionKind::Code, .column = u"T_BASYO. CUST_ID"_s,
            .valueName = u"E_CUST_CD"_s, .param = u"CUST_ID"_s, .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close,
            .codes = ConditionRows::codes(references::client())};
}

}

TF_basyo_sql::TF_basyo_sql(QWidget *parent)
    : ConditionDialog({.formName = u"F_basyo_sql"_s,
                       .caption = u"請求先抽出条件"_s,
                       .prompt = u"請求先を一覧表示する条件を指定してください。"_s,
                       .rows = QList<ConditionRowDeclaration>{
                                   TF_custmor_sql::codeNoRow(u"BASYO_CD"_s),
                                   TF_custmor_sql::textRow("ふりがな", u"BASYO_NAME_KANA"_s, "E_KANA", 40, ImeMode::Open),
                                   TF_custmor_sql::textRow("請求先名", u"BASYO_NAME"_s, "E_BASYO", 400, ImeMode::Open),
                                   clientRow()}
                               + TF_custmor_sql::partyRows(u"T_BASYO. "_s)},
                      parent)
{
    // The first dialog takes the global pointer and a second one leaves it alone. QPointer turns
    // null by itself when that dialog is destroyed.
    if (!F_basyo_sql) F_basyo_sql = this;
}

#include "moc_TF_basyo_sql.cpp"
