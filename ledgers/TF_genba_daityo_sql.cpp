/*
 * Asks which site the ledger is for and whether issued documents alone count. The base dialog
 * builds its single row from the declaration, and the constructor then strips that row down and
 * adds the issued/all choice. The ledger clears the commit flag, runs the dialog and reads GenbaCd
 * and SumiOnly afterwards, so the values stay between runs.
 */
#include "TF_genba_daityo_sql.h"

#include "IssuedChoice.h"

#include "core/TDM_db_m.h"
#include "masters/CodeTableFields.h"
#include "masters/MasterReferences.h"
#include "masters/TF_genba_list.h"
#include "ui/ConditionRows.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_genba_daityo_sql> F_genba_daityo_sql;

namespace {

QString daityoSqlWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

// The site must remain the first row, as the constructor addresses it by index 0.
ConditionDialogDeclaration daityoSqlDeclaration()
{
    const QString word = daityoSqlWord();
    return {
        .formName = u"F_genba_daityo_sql"_s,
        .caption = word + u"台帳集計条件"_s,
        .prompt = word + u"を選択してください。"_s,
        .rows = {{.label = word,
                  .kind = ConditionKind::Code,
                  .column = u"GENBA_ID"_s,
                  .valueName = u"E_GENBA_CD"_s,
                  .maxLength = 10,
                  .upperCase = true,
                  .ime = ImeMode::Close,
                  .codes = ConditionRows::codes(references::site()),
                  .hint = word + u"のコード番号を入力します。"_s}},
    };
}

}

TF_genba_daityo_sql::TF_genba_daityo_sql(QWidget *parent) : ConditionDialog(daityoSqlDeclaration(), parent)
{
    if (!F_genba_daityo_sql) F_genba_daityo_sql = this;
    // The site is always asked for: no use box, no operator.
    SetUsed(0, true);
    row(0).use->hide();
    // The operator and the name box are optional parts of a row, hence the null checks.
    if (row(0).op) row(0).op->hide();
    E_GENBA_CD = row(0).edit;
    E_GENBA_CD->setAlignment(Qt::AlignCenter);
    E_GENBA_NAME = row(0).name;
    if (E_GENBA_NAME) E_GENBA_NAME->setObjectName(u"E_GENBA_NAME"_s);
    GB_TAISYO = new IssuedChoice(objectName(), this);
    RB_SUMI = GB_TAISYO->RB_SUMI;
    RB_ALL = GB_TAISYO->RB_ALL;
    // Below the rows, above the buttons.
    auto *lay = static_cast<QVBoxLayout *>(layout());
    // Counted from the end: with four items in the layout the choice goes in at index 2, ahead of
    // the last two.
    lay->insertWidget(lay->count() - 2, GB_TAISYO);
    A_COMMIT->setToolTip(u"設定した条件で抽出を実行します。"_s);
    BB_COMMIT->setToolTip(A_COMMIT->toolTip());
    BB_CANCEL->setToolTip(u"キャンセルして画面を閉じます。"_s);
}

// Trimmed, so a code of blanks counts as empty in acceptConditions.
QString TF_genba_daityo_sql::GenbaCd() const { return E_GENBA_CD->text().trimmed(); }

bool TF_genba_daityo_sql::SumiOnly() const { return GB_TAISYO->issuedOnly(); }

bool TF_genba_daityo_sql::acceptConditions()
{
    if (!GenbaCd().isEmpty()) return true;
    Msg::Warning(daityoSqlWord() + u"を選択してください。"_s, this);
    E_GENBA_CD->setFocus(Qt::OtherFocusReason);
    return false;
}

void TF_genba_daityo_sql::showEvent(QShowEvent *e)
{
    // The base class goes first, so that the focus set here is the one that stays.
    ConditionDialog::showEvent(e);
    E_GENBA_CD->setFocus(Qt::OtherFocusReason);
}

#include "moc_TF_genba_daityo_sql.cpp"
