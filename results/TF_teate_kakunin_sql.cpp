#include "TF_teate_kakunin_sql.h"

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
#include "masters/TF_teate_list.h"
#include "ui/CaptionPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

QPointer<TF_teate_kakunin_sql> F_teate_kakunin_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : S("業務"); }

using D = ResultsConditionDialog;

ConditionDialogDeclaration teateConditions()
{
    using K = ConditionKind;
    return {
        .formName = L("F_teate_kakunin_sql"),
        .caption = S("手当確認表抽出条件"),
        .prompt = S("手当を抽出する条件を指定してください。"),
        .rows = {
            ResultsConditionDialog::periodRow(L("T.MEISAI_DATE"), true),
            D::codeRow(S("契約先区分"), L("T.C_SYOZOKU_ID"), L("E_C_SYOZOKU_CD"),
                       D::lookupCodes<TF_c_syozoku_list>(&TDM_db_lookup::CDS_T_C_SYOZOKU,
                                                         "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            D::codeRow(S("契約先"), L("T.CUST_ID"), L("E_CUST_CD"),
                       D::lookupCodes<TF_cust_list>(&TDM_db_lookup::CDS_T_CUSTMOR,
                                                    "CUST_ID", "CUST_CD", "CUST_NAME")),
            D::codeRow(S("請求先"), L("T.BASYO_ID"), L("E_BASYO_CD"),
                       D::lookupCodes<TF_basyo_list>(&TDM_db_lookup::CDS_T_BASYO,
                                                     "BASYO_ID", "BASYO_CD", "BASYO_NAME")),
            D::codeRow(S("業務区分"), L("T.G_SYOZOKU_ID"), L("E_G_SYOZOKU_CD"),
                       D::lookupCodes<TF_g_syozoku_list>(&TDM_db_lookup::CDS_T_G_SYOZOKU,
                                                         "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            D::codeRow(siteWord(), L("T.GENBA_ID"), L("E_GENBA_CD"),
                       {.keyField = L("GENBA_ID"), .codeField = L("GENBA_CD"), .nameField = L("GENBA_NAME"),
                        .find = codefields::siteByCode,
                        .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                            return std::make_unique<TF_genba_list>(p);
                        }}),
            D::codeRow(S("手当"), L("T.TEATE_ID"), L("E_TEATE_CD"),
                       D::lookupCodes<TF_teate_list>(&TDM_db_lookup::CDS_T_TEATE,
                                                     "TEATE_ID", "TEATE_CD", "TEATE_NAME")),
            D::codeRow(S("隊員所属"), L("T.SYOZOKU_ID"), L("E_SYOZOKU_CD"),
                       D::lookupCodes<TF_syozoku_list>(&TDM_db_lookup::CDS_T_SYOZOKU,
                                                       "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME")),
            D::codeRow(S("隊員"), L("T.SYAIN_ID"), L("E_SYAIN_CD"),
                       D::lookupCodes<TF_syain_list>(&TDM_db_lookup::CDS_T_SYAIN,
                                                     "SYAIN_ID", "SYAIN_CD", "SYAIN_NAME")),
            {.label = S("雇用区分"), .kind = K::Choice, .column = L("S.KOYO_KUBUN"), .valueName = L("CB_KOYO_KUBUN"),
             .items = {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("外注先"), S("その他")},
             .hint = S("雇用区分を選択します。")},
            {.label = S("手当区分"), .kind = K::Choice, .column = L("TE.KIKAN_KUBUN"),
             .valueName = L("CB_KIKAN_KUBUN"), .items = {S("業務別"), S("日別"), S("月別")},
             .hint = S("手当区分を選択します。")},
        },
    };
}

}

TF_teate_kakunin_sql::TF_teate_kakunin_sql(QWidget *parent) : ResultsConditionDialog(teateConditions(), parent)
{
    if (!F_teate_kakunin_sql) F_teate_kakunin_sql = this;
    for (int i = CSyozoku; i <= KikanKubun; ++i) {
        row(i).use->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        row(i).op->setObjectName(QStringLiteral("CB%1").arg(i));
    }
    CB_KOYO_KUBUN = row(KoyoKubun).choice;
    CB_KIKAN_KUBUN = row(KikanKubun).choice;
}

TF_teate_kakunin_sql::~TF_teate_kakunin_sql()
{
    if (F_teate_kakunin_sql == this) F_teate_kakunin_sql = nullptr;
}

void TF_teate_kakunin_sql::showEvent(QShowEvent *e)
{
    // The site line reads the company's word for a site.
    const QString word = siteWord();
    if (row(Genba).caption) row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + S("のコード番号を入力します。"));
    ResultsConditionDialog::showEvent(e);
}

bool TF_teate_kakunin_sql::SiteLineUsed() const
{
    for (int i = CSyozoku; i <= Genba; ++i)
        if (isUsed(i)) return true;
    return false;
}

QString TF_teate_kakunin_sql::KindItem() const
{
    return isUsed(KikanKubun) ? CB_KIKAN_KUBUN->currentText() : QString();
}
QString TF_teate_kakunin_sql::KindOperator() const { return row(KikanKubun).op->currentText(); }

QString TF_teate_kakunin_sql::NameOf(int i) const { return row(i).name ? row(i).name->text() : QString(); }

void TF_teate_kakunin_sql::SetCode(int i, const QString &code)
{
    SetUsed(i, true);
    row(i).op->setCurrentIndex(0);
    row(i).edit->setText(code);
}

void TF_teate_kakunin_sql::SetKind(const QString &item)
{
    SetUsed(KikanKubun, true);
    row(KikanKubun).op->setCurrentIndex(0);
    CB_KIKAN_KUBUN->setCurrentText(item);
}
