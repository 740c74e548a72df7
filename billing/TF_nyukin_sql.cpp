/*
 * Declares the condition dialog of the payment list, a date range, a payment kind and three code
 * rows, and starts it with the current month switched on. The base class builds the rows from the
 * declaration, and the constructor then fills the two date boxes. TF_nyukin reads the same boxes
 * again for its period label.
 */
#include "TF_nyukin_sql.h"

#include "TDM_db_seikyu.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_nyukin_sql> F_nyukin_sql;

namespace {

using K = ConditionKind;

// The options of a code row; an unknown code binds the empty text.
ConditionRowDeclaration nyukinCodeOptions(const QString &label, const QString &param)
{
    // Each code row brings its own parameter name, which keeps the values of several rows apart in
    // one statement. The hint is built from the label: 契約先 gives "契約先のコード番号を入力します。".
    return {.label = label, .operators = {ConditionOp::Is, ConditionOp::IsNot}, .param = param, .maxLength = 10,
            .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
            .hint = label + u"のコード番号を入力します。"_s};
}

// The order matters: the constructor reaches the date row by the index Period, so moving a row
// means changing the index as well. The columns use the alias N, which TF_nyukin::baseQuery gives
// to T_NYUKIN.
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
            ConditionRows::code(references::codeTable(u"T_C_SYOZOKU"_s), u"N.C_SYOZOKU_ID"_s, u"E_C_SYOZOKU_CD"_s,
                                nyukinCodeOptions(u"契約先区分"_s, u"C_SYOZOKU_ID"_s)),
            ConditionRows::code(references::client(), u"N.CUST_ID"_s, u"E_CUST_CD"_s,
                                nyukinCodeOptions(u"契約先"_s, u"CUST_ID"_s)),
            ConditionRows::code(references::billingDestination(), u"N.BASYO_ID"_s, u"E_BASYO_CD"_s,
                                nyukinCodeOptions(u"請求先"_s, u"BASYO_ID"_s)),
        },
    };
}

}

TF_nyukin_sql::TF_nyukin_sql(QWidget *parent) : ConditionDialog(nyukinSqlDeclaration(), parent)
{
    if (!F_nyukin_sql) F_nyukin_sql = this;
    // A date range row has two boxes, edit for the start and edit2 for the end.
    E_S_DATE = row(Period).edit;
    E_E_DATE = row(Period).edit2;
    const QDate day = MainLink::today();
    // The range covers the whole month of MainLink::today(), days still to come included.
    // daysInMonth accounts for leap years: 15 February 2024 gives the 1st to the 29th.
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));
    // Filling the boxes does not by itself put the row in use. Without this call the dates would
    // not count as a condition, and the list window would leave its period label empty.
    SetUsed(Period, true);
    for (int i = 0; i < rowCount(); ++i) row(i).use->setToolTip(u"使用する条件を選択します。"_s);
}

#include "moc_TF_nyukin_sql.cpp"
