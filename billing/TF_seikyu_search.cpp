/*
 * Lists invoices found by a condition dialog and lets the user edit, delete, lock, unlock and
 * print them. The general search window drives it through two declarations and the overrides here:
 * Load builds the statement from the base query, the conditions and the order, while RefreshList
 * reads the same query again and keeps the row. Deletion and locking go through DM_db_seikyu, and
 * the list is read again after them whether they succeeded or not. Columns, colours and question
 * texts are shared with TF_seikyu.
 */
#include "TF_seikyu_search.h"

#include "TotalStrip.h"
#include "InvoiceEditing.h"
#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"
#include "TF_seikyu.h"
#include "TF_seikyu_search_sql.h"

#include "core/dataset/ClientDataSet.h"
#include "results/ResultsConditionDialog.h"
#include "ui/CaptionPanel.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_seikyu_search;

namespace {

// The LOCK_FLG text of a locked invoice; any other value, empty included, counts as unlocked.
const QString kLocked = QStringLiteral("1");

// Takes the address of the module's dataset, so DM_db_seikyu must exist before the window is
// built. Printing uses the same dataset and so works on the rows of the last search.
ListWindowDeclaration searchList()
{
    return {
        .formName = u"F_seikyu_search"_s,
        .word = u"請求書検索"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_SEIKYU_SEARCH,
        .keyField = u"SEIKYU_ID"_s,
        .codeField = u"SEIKYU_NO"_s,
        .nameField = u"CUST_NAME"_s,
        .columns = TF_seikyu::fixedColumns(),
        .scrollingColumns = TF_seikyu::scrollingColumns(),
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .cellColors = &TF_seikyu::invoiceCellColors,
    };
}

SearchListDeclaration searchSearch()
{
    return {
        .select = TF_seikyu_search::baseQuery(),
        .sqlHint = u"表示する請求書絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] {
            TF_ap_seikyu::Run({.printName = u"請求書検索"_s,
                               .action = &TF_ap_seikyu::A_SEIKYU_SEARCHExecute,
                               .dataset = &DM_db_seikyu->CDS_SEIKYU_SEARCH,
                               .keyFields = {u"SEIKYU_ID"_s}});
        },
    };
}

}

// Ends inside a WHERE clause with a trailing space, so Load can append further AND terms directly.
// The outer joins keep invoices whose section or destination row is missing.
QString TF_seikyu_search::baseQuery()
{
    // Invoices without a client are never listed.
    return u"SELECT  S. *,  C. CUST_CD,  C. CUST_NAME,  CS. SYOZOKU_CD AS C_SYOZOKU_CD,"
             "  CS. SYOZOKU_NAME AS C_SYOZOKU_NAME,  B. BASYO_CD,  B. BASYO_NAME,  B. YUBIN,  B. ADDRESS1,"
             "  B. ADDRESS2,  B. ADDRESS3,  B. ADDRESS4,  B. ADDRESS5 FROM  T_SEIKYU S LEFT OUTER JOIN"
             "  T_CUSTMOR C ON S. CUST_ID = C. CUST_ID LEFT OUTER JOIN  T_C_SYOZOKU CS ON"
             " S. C_SYOZOKU_ID = CS. SYOZOKU_ID LEFT OUTER JOIN  T_BASYO B ON S. BASYO_ID = B. BASYO_ID"
             " WHERE  S. CUST_ID IS NOT NULL "_s;
}

// Both orders start with the issue date; within a day they sort by internal IDs or by the codes
// the user sees.
QString TF_seikyu_search::orderBy(bool byKey)
{
    return byKey ? u"ORDER BY  S. HAKKO_DATE, S. CUST_ID, S. BASYO_ID "_s
                 : u"ORDER BY  S. HAKKO_DATE, C. CUST_CD, B. BASYO_CD "_s;
}

TF_seikyu_search::TF_seikyu_search(QWidget *parent)
    : SearchListWindow(searchList(), searchSearch(), new TF_seikyu_search_sql, parent)
{
    if (!F_seikyu_search) F_seikyu_search = this;
    dropCommand(A_CD_FORMAT);
    const auto hint = [](QAction *a, const QString &text) {
        a->setToolTip(text);
        a->setStatusTip(text);
    };
    hint(A_INSERT, u"請求書を新規登録します。"_s);
    hint(A_LOAD, u"選択している請求書を編集します。"_s);
    hint(A_DELETE, u"選択している請求書を削除します。"_s);
    A_LOCK_ON = addListAction(u"ロックする"_s, u"選択している請求書をロックします。"_s);
    A_LOCK_OFF = addListAction(u"解除する"_s, u"選択している請求書のロックを解除します。"_s);
    connect(A_LOCK_ON, &QAction::triggered, this, &TF_seikyu_search::A_LOCK_ONExecute);
    connect(A_LOCK_OFF, &QAction::triggered, this, &TF_seikyu_search::A_LOCK_OFFExecute);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2}) {
        // A grid can be absent, so each is tested before use.
        if (!g) continue;
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        // Both grids share the same action objects, so enabling or disabling one in
        // RecordCountCheck takes effect in both.
        g->addAction(A_LOCK_ON);
        g->addAction(A_LOCK_OFF);
    }
    // A search sets the billing month of new invoices to today's.
    connect(Conditions(), &QDialog::accepted, this, [] {
        const QDate today = ResultsConditionDialog::referenceDay();
        DM_db_seikyu->SetSeikyuY(today.year());
        DM_db_seikyu->SetSeikyuM(today.month());
    });

    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    const billing::TotalStrip strip = billing::makeTotalStrip(L_KIKAN, list(), u"SUM_S_GOKEI"_s, this);
    E_SUM_S_GOKEI = strip.total;
    addAboveGrid(strip.strip);
    // Sets the first state of the unlock action, which did not exist yet while the base
    // constructor ran.
    RecordCountCheck();
}

