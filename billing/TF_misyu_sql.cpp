#include "TF_misyu_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "ui/CaptionPanel.h"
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
    };
}

QLineEdit *numberBox(const char *name, int width, int low, int high)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedSize(width, 22);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaxLength(4);
    e->setValidator(new QIntValidator(low, high, e));
    return e;
}

// The company's date field (its fiscal period), invalid when not set.
QDate companyDate(const char *field)
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty()) return {};
    return DM_db_lookup->CDS_T_KAISYA.fieldByName(QString::fromLatin1(field)).value().toDateTime().date();
}

}

QString TF_misyu_sql::badRangeText() { return u"集計期間が不正です。"_s; }

TF_misyu_sql::TF_misyu_sql(QWidget *parent) : ConditionDialog(misyuSqlDeclaration(), parent)
{
    if (!F_misyu_sql) F_misyu_sql = this;
    E_S_Y = numberBox("E_S_Y", 50, 1900, 2100);
    E_S_M = numberBox("E_S_M", 34, 1, 12);
    E_E_Y = numberBox("E_E_Y", 50, 1900, 2100);
    E_E_M = numberBox("E_E_M", 34, 1, 12);
    const QDate from = companyDate("KISYU"), to = companyDate("KIMATSU");
    if (from.isValid()) {
        E_S_Y->setText(QString::number(from.year()));
        E_S_M->setText(QString::number(from.month()));
    }
    if (to.isValid()) {
        E_E_Y->setText(QString::number(to.year()));
        E_E_M->setText(QString::number(to.month()));
    }
    auto *period = new QWidget;
    period->setObjectName(u"P_KIKAN"_s);
    auto *h = new QHBoxLayout(period);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    auto *caption = new CaptionPanel(u"集計期間"_s);
    caption->setFixedSize(declaration().captionWidth, 22);
    h->addSpacing(period->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    h->addWidget(caption);
    const struct {
        QLineEdit *box;
        const char *after;
    } parts[] = {{E_S_Y, "年"}, {E_S_M, "月～"}, {E_E_Y, "年"}, {E_E_M, "月分"}};
    for (const auto &p : parts) {
        h->addWidget(p.box);
        h->addWidget(new QLabel(QString::fromUtf8(p.after)));
    }
    h->addStretch(1);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(1, period);
    setTabOrder(E_S_Y, E_S_M);
    setTabOrder(E_S_M, E_E_Y);
    setTabOrder(E_E_Y, E_E_M);
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setToolTip(u"使用する条件を選択します。"_s);
        if (row(i).op) row(i).op->setToolTip(u"条件の適用方法を選択します。"_s);
    }
    disconnect(A_COMMIT, &QAction::triggered, this, nullptr);
    connect(A_COMMIT, &QAction::triggered, this, &TF_misyu_sql::A_COMMITExecute);
}

void TF_misyu_sql::A_COMMITExecute()
{
    // A start after the end is accepted.
    for (const auto &[year, month] : {std::pair{E_S_Y, E_S_M}, std::pair{E_E_Y, E_E_M}}) {
        bool y = false, m = false;
        const QDate d(year->text().toInt(&y), month->text().toInt(&m), 1);
        if (y && m && d.isValid()) continue;
        year->setFocus();
        Msg::Warning(badRangeText(), this);
        return;
    }
    ConditionDialog::A_COMMITExecute();
}
