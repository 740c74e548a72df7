/*
 * Declares the conditions of the pay statement list and fills in their defaults. statementRows()
 * supplies the four rows that the statement search uses too, while the pay month, the calculation
 * period and the pay day belong to this dialog. The constructor takes the year and month from the
 * working date and derives the dates from the company's monthly pay rule.
 */
#include "TF_kyuyo_sql.h"

#include "PayPeriods.h"

#include "core/Periods.h"
#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_syozoku_list.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

QPointer<TF_kyuyo_sql> F_kyuyo_sql;

namespace {

const QStringList kyuyoSqlOperators{ConditionOp::Is, ConditionOp::IsNot};

ConditionRowDeclaration kyuyoSqlChoice(const QString &label, const QString &column, const QString &name,
                                       const QStringList &items)
{
    return {.label = label, .kind = ConditionKind::Choice, .column = column, .operators = kyuyoSqlOperators,
            .valueName = name, .items = items};
}

// The order of the rows must match RowIndex: the shared ones take 0 to 3, the period 4 and the pay
// day 5. The constructor reaches them by these numbers.
ConditionDialogDeclaration kyuyoSqlDeclaration()
{
    QList<ConditionRowDeclaration> rows = TF_kyuyo_sql::statementRows();
    // Two columns are named here, the start box going with K.S_DATE and the end box with K.E_DATE.
    // The pay-day range of the search dialog names a single column for both boxes.
    rows << ConditionRowDeclaration{.label = u"計算期間"_s,
                                    .kind = ConditionKind::DateRange,
                                    .column = u"K.S_DATE"_s,
                                    .valueName = u"E_S_DATE"_s,
                                    .secondName = u"E_E_DATE"_s,
                                    .reversible = true,
                                    .toColumn = u"K.E_DATE"_s,
                                    .calendarCaption = u"開始日"_s,
                                    .calendarCaption2 = u"終了日"_s};
    rows << ConditionRowDeclaration{.label = u"給与支給日"_s,
                                    .kind = ConditionKind::Date,
                                    .column = u"K.HAKKO_DATE"_s,
                                    .operators = {ConditionOp::Is},
                                    .valueName = u"E_SHIKYUBI"_s,
                                    .param = u"HAKKO_DATE"_s};
    return {
        .formName = u"F_kyuyo_sql"_s,
        .caption = u"給与抽出条件"_s,
        .prompt = u"給与を抽出する条件を指定してください。"_s,
        .rows = rows,
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = u"給与年月"_s,
                   .name = u"P_KYUYO_YM"_s,
                   .boxNames = {u"E_Y"_s, u"E_M"_s},
                   .refusal = TF_kyuyo_sql::badMonthText()},
    };
}

}

// Both condition dialogs depend on this order. Adding, removing or moving a row means changing
// RowIndex in both classes and termOrder in the search. The columns use the aliases K and S, which
// the select statement has to define.
QList<ConditionRowDeclaration> TF_kyuyo_sql::statementRows()
{
    return {{.label = u"所属"_s,
             .kind = ConditionKind::Code,
             .column = u"K.SYOZOKU_ID"_s,
             .operators = kyuyoSqlOperators,
             .valueName = u"E_SYOZOKU_CD"_s,
             .param = u"SYOZOKU_ID"_s,
             .maxLength = 10,
             .upperCase = true,
             .ime = ImeMode::Close,
             .blank = ConditionBlank::Null,
             .unknownKey = u"0"_s,
             .codes = ConditionRows::codes(references::codeTable(u"T_SYOZOKU"_s))},
            kyuyoSqlChoice(u"基本計算"_s, u"K.KIHON_HOU"_s, u"CB_KIHON_HOU"_s, {u"月給"_s, u"日給"_s, u"時給"_s}),
            kyuyoSqlChoice(u"支給区分"_s, u"S.SHIKYU_KUBUN"_s, u"CB_SHIKYU_KUBUN"_s,
                           {kyuyo::Monthly, kyuyo::Weekly, kyuyo::Daily}),
            kyuyoSqlChoice(u"雇用区分"_s, u"S.KOYO_KUBUN"_s, u"CB_KOYO_KUBUN"_s,
                           {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s})};
}

QString TF_kyuyo_sql::badMonthText() { return u"給与年月が不正です。"_s; }

// The search window also takes the month of a new statement from here, and the search conditions
// their preset range, so the date is decided in one place.
QDate TF_kyuyo_sql::workingDate()
{
    return MainLink::today();
}

TF_kyuyo_sql::TF_kyuyo_sql(QWidget *parent) : TF_kyuyo_sql(workingDate(), parent) {}

TF_kyuyo_sql::TF_kyuyo_sql(const QDate &today, QWidget *parent) : ConditionDialog(kyuyoSqlDeclaration(), parent)
{
    if (!F_kyuyo_sql) F_kyuyo_sql = this;
    // The casts rely on the Month period declared above, whose boxes are named in the order year,
    // month.
    E_Y = static_cast<QSpinBox *>(periodBox(0));
    E_M = static_cast<QSpinBox *>(periodBox(1));
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
    row(KihonHouRow).choice->setCurrentText(u"日給"_s);
    // The pay day compares exactly: no operator to choose.
    row(PayDayRow).op->hide();
    try {
        // The period is computed before any box is written, so a failure leaves no half-filled
        // dates; the year and month set above remain. The monthly rule is used whatever pay type
        // is chosen in the rows.
        const kyuyo::PayPeriod p = kyuyo::monthlyPeriod(kyuyo::companyPaySettings(), today.year(), today.month());
        row(PeriodRow).edit->setText(DateText::format(p.first));
        row(PeriodRow).edit2->setText(DateText::format(p.last));
        row(PayDayRow).edit->setText(DateText::format(p.payDay));
    } catch (const periods::ConversionError &) {
        // A closing day that is no number leaves the dates empty.
    }
}

#include "moc_TF_kyuyo_sql.cpp"
