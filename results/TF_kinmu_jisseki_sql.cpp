#include "TF_kinmu_jisseki_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/CodeTableFields.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syozoku_list.h"
#include "ui/CaptionPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

QPointer<TF_kinmu_jisseki_sql> F_kinmu_jisseki_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : S("業務"); }

using D = ResultsConditionDialog;

ConditionDialogDeclaration kinmuConditions()
{
    return {
        .formName = L("F_kinmu_jisseki_sql"),
        .caption = S("勤務実績表抽出条件"),
        .prompt = S("勤務実績表を作成する条件を指定してください。"),
        .rows = {
            ResultsConditionDialog::periodRow(L("M.MEISAI_DATE"), true),
            D::codeRow(S("隊員所属"), L("M.SYOZOKU_ID"), L("E_SYOZOKU_CD"),
                       D::lookupCodes<TF_syozoku_list>(&TDM_db_lookup::CDS_T_SYOZOKU,
                                                       "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            {.label = S("雇用区分"), .kind = ConditionKind::Choice, .column = L("S.KOYO_KUBUN"),
             .valueName = L("CB_KOYO_KUBUN"),
             .items = {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")},
             .hint = S("雇用区分を選択します。")},
            D::codeRow(S("隊員"), L("M.SYAIN_ID"), L("E_SYAIN_CD"),
                       D::lookupCodes<TF_syain_list>(&TDM_db_lookup::CDS_T_SYAIN,
                                                     "SYAIN_ID", "SYAIN_CD", "SYAIN_NAME")),
            D::codeRow(S("契約先区分"), L("M.C_SYOZOKU_ID"), L("E_C_SYOZOKU_CD"),
                       D::lookupCodes<TF_c_syozoku_list>(&TDM_db_lookup::CDS_T_C_SYOZOKU,
                                                         "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            D::codeRow(S("契約先"), L("M.CUST_ID"), L("E_CUST_CD"),
                       D::lookupCodes<TF_cust_list>(&TDM_db_lookup::CDS_T_CUSTMOR,
                                                    "CUST_ID", "CUST_CD", "CUST_NAME")),
            D::codeRow(S("請求先"), L("M.BASYO_ID"), L("E_BASYO_CD"),
                       D::lookupCodes<TF_basyo_list>(&TDM_db_lookup::CDS_T_BASYO,
                                                     "BASYO_ID", "BASYO_CD", "BASYO_NAME")),
            D::codeRow(S("業務区分"), L("M.G_SYOZOKU_ID"), L("E_G_SYOZOKU_CD"),
                       D::lookupCodes<TF_g_syozoku_list>(&TDM_db_lookup::CDS_T_G_SYOZOKU,
                                                         "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            D::codeRow(siteWord(), L("M.GENBA_ID"), L("E_GENBA_CD"),
                       {.keyField = L("GENBA_ID"), .codeField = L("GENBA_CD"), .nameField = L("GENBA_NAME"),
                        .find = codefields::siteByCode,
                        .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                            return std::make_unique<TF_genba_list>(p);
                        }}),
        },
    };
}

}

TF_kinmu_jisseki_sql::TF_kinmu_jisseki_sql(QWidget *parent) : ResultsConditionDialog(kinmuConditions(), parent)
{
    if (!F_kinmu_jisseki_sql) F_kinmu_jisseki_sql = this;
    for (int i = Syozoku; i <= Genba; ++i) {
        row(i).use->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        row(i).op->setObjectName(QStringLiteral("CB%1").arg(i));
    }
    CB_KOYO_KUBUN = row(KoyoKubun).choice;

    // What the blocks are and what the cells hold, below the lines.
    auto choice = [](const QString &title, QRadioButton *a, QRadioButton *b) {
        auto *box = new QGroupBox(title);
        auto *l = new QHBoxLayout(box);
        l->addWidget(a);
        l->addWidget(b);
        l->addStretch(1);
        auto *group = new QButtonGroup(box);
        group->addButton(a);
        group->addButton(b);
        a->setChecked(true);
        return box;
    };
    RB_GENBA = new QRadioButton(siteWord() + S("(&G)"));
    RB_GENBA->setObjectName(QStringLiteral("RB_GENBA"));
    RB_SYAIN = new QRadioButton(S("隊員(&S)"));
    RB_SYAIN->setObjectName(QStringLiteral("RB_SYAIN"));
    RB_JIKAN = new QRadioButton(S("時間(&T)"));
    RB_JIKAN->setObjectName(QStringLiteral("RB_JIKAN"));
    RB_KINGAKU = new QRadioButton(S("金額(&C)"));
    RB_KINGAKU->setObjectName(QStringLiteral("RB_KINGAKU"));
    auto *choices = new QWidget;
    auto *cl = new QHBoxLayout(choices);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(choice(S("集計対象"), RB_GENBA, RB_SYAIN));
    cl->addWidget(choice(S("集計値"), RB_JIKAN, RB_KINGAKU));
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(2, choices);
}

TF_kinmu_jisseki_sql::~TF_kinmu_jisseki_sql()
{
    if (F_kinmu_jisseki_sql == this) F_kinmu_jisseki_sql = nullptr;
}

bool TF_kinmu_jisseki_sql::BySite() const { return RB_GENBA->isChecked(); }
bool TF_kinmu_jisseki_sql::Amounts() const { return RB_KINGAKU->isChecked(); }

void TF_kinmu_jisseki_sql::showEvent(QShowEvent *e)
{
    const QString word = siteWord();
    if (row(Genba).caption) row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + S("のコード番号を入力します。"));
    RB_GENBA->setText(word + S("(&G)"));
    ResultsConditionDialog::showEvent(e);
}
