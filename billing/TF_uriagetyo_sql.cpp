/*
 * Builds the condition dialog of the sales ledger from a declaration of two rows, then adds a sort
 * order choice. The constructor binds the generated row editors to the named members, fixes both
 * rows as used and presets the period to a whole month. On acceptance it insists on a client.
 */
#include "TF_uriagetyo_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_cust_list.h"
#include "results/ResultsConditionDialog.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "ui/Messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_uriagetyo_sql> F_uriagetyo_sql;

namespace {

ConditionDialogDeclaration ledgerSqlDeclaration()
{
    return {
        .formName = u"F_uriagetyo_sql"_s,
        .caption = u"売上帳抽出条件"_s,
        .prompt = u"売上帳を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"契約先"_s, .kind = ConditionKind::Code, .column = u"CUST_ID"_s, .operators = {ConditionOp::Is},
             .valueName = u"E_CUST_CD"_s, .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
             .codes = ConditionRows::codes(references::client()),
             .hint = u"契約先のコード番号を入力します。"_s},
            {.label = u"日付"_s, .kind = ConditionKind::DateRange, .column = u"HAKKO_DATE"_s, .valueName = u"E_S_DATE"_s,
             .secondName = u"E_E_DATE"_s, .reversible = true, .hint = u"日付を入力します。"_s},
        },
    };
}

}

QString TF_uriagetyo_sql::noClientText() { return u"契約先を入力してください。"_s; }

TF_uriagetyo_sql::TF_uriagetyo_sql(QWidget *parent) : ConditionDialog(ledgerSqlDeclaration(), parent)
{
    // The first instance becomes the shared one, and a later one leaves it in place. The QPointer
    // turns null by itself when that instance is destroyed.
    if (!F_uriagetyo_sql) F_uriagetyo_sql = this;
    E_CUST_CD = row(Client).edit;
    E_CUST_NAME = row(Client).name;
    E_S_DATE = row(Period).edit;
    E_E_DATE = row(Period).edit2;
    // Both conditions are mandatory, so the controls that would switch them off or change their
    // operator are hidden. The operator box is tested because a row may have none.
    for (int i = 0; i < rowCount(); ++i) {
        SetUsed(i, true);
        row(i).use->hide();
        if (row(i).op) row(i).op->hide();
    }
    // The period starts as the whole month of the reference day: for 10 February 2024 it is 1 to
    // 29 February.
    const QDate day = ResultsConditionDialog::referenceDay();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));

    auto *order = new QGroupBox(u"並び順"_s);
    order->setObjectName(u"GB_ORDER"_s);
    auto *h = new QHBoxLayout(order);
    RB_D_DATE = new QRadioButton(u"日付(&D)"_s);
    RB_D_DATE->setObjectName(u"RB_D_DATE"_s);
    RB_S_TSUKI = new QRadioButton(u"請求月(&S)"_s);
    RB_S_TSUKI->setObjectName(u"RB_S_TSUKI"_s);
    RB_D_DATE->setChecked(true);
    h->addWidget(RB_D_DATE);
    h->addWidget(RB_S_TSUKI);
    h->addStretch(1);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(2, order);
}

// The two radio buttons share one group box and exclude each other, so not being sorted by date
// means by billing month.
QString TF_uriagetyo_sql::SortKind() const { return RB_D_DATE->isChecked() ? u"日付順"_s : u"請求月順"_s; }

bool TF_uriagetyo_sql::acceptConditions()
{
    // A code of blanks only counts as empty. Whether a filled-in code exists is not checked here.
    if (!E_CUST_CD->text().trimmed().isEmpty()) return true;
    E_CUST_CD->setFocus();
    Msg::Warning(noClientText(), this);
    return false;
}

#include "moc_TF_uriagetyo_sql.cpp"
