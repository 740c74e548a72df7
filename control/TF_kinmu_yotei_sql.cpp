#include "TF_kinmu_yotei_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syozoku_list.h"
#include "platform/ImeMode.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QPointer<TF_kinmu_yotei_sql> F_kinmu_yotei_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

template <class Picker>
std::function<std::unique_ptr<PickerDialog>(QWidget *)> pickerOf()
{
    return [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(p); };
}

ds::ClientDataSet *copyOf(LookupCopy TDM_db_lookup::*member)
{
    return DM_db_lookup ? static_cast<ds::ClientDataSet *>(&(DM_db_lookup->*member)) : nullptr;
}

ConditionDialogDeclaration holidayConditions()
{
    using K = ConditionKind;
    const QStringList ops = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = L("F_kinmu_yotei_sql"),
        .caption = S("休日予定表作成条件"),
        .prompt = S("休日予定表を作成する条件を指定してください。"),
        .rows = {
            {.label = S("業務区分"), .kind = K::Code, .column = L("S.SYAIN_ID"), .operators = ops,
             .valueName = L("E_G_SYOZOKU_CD"), .param = L("G_SYOZOKU_ID"), .maxLength = 10, .upperCase = true,
             .codes = {.copy = [] { return copyOf(&TDM_db_lookup::CDS_T_G_SYOZOKU); }, .keyField = L("SYOZOKU_ID"),
                       .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                       .picker = pickerOf<TF_g_syozoku_list>()},
             .membership = {.table = L("T_SYAIN_G_SYOZOKU"), .linkColumn = L("SYAIN_ID"), .listedColumn = L("S.SYAIN_ID"),
                            .keyColumn = L("SYOZOKU_ID")},
             .hint = S("業務区分のコード番号を入力します。")},
            {.label = S("隊員所属"), .kind = K::Code, .column = L("S.SYOZOKU_ID"), .operators = ops,
             .valueName = L("E_SYOZOKU_CD"), .param = L("SYOZOKU_ID"), .maxLength = 10, .upperCase = true,
             .blank = ConditionBlank::Null,
             .codes = {.copy = [] { return copyOf(&TDM_db_lookup::CDS_T_SYOZOKU); }, .keyField = L("SYOZOKU_ID"),
                       .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                       .picker = pickerOf<TF_syozoku_list>()},
             .hint = S("隊員所属のコード番号を入力します。")},
            {.label = S("雇用区分"), .kind = K::Choice, .column = L("S.KOYO_KUBUN"), .operators = ops,
             .valueName = L("CB_KOYO_KUBUN"), .param = L("KOYO_KUBUN"),
             .items = {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")}},
        },
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = S("作成年月"),
                   .name = L("P_MONTH"),
                   .boxNames = {L("E_Y"), L("E_M")},
                   .boxes = ConditionPeriodDeclaration::Boxes::EditWithArrows},
    };
}

}

TF_kinmu_yotei_sql::TF_kinmu_yotei_sql(QWidget *parent) : ConditionDialog(holidayConditions(), parent)
{
    const QList<QPair<const char *, const char *>> names = {{"CheckBox5", "CB5"}, {"CheckBox2", "CB2"},
                                                            {"CheckBox4", "CB4"}};
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setObjectName(L(names.at(i).first));
        row(i).op->setObjectName(L(names.at(i).second));
    }
    E_Y = static_cast<QLineEdit *>(periodBox(0));
    E_M = static_cast<QLineEdit *>(periodBox(1));
    UD_Y = periodArrows(0);
    UD_M = periodArrows(1);

    const MainSettings &m = MainLink::settings();
    const QDate base = m.SampleFlg ? m.SampleDate : QDate::currentDate();
    SetYearMonth(base.year(), base.month());

}

QDate TF_kinmu_yotei_sql::FirstDay() const { return periodMonth(); }

void TF_kinmu_yotei_sql::SetYearMonth(int year, int month)
{
    E_Y->setText(QString::number(year));
    E_M->setText(QString::number(month));
}
