#include "TF_seikyu_search_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_cust_list.h"
#include "results/ResultsConditionDialog.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

QPointer<TF_seikyu_search_sql> F_seikyu_search_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

using K = ConditionKind;

// A code row over a lookup copy, its picker unrestricted; an unknown code
// compares the key "0", which no row has.
ConditionRowDeclaration codeRow(const char *label, const char *column, const char *valueName,
                                ds::ClientDataSet *(*copy)(), const char *keyField, const char *codeField,
                                const char *nameField, std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker,
                                const char *hint)
{
    return {.label = S(label), .kind = K::Code, .column = L(column),
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = L(valueName),
            .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
            .unknownKey = L("0"),
            .codes = {.copy = copy, .keyField = L(keyField), .codeField = L(codeField), .nameField = L(nameField),
                      .picker = std::move(picker)},
            .hint = S(hint)};
}

ConditionDialogDeclaration searchSqlDeclaration()
{
    return {
        .formName = L("F_seikyu_search_sql"),
        .caption = S("請求書検索条件"),
        .prompt = S("請求書を抽出する条件を指定してください。"),
        .rows = {
            {.label = S("請求No"), .kind = K::Text, .column = L("S.SEIKYU_NO"),
             .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = L("E_NO"), .maxLength = 10,
             .ime = ImeMode::Close, .width = 100, .blank = ConditionBlank::Null, .hint = S("請求番号を入力します。")},
            codeRow("契約先", "S.CUST_ID", "E_CUST_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                    "CUST_ID", "CUST_CD", "CUST_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); },
                    "契約先のコード番号を入力します。"),
            codeRow("請求先", "S.BASYO_ID", "E_BASYO_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr; },
                    "BASYO_ID", "BASYO_CD", "BASYO_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_basyo_list>(p); },
                    "請求先のコード番号を入力します。"),
            // Dates are never exchanged: a start after the end finds nothing.
            {.label = S("請求日"), .kind = K::DateRange, .column = L("S.HAKKO_DATE"), .valueName = L("E_S_DATE"),
             .param = L("HAKKO_DATE"), .secondName = L("E_E_DATE"), .reversible = true,
             .hint = S("請求日を入力します。")},
            {.label = S("請求金額"), .kind = K::AmountRange, .column = L("S.S_GOKEI"), .valueName = L("E_S_KIN"),
             .param = L("S_GOKEI"), .maxLength = 10, .secondName = L("E_E_KIN"),
             .numberRefusal = S("金額として認識できません。"), .hint = S("税込請求金額を入力します。")},
        },
    };
}

}

QString TF_seikyu_search_sql::badAmountText() { return S("金額として認識できません。"); }

TF_seikyu_search_sql::TF_seikyu_search_sql(QWidget *parent) : ConditionDialog(searchSqlDeclaration(), parent)
{
    if (!F_seikyu_search_sql) F_seikyu_search_sql = this;
    E_NO = row(Number).edit;
    E_CUST_CD = row(Client).edit;
    E_CUST_NAME = row(Client).name;
    E_BASYO_CD = row(Destination).edit;
    E_BASYO_NAME = row(Destination).name;
    E_S_DATE = row(IssueDate).edit;
    E_E_DATE = row(IssueDate).edit2;
    E_S_KIN = row(Amount).edit;
    E_E_KIN = row(Amount).edit2;
    const QDate day = ResultsConditionDialog::referenceDay();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setToolTip(S("使用する条件を選択します。"));
        if (row(i).op) row(i).op->setToolTip(S("条件の適用方法を選択します。"));
    }
}
