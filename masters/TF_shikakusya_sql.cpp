#include "TF_shikakusya_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "masters/TF_syubetsu_list.h"
#include "ui/DateText.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using K = ConditionKind;

template <class Picker>
ConditionCodeDeclaration codes(std::function<ds::ClientDataSet *()> copy, const char *key, const char *code, const char *name)
{
    return {.copy = std::move(copy), .keyField = QString::fromLatin1(key), .codeField = QString::fromLatin1(code),
            .nameField = QString::fromLatin1(name),
            .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(p); }};
}

// A code row: an empty code means null (である) or not null (でない); a code
// that matches nothing finds nothing.
ConditionRowDeclaration codeRow(const char *label, const char *column, const char *valueName,
                                ConditionCodeDeclaration c)
{
    return {.label = QString::fromUtf8(label), .kind = K::Code, .column = QString::fromLatin1(column),
            .valueName = QString::fromLatin1(valueName), .upperCase = true, .blank = ConditionBlank::Null,
            .unknownMatchesNothing = true, .codes = std::move(c)};
}

ConditionDialogDeclaration qualificationConditions()
{
    return {
        .formName = QStringLiteral("F_shikakusya_sql"),
        .caption = u"隊員別資格一覧表作成条件"_s,
        .prompt = u"隊員別資格一覧表を作成する条件を指定してください。"_s,
        .rows = {
            codeRow("資格", "SK.SYUBETSU_ID", "E_SYUBETSU_CD",
                    codes<TF_syubetsu_list>([] { return &DM_db_lookup->CDS_T_SYUBETSU; },
                                            "SYUBETSU_ID", "SYUBETSU_CD", "SYUBETSU")),
            codeRow("隊員所属", "S.SYOZOKU_ID", "E_SYOZOKU_CD",
                    codes<TF_syozoku_list>([] { return &DM_db_lookup->CDS_T_SYOZOKU; },
                                           "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            {.label = u"交付年月日"_s, .kind = K::DateRange, .column = "SK.KOFU_DATE", .valueName = "E_S_DATE",
             .secondName = "E_E_DATE"},
            {.label = u"雇用区分"_s, .kind = K::Choice, .column = "S.KOYO_KUBUN", .valueName = "CB_KOYO_KUBUN",
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s}},
            codeRow("業務区分", "SK.G_SYOZOKU_ID", "E_G_SYOZOKU_CD",
                    codes<TF_g_syozoku_list>(
                        [] { return &DM_db_lookup->CDS_T_G_SYOZOKU; }, "SYOZOKU_ID",
                        "SYOZOKU_CD", "SYOZOKU_NAME")),
        }};
}

}

QPair<QDate, QDate> TF_shikakusya_sql::defaultPeriod(const QDate &today)
{
    ds::ClientDataSet *company = DM_db_lookup ? &DM_db_lookup->CDS_T_KAISYA : nullptr;
    if (company && company->isActive() && !company->isEmpty()) {
        const ds::Field &from = company->fieldByName(QStringLiteral("KISYU"));
        const ds::Field &to = company->fieldByName(QStringLiteral("KIMATSU"));
        if (!from.isNull())
            return {from.asDateTime().date(), to.isNull() ? QDate() : to.asDateTime().date()};
    }
    return {QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)};
}

TF_shikakusya_sql::TF_shikakusya_sql(QWidget *parent) : ConditionDialog(qualificationConditions(), parent)
{
    const auto [from, to] = defaultPeriod(QDate::currentDate());
    row(KofuDate).edit->setText(from.isValid() ? DateText::format(from) : QString());
    row(KofuDate).edit2->setText(to.isValid() ? DateText::format(to) : QString());
}

#include "moc_TF_shikakusya_sql.cpp"
