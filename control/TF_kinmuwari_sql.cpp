#include "TF_kinmuwari_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "ui/CaptionPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>

QPointer<TF_kinmuwari_sql> F_kinmuwari_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration kinmuwariConditions()
{
    using rosterrows::Coded;
    QStringList days;
    for (int d = 1; d <= 31; ++d) days << QString::number(d);
    days << S("末日");
    return {
        .formName = L("F_kinmuwari_sql"),
        .caption = S("勤務割表抽出条件"),
        .prompt = S("勤務割表を作成する条件を指定してください。"),
        .rows = {
            rosterrows::period(),
            rosterrows::coded(Coded::Syozoku, L("T_KANSEI_MEISAI.SYOZOKU_ID"), S("隊員所属"),
                              S("隊員所属のコード番号を入力します。")),
            rosterrows::employment(L("T_SYAIN.KOYO_KUBUN"),
                                   {S("正社員"), S("契約社員"), S("パート"), S("アルバイト"), S("その他")}),
            rosterrows::coded(Coded::Syain, L("T_KANSEI_MEISAI.SYAIN_ID"), S("隊員"), S("隊員のコード番号を入力します。")),
            rosterrows::coded(Coded::CSyozoku, L("T_KANSEI_MEISAI.C_SYOZOKU_ID"), S("契約先区分"),
                              S("契約先区分のコード番号を入力します。")),
            rosterrows::coded(Coded::Cust, L("T_KANSEI_MEISAI.CUST_ID"), S("契約先"), S("契約先のコード番号を入力します。")),
            rosterrows::coded(Coded::Basyo, L("T_KANSEI_MEISAI.BASYO_ID"), S("請求先"), S("請求先のコード番号を入力します。")),
            rosterrows::coded(Coded::GSyozoku, L("T_KANSEI_MEISAI.G_SYOZOKU_ID"), S("業務区分"),
                              S("業務区分のコード番号を入力します。")),
            rosterrows::coded(Coded::Genba, L("T_KANSEI_MEISAI.GENBA_ID"), S("業務"), S("業務のコード番号を入力します。")),
            {.label = S("締め日"), .kind = ConditionKind::Choice, .column = L("T_CUSTMOR.SHIMEBI"),
             .operators = {ConditionOp::Is}, .valueName = L("CB9"), .param = L("SHIMEBI"), .items = days,
             .hint = S("締め日を選択します。")},
        },
    };
}

}

TF_kinmuwari_sql::TF_kinmuwari_sql(QWidget *parent) : RosterConditions(kinmuwariConditions(), parent)
{
    if (!F_kinmuwari_sql) F_kinmuwari_sql = this;
    // Employment starts with nothing chosen; the closing day on "末日", without an operator.
    row(KoyoKubun).choice->setCurrentIndex(-1);
    row(Shimebi).choice->setCurrentIndex(row(Shimebi).choice->count() - 1);
    if (row(Shimebi).op) row(Shimebi).op->hide();
}

TF_kinmuwari_sql::~TF_kinmuwari_sql()
{
    if (F_kinmuwari_sql == this) F_kinmuwari_sql = nullptr;
}

void TF_kinmuwari_sql::showEvent(QShowEvent *e)
{
    RosterConditions::showEvent(e);
    if (e->spontaneous()) return;
    // The company's word for a site.
    const QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    if (word.isEmpty()) return;
    row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + S("のコード番号を入力します。"));
}
