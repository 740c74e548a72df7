/*
 * Shows the invoices of one year and month in a list window and runs the commands on them: search,
 * edit, delete, lock, mark as issued, print and batch creation. Load copies the month from the
 * search dialog into the data module's SeikyuY and SeikyuM, and the print pick lists bind the same
 * two values. Locking, issue marking and edits that were not saved end in RefreshList, which reads
 * the rows again and brings the actions up to date. Locks count only while the company flag behind
 * companyLocked is on; the delete check, the cell colours and the lock actions all ask it.
 */
#include "TF_seikyu.h"

#include "TotalStrip.h"
#include "TDM_db_seikyu.h"
#include "InvoiceEditing.h"
#include "Openers.h"
#include "TF_ap_seikyu.h"
#include "TF_seikyu_ikkatsu.h"
#include "TF_seikyu_print.h"
#include "TF_seikyu_insert.h"
#include "TF_seikyu_sql.h"
#include "TF_seikyu_sub.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/WinColor.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/MainLink.h"
#include "ui/StatementListRules.h"
#include "ui/Messages.h"
#include "ui/Theme.h"

#include <QAction>
#include <memory>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_seikyu;

namespace {

// The LOCK_FLG text of a locked invoice; any other text counts as unlocked.
const QString kLocked = QStringLiteral("1");

// Evaluated as an argument of the base constructor, before the window exists, so its callbacks are
// static functions or a lambda without captures. DM_db_seikyu must already be there, because the
// address of its list dataset is taken here.
ListWindowDeclaration seikyuList()
{
    return {
        .formName = u"F_seikyu"_s,
        .word = u"請求書"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_Q_SEIKYU,
        .keyField = u"SEIKYU_ID"_s,
        .codeField = u"SEIKYU_NO"_s,
        .nameField = u"CUST_NAME"_s,
        .columns = TF_seikyu::fixedColumns(),
        .scrollingColumns = TF_seikyu::scrollingColumns(),
        .gridFontSize = 12,
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        .deleteCheck = &TF_seikyu::deleteAllowed,
        .deleteQuestion = [](ds::ClientDataSet &) { return TF_seikyu::deleteQuestionText(); },
        .cellColors = &TF_seikyu::invoiceCellColors,
    };
}

SearchListDeclaration seikyuSearch()
{
    return {
        .select = TF_seikyu::baseQuery(),
        .sqlHint = u"表示する請求書絞り込みます。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
    };
}

}

QString TF_seikyu::deleteQuestionText() { return u"この請求書を削除します。よろしいですか？"_s; }
QString TF_seikyu::lockedText() { return u"この請求書はロックされています。\r\nロックを解除しないと削除できません。"_s; }
QString TF_seikyu::lockQuestionText() { return u"この請求書をロックします。よろしいですか？"_s; }
QString TF_seikyu::unlockQuestionText() { return u"この請求書のロックを解除します。よろしいですか？"_s; }
QString TF_seikyu::lockErrorText() { return StatementListRules::lockErrorText(); }
QString TF_seikyu::issueAllQuestionText() { return u"表示している請求書をすべて発行済みにします。よろしいですか？"_s; }

// The text ends inside the WHERE clause with a trailing space, because callers append the search's
// AND terms and then orderBy. The left joins keep an invoice in the list even when its client,
// category or destination row is not found.
QString TF_seikyu::baseQuery()
{
    return u"SELECT S.*, C.CUST_CD, C.CUST_NAME, CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME,"
             " B.BASYO_CD, B.BASYO_NAME, B.YUBIN, B.ADDRESS1, B.ADDRESS2, B.ADDRESS3, B.ADDRESS4, B.ADDRESS5"
             " FROM T_SEIKYU S LEFT JOIN T_CUSTMOR C ON C.CUST_ID = S.CUST_ID"
             " LEFT JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = S.C_SYOZOKU_ID"
             " LEFT JOIN T_BASYO B ON B.BASYO_ID = S.BASYO_ID"
             " WHERE S.SEIKYU_Y = :SEIKYU_Y AND S.SEIKYU_M = :SEIKYU_M "_s;
}

