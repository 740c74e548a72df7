// The client dialog's four tabs: the client's sites, billing destinations,
// contact history and complaints, each kept through its own edit dialog.
#include "TF_custmor_sub.h"

#include "TF_basyo_sub.h"
#include "TF_genba_sub.h"
#include "TF_kujyo_sub.h"
#include "TF_taio_rireki_sub.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// What each tab lists and how its rows are kept.
struct TabDeclaration {
    // A pointer to member rather than an address lets the static table be built without touching
    // DM_db_m; listOf() applies it to the current module at the time of use.
    ds::ClientDataSet TDM_db_m::*list;
    const char *keyField, *codeField, *nameField;
    const char *right;                         // the main window's action
    ds::ClientDataSet TDM_db_m::*saved;        // the edit dialog's dataset: the saved key
    QString noun;                              // the hints' word
    // Makes the dialog and sets its client; openEditor owns the result and adds id, code and mode.
    std::function<EditDialog *(QWidget *parent, const QString &custId)> editor;
    std::function<bool(const QString &key)> deleteCheck;   // none: no check
    QString question;                          // empty: "<code> <name> を削除してよろしいですか？"
    std::function<bool(const QString &key)> deleteRow;
    bool rightFirst = false;                   // the right tested before anything else
    bool focusGrid = false;                    // the grid takes the focus before a dialog or delete
    bool refreshBasyoCopy = false;
    const char *fitField = nullptr;            // fitted when shown without a layout file
};

// The index is the tab's position and must be 0 to 3, as it is not clamped here. The table is
// built at the first call and kept. An empty noun, as for the sites, is replaced by the site word
// when the hints are written. The delete checks of sites and destinations pass when DM_db_delete
// does not exist.
const TabDeclaration &tabOf(int i)
{
    static const TabDeclaration tabs[] = {
        {.list = &TDM_db_m::CDS_CUST_GENBA, .keyField = "GENBA_ID", .codeField = "GENBA_CD", .nameField = "GENBA_NAME",
         .right = "A_M_GENBA", .saved = &TDM_db_m::CDS_GENBA, .noun = {},
         .editor = [](QWidget *p, const QString &custId) -> EditDialog * {
             auto *d = new TF_genba_sub(p);
             d->SetCustId(custId);
             return d;
         },
         .deleteCheck = [](const QString &k) { return !DM_db_delete || DM_db_delete->CHK_GENBA_DELETE(k); },
         .deleteRow = [](const QString &k) { return DM_db_m->GENBA_DELETE(k); }},
        {.list = &TDM_db_m::CDS_CUST_BASYO, .keyField = "BASYO_ID", .codeField = "BASYO_CD", .nameField = "BASYO_NAME",
         .right = "A_M_BASYO", .saved = &TDM_db_m::CDS_BASYO, .noun = u"請求先"_s,
         .editor = [](QWidget *p, const QString &custId) -> EditDialog * {
             auto *d = new TF_basyo_sub(p);
             d->SetCustId(custId);
             return d;
         },
         .deleteCheck = [](const QString &k) { return !DM_db_delete || DM_db_delete->CHK_BASYO_DELETE(k); },
         .deleteRow = [](const QString &k) { return DM_db_m->BASYO_DELETE(k); },
         .rightFirst = true, .focusGrid = true, .refreshBasyoCopy = true, .fitField = "BIKOU"},
        {.list = &TDM_db_m::CDS_CUST_RIREKI, .keyField = "RIREKI_ID", .codeField = nullptr, .nameField = nullptr,
         .right = "A_TAIO_RIREKI", .saved = &TDM_db_m::CDS_TAIO_RIREKI, .noun = u"対応履歴"_s,
         .editor = [](QWidget *p, const QString &custId) -> EditDialog * {
             auto *d = new TF_taio_rireki_sub(p);
             d->SetCustId(custId);
             return d;
         },
         .question = u"選択している履歴を削除してよろしいですか？"_s,
         .deleteRow = [](const QString &k) { return DM_db_m->TAIO_RIREKI_DELETE(k); },
         .focusGrid = true, .fitField = "BIKOU"},
        {.list = &TDM_db_m::CDS_CUST_KUJYO, .keyField = "KUJYO_ID", .codeField = nullptr, .nameField = nullptr,
         .right = "A_KUJYO", .saved = &TDM_db_m::CDS_KUJYO, .noun = u"苦情処理簿"_s,
         .editor = [](QWidget *p, const QString &custId) -> EditDialog * {
             auto *d = new TF_kujyo_sub(p);
             d->SetCustId(custId);
             // Opened from the client, a complaint starts with no site given.
             d->SetGenbaId(QString());
             return d;
         },
         .question = u"選択している苦情処理簿を削除してよろしいですか？"_s,
         .deleteRow = [](const QString &k) { return DM_db_m->KUJYO_DELETE(k); },
         .fitField = "NAIYO"},
    };
    return tabs[i];
}

