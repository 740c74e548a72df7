#include "TF_misyu_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "ui/CaptionPanel.h"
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

// A code row over a lookup copy, comparing the row's own column; an
// unknown code compares the empty key.
ConditionRowDeclaration codeRow(const char *label, const char *column, const char *valueName,
                                ds::ClientDataSet *(*copy)(), const char *keyField, const char *codeField,
                                const char *nameField, std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker)
{
    return {.label = QString::fromUtf8(label), .kind = ConditionKind::Code, .column = QString::fromLatin1(column),
            .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = QString::fromLatin1(valueName),
            .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
            .codes = {.copy = copy, .keyField = QString::fromLatin1(keyField), .codeField = QString::fromLatin1(codeField), .nameField = QString::fromLatin1(nameField),
                      .picker = std::move(picker)}};
}

ConditionDialogDeclaration misyuSqlDeclaration()
{
    return {
        .formName = u"F_misyu_sql"_s,
        .caption = u"請求入金一覧抽出条件"_s,
        .prompt = u"請求入金一覧を抽出する条件を指定してください。"_s,
        .rows = {
            codeRow("契約先区分", "X.C_SYOZOKU_ID", "E_C_SYOZOKU_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; },
                    "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_c_syozoku_list>(p); }),
            codeRow("契約先", "X.CUST_ID", "E_CUST_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr; },
                    "CUST_ID", "CUST_CD", "CUST_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); }),
            codeRow("請求先", "X.BASYO_ID", "E_BASYO_CD",
                    []() -> ds::ClientDataSet * { return DM_db_lookup ? &DM_db_lookup->CDS_T_BASYO : nullptr; },
                    "BASYO_ID", "BASYO_CD", "BASYO_NAME",
                    [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_basyo_list>(p); }),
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
    E_S_Y = static_cast<QLineEdit *>(periodBox(0));
    E_S_M = static_cast<QLineEdit *>(periodBox(1));
    E_E_Y = static_cast<QLineEdit *>(periodBox(2));
    E_E_M = static_cast<QLineEdit *>(periodBox(3));
    const QDate from = FiscalPeriod::start(), to = FiscalPeriod::end();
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
        if (row(i).op) row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
    }
}

#include "moc_TF_misyu_sql.cpp"
