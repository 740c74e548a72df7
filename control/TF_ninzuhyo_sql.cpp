/*
 * Builds the condition dialog of the head count: the base class makes the rows from a declaration,
 * and the constructor adds a choice between planned and placed heads below them. The first dialog
 * made registers itself in a global pointer, through which the head count window reads the choice.
 */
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

using namespace Qt::StringLiterals;

QPointer<TF_ninzuhyo_sql> F_ninzuhyo_sql;

namespace {

// The rows must keep the order of RowIndex, since row() is called with those values: Genba is 5,
// the sixth row here.
ConditionDialogDeclaration ninzuhyoConditions()
{
    using rosterrows::Coded;
    return {
        .formName = u"F_ninzuhyo_sql"_s,
        .caption = u"人数表抽出条件"_s,
        .prompt = u"人数表を作成する条件を指定してください。"_s,
        .rows = {
            rosterrows::period(),
            rosterrows::coded(Coded::CSyozoku, u"T_KANSEI.C_SYOZOKU_ID"_s, u"契約先区分"_s,
                              u"契約先区分のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Cust, u"T_KANSEI.CUST_ID"_s, u"契約先"_s, u"契約先のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Basyo, u"T_KANSEI.BASYO_ID"_s, u"請求先"_s, u"請求先のコード番号を入力します。"_s),
            rosterrows::coded(Coded::GSyozoku, u"T_KANSEI.G_SYOZOKU_ID"_s, u"業務区分"_s,
                              u"業務区分のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Genba, u"T_KANSEI.GENBA_ID"_s, u"業務"_s, u"業務のコード番号を入力します。"_s),
        },
    };
}

}

TF_ninzuhyo_sql::TF_ninzuhyo_sql(QWidget *parent) : RosterConditions(ninzuhyoConditions(), parent, false)
{
    if (!F_ninzuhyo_sql) F_ninzuhyo_sql = this;
    B_THIS_WEEK->hide();   // no week button here
    auto *kind = new QGroupBox(u"集計区分"_s);
    kind->setObjectName(u"GB_KUBUN"_s);
    RB_YOTEI = new QRadioButton(u"予定人数(&Y)"_s);
    RB_YOTEI->setObjectName(u"RB_YOTEI"_s);
    RB_HAICHI = new QRadioButton(u"配置人数(&H)"_s);
    RB_HAICHI->setObjectName(u"RB_HAICHI"_s);
    // Planned heads are the default, so one of the two buttons is checked from the start.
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
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // the word needs no new reading then.
    if (e->spontaneous()) return;
    // The company's word for a site.
    const QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    // Without a word of its own the row keeps the caption and tooltip of the declaration.
    if (word.isEmpty()) return;
    row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + u"のコード番号を入力します。"_s);
}

#include "moc_TF_ninzuhyo_sql.cpp"