// DM_db_m must exist; the reference is to the shared data set, not a copy.
ds::ClientDataSet &listOf(int tab) { return (*DM_db_m).*(tabOf(tab).list); }

// Shows the warning itself, so callers just return on false.
bool mayRun(const char *right, QWidget *parent)
{
    if (MainLink::mayOpen(QString::fromLatin1(right))) return true;
    Msg::Warning(PickerDialog::noRightText(), parent);
    return false;
}

}

QString TF_custmor_sub::newClientText()
{
    return u"契約先の新規作成時はこの処理は行えません。\r\n契約先を登録後に再度実行してください。"_s;
}

// Creates the four grids on data sets that openTabs will open later, then the site filter box and
// the remaining actions. The dialog's object name must be set before this, because the grid names
// passed to gridSetup derive from it: F_custmor_sub with tab 0 gives F_custmor_sub1.
void TF_custmor_sub::buildTabs()
{
    const QString word = DM_db_m->siteWord();
    const Qt::Alignment centre = Qt::AlignCenter;
    auto grid = [this](int tab, const char *name, const QList<GridColumn> &columns, bool resizable) {
        auto *g = new TMultiTitleRxDBGrid;
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSet(&listOf(tab));
        g->SetColumns(columns);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        if (!resizable) g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        MainLink::gridSetup(g, objectName() + QString::number(tab + 1));
        // A grid that was given a layout file gets it again with a condition, which reads the
        // setting when called and so follows later changes to it.
        if (!g->LayoutFile().isEmpty())
            g->SetLayoutFile(g->LayoutFile(), [] { return MainLink::settings().SaveGrids(); });
        connect(g, &TMultiTitleRxDBGrid::TitleBtnClick, this,
                [this, tab](int, const QString &field) { TitleBtnClick(tab, field); });
        // The grid need not be passed on: a double click can only happen on the tab shown, and
        // A_LOADExecute works on that tab. The enabled test keeps it idle when there is no row.
        connect(g, &QAbstractItemView::doubleClicked, this, [this] {
            if (A_LOAD->isEnabled()) A_LOADExecute();
        });
        g->installEventFilter(this);
        // Pop-up menu: new, edit, delete; the destinations also the code width.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The actions are read when the menu opens, which is why A_CD_FORMAT may be created after
        // the grids. The point arrives in viewport coordinates, so it is mapped from the viewport
        // and not from the grid, whose header would shift it.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g, tab](const QPoint &at) {
            QMenu menu(this);
            menu.addActions({A_INSERT, A_LOAD, A_DELETE});
            if (tab == 1) {
                menu.addSeparator();
                menu.addAction(A_CD_FORMAT);
            }
            menu.exec(g->viewport()->mapToGlobal(at));
        });
        return g;
    };
    RxDBGrid1 = grid(0, "RxDBGrid1",
                     {{.fieldName = u"GENBA_CD"_s, .title = u"コードNo"_s, .width = 80, .alignment = centre},
                      {.fieldName = u"GENBA_NAME"_s, .title = word, .width = 220},
                      {.fieldName = u"G_SYOZOKU_NAME"_s, .title = u"業務区分"_s, .width = 80},
                      {.fieldName = u"START_DATE"_s, .title = u"開始日"_s, .width = 80},
                      {.fieldName = u"END_DATE"_s, .title = u"終了日"_s, .width = 80},
                      {.fieldName = u"END_FLG"_s, .title = u"契約区分"_s, .width = 90}},
                     true);
    RxDBGrid2 = grid(1, "RxDBGrid2",
                     {{.fieldName = u"BASYO_CD"_s, .title = u"コードNo"_s, .width = 80},
                      {.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 200},
                      {.fieldName = u"SHIMEBI"_s, .title = u"締め日"_s, .width = 60},
                      {.fieldName = u"NYUKINBI_STR"_s, .title = u"入金日"_s, .width = 80},
                      {.fieldName = u"NYUKIN_HOU"_s, .title = u"入金方法"_s, .width = 80},
                      {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 130}},
                     true);
    RxDBGrid3 = grid(2, "RxDBGrid3",
                     {{.fieldName = u"RIREKI_DATE"_s, .title = u"日付"_s, .width = 80},
                      {.fieldName = u"R_KUBUN_NAME"_s, .title = u"対応区分"_s, .width = 100},
                      {.fieldName = u"NAIYO"_s, .title = u"内容"_s, .width = 230},
                      {.fieldName = u"KINGAKU"_s, .title = u"数量・金額"_s, .width = 70},
                      {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 150}},
                     false);
    RxDBGrid4 = grid(3, "RxDBGrid4",
                     {{.fieldName = u"U_DATE"_s, .title = u"受付日"_s, .width = 80},
                      {.fieldName = u"SHINKOKUSYA_NAME"_s, .title = u"申告者"_s, .width = 120},
                      {.fieldName = u"GENBA_NAME"_s, .title = word, .width = 215},
                      {.fieldName = u"NAIYO"_s, .title = u"内容"_s, .width = 215}},
                     false);
    CB_KEIYAKU = new QCheckBox(u"契約中の"_s + word + u"のみ表示(&V)"_s);
    CB_KEIYAKU->setObjectName(u"CB_KEIYAKU"_s);
    // The filter function is set before filtering is turned on and removed after it is turned off,
    // so filtering is never active here without a function. The number of visible sites changes,
    // hence the refresh of the buttons at the end.
    connect(CB_KEIYAKU, &QCheckBox::toggled, this, [this](bool on) {
        ds::ClientDataSet &sites = DM_db_m->CDS_CUST_GENBA;
        if (on) {
            sites.setFilter([](ds::ClientDataSet &d) {
                return d.fieldByName(u"END_FLG"_s).asString() == u"契約期間中"_s;
            });
        }
        sites.setFiltered(on);
        if (!on) sites.setFilter(nullptr);
        A_RECORD_COUNT_CHKExecute();
    });
    const std::pair<QWidget *, TMultiTitleRxDBGrid *> pages[] = {
        {TS_GENBA, RxDBGrid1}, {TS_BASYO, RxDBGrid2}, {TS_RIREKI, RxDBGrid3}, {TS_KUJYO, RxDBGrid4}};
    for (const auto &[page, g] : pages) {
        auto *v = new QVBoxLayout(page);
        v->setContentsMargins(4, 4, 4, 4);
        v->addWidget(g, 1);
        if (g == RxDBGrid1) v->addWidget(CB_KEIYAKU);
    }

    A_CD_FORMAT = new QAction(u"コードNoの桁数変更"_s, this);
    A_CD_FORMAT->setObjectName(u"A_CD_FORMAT"_s);
    connect(A_CD_FORMAT, &QAction::triggered, this, &TF_custmor_sub::A_CD_FORMATExecute);
    A_RECORD_COUNT_CHK = new QAction(this);
    A_RECORD_COUNT_CHK->setObjectName(u"A_RECORD_COUNT_CHK"_s);
    connect(A_RECORD_COUNT_CHK, &QAction::triggered, this, &TF_custmor_sub::A_RECORD_COUNT_CHKExecute);
    // Connected after the grids and actions exist, since tabChanged uses both.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TF_custmor_sub::tabChanged);
}

