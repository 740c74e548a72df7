/*
 * Declares the conditions a shift table is built from and keeps the choice of what its cells show.
 * shiftConditions describes the rows as data, and the base dialog receives that description in the
 * constructor; the work here is naming the rows and adding the four display boxes. Those boxes are
 * read from the settings when the dialog is created and written back when it is destroyed, each
 * under its own object name.
 */
#include "TF_shift_sql.h"

#include "TDM_db_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/MasterReferences.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_syozoku_list.h"
#include "masters/TF_tai_list.h"
#include "platform/Registry.h"
#include "ui/ConditionRows.h"
#include "ui/MainLink.h"
#include "ui/WindowSetting.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString FormName = QStringLiteral("F_shift_sql");

// What a cell shows, one flag per box (off until switched on).
WindowSetting<bool> shiftSqlView(const QCheckBox *box) { return {.window = FormName, .name = box->objectName()}; }

// Wraps a picker class in a factory, so that the declaration can name the window without creating
// it; a new one is made at each call and owned by the caller.
template <class Picker>
std::function<std::unique_ptr<PickerDialog>(QWidget *)> pickerOf()
{
    return [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<Picker>(p); };
}

// The squad's key or name by its code (bound).
QString squad(const QString &code, const QString &field)
{
    // Without the main module, as for a code not in T_TAI, the result is an empty string.
    if (!DM_db_m) return {};
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT TAI_ID, TAI_NAME FROM T_TAI WHERE TAI_CD = :TAI_CD"));
    q.bind(QStringLiteral("TAI_CD"), code);
    q.exec();
    if (!q.next()) return {};
    // TAI_ID selects column 0; every other field name gets column 1, the name.
    return q.value(field == QLatin1String("TAI_ID") ? 0 : 1).toString();
}

// The order of the rows must match the Row constants in the header: work category 0, affiliation
// 1, guard 2, employment 3, squad 4. Work category and squad are not columns of the guard: they
// test S.SYAIN_ID through a link table (T_SYAIN_G_SYOZOKU, T_TAI_SYAIN). termOrder holds indexes
// into these rows, so moving a row means changing both.
ConditionDialogDeclaration shiftConditions()
{
    using K = ConditionKind;
    const QStringList ops = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = FormName,
        .caption = u"シフト表作成条件"_s,
        .prompt = u"シフト表を作成する条件を指定してください。"_s,
        .rows = {
            {.label = u"業務区分"_s, .kind = K::Code, .column = u"S.SYAIN_ID"_s, .operators = ops,
             .valueName = u"E_G_SYOZOKU_CD"_s, .param = u"G_SYOZOKU_ID"_s, .maxLength = 10, .upperCase = true,
             .codes = ConditionRows::codes(references::codeTable(u"T_G_SYOZOKU"_s)),
             .membership = {.table = u"T_SYAIN_G_SYOZOKU"_s, .linkColumn = u"SYAIN_ID"_s, .listedColumn = u"S.SYAIN_ID"_s,
                            .keyColumn = u"SYOZOKU_ID"_s},
             .hint = u"業務区分のコード番号を入力します。"_s},
            {.label = u"所属"_s, .kind = K::Code, .column = u"S.SYOZOKU_ID"_s, .operators = ops,
             .valueName = u"E_SYOZOKU_CD"_s, .param = u"SYOZOKU_ID"_s, .maxLength = 10, .upperCase = true,
             .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::codeTable(u"T_SYOZOKU"_s)),
             .hint = u"隊員所属のコード番号を入力します。"_s},
            {.label = u"隊員"_s, .kind = K::Code, .column = u"S.SYAIN_ID"_s, .operators = ops,
             .valueName = u"E_SYAIN_CD"_s, .param = u"SYAIN_ID"_s, .maxLength = 10, .upperCase = true,
             .blank = ConditionBlank::Null,
             .codes = ConditionRows::codes(references::guard()),
             .hint = u"隊員のコード番号を入力します。"_s},
            {.label = u"雇用区分"_s, .kind = K::Choice, .column = u"S.KOYO_KUBUN"_s, .operators = ops,
             .valueName = u"CB_KOYO_KUBUN"_s, .param = u"KOYO_KUBUN"_s,
             .items = {u"正社員"_s, u"契約社員"_s, u"パート"_s, u"アルバイト"_s, u"外注先"_s, u"その他"_s}},
            {.label = u"警備隊"_s, .kind = K::Code, .column = u"S.SYAIN_ID"_s, .operators = ops,
             .valueName = u"E_TAI_CD"_s, .param = u"TAI_ID"_s, .maxLength = 10, .upperCase = true,
             .codes = {.keyField = u"TAI_ID"_s, .codeField = u"TAI_CD"_s, .nameField = u"TAI_NAME"_s, .find = squad,
                       .picker = pickerOf<TF_tai_list>()},
             .membership = {.table = u"T_TAI_SYAIN"_s, .linkColumn = u"SYAIN_ID"_s, .listedColumn = u"S.SYAIN_ID"_s,
                            .keyColumn = u"TAI_ID"_s},
             .hint = u"警備隊のコード番号を入力します。"_s},
        },
        // Affiliation, employment, guard, work category, squad.
        .termOrder = {1, 3, 2, 0, 4},
    };
}

}

TF_shift_sql::TF_shift_sql(QWidget *parent) : PeriodConditionDialog(shiftConditions(), parent)
{
    // Read against the rows, the numbers follow termOrder and not the row order: affiliation is 1,
    // employment 2, guard 3, work category 4 and squad 5.
    NameRows({{"CheckBox4", "CB4"}, {"CheckBox1", "CB1"}, {"CheckBox3", "CB3"}, {"CheckBox2", "CB2"},
              {"CheckBox5", "CB5"}});
    const QString word = siteWordOrDefault();
    CB_GENBA = new QCheckBox(word + u"名(&A)"_s);
    CB_GENBA->setObjectName(u"CB_GENBA"_s);
    CB_CUST = new QCheckBox(u"顧客名(&B)"_s);
    CB_CUST->setObjectName(u"CB_CUST"_s);
    CB_JIKAN = new QCheckBox(u"予定時刻(&C)"_s);
    CB_JIKAN->setObjectName(u"CB_JIKAN"_s);
    CB_OTHER = new QCheckBox(u"追加情報(&D)"_s);
    CB_OTHER->setObjectName(u"CB_OTHER"_s);
    // The boxes were created without a parent; adding them to this layout makes GB_VIEW their
    // parent, which then deletes them.
    auto *view = new QHBoxLayout(GB_VIEW);
    for (QCheckBox *b : {CB_GENBA, CB_CUST, CB_JIKAN, CB_OTHER}) view->addWidget(b);
    view->addStretch(1);
    // The object name is the settings key, so the names have to be set before this read.
    for (QCheckBox *b : {CB_GENBA, CB_CUST, CB_JIKAN, CB_OTHER}) b->setChecked(shiftSqlView(b).read());
}

TF_shift_sql::~TF_shift_sql()
{
    // Runs before the base classes delete the child widgets, so the boxes can still be read. The
    // state is stored whether or not the conditions were accepted.
    for (QCheckBox *b : {CB_GENBA, CB_CUST, CB_JIKAN, CB_OTHER}) shiftSqlView(b).write(b->isChecked());
}

#include "moc_TF_shift_sql.cpp"
