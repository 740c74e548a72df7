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

QPointer<TF_seikyu_sql> F_seikyu_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration seikyuSqlDeclaration()
{
    return {
        .formName = L("F_seikyu_sql"),
        .caption = S("請求書抽出条件"),
        .prompt = S("請求書を抽出する条件を指定してください。"),
        .rows = {{.label = S("契約先区分"),
                  .kind = ConditionKind::Code,
                  .column = L("S.C_SYOZOKU_ID"),
                  .operators = {ConditionOp::Is, ConditionOp::IsNot},
                  .valueName = L("E_C_SYOZOKU_CD"),
                  .param = L("C_SYOZOKU_ID"),
                  .maxLength = 10,
                  .upperCase = true,
                  .ime = ImeMode::Close,
                  .blank = ConditionBlank::Null,
                  .codes = {.copy = [] { return DM_db_lookup ? &DM_db_lookup->CDS_T_C_SYOZOKU : nullptr; },
                            .keyField = L("SYOZOKU_ID"),
                            .codeField = L("SYOZOKU_CD"),
                            .nameField = L("SYOZOKU_NAME"),
                            .picker = [](QWidget *parent) -> std::unique_ptr<PickerDialog> {
                                return std::make_unique<TF_c_syozoku_list>(parent);
                            }}}},
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = S("請求年月"),
                   .name = L("P_SEIKYU_YM"),
                   .boxNames = {L("E_Y"), L("E_M")},
                   .refusal = TF_seikyu_sql::badMonthText()},
    };
}

}

QString TF_seikyu_sql::badMonthText() { return S("請求年月が不正です。"); }

TF_seikyu_sql::TF_seikyu_sql(QWidget *parent) : ConditionDialog(seikyuSqlDeclaration(), parent)
{
    if (!F_seikyu_sql) F_seikyu_sql = this;
    E_Y = static_cast<QSpinBox *>(periodBox(0));
    E_M = static_cast<QSpinBox *>(periodBox(1));
    const MainSettings &s = MainLink::settings();
    const QDate today = s.SampleFlg ? s.SampleDate : QDate::currentDate();
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
}
