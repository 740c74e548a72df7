#include "TF_uriagetyo_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_cust_list.h"
#include "results/ResultsConditionDialog.h"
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

QPointer<TF_uriagetyo_sql> F_uriagetyo_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration ledgerSqlDeclaration()
{
    return {
        .formName = L("F_uriagetyo_sql"),
        .caption = S("売上帳抽出条件"),
        .prompt = S("売上帳を作成する条件を指定してください。"),
        .rows = {
            {.label = S("契約先"), .kind = ConditionKind::Code, .column = L("CUST_ID"), .operators = {ConditionOp::Is},
             .valueName = L("E_CUST_CD"), .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
             .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                       .keyField = L("CUST_ID"), .codeField = L("CUST_CD"), .nameField = L("CUST_NAME"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); }},
             .hint = S("契約先のコード番号を入力します。")},
            {.label = S("日付"), .kind = ConditionKind::DateRange, .column = L("HAKKO_DATE"), .valueName = L("E_S_DATE"),
             .secondName = L("E_E_DATE"), .reversible = true, .hint = S("日付を入力します。")},
        },
    };
}

}

QString TF_uriagetyo_sql::noClientText() { return S("契約先を入力してください。"); }

TF_uriagetyo_sql::TF_uriagetyo_sql(QWidget *parent) : ConditionDialog(ledgerSqlDeclaration(), parent)
{
    if (!F_uriagetyo_sql) F_uriagetyo_sql = this;
    E_CUST_CD = row(Client).edit;
    E_CUST_NAME = row(Client).name;
    E_S_DATE = row(Period).edit;
    E_E_DATE = row(Period).edit2;
    for (int i = 0; i < rowCount(); ++i) {
        SetUsed(i, true);
        row(i).use->hide();
        if (row(i).op) row(i).op->hide();
    }
    const QDate day = ResultsConditionDialog::referenceDay();
    E_S_DATE->setText(DateText::format(QDate(day.year(), day.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(day.year(), day.month(), day.daysInMonth())));

    auto *order = new QGroupBox(S("並び順"));
    order->setObjectName(L("GB_ORDER"));
    auto *h = new QHBoxLayout(order);
    RB_D_DATE = new QRadioButton(S("日付(&D)"));
    RB_D_DATE->setObjectName(L("RB_D_DATE"));
    RB_S_TSUKI = new QRadioButton(S("請求月(&S)"));
    RB_S_TSUKI->setObjectName(L("RB_S_TSUKI"));
    RB_D_DATE->setChecked(true);
    h->addWidget(RB_D_DATE);
    h->addWidget(RB_S_TSUKI);
    h->addStretch(1);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(2, order);
}

QString TF_uriagetyo_sql::SortKind() const { return RB_D_DATE->isChecked() ? S("日付順") : S("請求月順"); }

bool TF_uriagetyo_sql::acceptConditions()
{
    if (!E_CUST_CD->text().trimmed().isEmpty()) return true;
    E_CUST_CD->setFocus();
    Msg::Warning(noClientText(), this);
    return false;
}