TF_seikyu_search::~TF_seikyu_search()
{
    if (F_seikyu_search == this) F_seikyu_search = nullptr;
}

// The cast holds because the constructor hands the base a TF_seikyu_search_sql as its condition
// dialog.
TF_seikyu_search_sql *TF_seikyu_search::Sql() const { return static_cast<TF_seikyu_search_sql *>(Conditions()); }

// Terms and values come from one copy of the conditions, so the parameters named in the text are
// the ones bound. The text must be set before binding, and both before opening.
void TF_seikyu_search::Load()
{
    const SqlConditions c = Conditions()->Conditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(baseQuery() + c.andTerms() + orderBy(MainLink::settings().SortByKey()));
    c.bindTo(l);
    l.open();
    l.first();
}

void TF_seikyu_search::RefreshList()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive()) return;
    // The key is taken before the refresh, which can move the current row; an empty list has no
    // row to return to.
    const QString key = l.isEmpty() ? QString() : l.fieldByName(u"SEIKYU_ID"_s).asString();
    attempt([&] {
        l.refresh();
        if (!key.isEmpty()) l.locate(u"SEIKYU_ID"_s, key);
    }, this);
    Record_Count();
    RecordCountCheck();
}

// Unlocking needs a row in the list and the S_LOCK_OFF setting. It is worked out again after each
// refresh, since the list may have become empty.
void TF_seikyu_search::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    const bool rows = list().isActive() && !list().isEmpty();
    A_LOCK_OFF->setEnabled(rows && MainLink::settings().S_LOCK_OFF);
}

// Returns true only for a saved invoice. savedKey is also filled when the editor opened but
// nothing was saved, and stays untouched when it did not open.
bool TF_seikyu_search::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    const billing::InvoiceEditing e = billing::editInvoice(key, this);
    if (!e.opened) return false;
    if (savedKey) *savedKey = e.id;
    // The list is read again after every editing, saved or not.
    if (!e.saved) RefreshList();
    return e.saved;
}

void TF_seikyu_search::A_DELETEExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    // Copied before the deletion, so the call does not depend on the current row of the list.
    const QString key = l.fieldByName(u"SEIKYU_ID"_s).asString();
    if (!TF_seikyu::deleteAllowed(key)) return;
    if (!Msg::Question(TF_seikyu::deleteQuestionText(), this)) return;
    bool ok;
    // The window takes no input while the deletion runs and until its error message is closed.
    setEnabled(false);
    {
        // The inner block ends the wait cursor before a message can appear.
        Hourglass wait;
        ok = DM_db_seikyu->SEIKYU_DELETE(key, u"請求一覧"_s);
    }
    if (!ok) Msg::Error(deleteErrorText(), this);
    setEnabled(true);
    // Read again with the same query: a title order is dropped.
    Search([&l] {
        l.open();
        l.first();
    });
}

// Asks and locks only when the loaded row is not locked yet; a locked one is passed over silently.
// The state comes from the list, which can be older than the database.
void TF_seikyu_search::A_LOCK_ONExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    if (l.fieldByName(u"LOCK_FLG"_s).asString() == kLocked) return;
    if (!Msg::Question(TF_seikyu::lockQuestionText(), this)) return;
    bool ok;
    {
        Hourglass wait;
        ok = DM_db_seikyu->SEIKYU_LOCK_ON(l.fieldByName(u"SEIKYU_ID"_s).asString());
    }
    if (!ok) Msg::Error(TF_seikyu::lockErrorText(), this);
    // Runs after a failure too, so the row shows the state the database really has.
    RefreshList();
}

void TF_seikyu_search::A_LOCK_OFFExecute()
{
    ds::ClientDataSet &l = list();
    // The action's state is tested here as well, so a direct call also respects the S_LOCK_OFF
    // setting.
    if (!A_LOCK_OFF->isEnabled() || !l.isActive() || l.isEmpty()) return;
    if (l.fieldByName(u"LOCK_FLG"_s).asString() != kLocked) return;
    if (!Msg::Question(TF_seikyu::unlockQuestionText(), this)) return;
    bool ok;
    {
        Hourglass wait;
        ok = DM_db_seikyu->SEIKYU_LOCK_OFF(l.fieldByName(u"SEIKYU_ID"_s).asString());
    }
    if (!ok) Msg::Error(TF_seikyu::lockErrorText(), this);
    RefreshList();
}

#include "moc_TF_seikyu_search.cpp"
