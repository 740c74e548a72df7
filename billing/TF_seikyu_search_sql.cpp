/*
 * Builds the condition dialog of the invoice search from a declaration of five rows, which
 * ConditionDialog turns into controls. The constructor then picks the created edits out by the
 * indexes of the Rows enum and fills the issue date range with a whole month. The two code rows
 * share searchCodeOptions, so client and destination behave alike. The first dialog made is
 * reachable through the global pointer.
 */
#include "TF_seikyu_search_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "results/ResultsConditionDialog.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_seikyu_search_sql> F_seikyu_search_sql;

namespace {

using K = ConditionKind;

// The options of a code row, its picker unrestricted; an unknown code
// compares the key "0", which no row has.
ConditionRowDeclaration searchCodeOptions(const QString &label)
{
    return {.label = label, .operators = {ConditionOp::Is, ConditionOp::IsNot}, .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null, .unknownKey = u"0"_s,
            .hint = label + u"のコード番号を入力します。"_s};
}

ConditionDialogDeclaration searchSqlDeclaration()
{
    // The order of the rows must match the Rows enum, as the constructor fetches the controls by
    // position. A row inserted here without its enum value would shift the later ones, and
    // E_S_DATE would point into another row.
    return {
        .formName = u"F_seikyu_search_sql"_s,
        .caption = u"請求書検索条件"_s,
        .prompt = u"請求書を抽出する条件を指定してください。"_s,
        .rows = {
            {.label = u"請求No"_s, .kind = K::Text, .column = u"S.SEIKYU_NO"_s,
             .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = u"E_NO"_s, .maxLength = 10,
             .ime = ImeMode::Close, .width = 100, .blank = ConditionBlank::Null, .hint = u"請求番号を入力します。"_s},
            ConditionRows::code(references::client(), u"S.CUST_ID"_s, u"E_CUST_CD"_s, searchCodeOptions(u"契約先"_s)),
            ConditionRows::code(references::billingDestination(), u"S.BASYO_ID"_s, u"E_BASYO_CD"_s,
                                searchCodeOptions(u"請求先"_s)),
            // Dates are never exchanged: a start after the end finds nothing.
            {.label = u"請求日"_s, .kind = K::DateRange, .column = u"S.HAKKO_DATE"_s, .valueName = u"E_S_DATE"_s,
             .param = u"HAKKO_DATE"_s, .secondName = u"E_E_DATE"_s, .reversible = true,
             .hint = u"請求日を入力します。"_s},
            {.label = u"請求金額"_s, .kind = K::AmountRange, .column = u"S.S_GOKEI"_s, .valueName = u"E_S_KIN"_s,
             .param = u"S_GOKEI"_s, .maxLength = 10, .secondName = u"E_E_KIN"_s,
             .numberRefusal = u"金額として認識できません。"_s, .hint = u"税込請求金額を入力します。"_s},
        },
    };
}

}

QString TF_seikyu_search_sql::badAmountText() { return u"金額として認識できません。"_s; }

TF_seikyu_search_sql::TF_seikyu_search_sql(QWidget *parent) : ConditionDialog(searchSqlDeclaration(), parent)
{
    // Only the first instance registers. QPointer goes back to null by itself when that dialog is
    // destroyed, so the next one made can take its place.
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
    // Day 1 up to daysInMonth covers the month of the reference day: 10 February 2024 gives 1 to
    // 29 February.
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setToolTip(u"使用する条件を選択します。"_s);
        // op is tested because the range rows declare no operators.
        if (row(i).op) row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
    }
}

#include "moc_TF_seikyu_search_sql.cpp"