// Both orders begin with the issue date; within one date the rows follow either the internal ids
// or the client and destination codes.
QString TF_seikyu::orderBy(bool byKey)
{
    return byKey ? u"ORDER BY S.HAKKO_DATE, S.CUST_ID, S.BASYO_ID"_s : u"ORDER BY S.HAKKO_DATE, C.CUST_CD, B.BASYO_CD"_s;
}

QList<GridColumn> TF_seikyu::fixedColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {{.fieldName = u"SUMI_FLG"_s, .title = u"発行"_s, .width = 35, .alignment = centre},
            {.fieldName = u"SEIKYU_NO"_s, .title = u"No"_s, .width = 60, .alignment = centre},
            {.fieldName = u"HAKKO_DATE"_s, .title = u"発行日"_s, .width = 80, .alignment = centre},
            {.fieldName = u"CUST_NAME"_s, .title = u"契約先"_s, .width = 180}};
}

QList<GridColumn> TF_seikyu::scrollingColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {{.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 180},
            {.fieldName = u"SEIKYUSAKI"_s, .title = u"宛先"_s, .width = 180},
            {.fieldName = u"S_DATE"_s, .title = u"自"_s, .width = 50, .alignment = centre},
            {.fieldName = u"E_DATE"_s, .title = u"至"_s, .width = 50, .alignment = centre},
            {.fieldName = u"TAX_RITSU"_s, .title = u"税率"_s, .width = 35},
            {.fieldName = u"S_GOKEI"_s, .title = u"請求金額"_s, .width = 80},
            {.fieldName = u"NYUKIN_YOTEI"_s, .title = u"入金予定日"_s, .width = 80, .alignment = centre},
            {.fieldName = u"BIKOU2"_s, .title = u"覚書"_s, .width = 150}};
}

// Answers true without a query while the company's lock is off, since a set LOCK_FLG has no effect
// then.
bool TF_seikyu::deleteAllowed(const QString &key)
{
    // The lock as it stands now, not as the list read it.
    if (!companyLocked()) return true;
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :SEIKYU_ID"));
    q.bind(QStringLiteral("SEIKYU_ID"), key);
    q.exec();
    // A key that is no longer in the table gives no row and passes, so only an invoice found with
    // the flag "1" is refused.
    if (q.next() && q.value(0).toString() == kLocked) {
        Msg::Warning(lockedText());
        return false;
    }
    return true;
}

void TF_seikyu::invoiceCellColors(ds::ClientDataSet &list, int row, const QString &field, bool selected,
                                  GridCellColors &c)
{
    StatementListRules::cellColors(list, row, field, selected, c, companyLocked());
}

bool TF_seikyu::companyLocked()
{
    return StatementListRules::companyFlagOn(u"S_SUMI_FLG"_s);
}

