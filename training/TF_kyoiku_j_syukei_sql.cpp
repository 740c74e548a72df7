/*
 * Declares the condition dialog of the hours summary and turns its input into what the summary
 * needs. The period starts as the current month and is read back as dates. The work-category row
 * serves twice: as a condition on the guards through the base dialog, and through
 * RecordWorkCategory() as a condition on the training records.
 */
#include "TF_kyoiku_j_syukei_sql.h"

#include "KyoikuConditions.h"
#include "TDM_db_kyoiku.h"

#include "core/TDM_db_lookup.h"
#include "ui/DateText.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_kyoiku_j_syukei_sql> F_kyoiku_j_syukei_sql;

namespace {

// "業務区分" on the guards: a row of T_SYAIN_G_SYOZOKU with the code's key
// (without a code: any row at all).
ConditionRowDeclaration syukeiGuardWorkCategoryRow()
{
    // Starts from the shared row and redirects it to the guard's id: the test becomes membership
    // in the link table T_SYAIN_G_SYOZOKU, so a guard with several work categories can match by
    // one of them.
    ConditionRowDeclaration row = kyoikuform::workCategoryConditionRow(u"S."_s, u"0"_s);
    row.column = u"S.SYAIN_ID"_s;
    row.param = u"G_SYOZOKU_ID"_s;
    row.operators = {ConditionOp::Is, ConditionOp::IsNot};
    row.membership = {.table = u"T_SYAIN_G_SYOZOKU"_s, .linkColumn = u"SYAIN_ID"_s, .listedColumn = u"S.SYAIN_ID"_s,
                      .keyColumn = u"SYOZOKU_ID"_s};
    return row;
}

// The order of the rows must match RowIndex, because the dialog reads them by position: work
// category first, affiliation second.
ConditionDialogDeclaration kyoikuJSyukeiConditions()
{
    ConditionRowDeclaration affiliation = kyoikuform::affiliationConditionRow(u"S."_s, u"0"_s);
    affiliation.operators = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = u"F_kyoiku_j_syukei_sql"_s,
        .caption = u"教育時間集計条件"_s,
        .prompt = u"教育時間を集計する条件を指定してください。"_s,
        .rows = {syukeiGuardWorkCategoryRow(), affiliation},
        .period = {.kind = ConditionPeriodDeclaration::Kind::DateRange,
                   .caption = u"実施日"_s,
                   .name = u"P_JISSHI_DATE"_s,
                   .boxNames = {u"E_S_DATE"_s, u"E_E_DATE"_s}},
    };
}

}

TF_kyoiku_j_syukei_sql::TF_kyoiku_j_syukei_sql(QWidget *parent) : ConditionDialog(kyoikuJSyukeiConditions(), parent)
{
    if (!F_kyoiku_j_syukei_sql) F_kyoiku_j_syukei_sql = this;
    E_S_DATE = static_cast<QLineEdit *>(periodBox(0));
    E_E_DATE = static_cast<QLineEdit *>(periodBox(1));
    E_G_SYOZOKU_CD = row(RowGSyozoku).edit;
    E_SYOZOKU_CD = row(RowSyozoku).edit;
    // The month of the module's today (the demonstration date with the sample data).
    const QDate day = DM_db_kyoiku ? DM_db_kyoiku->today() : QDate::currentDate();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    // Any day in February 2024 gives 2024-02-01 to 2024-02-29, as daysInMonth() follows leap
    // years.
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
}

TF_kyoiku_j_syukei_sql::~TF_kyoiku_j_syukei_sql()
{
    if (F_kyoiku_j_syukei_sql == this) F_kyoiku_j_syukei_sql = nullptr;
}

QDate TF_kyoiku_j_syukei_sql::StartDate() const { return DateText::parse(E_S_DATE->text()); }
QDate TF_kyoiku_j_syukei_sql::EndDate() const { return DateText::parse(E_E_DATE->text()); }

SqlConditions TF_kyoiku_j_syukei_sql::RecordWorkCategory() const
{
    SqlConditions out;
    // An unticked row returns empty conditions, so the hours are not narrowed by work category.
    if (!isUsed(RowGSyozoku)) return out;
    const Row &r = row(RowGSyozoku);
    ConditionInput in{.op = r.op->currentText(), .value = r.edit->text()};
    if (!in.value.isEmpty()) {
        const QString key = DM_db_lookup
            ? DM_db_lookup->CDS_T_G_SYOZOKU.lookup(u"SYOZOKU_CD"_s, in.value, u"SYOZOKU_ID"_s).toString()
            : QString();
        // A typed code that the lookup does not find gets the key "0", which keeps it apart from
        // an empty code, whose key stays empty.
        in.key = key.isEmpty() ? u"0"_s : key;
    }
    ConditionRowDeclaration recordRow = kyoikuform::workCategoryConditionRow(u"J."_s, u"0"_s);
    // Its own parameter name keeps this condition distinct from the guard condition, which uses
    // G_SYOZOKU_ID.
    recordRow.param = u"J_G_SYOZOKU_ID"_s;
    ConditionSql::add(recordRow, in, out);
    return out;
}

QString TF_kyoiku_j_syukei_sql::WorkCategoryLabel() const
{
    if (!isUsed(RowGSyozoku)) return u"【すべての業務別教育】"_s;
    // Shows the name beside the code and leaves out the operator, so "is" and "is not" give the
    // same label.
    return u"【"_s + row(RowGSyozoku).name->text() + u"】"_s;
}

#include "moc_TF_kyoiku_j_syukei_sql.cpp"
