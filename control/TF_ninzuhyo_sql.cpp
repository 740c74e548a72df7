#include "TF_ninzuhyo_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "ui/CaptionPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

QPointer<TF_ninzuhyo_sql> F_ninzuhyo_sql;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

ConditionDialogDeclaration ninzuhyoConditions()
{
    using rosterrows::Coded;
    return {
        .formName = L("F_ninzuhyo_sql"),
        .caption = S("人数表抽出条件"),
        .prompt = S("人数表を作成する条件を指定してください。"),
        .rows = {
            rosterrows::period(),
            rosterrows::coded(Coded::CSyozoku, L("T_KANSEI.C_SYOZOKU_ID"), S("契約先区分"),
                              S("契約先区分のコード番号を入力します。")),
            rosterrows::coded(Coded::Cust, L("T_KANSEI.CUST_ID"), S("契約先"), S("契約先のコード番号を入力します。")),
            rosterrows::coded(Coded::Basyo, L("T_KANSEI.BASYO_ID"), S("請求先"), S("請求先のコード番号を入力します。")),
            rosterrows::coded(Coded::GSyozoku, L("T_KANSEI.G_SYOZOKU_ID"), S("業務区分"),
                              S("業務区分のコード番号を入力します。")),
            rosterrows::coded(Coded::Genba, L("T_KANSEI.GENBA_ID"), S("業務"), S("業務のコード番号を入力します。")),
        },
    };
}

}

TF_ninzuhyo_sql::TF_ninzuhyo_sql(QWidget *parent) : RosterConditions(ninzuhyoConditions(), parent, false)
{
    if (!F_ninzuhyo_sql) F_ninzuhyo_sql = this;
    B_THIS_WEEK->hide();   // no week button here
    auto *kind = new QGroupBox(S("集計区分"));
    kind->setObjectName(L("GB_KUBUN"));
    RB_YOTEI = new QRadioButton(S("予定人数(&Y)"));
    RB_YOTEI->setObjectName(L("RB_YOTEI"));
    RB_HAICHI = new QRadioButton(S("配置人数(&H)"));
    RB_HAICHI->setObjectName(L("RB_HAICHI"));
    RB_YOTEI->setChecked(true);
    auto *h = new QHBoxLayout(kind);
    h->addWidget(RB_YOTEI);
    h->addWidget(RB_HAICHI);
    h->addStretch(1);
    addBelowRows(kind);
}

TF_ninzuhyo_sql::~TF_ninzuhyo_sql()
{
    if (F_ninzuhyo_sql == this) F_ninzuhyo_sql = nullptr;
}

void TF_ninzuhyo_sql::showEvent(QShowEvent *e)
{
    RosterConditions::showEvent(e);
    if (e->spontaneous()) return;
    // The company's word for a site.
    const QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    if (word.isEmpty()) return;
    row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + S("のコード番号を入力します。"));
}