TF_seikyu::TF_seikyu(QWidget *parent) : SearchListWindow(seikyuList(), seikyuSearch(), new TF_seikyu_sql, parent)
{
    // Only the first window is published, and the destructor clears the pointer only for that one,
    // so closing a second window leaves the global alone.
    if (!F_seikyu) F_seikyu = this;
    QStyle *st = style();
    A_IKKATSU = addListAction(u"一括作成"_s, u"請求書を一括作成します。"_s, Qt::Key_F4);
    A_SUMI_FLG_ALL = addListAction(u"発行済(&A)"_s, u"表示しているすべての請求書を発行済みにします。"_s);
    A_LOCK = addListAction(u"ロック"_s, u"ロックの切り替えを行います。"_s, Qt::Key_F6);
    A_LOCK_ON = addListAction(u"ロックする"_s, u"選択している請求書をロックします。"_s);
    A_LOCK_OFF = addListAction(u"解除する"_s, u"選択している請求書のロックを解除します。"_s);
    A_P_ICHIRAN = addListAction(u"一覧表"_s, {});
    A_P_SEIKYU = addListAction(u"請求書"_s, {});
    A_P_LABEL = addListAction(u"宛名ラベル"_s, {});
    connect(A_IKKATSU, &QAction::triggered, this, &TF_seikyu::A_IKKATSUExecute);
    connect(A_SUMI_FLG_ALL, &QAction::triggered, this, &TF_seikyu::A_SUMI_FLG_ALLExecute);
    connect(A_LOCK_ON, &QAction::triggered, this, &TF_seikyu::A_LOCK_ONExecute);
    connect(A_LOCK_OFF, &QAction::triggered, this, &TF_seikyu::A_LOCK_OFFExecute);
    connect(A_P_SEIKYU, &QAction::triggered, this, &TF_seikyu::A_P_SEIKYUExecute);
    connect(A_P_LABEL, &QAction::triggered, this, &TF_seikyu::A_P_LABELExecute);
    connect(A_P_ICHIRAN, &QAction::triggered, this, &TF_seikyu::A_P_ICHIRANExecute);

    PM_LOCK = new QMenu(this);
    PM_LOCK->setObjectName(QStringLiteral("PM_LOCK"));
    PM_LOCK->addAction(A_LOCK_ON);
    PM_LOCK->addAction(A_LOCK_OFF);
    PM_PRINT = new QMenu(this);
    PM_PRINT->setObjectName(QStringLiteral("PM_PRINT"));
    for (QAction *a : {A_P_ICHIRAN, A_P_SEIKYU, A_P_LABEL}) PM_PRINT->addAction(a);

    addToolButton(A_IKKATSU, u"一括作成 ［F4］"_s, st->standardIcon(QStyle::SP_FileDialogNewFolder), A_SQL);
    addToolButton(A_SUMI_FLG_ALL, u"発行済(&A)"_s, st->standardIcon(QStyle::SP_DialogApplyButton), A_EXCEL);
    StatementListRules::dropDown(addToolButton(A_LOCK, u"ロック ［F6］"_s, st->standardIcon(QStyle::SP_BrowserStop), A_EXCEL),
                                 PM_LOCK, A_LOCK);
    StatementListRules::dropDown(toolButtonOf(A_PRINT), PM_PRINT, A_PRINT);
    M_LIST->insertAction(A_SQL, A_IKKATSU);
    // Each insertion goes directly before A_CSV_OUT, so the entries end up in the order of these
    // lines: separator, issue mark, separator, lock, unlock, separator, then the CSV entry.
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_SUMI_FLG_ALL);
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_LOCK_ON);
    M_LIST->insertAction(A_CSV_OUT, A_LOCK_OFF);
    M_LIST->insertSeparator(A_CSV_OUT);
    // Either grid pointer may be null, hence the test before the hint and the lock actions are
    // added.
    for (auto *g : {RxDBGrid1, RxDBGrid2}) {
        if (!g) continue;
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        g->addAction(A_LOCK_ON);
        g->addAction(A_LOCK_OFF);
    }

    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    QFont f = L_KIKAN->font();
    f.setBold(true);
    L_KIKAN->setFont(f);
    const billing::TotalStrip strip = billing::makeTotalStrip(L_KIKAN, list(), u"SUM_S_GOKEI"_s, this);
    E_SUM_S_GOKEI = strip.total;
    addAboveGrid(strip.strip);
    // Called here because a virtual call made from the base constructor could not reach this
    // class's override, and the actions it switches exist only from this point on.
    RecordCountCheck();
}

TF_seikyu::~TF_seikyu()
{
    if (F_seikyu == this) F_seikyu = nullptr;
}

// The cast holds because the constructor gives the base class a TF_seikyu_sql as its condition
// dialog.
TF_seikyu_sql *TF_seikyu::Sql() const { return static_cast<TF_seikyu_sql *>(Conditions()); }