// An index out of range is clamped: -1, which QTabWidget reports when it has no page, gives
// RxDBGrid1, and 7 gives RxDBGrid4.
TMultiTitleRxDBGrid *TF_custmor_sub::gridOf(int tab) const
{
    const std::array<TMultiTitleRxDBGrid *, 4> grids{RxDBGrid1, RxDBGrid2, RxDBGrid3, RxDBGrid4};
    return grids[std::clamp(tab, 0, 3)];
}

// A closed list counts as having no row, and isEmpty() is not asked in that case.
bool TF_custmor_sub::hasRow(int tab) const
{
    const ds::ClientDataSet &d = listOf(tab);
    return d.isActive() && !d.isEmpty();
}

// Each list is closed first so that the new CUST_ID applies when it opens. Clearing the index
// fields drops a sort left by an earlier title click, because the data sets are shared and survive
// the dialog.
void TF_custmor_sub::openTabs()
{
    for (int t = 0; t < 4; ++t) {
        ds::ClientDataSet &d = listOf(t);
        d.close();
        d.setIndexFieldNames(QString());
        d.setParam(u"CUST_ID"_s, Id());
        d.open();
    }
    A_RECORD_COUNT_CHKExecute();
}

// The site filter is removed as well as the list closed. Otherwise the next user of CDS_CUST_GENBA
// would find it still filtered, with no ticked box to show why.
void TF_custmor_sub::closeTabs()
{
    ds::ClientDataSet &sites = DM_db_m->CDS_CUST_GENBA;
    sites.setFiltered(false);
    sites.setFilter(nullptr);
    for (int t = 0; t < 4; ++t) listOf(t).close();
}

