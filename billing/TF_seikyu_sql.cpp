#include "TF_seikyu_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_c_syozoku_list.h"
#include "ui/CaptionPanel.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_seikyu_sql> F_seikyu_sql;

namespace {


ConditionDialogDeclaration seikyuSqlDeclaration()
{
    return {
        .formName = u"F_seikyu_sql"_s,
        .caption = u"請求書抽出条件"_s,
        .prompt = u"請求書を抽出する条件を指定してください。"_s,
        .rows = {{.label = u"契約先区分"_s,
                  .kind = ConditionKind::Code,
                  .column = u"S.C_SYOZOKU_ID"_s,
                  .operators = {ConditionOp::Is, ConditionOp::IsNot},
                  .valueName = u"E_C_SYOZOKU_CD"_s,
                  .param = u"C_SYOZOKU_ID"_s,
                  .maxLength = 10,
                  .upperCase = true,
                  .ime = ImeMode::Close,
                  .blank = ConditionBlank::Null,
                  .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; },
                            .keyField = u"SYOZOKU_ID"_s,
                            .codeField = u"SYOZOKU_CD"_s,
                            .nameField = u"SYOZOKU_NAME"_s,
                            .picker = [](QWidget *parent) -> std::unique_ptr<PickerDialog> {
                                return std::make_unique<TF_c_syozoku_list>(parent);
                            }}}},
    };
}

}

QString TF_seikyu_sql::badMonthText() { return u"請求年月が不正です。"_s; }

TF_seikyu_sql::TF_seikyu_sql(QWidget *parent) : ConditionDialog(seikyuSqlDeclaration(), parent)
{
    if (!F_seikyu_sql) F_seikyu_sql = this;
    E_Y = new QSpinBox;
    E_Y->setObjectName(QStringLiteral("E_Y"));
    E_Y->setRange(1900, 2100);
    E_M = new QSpinBox;
    E_M->setObjectName(QStringLiteral("E_M"));
    E_M->setRange(1, 12);
    const MainSettings &s = MainLink::settings();
    const QDate today = s.SampleFlg ? s.SampleDate : QDate::currentDate();
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
    E_Y->setFixedSize(70, 22);
    E_M->setFixedSize(50, 22);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("P_SEIKYU_YM"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    auto *caption = new CaptionPanel(u"請求年月"_s);
    caption->setFixedSize(declaration().captionWidth, 22);
    h->addSpacing(row->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6);
    h->addWidget(caption);
    h->addWidget(E_Y);
    h->addWidget(new QLabel(u"年"_s));
    h->addWidget(E_M);
    h->addWidget(new QLabel(u"月"_s));
    h->addStretch(1);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(1, row);
    disconnect(A_COMMIT, &QAction::triggered, this, nullptr);
    connect(A_COMMIT, &QAction::triggered, this, &TF_seikyu_sql::A_COMMITExecute);
    setTabOrder(E_Y, E_M);
}

void TF_seikyu_sql::A_COMMITExecute()
{
    if (!QDate(E_Y->value(), E_M->value(), 1).isValid()) {
        Msg::Warning(badMonthText(), this);
        E_Y->setFocus();
        return;
    }
    ConditionDialog::A_COMMITExecute();
}