void TF_seikyu::Load()
{
    // A search: its month becomes the list's, the data module's current one.
    TF_seikyu_sql *c = Sql();
    DM_db_seikyu->SetSeikyuY(c->E_Y->value());
    DM_db_seikyu->SetSeikyuM(c->E_M->value());
    const SqlConditions conditions = c->Conditions();
    ds::ClientDataSet &l = list();
    // The text is set before the parameters are bound, and the conditions bind their own values
    // apart from the year and month.
    l.setCommandText(baseQuery() + conditions.andTerms() + orderBy(MainLink::settings().SortByKey()));
    conditions.bindTo(l);
    l.setParam(u"SEIKYU_Y"_s, DM_db_seikyu->SeikyuY);
    l.setParam(u"SEIKYU_M"_s, DM_db_seikyu->SeikyuM);
    l.open();
    l.first();
    // A copy of the month this list was read for, which stays put if the data module's month is
    // changed later; the batch creation works from it. It is taken after open, so a search that
    // throws there leaves the previous month in place.
    m_listY = DM_db_seikyu->SeikyuY;
    m_listM = DM_db_seikyu->SeikyuM;
    L_KIKAN->setText(u"【%1年%2月】"_s.arg(DM_db_seikyu->SeikyuY).arg(DM_db_seikyu->SeikyuM));
}

// The row count and the enabled actions are renewed after the reading, because the list may have
// gained rows or become empty.
void TF_seikyu::RefreshList()
{
    StatementListRules::refreshOnRow(list(), u"SEIKYU_ID"_s, this);
    Record_Count();
    RecordCountCheck();
}

void TF_seikyu::RecordCountCheck()
{
    // The base class goes first, so that the states set below have the last word.
    SearchListWindow::RecordCountCheck();
    const bool open = list().isActive();
    // An open but empty list still allows inserting, batch creation and printing, while the lock
    // actions need at least one row.
    const bool rows = open && !list().isEmpty();
    A_INSERT->setEnabled(open);
    A_IKKATSU->setEnabled(open);
    A_P_ICHIRAN->setEnabled(open);
    A_P_SEIKYU->setEnabled(open);
    A_P_LABEL->setEnabled(open);
    const bool lockOn = companyLocked();
    A_LOCK->setEnabled(rows && lockOn);
    A_LOCK_ON->setEnabled(rows && lockOn);
    // Unlocking asks for one thing more than locking: the setting S_LOCK_OFF.
    A_LOCK_OFF->setEnabled(rows && lockOn && MainLink::settings().S_LOCK_OFF);
}

// The result tells whether something was saved. If the editor did not open, savedKey stays
// untouched; if it opened without saving, savedKey is filled, the list is read again here and the
// result is false. After a save the reading is left to the caller.
bool TF_seikyu::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    const billing::InvoiceEditing e = billing::editInvoice(key, this);
    if (!e.opened) return false;
    if (savedKey) *savedKey = e.id;
    // The list is read again after every editing, saved or not.
    if (!e.saved) RefreshList();
    return e.saved;
}

bool TF_seikyu::DeleteRow(const QString &key) { return DM_db_seikyu->SEIKYU_DELETE(key, u"請求一覧"_s); }

void TF_seikyu::afterRowCommand()
{
    RefreshList();
}

// The method is public and can be called without the action, so the enabled state is tested again
// along with the row.
void TF_seikyu::A_LOCK_ONExecute()
{
    ds::ClientDataSet &l = list();
    if (!A_LOCK_ON->isEnabled() || !l.isActive() || l.isEmpty()) return;
    // This is the flag as the list last read it; an invoice already locked there ends the command
    // without a question.
    if (l.fieldByName(u"LOCK_FLG"_s).asString() == kLocked) return;
    const QString key = l.fieldByName(u"SEIKYU_ID"_s).asString();
    // The lambda holds key by reference, so it has to run before switchLock returns. The list is
    // read again only when switchLock reports success.
    if (StatementListRules::switchLock(lockQuestionText(), [&key] { return DM_db_seikyu->SEIKYU_LOCK_ON(key); }, this))
        afterRowCommand();
}

