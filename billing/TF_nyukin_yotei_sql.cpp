#include "TF_nyukin_yotei_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_c_syozoku_list.h"
#include "results/ResultsConditionDialog.h"
#include "ui/CaptionPanel.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_nyukin_yotei_sql> F_nyukin_yotei_sql;

namespace {


ConditionDialogDeclaration yoteiSqlDeclaration()
{
    return {
        .formName = u"F_nyukin_yotei_sql"_s,
        .caption = u"入金予定抽出条件"_s,
        .prompt = u"入金予定を抽出する条件を指定してください。"_s,
        .rows = {{.label = u"契約先区分"_s, .kind = ConditionKind::Code, .column = u"SYOZOKU_ID"_s,
                  .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = u"E_C_SYOZOKU_CD"_s,
                  .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
                  .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; },
                            .keyField = u"SYOZOKU_ID"_s, .codeField = u"SYOZOKU_CD"_s, .nameField = u"SYOZOKU_NAME"_s,
                            .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                                return std::make_unique<TF_c_syozoku_list>(p);
                            }}}},
    };
}

}

QString TF_nyukin_yotei_sql::badMonthText() { return u"集計年月が不正です。"_s; }

TF_nyukin_yotei_sql::TF_nyukin_yotei_sql(QWidget *parent) : ConditionDialog(yoteiSqlDeclaration(), parent)
{
    if (!F_nyukin_yotei_sql) F_nyukin_yotei_sql = this;
    E_Y = new QSpinBox;
    E_Y->setObjectName(u"E_Y"_s);
    E_Y->setRange(1900, 2100);
    E_M = new QSpinBox;
    E_M->setObjectName(u"E_M"_s);
    E_M->setRange(1, 12);
    const QDate today = ResultsConditionDialog::referenceDay();
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
    E_Y->setFixedSize(70, 22);
    E_M->setFixedSize(50, 22);
    CB_SHIMEBI = new QComboBox;
    CB_SHIMEBI->setObjectName(u"CB_SHIMEBI"_s);
    for (int d = 1; d <= 31; ++d) CB_SHIMEBI->addItem(QString::number(d));
    CB_SHIMEBI->addItem(u"末日"_s);
    CB_SHIMEBI->setCurrentText(u"末日"_s);
    CB_SHIMEBI->setFixedWidth(70);
    auto *top = new QWidget;
    top->setObjectName(u"P_MONTH"_s);
    auto *h = new QHBoxLayout(top);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    const int indent = top->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
    auto caption = [this](const char *text) {
        auto *c = new CaptionPanel(QString::fromUtf8(text));
        c->setFixedSize(declaration().captionWidth, 22);
        return c;
    };
    h->addSpacing(indent);
    h->addWidget(caption("集計月"));
    h->addWidget(E_Y);
    h->addWidget(new QLabel(u"年"_s));
    h->addWidget(E_M);
    h->addWidget(new QLabel(u"月"_s));
    h->addSpacing(12);
    h->addWidget(caption("締め日"));
    h->addWidget(CB_SHIMEBI);
    h->addStretch(1);
    CB_ZAN = new QCheckBox(u"売上・入金・残高のない契約先は表示しない(&M)"_s);
    CB_ZAN->setObjectName(u"CB_ZAN"_s);
    CB_ZAN->setChecked(true);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) {
        v->insertWidget(1, top);
        v->insertWidget(3, CB_ZAN);
    }
    row(CategoryRow).use->setToolTip(u"使用する条件を選択します。"_s);
    row(CategoryRow).op->setToolTip(u"条件の適用方法を選択します。"_s);
    disconnect(A_COMMIT, &QAction::triggered, this, nullptr);
    connect(A_COMMIT, &QAction::triggered, this, &TF_nyukin_yotei_sql::A_COMMITExecute);
    setTabOrder(E_Y, E_M);
    setTabOrder(E_M, CB_SHIMEBI);
}

void TF_nyukin_yotei_sql::A_COMMITExecute()
{
    if (!QDate(E_Y->value(), E_M->value(), 1).isValid()) {
        Msg::Warning(badMonthText(), this);
        E_Y->setFocus();
        return;
    }
    ConditionDialog::A_COMMITExecute();
}
