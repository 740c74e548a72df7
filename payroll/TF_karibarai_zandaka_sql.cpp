/*
 * Asks for the cut-off date, affiliation and guard of the balance list, and turns them into query
 * conditions. The date row is declared as a plain "is" comparison, which BalanceConditions then
 * replaces with the test for an outstanding advance, keeping its parameter.
 */
#include "TF_karibarai_zandaka_sql.h"

#include "TF_karibarai_sql.h"

#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_karibarai_zandaka_sql> F_karibarai_zandaka_sql;

namespace {

const QString zandakaCutOff = u"CUT_OFF"_s;

ConditionDialogDeclaration zandakaSqlDeclaration()
{
    // The rows must stay in the order of RowIndex, with the date first: BalanceConditions relies
    // on its term being number 0. The other two are shared with the advance list and use the same
    // K. alias.
    return {
        .formName = u"F_karibarai_zandaka_sql"_s,
        .caption = u"前払金残高一覧表抽出条件"_s,
        .prompt = u"前払金残高一覧表を作成する条件を指定してください。"_s,
        .rows = {{.label = u"集計日"_s, .kind = ConditionKind::Date, .column = u"K.HAKKO_DATE"_s,
                  .operators = {ConditionOp::Is}, .valueName = u"E_S_DATE"_s, .param = zandakaCutOff},
                 TF_karibarai_sql::syozokuRow(), TF_karibarai_sql::syainRow()},
    };
}

}

TF_karibarai_zandaka_sql::TF_karibarai_zandaka_sql(QWidget *parent) : ConditionDialog(zandakaSqlDeclaration(), parent)
{
    if (!F_karibarai_zandaka_sql) F_karibarai_zandaka_sql = this;
    // The cut-off is always used: no box to clear, no operator.
    const Row &cutOff = row(CutOffRow);
    SetUsed(CutOffRow, true);
    cutOff.use->hide();
    cutOff.op->hide();
    E_S_DATE = cutOff.edit;
    const MainSettings &s = MainLink::settings();
    // Sample mode uses a fixed date; otherwise the cut-off starts at today.
    E_S_DATE->setText(s.SampleFlg ? u"2011/01/31"_s : DateText::format(QDate::currentDate()));
}

QString TF_karibarai_zandaka_sql::CutOffText() const { return E_S_DATE->text(); }

SqlConditions TF_karibarai_zandaka_sql::BalanceConditions() const
{
    SqlConditions c = Conditions();
    // The cut-off row comes first: an advance is outstanding while it is open
    // or its statement pays after the cut-off.
    if (!c.terms.isEmpty() && c.params.contains(zandakaCutOff))
        c.terms[0] = u"(K.SEISAN_FLG IS NULL OR K.HAKKO_DATE > :%1)"_s.arg(zandakaCutOff);
    // With cut-off 2011/01/31, a settled advance with HAKKO_DATE 2011/02/10 is included, while one
    // dated 2011/01/31 is not, as the comparison is strict. The brackets keep the OR together when
    // further terms follow with AND. If the date gave no parameter, the first term belongs to
    // another row and is left as it is.
    return c;
}

#include "moc_TF_karibarai_zandaka_sql.cpp"
