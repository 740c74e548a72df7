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

QPointer<TF_nyukin_yotei_sql> F_nyukin_yotei_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration yoteiSqlDeclaration()
{
    return {
        .formName = L("F_nyukin_yotei_sql"),
        .caption = S("入金予定抽出条件"),
        .prompt = S("入金予定を抽出する条件を指定してください。"),
        .rows = {{.label = S("契約先区分"), .kind = ConditionKind::Code, .column = L("SYOZOKU_ID"),
                  .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = L("E_C_SYOZOKU_CD"),
                  .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
                  .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; },
                            .keyField = L("SYOZOKU_ID"), .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                            .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                                return std::make_unique<TF_c_syozoku_list>(p);
                            }}}},
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = S("集計月"),
                   .name = L("P_MONTH"),
                   .boxNames = {L("E_Y"), L("E_M")},
                   .refusal = TF_nyukin_yotei_sql::badMonthText()},
    };
}

}

QString TF_nyukin_yotei_sql::badMonthText() { return S("集計年月が不正です。"); }

TF_nyukin_yotei_sql::TF_nyukin_yotei_sql(QWidget *parent) : ConditionDialog(yoteiSqlDeclaration(), parent)
{
    if (!F_nyukin_yotei_sql) F_nyukin_yotei_sql = this;
    E_Y = static_cast<QSpinBox *>(periodBox(0));
    E_M = static_cast<QSpinBox *>(periodBox(1));
    const QDate today = ResultsConditionDialog::referenceDay();
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
    CB_SHIMEBI = new QComboBox;
    CB_SHIMEBI->setObjectName(L("CB_SHIMEBI"));
    for (int d = 1; d <= 31; ++d) CB_SHIMEBI->addItem(QString::number(d));
    CB_SHIMEBI->addItem(S("末日"));
    CB_SHIMEBI->setCurrentText(S("末日"));
    CB_SHIMEBI->setFixedWidth(70);
    auto *closing = new CaptionPanel(S("締め日"));
    closing->setFixedSize(declaration().captionWidth, 22);
    addToPeriod(closing, 12);
    addToPeriod(CB_SHIMEBI);
    CB_ZAN = new QCheckBox(S("売上・入金・残高のない契約先は表示しない(&M)"));
    CB_ZAN->setObjectName(L("CB_ZAN"));
    CB_ZAN->setChecked(true);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(3, CB_ZAN);
    row(CategoryRow).use->setToolTip(S("使用する条件を選択します。"));
    row(CategoryRow).op->setToolTip(S("条件の適用方法を選択します。"));
    setTabOrder(E_M, CB_SHIMEBI);
}
