/*
 * Declares the condition lines for the attendance table and adds two pairs of radio buttons, one
 * for what the rows are grouped by and one for what the cells hold. The base class builds the
 * lines from the declaration; the constructor then addresses them by RowIndex, and the owning
 * window reads the choices through BySite and Amounts. The site word is configurable, so it is
 * applied at construction and again on each show.
 */
#include "TF_kinmu_jisseki_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/MasterReferences.h"
#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_kinmu_jisseki_sql> F_kinmu_jisseki_sql;

namespace {

// Falls back to 業務 when the master data module does not exist.
QString siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

using D = ResultsConditionDialog;

// The order of the rows is a contract with RowIndex: the period is 0, affiliation 1, employment
// kind 2 and guard 3, and the rows appended by clientSideRows follow from 4. Inserting a line here
// means changing the enum too.
ConditionDialogDeclaration kinmuConditions()
{
    return {
        .formName = u"F_kinmu_jisseki_sql"_s,
        .caption = u"勤務実績表抽出条件"_s,
        .prompt = u"勤務実績表を作成する条件を指定してください。"_s,
        .rows = QList<ConditionRowDeclaration>{
            ResultsConditionDialog::periodRow(u"M.MEISAI_DATE"_s, true),
            ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), u"M.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                                D::codeOptions(u"隊員所属"_s, u"M.SYOZOKU_ID"_s)),
            {.label = u"雇用区分"_s, .kind = ConditionKind::Choice, .column = u"S.KOYO_KUBUN"_s,
             .valueName = u"CB_KOYO_KUBUN"_s,
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s},
             .hint = u"雇用区分を選択します。"_s},
            ConditionRows::code(references::guard(), u"M.SYAIN_ID"_s, u"E_SYAIN_CD"_s,
                                D::codeOptions(u"隊員"_s, u"M.SYAIN_ID"_s)),
        } + D::clientSideRows(u"M."_s, siteWord()),
    };
}

}

TF_kinmu_jisseki_sql::TF_kinmu_jisseki_sql(QWidget *parent) : ResultsConditionDialog(kinmuConditions(), parent)
{
    if (!F_kinmu_jisseki_sql) F_kinmu_jisseki_sql = this;
    // Starts at 1, leaving out the period line, so the names run from CheckBox1 and CB1 to
    // CheckBox8 and CB8.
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
        // The group makes the two buttons exclusive and belongs to the box. The first button
        // passed is the preset, so a new dialog starts with sites and hours.
        auto *group = new QButtonGroup(box);
        group->addButton(a);
        group->addButton(b);
        a->setChecked(true);
        return box;
    };
    RB_GENBA = new QRadioButton(siteWord() + u"(&G)"_s);
    RB_GENBA->setObjectName(QStringLiteral("RB_GENBA"));
    RB_SYAIN = new QRadioButton(u"隊員(&S)"_s);
    RB_SYAIN->setObjectName(QStringLiteral("RB_SYAIN"));
    RB_JIKAN = new QRadioButton(u"時間(&T)"_s);
    RB_JIKAN->setObjectName(QStringLiteral("RB_JIKAN"));
    RB_KINGAKU = new QRadioButton(u"金額(&C)"_s);
    RB_KINGAKU->setObjectName(QStringLiteral("RB_KINGAKU"));
    auto *choices = new QWidget;
    auto *cl = new QHBoxLayout(choices);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(choice(u"集計対象"_s, RB_GENBA, RB_SYAIN));
    cl->addWidget(choice(u"集計値"_s, RB_JIKAN, RB_KINGAKU));
    // Index 2 places the choices after the first two items of the base class's layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(2, choices);
}

TF_kinmu_jisseki_sql::~TF_kinmu_jisseki_sql()
{
    // Leaves the pointer alone if it names another instance.
    if (F_kinmu_jisseki_sql == this) F_kinmu_jisseki_sql = nullptr;
}

bool TF_kinmu_jisseki_sql::BySite() const { return RB_GENBA->isChecked(); }
bool TF_kinmu_jisseki_sql::Amounts() const { return RB_KINGAKU->isChecked(); }

void TF_kinmu_jisseki_sql::showEvent(QShowEvent *e)
{
    // The word may have changed since construction, so caption, tooltip and radio button are all
    // set before the base class shows the dialog.
    const QString word = siteWord();
    if (row(Genba).caption) row(Genba).caption->setText(word);
    row(Genba).edit->setToolTip(word + u"のコード番号を入力します。"_s);
    RB_GENBA->setText(word + u"(&G)"_s);
    ResultsConditionDialog::showEvent(e);
}

#include "moc_TF_kinmu_jisseki_sql.cpp"
