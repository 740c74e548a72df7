#include "TF_nyukin_sql.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QLineEdit>

QPointer<TF_nyukin_sql> F_nyukin_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

using K = ConditionKind;

// A code row over a lookup copy; an unknown code binds the empty text.
ConditionRowDeclaration codeRow(const char *label, const char *column, const char *valueName, const char *param,
                                ds::ClientDataSet *(*copy)(), const char *keyField, const char *codeField,
                                const char *nameField, std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker,
                                const char *hint)
{
    return {.label = S(label), .kind = K::Code, .column = L(column),
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = L(valueName), .param = L(param),
            .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
            .codes = {.copy = copy, .keyField = L(keyField), .codeField = L(codeField), .nameField = L(nameField),
                      .picker = std::move(picker)},
            .hint = S(hint)};
}

ConditionDialogDeclaration nyukinSqlDeclaration()
{
    return {
        .formName = L("F_nyukin_sql"),
        .caption = S("入金抽出条件"),
        .prompt = S("入金を抽出する条件を指定してください。"),
        .rows = {
            {.label = S("入金日"), .kind = K::DateRange, .column = L("N.NYUKIN_DATE"), .valueName = L("E_S_DATE"),
             .param = L("S_S_DATE"), .startsThisMonth = true, .secondName = L("E_E_DATE"), .hint = S("日付を入力します。")},
            {.label = S("入金区分"), .kind = K::Choice, .column = L("N.NYUKIN_KUBUN"),
             .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = L("CB_NYUKIN_KUBUN"),
             .items = TDM_db_seikyu::NyukinKinds()},
            codeRow("契約先区分", "N.C_SYOZOKU_ID", "E_C_SYOZOKU_CD", "C_SYOZOKU_ID",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; }, "SYOZOKU_ID",
                    "SYOZOKU_CD", "SYOZOKU_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_c_syozoku_list>(p); },
                    "契約先区分のコード番号を入力します。"),
            codeRow("契約先", "N.CUST_ID", "E_CUST_CD", "CUST_ID",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; }, "CUST_ID", "CUST_CD",
                    "CUST_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); },
                    "契約先のコード番号を入力します。"),
            codeRow("請求先", "N.BASYO_ID", "E_BASYO_CD", "BASYO_ID",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr; }, "BASYO_ID", "BASYO_CD",
                    "BASYO_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_basyo_list>(p); },
                    "請求先のコード番号を入力します。"),
        },
    };
}

}

TF_nyukin_sql::TF_nyukin_sql(QWidget *parent) : ConditionDialog(nyukinSqlDeclaration(), parent)
{
    if (!F_nyukin_sql) F_nyukin_sql = this;
    E_S_DATE = row(Period).edit;
    E_E_DATE = row(Period).edit2;
    const MainSettings &s = MainLink::settings();
    const QDate day = s.SampleFlg ? s.SampleDate : QDate::currentDate();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    SetUsed(Period, true);
    for (int i = 0; i < rowCount(); ++i) row(i).use->setToolTip(S("使用する条件を選択します。"));
}
