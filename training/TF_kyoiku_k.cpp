/*
 * Lists training plans and starts the work done from them: new, copy, edit, delete, print, and a
 * training record made from a plan. Load() joins the fixed select, the dialog's conditions and the
 * sort order into one query. Editing and copying share openPlan(), which returns the saved key so
 * that the list can be refreshed around it. The editors work on datasets of the shared data
 * module, so a plan or record editor is opened only when none is open on its dataset.
 */
#include "TF_kyoiku_k.h"

#include "TDM_db_kyoiku.h"
#include "TF_ap_kyoiku.h"
#include "TF_kyoiku_j_sub.h"
#include "TF_kyoiku_k_list.h"
#include "TF_kyoiku_k_sql.h"
#include "TF_kyoiku_k_sub.h"

#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The first window constructed registers here, and its destructor clears the entry; a second
// window changes nothing.
QPointer<QWidget> F_kyoiku_k;

namespace {

// The list dataset is addressed through DM_db_kyoiku, which must therefore exist first. The delete
// question is shared with the plan picker, so both word it alike.
ListWindowDeclaration kyoikuKList()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {
        .formName = u"F_kyoiku_k"_s,
        .word = u"教育計画"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_kyoiku->CDS_Q_KYOIKU_K,
        .keyField = u"KEIKAKU_ID"_s,
        .nameField = u"KEIKAKU_NAME"_s,
        .columns = {{.fieldName = u"KEIKAKU_DATE"_s, .title = u"作成日"_s, .width = 80, .alignment = centre},
                    {.fieldName = u"KEIKAKU_NAME"_s, .title = u"計画名"_s, .width = 180}},
        .scrollingColumns = {{.fieldName = u"SHINNIN"_s, .title = u"区分"_s, .width = 110, .alignment = centre},
                             {.fieldName = u"KUBUN_NAME"_s, .title = u"教育区分"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 90, .alignment = centre},
                             {.fieldName = u"JIKI"_s, .title = u"実施時期"_s, .width = 150, .alignment = centre},
                             {.fieldName = u"KYOIKUKI"_s, .title = u"教育期"_s, .width = 110, .alignment = centre},
                             {.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"BIKOU"_s, .title = u"摘要"_s, .width = 300}},
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .deleteQuestion = &TF_kyoiku_k_list::deleteQuestionOf,
    };
}

SearchListDeclaration kyoikuKSearch()
{
    return {
        .select = TF_kyoiku_k::selectText(),
        .orderBy = TF_kyoiku_k::orderText(),
        .sqlHint = u"表示する教育計画を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
    };
}

}

// The trailing space separates the WHERE clause from what Load() appends; without it the next word
// would run into NULL.
QString TF_kyoiku_k::selectText() { return TF_kyoiku_k_list::selectText() + u" "_s; }

// The alias K is the one set in the picker's select text, so the two must change together.
QString TF_kyoiku_k::orderText() { return u"ORDER BY K.KEIKAKU_DATE, K.SHINNIN, K.KUBUN_ID, K.G_SYOZOKU_ID, K.JIKI"_s; }

TF_kyoiku_k::TF_kyoiku_k(QWidget *parent) : SearchListWindow(kyoikuKList(), kyoikuKSearch(), new TF_kyoiku_k_sql, parent)
{
    if (!F_kyoiku_k) F_kyoiku_k = this;
    A_INSERT->setToolTip(u"教育計画を新規登録します。"_s);
    A_LOAD->setToolTip(u"選択している教育計画を編集します。"_s);
    A_DELETE->setToolTip(u"選択している教育計画を削除します。"_s);
    A_INS_COPY = addListAction(u"複写"_s, u"選択している教育計画をコピーして新規作成します。"_s, Qt::Key_F4);
    connect(A_INS_COPY, &QAction::triggered, this, &TF_kyoiku_k::A_INS_COPYExecute);
    addToolButton(A_INS_COPY, u"複写 ［F4］"_s, style()->standardIcon(QStyle::SP_FileDialogNewFolder), A_SQL);
    // The copy command takes the same place in the list menu as in the toolbar, before A_SQL.
    M_LIST->insertAction(A_SQL, A_INS_COPY);
    A_INSERT_J = addListAction(u"実施簿"_s, u"選択している計画書から教育実施簿を作成します。"_s, Qt::Key_F6);
    connect(A_INSERT_J, &QAction::triggered, this, &TF_kyoiku_k::A_INSERT_JExecute);
    addToolButton(A_INSERT_J, u"実施簿 ［F6］"_s, style()->standardIcon(QStyle::SP_FileDialogDetailedView), A_EXCEL);
    M_LIST->insertAction(A_EXCEL, A_INSERT_J);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2}) {
        if (!g) continue;
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        // Adding the same actions to the grids offers them there too, with one enabled state
        // shared by menu, toolbar and grid.
        g->addActions({A_INS_COPY, A_INSERT_J});
    }

    A_P_ICHIRAN = addListAction(u"一覧表"_s, {});
    A_P_KEIKAKU = addListAction(u"警備員教育計画書"_s, {});
    PM_PRINT = new QMenu(this);
    PM_PRINT->setObjectName(u"PM_PRINT"_s);
    for (QAction *a : {A_P_ICHIRAN, A_P_KEIKAKU}) PM_PRINT->addAction(a);
    // The report name comes in as a function and is worked out when the report runs, while the
    // member pointer picks the report's action. The inner lambda copies both, so it does not
    // depend on this call's arguments staying alive.
    const auto print = [this](const std::function<QString()> &name, QAction *TF_ap_kyoiku::*action) {
        if (!list().isActive()) return;
        PrintList([=] { TF_ap_kyoiku::Run(name(), action); });
    };
    connect(A_P_ICHIRAN, &QAction::triggered, this,
            [print] { print([] { return u"教育計画一覧表"_s; }, &TF_ap_kyoiku::A_KYOIKU_K_ICHIRAN); });
    connect(A_P_KEIKAKU, &QAction::triggered, this,
            [print] { print(&TF_kyoiku_k_sub::printName, &TF_ap_kyoiku::A_KYOIKU_K_IKKATSU); });
    // Printing has two reports, so the print command opens the button's menu instead of printing
    // directly. The connection makes the action's shortcut open it as well as a click.
    if (QToolButton *print = toolButtonOf(A_PRINT)) {
        print->setMenu(PM_PRINT);
        connect(A_PRINT, &QAction::triggered, print, &QToolButton::showMenu);
    }
    RecordCountCheck();
}

