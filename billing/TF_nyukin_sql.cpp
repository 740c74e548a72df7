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

using namespace Qt::StringLiterals;

QPointer<TF_nyukin_sql> F_nyukin_sql;

namespace {

using K = ConditionKind;

// A code row over a lookup copy; an unknown code binds the empty text.
ConditionRowDeclaration codeRow(const char *label, const char *column, const char *valueName, const char *param,
                                ds::ClientDataSet *(*copy)(), const char *keyField, const char *codeField,
                                const char *nameField, std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker,
                                const char *hint)
{
    return {.label = QString::fromUtf8(label), .kind = K::Code, .column = QString::fromLatin1(column),
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = QString::fromLatin1(valueName), .param = QString::fromLatin1(param),
            .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
            .codes = {.copy = copy, .keyField = QString::fromLatin1(keyField), .codeField = QString::fromLatin1(codeField), .nameField = QString::fromLatin1(nameField),
                      .picker = std::move(picker)},
            .hint = QString::fromUtf8(hint)};
}

ConditionDialogDeclaration nyukinSqlDeclaration()
{
    return {
        .formName = u"F_nyukin_sql"_s,
        .caption = u"入金抽出条件"_s,
        .prompt = u"入金を抽出する条件を指定してください。"_s,
        .rows = {
            {.label = u"入金日"_s, .kind = K::DateRange, .column = u"N.NYUKIN_DATE"_s, .valueName = u"E_S_DATE"_s,
             .param = u"S_S_DATE"_s, .startsThisMonth = true, .secondName = u"E_E_DATE"_s, .hint = u"日付を入力します。"_s},
            {.label = u"入金区分"_s, .kind = K::Choice, .column = u"N.NYUKIN_KUBUN"_s,
             .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = u"CB_NYUKIN_KUBUN"_s,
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
    const QDate day = MainLink::today();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    SetUsed(Period, true);
    for (int i = 0; i < rowCount(); ++i) row(i).use->setToolTip(u"使用する条件を選択します。"_s);
}

#include "moc_TF_nyukin_sql.cpp"
