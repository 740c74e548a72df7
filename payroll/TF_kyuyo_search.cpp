/*
 * Searches pay statements across pay months and offers editing, deleting, locking and printing on
 * the result. Load() joins the base query, the terms from the condition dialog and the sort order,
 * then binds the values and opens the list. After an edit or a change of lock the list is read
 * again through RefreshList(), which also sets the state of the commands anew.
 */
#include "TF_kyuyo_search.h"

#include "StatementEditing.h"
#include "TDM_db_kyuyo.h"
#include "TF_ap_kyuyo.h"
#include "TF_kyuyo.h"
#include "TF_kyuyo_search_sql.h"
#include "TF_kyuyo_sql.h"

#include "core/dataset/ClientDataSet.h"
#include "ui/MainLink.h"
#include "ui/StatementListRules.h"

#include <QAction>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_kyuyo_search;

namespace {

SearchListDeclaration kyuyoSearchDeclaration()
{
    return {
        .select = TF_kyuyo_search::baseQuery(),
        .sqlHint = u"表示する給与を絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_kyuyo::Run({.printName = u"給与検索"_s, .action = &TF_ap_kyuyo::A_KYUYO_SEARCHExecute}); },
    };
}

}

// The condition on the key provides a WHERE to which Load() can append AND terms, and keeps the
// statement valid when there are none.
QString TF_kyuyo_search::baseQuery() { return TF_kyuyo::statementSelect() + u" WHERE K.KYUYO_ID IS NOT NULL "_s; }

TF_kyuyo_search::TF_kyuyo_search(QWidget *parent)
    : SearchListWindow(TF_kyuyo::statementList(u"F_kyuyo_search"_s, u"給与検索"_s, &DM_db_kyuyo->CDS_KYUYO_SEARCH),
                       kyuyoSearchDeclaration(), new TF_kyuyo_search_sql, parent)
{
    if (!F_kyuyo_search) F_kyuyo_search = this;
    dropCommand(A_CD_FORMAT);
    const auto hint = [](QAction *a, const QString &text) {
        a->setToolTip(text);
        a->setStatusTip(text);
    };
    hint(A_INSERT, u"給与を新規登録します。"_s);
    hint(A_LOAD, u"選択している給与を編集します。"_s);
    hint(A_DELETE, u"選択している給与を削除します。"_s);
    A_LOCK_ON = addListAction(u"ロックする"_s, u"選択している給与をロックします。"_s);
    A_LOCK_OFF = addListAction(u"解除する"_s, u"選択している給与のロックを解除します。"_s);
    connect(A_LOCK_ON, &QAction::triggered, this, &TF_kyuyo_search::A_LOCK_ONExecute);
    connect(A_LOCK_OFF, &QAction::triggered, this, &TF_kyuyo_search::A_LOCK_OFFExecute);
    for (auto *g : {RxDBGrid1, RxDBGrid2}) {
        // A grid pointer may be null, so it is tested before use.
        if (!g) continue;
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        g->addActions({A_LOCK_ON, A_LOCK_OFF});
    }
    // Inserting at the status bar's own index puts the sums directly above it.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(SB_SHITA), TF_kyuyo::totalsStrip(E_SUMS, list(), this));
    // Called here because the lock actions now exist; during the base constructor a virtual call
    // would not reach this class's version.
    RecordCountCheck();
}

TF_kyuyo_search::~TF_kyuyo_search()
{
    if (F_kyuyo_search == this) F_kyuyo_search = nullptr;
}

// The static cast relies on the constructor having handed the base a TF_kyuyo_search_sql.
TF_kyuyo_search_sql *TF_kyuyo_search::Sql() const { return static_cast<TF_kyuyo_search_sql *>(Conditions()); }

void TF_kyuyo_search::Load()
{
    const SqlConditions c = Conditions()->Conditions();
    ds::ClientDataSet &l = list();
    // The command text goes in first, because the values bound next belong to its parameters.
    l.setCommandText(baseQuery() + c.andTerms() + TF_kyuyo::orderBy(MainLink::settings().SortByKey()));
    c.bindTo(l);
    l.open();
    l.first();
}

void TF_kyuyo_search::RefreshList()
{
    StatementListRules::refreshOnRow(list(), u"KYUYO_ID"_s, this);
    Record_Count();
    RecordCountCheck();
}

// Locking needs a row and the company's pay data lock; unlocking needs the K_LOCK_OFF setting as
// well.
void TF_kyuyo_search::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    const bool rows = list().isActive() && !list().isEmpty();
    const bool lockOn = TF_kyuyo::companyLocked();
    A_LOCK_ON->setEnabled(rows && lockOn);
    A_LOCK_OFF->setEnabled(rows && lockOn && MainLink::settings().K_LOCK_OFF);
}

// An empty key means a new statement, and giving that up skips the refresh. False is returned even
// after an edit, as the list has already been read again here and savedKey is left unset.
bool TF_kyuyo_search::OpenEditor(const QString &key, const QString &, QString *)
{
    if (key.isEmpty()) {
        const QDate today = TF_kyuyo_sql::workingDate();
        if (!payroll::newStatement(today.year(), today.month(), this)) return false;
    } else {
        payroll::editStatement(key, this);
    }
    // The list is read again after every editing, saved or not.
    RefreshList();
    return false;
}

bool TF_kyuyo_search::DeleteRow(const QString &key) { return DM_db_kyuyo->KYUYO_DELETE(key); }

void TF_kyuyo_search::A_LOCK_ONExecute()
{
    // The slot is public, so it tests the action's state itself for direct calls.
    if (A_LOCK_ON->isEnabled() && TF_kyuyo::LockCurrent(list(), true, this)) RefreshList();
}

void TF_kyuyo_search::A_LOCK_OFFExecute()
{
    if (A_LOCK_OFF->isEnabled() && TF_kyuyo::LockCurrent(list(), false, this)) RefreshList();
}

#include "moc_TF_kyuyo_search.cpp"
