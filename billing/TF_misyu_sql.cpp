/*
 * Declares the condition dialog of the receivables list, three code rows and a month range, and
 * fills the range from the fiscal period when the dialog is created. The base class builds the
 * controls from the declaration; the constructor then picks up the four period boxes by index.
 * TF_misyu reads their texts directly and takes the code rows through Conditions().
 */
#include "TF_misyu_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"
#include "ui/FiscalPeriod.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_misyu_sql> F_misyu_sql;

namespace {

// The options of a code row comparing the row's own column; an unknown code
// compares the empty key.
ConditionRowDeclaration misyuCodeOptions(const QString &label)
{
    return {.label = label, .operators = {ConditionOp::Is, ConditionOp::IsNot}, .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null};
}

// The rows must stand in the order of the enum Rows, which names them by index. Their columns
// carry the prefix X, so the statement that receives the conditions has to use that alias.
ConditionDialogDeclaration misyuSqlDeclaration()
{
    return {
        .formName = u"F_misyu_sql"_s,
        .caption = u"請求入金一覧抽出条件"_s,
        .prompt = u"請求入金一覧を抽出する条件を指定してください。"_s,
        .rows = {
            ConditionRows::code(references::codeTable(u"T_C_SYOZOKU"_s), u"X.C_SYOZOKU_ID"_s, u"E_C_SYOZOKU_CD"_s,
                                misyuCodeOptions(u"契約先区分"_s)),
            ConditionRows::code(references::client(), u"X.CUST_ID"_s, u"E_CUST_CD"_s, misyuCodeOptions(u"契約先"_s)),
            ConditionRows::code(references::billingDestination(), u"X.BASYO_ID"_s, u"E_BASYO_CD"_s,
                                misyuCodeOptions(u"請求先"_s)),
        },
        .period = {.kind = ConditionPeriodDeclaration::Kind::MonthRange,
                   .caption = u"集計期間"_s,
                   .name = u"P_KIKAN"_s,
                   .boxNames = {u"E_S_Y"_s, u"E_S_M"_s, u"E_E_Y"_s, u"E_E_M"_s},
                   .boxes = ConditionPeriodDeclaration::Boxes::Edit,
                   .refusal = TF_misyu_sql::badRangeText()},
    };
}

}

QString TF_misyu_sql::badRangeText() { return u"集計期間が不正です。"_s; }

TF_misyu_sql::TF_misyu_sql(QWidget *parent) : ConditionDialog(misyuSqlDeclaration(), parent)
{
    if (!F_misyu_sql) F_misyu_sql = this;
    // The indexes follow boxNames: start year, start month, end year, end month. The casts rely on
    // Boxes::Edit in the declaration, which asks for line edits.
    E_S_Y = static_cast<QLineEdit *>(periodBox(0));
    E_S_M = static_cast<QLineEdit *>(periodBox(1));
    E_E_Y = static_cast<QLineEdit *>(periodBox(2));
    E_E_M = static_cast<QLineEdit *>(periodBox(3));
    const QDate from = FiscalPeriod::start(), to = FiscalPeriod::end();
    // Start and end are tested separately, and an invalid date leaves its two boxes as they are. A
    // start of 1 April 2024 gives "2024" and "4", without a leading zero.
    if (from.isValid()) {
        E_S_Y->setText(QString::number(from.year()));
        E_S_M->setText(QString::number(from.month()));
    }
    if (to.isValid()) {
        E_E_Y->setText(QString::number(to.year()));
        E_E_M->setText(QString::number(to.month()));
    }
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setToolTip(u"使用する条件を選択します。"_s);
        // The operator box is tested because a row can come without one; the check box is used
        // without a test.
        if (row(i).op) row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
    }
}

#include "moc_TF_misyu_sql.cpp"
