/*
 * Declares the site conditions of the control sheet as data for the period dialog base and adds
 * the boxes that choose what a day cell shows. The constructor fills the boxes and the guard count
 * from the settings and the destructor writes them back, so these choices outlast the dialog.
 * ViewSyainSu turns the chosen count into a number of lines.
 */
#include "TF_kanseihyo_sql.h"

#include "KanseihyoCells.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/MasterReferences.h"
#include "masters/TF_kanseikan_list.h"
#include "platform/Registry.h"
#include "ui/ConditionRows.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/WindowSetting.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString FormName = QStringLiteral("F_kanseihyo_sql");

// What a cell shows, one flag per box (on unless switched off).
WindowSetting<bool> kanseihyoSqlView(const QCheckBox *box)
{
    // The object name is also the name of the stored value, so a box must have its name set before
    // it is passed here. Renaming a box loses its remembered state.
    return {.window = FormName, .name = box->objectName(), .fallback = true};
}

// The order of the rows is fixed by the Row enum in the header, which addresses them by index:
// RowKanseikan is 0 and RowCust is 3. A row inserted in between shifts the ones after it, so the
// enum must change with it.
ConditionDialogDeclaration sheetConditions()
{
    using K = ConditionKind;
    const QStringList ops = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = FormName,
        .caption = u"管制表抽出条件"_s,
        .prompt = u"管制表を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"管制担当者"_s, .kind = K::Text, .column = QStringLiteral("G.KANSEIKAN"), .operators = ops,
             .valueName = QStringLiteral("E_KANSEIKAN"), .param = QStringLiteral("KANSEIKAN"), .maxLength = 10,
             .upperCase = true, .ime = ImeMode::Open,
             .codes = {.nameField = QStringLiteral("KANSEIKAN"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                           return std::make_unique<TF_kanseikan_list>(p);
                       }},
             .hint = u"使用する条件を選択します。"_s},
            {.label = u"業務区分"_s, .kind = K::Code, .column = QStringLiteral("G.G_SYOZOKU_ID"), .operators = ops,
             .valueName = QStringLiteral("E_G_SYOZOKU_CD"), .param = QStringLiteral("G_SYOZOKU_ID"), .maxLength = 10,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_G_SYOZOKU"_s)),
             .hint = u"使用する条件を選択します。"_s},
            {.label = u"契約先区分"_s, .kind = K::Code, .column = QStringLiteral("G.SYOZOKU_ID"), .operators = ops,
             .valueName = QStringLiteral("E_C_SYOZOKU_CD"), .param = QStringLiteral("SYOZOKU_ID"), .maxLength = 10,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_C_SYOZOKU"_s)),
             .hint = u"使用する条件を選択します。"_s},
            {.label = u"契約先"_s, .kind = K::Code, .column = QStringLiteral("G.CUST_ID"), .operators = ops,
             .valueName = QStringLiteral("E_CUST_CD"), .param = QStringLiteral("CUST_ID"), .maxLength = 10,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::client()),
             .hint = u"使用する条件を選択します。"_s},
        },
    };
}

}

TF_kanseihyo_sql::TF_kanseihyo_sql(QWidget *parent) : PeriodConditionDialog(sheetConditions(), parent)
{
    NameRows({{"CheckBox3", "CB3"}, {"CheckBox1", "CB1"}, {"CheckBox2", "CB2"}, {"CheckBox4", "CB4"}});
    const QString word = siteWordOrDefault();

    CB_GAI = new QCheckBox(u"契約期間外で非稼動の"_s + word + u"も表示(&A)"_s);
    CB_GAI->setObjectName(QStringLiteral("CB_GAI"));
    CB_YOTEI = new QCheckBox(u"勤務情報(&B)"_s);
    CB_YOTEI->setObjectName(QStringLiteral("CB_YOTEI"));
    CB_JIKAN = new QCheckBox(u"上番・下番時刻(&C)"_s);
    CB_JIKAN->setObjectName(QStringLiteral("CB_JIKAN"));
    CB_BIKOU = new QCheckBox(u"備考(&D)"_s);
    CB_BIKOU->setObjectName(QStringLiteral("CB_BIKOU"));
    CB_VIEW_SYAIN_SU = new QComboBox;
    CB_VIEW_SYAIN_SU->setObjectName(QStringLiteral("CB_VIEW_SYAIN_SU"));
    CB_VIEW_SYAIN_SU->addItems({u"2人"_s, u"4人"_s, u"6人"_s, u"全員"_s});
    // The layout belongs to GB_VIEW, so the widgets added to it become children of that box; this
    // is why they are created without a parent.
    auto *view = new QHBoxLayout(GB_VIEW);
    view->addWidget(CB_YOTEI);
    view->addWidget(CB_JIKAN);
    view->addWidget(CB_BIKOU);
    view->addSpacing(12);
    // Its own letter: "(&D)" belongs to the remark box beside it.
    auto *viewCount = new QLabel(u"隊員の表示数(&F)"_s);
    viewCount->setBuddy(CB_VIEW_SYAIN_SU);   // the mnemonic, not "(&F)" as text
    view->addWidget(viewCount);
    view->addWidget(CB_VIEW_SYAIN_SU);
    view->addStretch(1);

    AddBelowRows(CB_GAI);

    const Registry reg(MainLink::settingsKey(FormName));
    for (QCheckBox *b : {CB_GAI, CB_YOTEI, CB_JIKAN, CB_BIKOU})
        b->setChecked(kanseihyoSqlView(b).read());
    // A stored index outside 0 to 3, such as 7 or -1, becomes 3, the entry for all guards, so the
    // box starts with an entry selected.
    const int index = reg.ReadInteger(QStringLiteral("CB_VIEW_SYAIN_SU"), 3);
    CB_VIEW_SYAIN_SU->setCurrentIndex(index >= 0 && index < 4 ? index : 3);

}

// The boxes can still be read here, because Qt deletes child widgets in the base class destructor,
// which runs after this body.
TF_kanseihyo_sql::~TF_kanseihyo_sql()
{
    Registry reg(MainLink::settingsKey(FormName));
    for (QCheckBox *b : {CB_GAI, CB_YOTEI, CB_JIKAN, CB_BIKOU}) kanseihyoSqlView(b).write(b->isChecked());
    reg.WriteInteger(QStringLiteral("CB_VIEW_SYAIN_SU"), CB_VIEW_SYAIN_SU->currentIndex());
}

int TF_kanseihyo_sql::ViewSyainSu() const
{
    // The choice is told by its text, not by its index. The strings must stay the same as those
    // added in the constructor; a label changed in one place alone falls through to 1000.
    const QString t = CB_VIEW_SYAIN_SU->currentText();
    if (t == u"2人"_s) return 2;
    if (t == u"4人"_s) return 4;
    if (t == u"6人"_s) return 6;
    // Reached for the entry that shows all guards, and for an empty text when nothing is selected.
    return 1000;
}


#include "moc_TF_kanseihyo_sql.cpp"