void TF_seikyu::A_LOCK_OFFExecute()
{
    ds::ClientDataSet &l = list();
    if (!A_LOCK_OFF->isEnabled() || !l.isActive() || l.isEmpty()) return;
    // The mirror of A_LOCK_ONExecute: only a row the list shows as locked goes on to the question.
    if (l.fieldByName(u"LOCK_FLG"_s).asString() != kLocked) return;
    const QString key = l.fieldByName(u"SEIKYU_ID"_s).asString();
    if (StatementListRules::switchLock(unlockQuestionText(), [&key] { return DM_db_seikyu->SEIKYU_LOCK_OFF(key); }, this))
        afterRowCommand();
}

void TF_seikyu::A_SUMI_FLG_ALLExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    // Noted before the marking, so that the same invoice can be looked up by its id once the list
    // has been read again.
    const QString here = l.fieldByName(u"SEIKYU_ID"_s).asString();
    if (!StatementListRules::markAllIssued(l, u"SEIKYU_ID"_s, issueAllQuestionText(),
                                           [](const QStringList &keys) { return DM_db_seikyu->SEIKYU_SUMI_UPDATE_ALL(keys, true); }, this))
        return;
    RefreshList();
    if (!here.isEmpty()) l.locate(u"SEIKYU_ID"_s, here);
}

// Sets the same statement as Load on the pick list's dataset but does not open it. The conditions
// are those in the search dialog at the moment of the call, and the month is the data module's.
void TF_seikyu::PreparePrintList(ds::ClientDataSet &pick) const
{
    const SqlConditions conditions = Sql()->Conditions();
    pick.setCommandText(baseQuery() + conditions.andTerms() + orderBy(MainLink::settings().SortByKey()));
    conditions.bindTo(pick);
    pick.setParam(u"SEIKYU_Y"_s, DM_db_seikyu->SeikyuY);
    pick.setParam(u"SEIKYU_M"_s, DM_db_seikyu->SeikyuM);
}

// Prints straight from the list's own dataset, so it needs an open list, unlike the two pick list
// commands; the month label of the strip becomes the report's period text.
void TF_seikyu::A_P_ICHIRANExecute()
{
    if (!list().isActive()) return;
    PrintList([this] {
        TF_ap_seikyu::Run({.printName = u"請求一覧表"_s,
                           .action = &TF_ap_seikyu::A_SEIKYUExecute,
                           .dataset = &DM_db_seikyu->CDS_Q_SEIKYU,
                           .keyFields = {u"SEIKYU_ID"_s},
                           .periodText = L_KIKAN->text()});
    });
}

void TF_seikyu::A_P_SEIKYUExecute()
{
    TF_seikyu_print pick([this](ds::ClientDataSet &d) { PreparePrintList(d); }, MainLink::window());
    Msg::Exec(&pick);
    if (!pick.OkFlg) return;
    // The report reads the dataset owned by pick, a local object, so Run must be finished with it
    // before this method returns.
    TF_ap_seikyu::Run({.printName = u"請求書"_s,
                       .action = &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute,
                       .dataset = &pick.List(),
                       .keyFields = {u"SEIKYU_ID"_s}});
}

void TF_seikyu::A_P_LABELExecute()
{
    // The label source is registered before the pick list opens, so it is in place by the time
    // PrintMarkedLabels runs.
    billing::registerLabelSource();
    TF_seikyu_print pick([this](ds::ClientDataSet &d) { PreparePrintList(d); }, MainLink::window());
    Msg::Exec(&pick);
    if (pick.OkFlg) pick.PrintMarkedLabels(u"請求書一覧"_s, this);
}

void TF_seikyu::A_IKKATSUExecute()
{
    // Before the first search ListYear and ListMonth are still 0, which is no month to create
    // invoices for.
    if (!list().isActive()) return;
    seikyu_ikkatsu::Run(*this);
}

#include "moc_TF_seikyu.cpp"
