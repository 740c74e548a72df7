/*
 * Declares the ten condition rows of the duty roster by site and builds the dialog from them
 * through RosterConditions. The constructor then sets the starting choices, and showing the dialog
 * puts the company's own word for a site on the last coded row. F_kinmuwari_sql refers to the
 * first dialog built.
 */
#include "TF_kinmuwari_sql.h"

#include "RosterConditionRows.h"

#include "core/TDM_db_m.h"
#include "ui/CaptionPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>

using namespace Qt::StringLiterals;

QPointer<TF_kinmuwari_sql> F_kinmuwari_sql;

namespace {

ConditionDialogDeclaration kinmuwariConditions()
{
    using rosterrows::Coded;
    QStringList days;
    // Gives 32 choices: day d sits at index d - 1, so 31 is at index 30 and "末日" at index 31.
    for (int d = 1; d <= 31; ++d) days << QString::number(d);
    days << u"末日"_s;
    // The rows must stand in the order of RowIndex, because the constructor and showEvent reach
    // them by that number; Shimebi is 9, the tenth row.
    return {
        .formName = u"F_kinmuwari_sql"_s,
        .caption = u"勤務割表抽出条件"_s,
        .prompt = u"勤務割表を作成する条件を指定してください。"_s,
        .rows = {
            rosterrows::period(),
            rosterrows::coded(Coded::Syozoku, u"T_KANSEI_MEISAI.SYOZOKU_ID"_s, u"隊員所属"_s,
                              u"隊員所属のコード番号を入力します。"_s),
            rosterrows::employment(u"T_SYAIN.KOYO_KUBUN"_s,
                                   {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"その他"_s}),
            rosterrows::coded(Coded::Syain, u"T_KANSEI_MEISAI.SYAIN_ID"_s, u"隊員"_s, u"隊員のコード番号を入力します。"_s),
            rosterrows::coded(Coded::CSyozoku, u"T_KANSEI_MEISAI.C_SYOZOKU_ID"_s, u"契約先区分"_s,
                              u"契約先区分のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Cust, u"T_KANSEI_MEISAI.CUST_ID"_s, u"契約先"_s, u"契約先のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Basyo, u"T_KANSEI_MEISAI.BASYO_ID"_s, u"請求先"_s, u"請求先のコード番号を入力します。"_s),
            rosterrows::coded(Coded::GSyozoku, u"T_KANSEI_MEISAI.G_SYOZOKU_ID"_s, u"業務区分"_s,
                              u"業務区分のコード番号を入力します。"_s),
            rosterrows::coded(Coded::Genba, u"T_KANSEI_MEISAI.GENBA_ID"_s, u"業務"_s, u"業務のコード番号を入力します。"_s),
            {.label = u"締め日"_s, .kind = ConditionKind::Choice, .column = u"T_CUSTMOR.SHIMEBI"_s,
             .operators = {ConditionOp::Is}, .valueName = u"CB9"_s, .param = u"SHIMEBI"_s, .items = days,
             .hint = u"締め日を選択します。"_s},
        },
    };
}

}

TF_kinmuwari_sql::TF_kinmuwari_sql(QWidget *parent) : RosterConditions(kinmuwariConditions(), parent)
{
    if (!F_kinmuwari_sql) F_kinmuwari_sql = this;
    // Employment starts with nothing chosen; the closing day on "末日", without an operator.
    row(KoyoKubun).choice->setCurrentIndex(-1);
    // The last item is "末日", index 32 - 1 = 31.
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
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and need no new caption.
    if (e->spontaneous()) return;
    // The company's word for a site.
    const QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    // Without a word of its own the row keeps the declared "業務" texts.
    if (word.isEmpty()) return;
    row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + u"のコード番号を入力します。"_s);
}

#include "moc_TF_kinmuwari_sql.cpp"
