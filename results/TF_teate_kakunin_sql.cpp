/*
 * Builds the condition dialog of the allowance list from a declared set of rows and gives callers
 * access to those rows by meaning. Rows are reached by position through RowIndex, so the
 * declaration and the enum must keep the same order. A caller presets lines with SetCode and
 * SetKind before the dialog is shown, and reads the outcome through SiteLineUsed, KindItem,
 * KindOperator and NameOf. The first dialog built registers itself in the global pointer and takes
 * itself out again when destroyed.
 */
#include "TF_teate_kakunin_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/MasterReferences.h"
#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QPointer<TF_teate_kakunin_sql> F_teate_kakunin_sql;

namespace {

QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

using D = ResultsConditionDialog;

ConditionDialogDeclaration teateConditions()
{
    using K = ConditionKind;
    // The list order is the RowIndex order, with clientSideRows supplying the lines from CSyozoku
    // to Genba. A row added in the middle without its enum entry shifts the later row(i) accesses
    // onto the wrong line.
    return {
        .formName = u"F_teate_kakunin_sql"_s,
        .caption = u"手当確認表抽出条件"_s,
        .prompt = u"手当を抽出する条件を指定してください。"_s,
        .rows = QList<ConditionRowDeclaration>{
            ResultsConditionDialog::periodRow(u"T.MEISAI_DATE"_s, true),
        } + D::clientSideRows(u"T."_s, siteWord()) + QList<ConditionRowDeclaration>{
            ConditionRows::code(references::codeTable(u"T_TEATE"_s), u"T.TEATE_ID"_s, u"E_TEATE_CD"_s,
                                D::codeOptions(u"手当"_s, u"T.TEATE_ID"_s)),
            ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), u"T.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                                D::codeOptions(u"隊員所属"_s, u"T.SYOZOKU_ID"_s)),
            ConditionRows::code(references::guard(), u"T.SYAIN_ID"_s, u"E_SYAIN_CD"_s,
                                D::codeOptions(u"隊員"_s, u"T.SYAIN_ID"_s)),
            {.label = u"雇用区分"_s, .kind = K::Choice, .column = u"S.KOYO_KUBUN"_s, .valueName = u"CB_KOYO_KUBUN"_s,
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s},
             .hint = u"雇用区分を選択します。"_s},
            {.label = u"手当区分"_s, .kind = K::Choice, .column = u"TE.KIKAN_KUBUN"_s,
             .valueName = u"CB_KIKAN_KUBUN"_s, .items = {u"業務別"_s, u"日別"_s, u"月別"_s},
             .hint = u"手当区分を選択します。"_s},
        },
    };
}

}

TF_teate_kakunin_sql::TF_teate_kakunin_sql(QWidget *parent) : ResultsConditionDialog(teateConditions(), parent)
{
    if (!F_teate_kakunin_sql) F_teate_kakunin_sql = this;
    // The period is row 0 and gets no such names, so CSyozoku becomes CheckBox1 and CB1, and
    // KikanKubun CheckBox10 and CB10.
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
    row(Genba).edit->setToolTip(word + u"のコード番号を入力します。"_s);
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
    // An unticked line gives an empty string whatever the combo box still shows, so callers can
    // test for emptiness alone.
    return isUsed(KikanKubun) ? CB_KIKAN_KUBUN->currentText() : QString();
}
QString TF_teate_kakunin_sql::KindOperator() const { return row(KikanKubun).op->currentText(); }

QString TF_teate_kakunin_sql::NameOf(int i) const { return row(i).name ? row(i).name->text() : QString(); }

void TF_teate_kakunin_sql::SetCode(int i, const QString &code)
{
    SetUsed(i, true);
    // Back to the first operator, because an exclusion left from an earlier use would turn the
    // preset round.
    row(i).op->setCurrentIndex(0);
    row(i).edit->setText(code);
}

void TF_teate_kakunin_sql::SetKind(const QString &item)
{
    SetUsed(KikanKubun, true);
    row(KikanKubun).op->setCurrentIndex(0);
    CB_KIKAN_KUBUN->setCurrentText(item);
}

#include "moc_TF_teate_kakunin_sql.cpp"