void TF_custmor_sub::showEvent(QShowEvent *e)
{
    PartyDialog::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; the user's current tab must survive those.
    if (e->spontaneous()) return;
    // m_shownTab is reset after the index changes, because tabChanged still needs the old value to
    // save the layout of the tab left. If tab 0 is already current no signal comes, so the column
    // fit and the button state are also handled here.
    PageControl1->setCurrentIndex(0);
    m_shownTab = 0;
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"GENBA_NAME"_s);
    A_RECORD_COUNT_CHKExecute();
}

void TF_custmor_sub::tabChanged(int index)
{
    // The layout of the tab left, whatever GridSave says; errors ignored.
    TMultiTitleRxDBGrid *left = gridOf(m_shownTab);
    if (!left->LayoutFile().isEmpty()) {
        left->SaveToFile(left->LayoutFile());
    }
    // Updated after the save above, which needs the old index. Going from tab 0 to tab 2 saves
    // RxDBGrid1 and then fits BIKOU in RxDBGrid3, provided that grid has no layout file yet. Once
    // leaving a tab has written its file, the fit no longer applies.
    m_shownTab = index;
    const TabDeclaration &t = tabOf(index);
    TMultiTitleRxDBGrid *shown = gridOf(index);
    if (t.fitField && (shown->LayoutFile().isEmpty() || !QFileInfo::exists(shown->LayoutFile())))
        MainHelpers::GRID_COLWIDTH_CONTROL(shown, QString::fromLatin1(t.fitField));
    A_RECORD_COUNT_CHKExecute();
}