TF_kyoiku_k::~TF_kyoiku_k()
{
    if (F_kyoiku_k == this) F_kyoiku_k = nullptr;
}

TF_kyoiku_k_sql *TF_kyoiku_k::Sql() const { return static_cast<TF_kyoiku_k_sql *>(Conditions()); }

void TF_kyoiku_k::Load()
{
    const SqlConditions c = Sql()->PlanConditions();
    ds::ClientDataSet &l = list();
    // The select text already ends in a WHERE clause, so the conditions follow as further AND
    // terms, and no condition leaves a valid query. The parameters are bound before the open that
    // needs them.
    l.setCommandText(selectText() + c.andTerms() + orderText());
    c.bindTo(l);
    l.open();
}

void TF_kyoiku_k::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    // Copy and record creation both read the current row, so they need an open list with at least
    // one row.
    const bool rows = list().isActive() && !list().isEmpty();
    A_INS_COPY->setEnabled(rows);
    A_INSERT_J->setEnabled(rows);
}

bool TF_kyoiku_k::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    return openPlan(key, false, savedKey);
}

bool TF_kyoiku_k::openPlan(const QString &key, bool copy, QString *savedKey)
{
    ds::ClientDataSet &plan = DM_db_kyoiku->CDS_KYOIKU_K;
    // The plan editor works on this one dataset of the data module; a second editor would share
    // its record with the first.
    if (EditDialog::isOpenFor(plan)) {
        NormalCursorWhileModal plain;
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return false;
    }
    TF_kyoiku_k_sub d(MainLink::window());
    d.SetKeikakuId(key);
    if (copy) {
        d.SetCopyFlg(true);
        // The copy takes its values from the current row of the list, so the list must stay on
        // that row until the editor has read it.
        d.SetCopyDataSet(&list());
    }
    // A copy arrives here with an empty key and so opens as a new plan; a key from the list opens
    // that plan for editing.
    d.SetMode(key.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    {
        NormalCursorWhileModal plain;
        Msg::Exec(&d);
    }
    if (!d.CommitFlg()) return false;
    // A new or copied plan has no key before saving, so it is read from the edited dataset.
    if (savedKey && plan.isActive()) *savedKey = plan.fieldByName(u"KEIKAKU_ID"_s).asString();
    return true;
}

void TF_kyoiku_k::A_INS_COPYExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    QString saved;
    bool committed;
    {
        Hourglass wait;
        // Calls openPlan() directly, because OpenEditor() passes copy as false. The hourglass
        // covers the preparation, and openPlan() restores the normal cursor while the dialog is
        // up.
        committed = openPlan(QString(), true, &saved);
    }
    repaint();
    // A cancelled copy leaves the rows as they are; the count and the commands are brought up to
    // date either way.
    if (committed) refreshAfterChange(saved);
    Record_Count();
    RecordCountCheck();
}

void TF_kyoiku_k::A_INSERT_JExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    // Tests the dataset of the training records, not that of the plans, so an open plan editor
    // does not block this command.
    if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_KYOIKU_J)) {
        Msg::Warning(PickerDialog::editorOpenText(), this);
        return;
    }
    TF_kyoiku_j_sub d(MainLink::window());
    d.SetJisshiId(QString());
    // The record is dated by the module's today at midnight, not by the system clock, which keeps
    // it in step with the module's other dates.
    d.SetJisshiDate(QDateTime(DM_db_kyoiku->today(), QTime(0, 0)));
    d.SetCopyFlg(true);
    d.SetCopyDataSet(&l);
    d.SetMode(EditDialog::Mode::New);
    // The result is not read, because a new training record changes nothing in the list of plans.
    Msg::Exec(&d);
}

// Hands on the result of the data module, so the base class learns whether the row was deleted.
bool TF_kyoiku_k::DeleteRow(const QString &key) { return DM_db_kyoiku->KYOIKU_K_DELETE(key); }

#include "moc_TF_kyoiku_k.cpp"
