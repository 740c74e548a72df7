#include "TF_basyo_sql.h"
#include "TF_cust_list.h"
#include "TF_custmor_sql.h"

#include "core/TDM_db_lookup.h"

QPointer<TF_basyo_sql> F_basyo_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionRowDeclaration clientRow()
{
    return {.label = S("契約先"), .kind = ConditionKind::Code, .column = L("T_BASYO. CUST_ID"),
            .valueName = L("E_CUST_CD"), .param = L("CUST_ID"), .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close,
            .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                      .keyField = L("CUST_ID"), .codeField = L("CUST_CD"), .nameField = L("CUST_NAME"),
                      .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                          return std::make_unique<TF_cust_list>(p);
                      }}};
}

}

TF_basyo_sql::TF_basyo_sql(QWidget *parent)
    : ConditionDialog({.formName = L("F_basyo_sql"),
                       .caption = S("請求先抽出条件"),
                       .prompt = S("請求先を一覧表示する条件を指定してください。"),
                       .rows = QList<ConditionRowDeclaration>{
                                   TF_custmor_sql::codeNoRow(L("BASYO_CD")),
                                   TF_custmor_sql::textRow("ふりがな", L("BASYO_NAME_KANA"), "E_KANA", 40, ImeMode::Open),
                                   TF_custmor_sql::textRow("請求先名", L("BASYO_NAME"), "E_BASYO", 400, ImeMode::Open),
                                   clientRow()}
                               + TF_custmor_sql::partyRows(L("T_BASYO. "))},
                      parent)
{
    if (!F_basyo_sql) F_basyo_sql = this;
}
