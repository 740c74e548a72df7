#include "TF_shift_sql.h"

#include "TDM_db_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syozoku_list.h"
#include "masters/TF_tai_list.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
const QString FormName = QStringLiteral("F_shift_sql");

template <class Picker>
std::function<std::unique_ptr<PickerDialog>(QWidget *)> pickerOf()
{
    return [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(p); };
}

ds::ClientDataSet *copyOf(LookupCopy TDM_db_lookup::*member)
{
    return DM_db_lookup ? static_cast<ds::ClientDataSet *>(&(DM_db_lookup->*member)) : nullptr;
}

// The squad's key or name by its code (bound).
QString squad(const QString &code, const QString &field)
{
    if (!DM_db_m) return {};
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT TAI_ID, TAI_NAME FROM T_TAI WHERE TAI_CD = :TAI_CD"));
    q.bind(QStringLiteral("TAI_CD"), code);
    q.exec();
    if (!q.next()) return {};
    return q.value(field == QLatin1String("TAI_ID") ? 0 : 1).toString();
}

ConditionDialogDeclaration shiftConditions()
{
    using K = ConditionKind;
    const QStringList ops = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = FormName,
        .caption = S("シフト表作成条件"),
        .prompt = S("シフト表を作成する条件を指定してください。"),
        .rows = {
            {.label = S("業務区分"), .kind = K::Code, .column = L("S.SYAIN_ID"), .operators = ops,
             .valueName = L("E_G_SYOZOKU_CD"), .param = L("G_SYOZOKU_ID"), .maxLength = 10, .upperCase = true,
             .codes = {.copy = [] { return copyOf(&TDM_db_lookup::CDS_T_G_SYOZOKU); }, .keyField = L("SYOZOKU_ID"),
                       .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                       .picker = pickerOf<TF_g_syozoku_list>()},
             .membership = {.table = L("T_SYAIN_G_SYOZOKU"), .linkColumn = L("SYAIN_ID"), .listedColumn = L("S.SYAIN_ID"),
                            .keyColumn = L("SYOZOKU_ID")},
             .hint = S("業務区分のコード番号を入力します。")},
            {.label = S("所属"), .kind = K::Code, .column = L("S.SYOZOKU_ID"), .operators = ops,
             .valueName = L("E_SYOZOKU_CD"), .param = L("SYOZOKU_ID"), .maxLength = 10, .upperCase = true,
             .blank = ConditionBlank::Null,
             .codes = {.copy = [] { return copyOf(&TDM_db_lookup::CDS_T_SYOZOKU); }, .keyField = L("SYOZOKU_ID"),
                       .codeField = L("SYOZOKU_CD"), .nameField = L("SYOZOKU_NAME"),
                       .picker = pickerOf<TF_syozoku_list>()},
             .hint = S("隊員所属のコード番号を入力します。")},
            {.label = S("隊員"), .kind = K::Code, .column = L("S.SYAIN_ID"), .operators = ops,
             .valueName = L("E_SYAIN_CD"), .param = L("SYAIN_ID"), .maxLength = 10, .upperCase = true,
             .blank = ConditionBlank::Null,
             .codes = {.copy = [] { return copyOf(&TDM_db_lookup::CDS_T_SYAIN); }, .keyField = L("SYAIN_ID"),
                       .codeField = L("SYAIN_CD"), .nameField = L("SYAIN_NAME"), .picker = pickerOf<TF_syain_list>()},
             .hint = S("隊員のコード番号を入力します。")},
            {.label = S("雇用区分"), .kind = K::Choice, .column = L("S.KOYO_KUBUN"), .operators = ops,
             .valueName = L("CB_KOYO_KUBUN"), .param = L("KOYO_KUBUN"),
             .items = {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")}},
            {.label = S("警備隊"), .kind = K::Code, .column = L("S.SYAIN_ID"), .operators = ops,
             .valueName = L("E_TAI_CD"), .param = L("TAI_ID"), .maxLength = 10, .upperCase = true,
             .codes = {.keyField = L("TAI_ID"), .codeField = L("TAI_CD"), .nameField = L("TAI_NAME"), .find = squad,
                       .picker = pickerOf<TF_tai_list>()},
             .membership = {.table = L("T_TAI_SYAIN"), .linkColumn = L("SYAIN_ID"), .listedColumn = L("S.SYAIN_ID"),
                            .keyColumn = L("TAI_ID")},
             .hint = S("警備隊のコード番号を入力します。")},
        },
        // Affiliation, employment, guard, work category, squad.
        .termOrder = {1, 3, 2, 0, 4},
    };
}

}

TF_shift_sql::TF_shift_sql(QWidget *parent) : PeriodConditionDialog(shiftConditions(), parent)
{
    NameRows({{"CheckBox4", "CB4"}, {"CheckBox1", "CB1"}, {"CheckBox3", "CB3"}, {"CheckBox2", "CB2"},
              {"CheckBox5", "CB5"}});
    QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    if (word.isEmpty()) word = S("業務");
    CB_GENBA = new QCheckBox(word + S("名(&A)"));
    CB_GENBA->setObjectName(L("CB_GENBA"));
    CB_CUST = new QCheckBox(S("顧客名(&B)"));
    CB_CUST->setObjectName(L("CB_CUST"));
    CB_JIKAN = new QCheckBox(S("予定時刻(&C)"));
    CB_JIKAN->setObjectName(L("CB_JIKAN"));
    CB_OTHER = new QCheckBox(S("追加情報(&D)"));
    CB_OTHER->setObjectName(L("CB_OTHER"));
    auto *view = new QHBoxLayout(GB_VIEW);
    for (QCheckBox *b : {CB_GENBA, CB_CUST, CB_JIKAN, CB_OTHER}) view->addWidget(b);
    view->addStretch(1);
    const Registry reg(MainLink::settingsKey(FormName));
    for (QCheckBox *b : {CB_GENBA, CB_CUST, CB_JIKAN, CB_OTHER})
        b->setChecked(reg.ReadString(b->objectName()) == QLatin1String("True"));
}

TF_shift_sql::~TF_shift_sql()
{
    Registry reg(MainLink::settingsKey(FormName));
    for (QCheckBox *b : {CB_GENBA, CB_CUST, CB_JIKAN, CB_OTHER}) reg.WriteBool(b->objectName(), b->isChecked());
}
