/*
 * Describes the conditions for the list of qualifications and presets its issue-date range. The
 * rows are plain data handed to ConditionDialog, each naming the SQL column it filters. The
 * prefixes SK and S must match the table aliases in TF_shikakusya::listSelect, to which the
 * resulting terms are appended.
 */
#include "TF_shikakusya_sql.h"

#include "core/TDM_db_lookup.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "MasterReferences.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

using K = ConditionKind;

// A code row: an empty code means null (である) or not null (でない); a code
// that matches nothing finds nothing.
ConditionRowDeclaration shikakuCodeRow(const QString &label)
{
    return {.label = label, .upperCase = true, .blank = ConditionBlank::Null, .unknownMatchesNothing = true};
}

// The rows must stay in the order of RowIndex: the constructor reaches the date range as KofuDate,
// which is 2, the third row.
ConditionDialogDeclaration qualificationConditions()
{
    return {
        .formName = QStringLiteral("F_shikakusya_sql"),
        .caption = u"隊員別資格一覧表作成条件"_s,
        .prompt = u"隊員別資格一覧表を作成する条件を指定してください。"_s,
        .rows = {
            ConditionRows::code(references::codeTable(u"T_SYUBETSU"_s), u"SK.SYUBETSU_ID"_s, u"E_SYUBETSU_CD"_s,
                                shikakuCodeRow(u"資格"_s)),
            ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), u"S.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                                shikakuCodeRow(u"隊員所属"_s)),
            {.label = u"交付年月日"_s, .kind = K::DateRange, .column = "SK.KOFU_DATE", .valueName = "E_S_DATE",
             .secondName = "E_E_DATE"},
            {.label = u"雇用区分"_s, .kind = K::Choice, .column = "S.KOYO_KUBUN", .valueName = "CB_KOYO_KUBUN",
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s}},
            ConditionRows::code(references::codeTable(u"T_G_SYOZOKU"_s), u"SK.G_SYOZOKU_ID"_s, u"E_G_SYOZOKU_CD"_s,
                                shikakuCodeRow(u"業務区分"_s)),
        }};
}

}

// KISYU alone decides which range is used. When it is set and KIMATSU is null, the end is an
// invalid date and not 31 December. When KISYU is null, KIMATSU is ignored, so a day in May gives
// 1 January to 31 December of its year.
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
    // An invalid date leaves its box empty, as happens to the end box when KIMATSU is null.
    row(KofuDate).edit->setText(from.isValid() ? DateText::format(from) : QString());
    row(KofuDate).edit2->setText(to.isValid() ? DateText::format(to) : QString());
}

#include "moc_TF_shikakusya_sql.cpp"