// Brings the actions in line with the tab shown. It has to run after whatever can change the tab,
// the rows or the filter, so the callers in this dialog end with it. New depends on the client
// being saved already, edit and delete on the tab having a row.
void TF_custmor_sub::A_RECORD_COUNT_CHKExecute()
{
    const int tab = PageControl1->currentIndex();
    A_INSERT->setEnabled(!isNew());
    QString noun = tabOf(tab).noun;
    if (noun.isEmpty()) noun = DM_db_m->siteWord();
    A_INSERT->setToolTip(noun + u"を新規登録します。"_s);
    A_LOAD->setToolTip(u"選択している"_s + noun + u"を編集します。"_s);
    A_DELETE->setToolTip(u"選択している"_s + noun + u"を削除します。"_s);
    const bool rows = hasRow(tab);
    A_LOAD->setEnabled(rows);
    A_DELETE->setEnabled(rows);
    const ds::ClientDataSet &d = listOf(tab);
    // The scroll bar is allowed from two rows on; with none, one or a closed list it stays hidden.
    gridOf(tab)->setVerticalScrollBarPolicy(d.isActive() && d.recordCount() > 1 ? Qt::ScrollBarAsNeeded
                                                                                 : Qt::ScrollBarAlwaysOff);
}

void TF_custmor_sub::A_INSERTExecute()
{
    // The action is disabled for a new client, but this method is public and can be called without
    // it. A client not yet saved has no id for the row to refer to.
    if (isNew()) {
        Msg::Warning(newClientText(), this);
        return;
    }
    openEditor(PageControl1->currentIndex(), true);
    A_RECORD_COUNT_CHKExecute();
}

void TF_custmor_sub::A_LOADExecute()
{
    openEditor(PageControl1->currentIndex(), false);
    A_RECORD_COUNT_CHKExecute();
}

void TF_custmor_sub::A_DELETEExecute()
{
    deleteRow(PageControl1->currentIndex());
    A_RECORD_COUNT_CHKExecute();
}

void TF_custmor_sub::A_EXCELExecute() { MainLink::excelExport(gridOf(PageControl1->currentIndex())); }

// `isNew` means a new row in the tab and hides the method isNew(), which speaks of the client. A
// closed list ends the call silently, as does editing with no row, while a new row may be added to
// an empty list.
void TF_custmor_sub::openEditor(int tab, bool isNew)
{
    const TabDeclaration &t = tabOf(tab);
    ds::ClientDataSet &d = listOf(tab);
    if (!d.isActive() || (!isNew && d.isEmpty())) return;
    ds::ClientDataSet &saved = (*DM_db_m).*(t.saved);
    // Besides the right, this refuses when a dialog is already open on the same data set, which
    // two editors would otherwise share.
    if (!PartyDialog::mayOpenWith(QString::fromLatin1(t.right), EditDialog::isOpenFor(saved), this)) return;
    if (t.focusGrid) gridOf(tab)->setFocus();
    std::unique_ptr<EditDialog> editor;
    {
        // The block ends the wait cursor before the dialog runs, so the user does not work under
        // an hourglass.
        Hourglass wait;
        editor.reset(t.editor(this, Id()));
        editor->SetId(isNew ? QString() : d.fieldByName(QString::fromLatin1(t.keyField)).asString());
        editor->SetCd(isNew || !t.codeField ? QString() : d.fieldByName(QString::fromLatin1(t.codeField)).asString());
        editor->SetMode(isNew ? Mode::New : Mode::Edit);
    }
    Msg::Exec(editor.get());
    repaint();
    // A cancelled dialog leaves the lists as they were, so no refresh is needed.
    if (!editor->CommitFlg()) return;
    Hourglass wait;
    if (t.refreshBasyoCopy && DM_db_lookup) DM_db_lookup->CDS_T_BASYO.refresh();
    // The key comes from the editor's data set because a new row's id is not in this list yet. It
    // is taken before the refresh, then used to put the cursor on the saved row; an empty key
    // skips that step.
    const QString key = saved.isActive() ? saved.fieldByName(QString::fromLatin1(t.keyField)).asString() : QString();
    d.refresh();
    if (!key.isEmpty()) d.locate(QString::fromLatin1(t.keyField), key);
}

