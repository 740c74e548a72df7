#include "TotalsConditionDialog.h"

#include "IssuedChoice.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_kanseikan_list.h"
#include "masters/TF_tanto_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using TotalsPicker = std::function<std::unique_ptr<PickerDialog>(QWidget *)>;

ConditionRowDeclaration totalsCodeRow(int n, const char *label, const char *valueName,
                                      LookupCopy TDM_db_lookup::*copy, const char *keyField,
                                      const char *codeField, const char *nameField, TotalsPicker picker)
{
    return {.label = QString::fromUtf8(label), .number = n, .kind = ConditionKind::Code,
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = QString::fromLatin1(valueName),
            .maxLength = 10, .upperCase = true, .ime = ImeMode::Close,
            .codes = {.copy = [copy]() -> ds::ClientDataSet * { return DM_db_lookup ? &(DM_db_lookup->*copy) : nullptr; },
                      .keyField = QString::fromLatin1(keyField), .codeField = QString::fromLatin1(codeField),
                      .nameField = QString::fromLatin1(nameField), .picker = std::move(picker)}};
}

ConditionRowDeclaration totalsNameRow(int n, const char *label, const char *valueName, TotalsPicker picker)
{
    return {.label = QString::fromUtf8(label), .number = n, .kind = ConditionKind::Text,
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = QString::fromLatin1(valueName),
            .upperCase = true, .ime = ImeMode::Open, .width = 140, .codes = {.picker = std::move(picker)}};
}

template <class Picker>
TotalsPicker totalsPicker()
{
    return [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(p); };
}

ConditionRowDeclaration totalsRow(int n)
{
    switch (n) {
    case 2:
        return totalsCodeRow(2, "契約先区分", "E_C_SYOZOKU_CD", &TDM_db_lookup::CDS_T_C_SYOZOKU, "SYOZOKU_ID",
                             "SYOZOKU_CD", "SYOZOKU_NAME", totalsPicker<TF_c_syozoku_list>());
    case 3:
        return totalsCodeRow(3, "契約先", "E_CUST_CD", &TDM_db_lookup::CDS_T_CUSTMOR, "CUST_ID", "CUST_CD",
                             "CUST_NAME", totalsPicker<TF_cust_list>());
    case 4:
        return totalsCodeRow(4, "請求先", "E_BASYO_CD", &TDM_db_lookup::CDS_T_BASYO, "BASYO_ID", "BASYO_CD",
                             "BASYO_NAME", totalsPicker<TF_basyo_list>());
    case 5:
        return totalsCodeRow(5, "業務区分", "E_G_SYOZOKU_CD", &TDM_db_lookup::CDS_T_G_SYOZOKU, "SYOZOKU_ID",
                             "SYOZOKU_CD", "SYOZOKU_NAME", totalsPicker<TF_g_syozoku_list>());
    case 6:
        return {.label = u"契約区分"_s, .number = 6, .kind = ConditionKind::Word,
                .operators = {u"契約期間中"_s, u"契約終了"_s}};
    case 7: return totalsNameRow(7, "管制担当者", "E_KANSEIKAN", totalsPicker<TF_kanseikan_list>());
    case 8: return totalsNameRow(8, "請求先担当者", "E_B_TANTO", totalsPicker<TF_tanto_list>());
    default: return totalsNameRow(9, "契約先担当者", "E_C_TANTO", totalsPicker<TF_tanto_list>());
    }
}

ConditionDialogDeclaration totalsDeclaration(const QString &formName, const QString &caption, const QList<int> &rows)
{
    ConditionDialogDeclaration d{
        .formName = formName,
        .caption = caption,
        .prompt = u"集計条件を指定してください。"_s,
        .period = {.kind = ConditionPeriodDeclaration::Kind::MonthRange,
                   .caption = u"集計期間"_s,
                   .name = u"P_KIKAN"_s,
                   .boxNames = {u"E_S_Y"_s, u"E_S_M"_s, u"E_E_Y"_s, u"E_E_M"_s},
                   .boxes = ConditionPeriodDeclaration::Boxes::EditWithArrows,
                   .refusal = TotalsConditionDialog::badRangeText(),
                   .useName = u"CheckBox1"_s,
                   .fiscalPeriod = true,
                   .refuseOnYear = true},
    };
    for (const int n : rows)
        if (n > 1) d.rows << totalsRow(n);
    return d;
}

}

QString TotalsConditionDialog::badRangeText() { return u"集計期間が不正です。"_s; }

TotalsConditionDialog::TotalsConditionDialog(const QString &formName, const QString &caption,
                                             const QList<int> &rows, QWidget *parent)
    : ConditionDialog(totalsDeclaration(formName, caption, rows), parent)
{
    E_S_Y = static_cast<QLineEdit *>(periodBox(0));
    E_S_M = static_cast<QLineEdit *>(periodBox(1));
    E_E_Y = static_cast<QLineEdit *>(periodBox(2));
    E_E_M = static_cast<QLineEdit *>(periodBox(3));
    // Names: ten typed characters; a name chosen in a picker is kept whole.
    for (const int n : {7, 8, 9})
        if (QLineEdit *e = Edit(n)) e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"^.{0,10}$"_s), e));
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setToolTip(u"使用する条件を選択します。"_s);
        if (row(i).op) row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
    }
    periodUse()->setToolTip(u"使用する条件を選択します。"_s);
    GB_TAISYO = new IssuedChoice(formName, this);
    RB_SUMI = GB_TAISYO->RB_SUMI;
    RB_ALL = GB_TAISYO->RB_ALL;
    auto *lay = static_cast<QVBoxLayout *>(layout());
    lay->insertWidget(lay->count() - 2, GB_TAISYO);
}

bool TotalsConditionDialog::SumiOnly() const { return GB_TAISYO->issuedOnly(); }

int TotalsConditionDialog::indexOfRow(int n) const
{
    const QList<ConditionRowDeclaration> &rows = declaration().rows;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).number == n) return i;
    return -1;
}

QCheckBox *TotalsConditionDialog::CheckBox(int n) const
{
    if (n == 1) return periodUse();
    const int i = indexOfRow(n);
    return i < 0 ? nullptr : row(i).use;
}

QLineEdit *TotalsConditionDialog::Edit(int n) const
{
    const int i = indexOfRow(n);
    return i < 0 ? nullptr : row(i).edit;
}

QComboBox *TotalsConditionDialog::CB(int n) const
{
    const int i = indexOfRow(n);
    return i < 0 ? nullptr : row(i).op;
}

bool TotalsConditionDialog::used(int n) const
{
    const QCheckBox *c = CheckBox(n);
    return c && c->isChecked();
}

void TotalsConditionDialog::setUsed(int n, bool on)
{
    if (QCheckBox *c = CheckBox(n)) c->setChecked(on);
}

QDate TotalsConditionDialog::startDate() const { return periodMonth(0); }

QDate TotalsConditionDialog::endDate() const
{
    const QDate d = periodMonth(1);
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : d;
}

#include "moc_TotalsConditionDialog.cpp"