void TF_custmor_sub::deleteRow(int tab)
{
    const TabDeclaration &t = tabOf(tab);
    ds::ClientDataSet &d = listOf(tab);
    // With rightFirst, a user without the right is warned even when the list is empty. The other
    // tabs test for a row first, so there an empty list returns without a message.
    if (t.rightFirst && !mayRun(t.right, this)) return;
    if (!hasRow(tab)) return;
    if (!t.rightFirst && !mayRun(t.right, this)) return;
    if (t.focusGrid) gridOf(tab)->setFocus();
    const QString key = d.fieldByName(QString::fromLatin1(t.keyField)).asString();
    // The check runs before the question, so the user is not asked to confirm a delete that would
    // be refused.
    if (t.deleteCheck && !t.deleteCheck(key)) return;
    // Without a question of its own, a tab asks by code and name: code 012 and name ABC give "012
    // ABC を削除してよろしいですか？". A tab that has no codeField and nameField must therefore declare its
    // question.
    const QString question = !t.question.isEmpty()
                                 ? t.question
                                 : d.fieldByName(QString::fromLatin1(t.codeField)).asString() + QLatin1Char(' ')
                                       + d.fieldByName(QString::fromLatin1(t.nameField)).asString() + u" を削除してよろしいですか？"_s;
    if (!Msg::Question(question, this)) return;
    bool ok;
    {
        // The lists are refreshed just after a successful delete. The error message waits until
        // the block has ended, so it does not appear under the wait cursor.
        Hourglass wait;
        ok = t.deleteRow(key);
        if (ok) {
            if (t.refreshBasyoCopy && DM_db_lookup) DM_db_lookup->CDS_T_BASYO.refresh();
            d.refresh();
        }
    }
    if (!ok) Msg::Error(PickerDialog::deleteErrorText(), this);
}

// Enter is swallowed even when there is nothing to edit. Passed on, it could reach the dialog and
// press its default button.
bool TF_custmor_sub::eventFilter(QObject *o, QEvent *e)
{
    // Enter in a grid edits its row.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter)
            && (o == RxDBGrid1 || o == RxDBGrid2 || o == RxDBGrid3 || o == RxDBGrid4)) {
            if (A_LOAD->isEnabled()) A_LOADExecute();
            return true;
        }
    }
    return PartyDialog::eventFilter(o, e);
}

void TF_custmor_sub::A_CD_FORMATExecute()
{
    // Every destination's code changes: the destination right is needed.
    if (!mayRun("A_M_BASYO", this)) return;
    const bool changed =
        MainLink::codeWidthChange(QStringLiteral("T_BASYO"), QStringLiteral("BASYO_CD"), QStringLiteral("BASYO_ID"));
    repaint();
    if (!changed) return;
    // The grid and the lookup copy both still hold the old codes, so both are refreshed.
    listOf(1).refresh();
    if (DM_db_lookup) DM_db_lookup->CDS_T_BASYO.refresh();
    A_RECORD_COUNT_CHKExecute();
}

// m_sortKind holds the direction of the next click, and the four grids share it. From "" the first
// click sorts descending and stores 昇順; the second sorts ascending and stores 降順. A click on
// another grid continues from there. On a closed list nothing happens and the direction stays.
void TF_custmor_sub::TitleBtnClick(int tab, const QString &field)
{
    ds::ClientDataSet &d = listOf(tab);
    if (!d.isActive()) return;
    // Rows with the same value stay in key order in both directions.
    const bool descending = m_sortKind != u"昇順"_s;
    const QString key = QString::fromLatin1(tabOf(tab).keyField);
    {
        const ds::ControlsFrozen frozen(d);
        // The key field is added as a second sort field but not to the descending ones. For
        // BASYO_NAME the index is "BASYO_NAME;BASYO_ID" with BASYO_NAME descending, then with
        // nothing descending. A click on the key column itself must not name it twice.
        d.setIndexFieldNames(field == key ? field : field + QLatin1Char(';') + key, descending ? field : QString());
        d.first();
    }
    m_sortKind = descending ? u"昇順"_s : u"降順"_s;
}
