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
#include "ui/AddressLabels.h"
#include "ui/MainLink.h"
#include "ui/StatementListRules.h"
#include "ui/Messages.h"
#include "ui/TF_label.h"
#include "ui/Theme.h"

#include <QAction>
#include <memory>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

QPointer<QWidget> F_seikyu;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

const QString kLocked = QStringLiteral("1");


ListWindowDeclaration seikyuList()
{
    return {
        .formName = L("F_seikyu"),
        .word = S("請求書"),
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_Q_SEIKYU,
        .keyField = L("SEIKYU_ID"),
        .codeField = L("SEIKYU_NO"),
        .nameField = L("CUST_NAME"),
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
        .sqlHint = S("表示する請求書絞り込みます。"),
        .printCaption = S("印刷 [F10]"),
        .printHint = S("印刷プレビューを表示します。"),
    };
}

}

QString TF_seikyu::deleteQuestionText() { return S("この請求書を削除します。よろしいですか？"); }
QString TF_seikyu::lockedText() { return S("この請求書はロックされています。\r\nロックを解除しないと削除できません。"); }
QString TF_seikyu::lockQuestionText() { return S("この請求書をロックします。よろしいですか？"); }
QString TF_seikyu::unlockQuestionText() { return S("この請求書のロックを解除します。よろしいですか？"); }
QString TF_seikyu::lockErrorText() { return StatementListRules::lockErrorText(); }
QString TF_seikyu::issueAllQuestionText() { return S("表示している請求書をすべて発行済みにします。よろしいですか？"); }

QString TF_seikyu::baseQuery()
{
    return L("SELECT S.*, C.CUST_CD, C.CUST_NAME, CS.SYOZOKU_CD AS C_SYOZOKU_CD, CS.SYOZOKU_NAME AS C_SYOZOKU_NAME,"
             " B.BASYO_CD, B.BASYO_NAME, B.YUBIN, B.ADDRESS1, B.ADDRESS2, B.ADDRESS3, B.ADDRESS4, B.ADDRESS5"
             " FROM T_SEIKYU S LEFT JOIN T_CUSTMOR C ON C.CUST_ID = S.CUST_ID"
             " LEFT JOIN T_C_SYOZOKU CS ON CS.SYOZOKU_ID = S.C_SYOZOKU_ID"
             " LEFT JOIN T_BASYO B ON B.BASYO_ID = S.BASYO_ID"
             " WHERE S.SEIKYU_Y = :SEIKYU_Y AND S.SEIKYU_M = :SEIKYU_M ");
}

QString TF_seikyu::orderBy(bool byKey)
{
    return byKey ? L("ORDER BY S.HAKKO_DATE, S.CUST_ID, S.BASYO_ID") : L("ORDER BY S.HAKKO_DATE, C.CUST_CD, B.BASYO_CD");
}

QList<GridColumn> TF_seikyu::fixedColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {{.fieldName = L("SUMI_FLG"), .title = S("発行"), .width = 35, .alignment = centre},
            {.fieldName = L("SEIKYU_NO"), .title = S("No"), .width = 60, .alignment = centre},
            {.fieldName = L("HAKKO_DATE"), .title = S("発行日"), .width = 80, .alignment = centre},
            {.fieldName = L("CUST_NAME"), .title = S("契約先"), .width = 180}};
}

QList<GridColumn> TF_seikyu::scrollingColumns()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    return {{.fieldName = L("BASYO_NAME"), .title = S("請求先"), .width = 180},
            {.fieldName = L("SEIKYUSAKI"), .title = S("宛先"), .width = 180},
            {.fieldName = L("S_DATE"), .title = S("自"), .width = 50, .alignment = centre},
            {.fieldName = L("E_DATE"), .title = S("至"), .width = 50, .alignment = centre},
            {.fieldName = L("TAX_RITSU"), .title = S("税率"), .width = 35},
            {.fieldName = L("S_GOKEI"), .title = S("請求金額"), .width = 80},
            {.fieldName = L("NYUKIN_YOTEI"), .title = S("入金予定日"), .width = 80, .alignment = centre},
            {.fieldName = L("BIKOU2"), .title = S("覚書"), .width = 150}};
}

bool TF_seikyu::deleteAllowed(const QString &key)
{
    // The lock as it stands now, not as the list read it.
    if (!companyLocked()) return true;
    fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("SELECT LOCK_FLG FROM T_SEIKYU WHERE SEIKYU_ID = :SEIKYU_ID"));
    q.bind(QStringLiteral("SEIKYU_ID"), key);
    q.exec();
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
    return StatementListRules::companyFlagOn(L("S_SUMI_FLG"));
}

TF_seikyu::TF_seikyu(QWidget *parent) : SearchListWindow(seikyuList(), seikyuSearch(), new TF_seikyu_sql, parent)
{
    if (!F_seikyu) F_seikyu = this;
    QStyle *st = style();
    A_IKKATSU = addListAction(S("一括作成"), S("請求書を一括作成します。"), Qt::Key_F4);
    A_SUMI_FLG_ALL = addListAction(S("発行済(&A)"), S("表示しているすべての請求書を発行済みにします。"));
    A_LOCK = addListAction(S("ロック"), S("ロックの切り替えを行います。"), Qt::Key_F6);
    A_LOCK_ON = addListAction(S("ロックする"), S("選択している請求書をロックします。"));
    A_LOCK_OFF = addListAction(S("解除する"), S("選択している請求書のロックを解除します。"));
    A_P_ICHIRAN = addListAction(S("一覧表"), {});
    A_P_SEIKYU = addListAction(S("請求書"), {});
    A_P_LABEL = addListAction(S("宛名ラベル"), {});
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

    addToolButton(A_IKKATSU, S("一括作成 ［F4］"), st->standardIcon(QStyle::SP_FileDialogNewFolder), A_SQL);
    addToolButton(A_SUMI_FLG_ALL, S("発行済(&A)"), st->standardIcon(QStyle::SP_DialogApplyButton), A_EXCEL);
    StatementListRules::dropDown(addToolButton(A_LOCK, S("ロック ［F6］"), st->standardIcon(QStyle::SP_BrowserStop), A_EXCEL),
                                 PM_LOCK, A_LOCK);
    StatementListRules::dropDown(toolButtonOf(A_PRINT), PM_PRINT, A_PRINT);
    M_LIST->insertAction(A_SQL, A_IKKATSU);
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_SUMI_FLG_ALL);
    M_LIST->insertSeparator(A_CSV_OUT);
    M_LIST->insertAction(A_CSV_OUT, A_LOCK_ON);
    M_LIST->insertAction(A_CSV_OUT, A_LOCK_OFF);
    M_LIST->insertSeparator(A_CSV_OUT);
    for (auto *g : {RxDBGrid1, RxDBGrid2}) {
        if (!g) continue;
        g->setToolTip(S("ダブルクリックで選択しているデータを表示します。"));
        g->addAction(A_LOCK_ON);
        g->addAction(A_LOCK_OFF);
    }

    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    QFont f = L_KIKAN->font();
    f.setBold(true);
    L_KIKAN->setFont(f);
    const billing::TotalStrip strip = billing::makeTotalStrip(L_KIKAN, list(), L("SUM_S_GOKEI"), this);
    E_SUM_S_GOKEI = strip.total;
    addAboveGrid(strip.strip);
    RecordCountCheck();
}

TF_seikyu::~TF_seikyu()
{
    if (F_seikyu == this) F_seikyu = nullptr;
}

TF_seikyu_sql *TF_seikyu::Sql() const { return static_cast<TF_seikyu_sql *>(Conditions()); }

void TF_seikyu::Load()
{
    // A search: its month becomes the list's, the data module's current one.
    TF_seikyu_sql *c = Sql();
    DM_db_seikyu->SetSeikyuY(c->E_Y->value());
    DM_db_seikyu->SetSeikyuM(c->E_M->value());
    const SqlConditions conditions = c->Conditions();
    ds::ClientDataSet &l = list();
    l.setCommandText(baseQuery() + conditions.andTerms() + orderBy(MainLink::settings().SortByKey()));
    conditions.bindTo(l);
    l.setParam(L("SEIKYU_Y"), DM_db_seikyu->SeikyuY);
    l.setParam(L("SEIKYU_M"), DM_db_seikyu->SeikyuM);
    l.open();
    l.first();
    m_listY = DM_db_seikyu->SeikyuY;
    m_listM = DM_db_seikyu->SeikyuM;
    L_KIKAN->setText(S("【%1年%2月】").arg(DM_db_seikyu->SeikyuY).arg(DM_db_seikyu->SeikyuM));
}

void TF_seikyu::RefreshList()
{
    StatementListRules::refreshOnRow(list(), L("SEIKYU_ID"), this);
    Record_Count();
    RecordCountCheck();
}

void TF_seikyu::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    const bool open = list().isActive();
    const bool rows = open && !list().isEmpty();
    A_INSERT->setEnabled(open);
    A_IKKATSU->setEnabled(open);
    A_P_ICHIRAN->setEnabled(open);
    A_P_SEIKYU->setEnabled(open);
    A_P_LABEL->setEnabled(open);
    const bool lockOn = companyLocked();
    A_LOCK->setEnabled(rows && lockOn);
    A_LOCK_ON->setEnabled(rows && lockOn);
    A_LOCK_OFF->setEnabled(rows && lockOn && MainLink::settings().S_LOCK_OFF);
}

bool TF_seikyu::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    const billing::InvoiceEditing e = billing::editInvoice(key, this);
    if (!e.opened) return false;
    if (savedKey) *savedKey = e.id;
    // The list is read again after every editing, saved or not.
    if (!e.saved) RefreshList();
    return e.saved;
}

bool TF_seikyu::DeleteRow(const QString &key) { return DM_db_seikyu->SEIKYU_DELETE(key, S("請求一覧")); }

void TF_seikyu::afterRowCommand()
{
    RefreshList();
}

void TF_seikyu::A_LOCK_ONExecute()
{
    ds::ClientDataSet &l = list();
    if (!A_LOCK_ON->isEnabled() || !l.isActive() || l.isEmpty()) return;
    if (l.fieldByName(L("LOCK_FLG")).asString() == kLocked) return;
    const QString key = l.fieldByName(L("SEIKYU_ID")).asString();
    if (StatementListRules::switchLock(lockQuestionText(), [&key] { return DM_db_seikyu->SEIKYU_LOCK_ON(key); }, this))
        afterRowCommand();
}

void TF_seikyu::A_LOCK_OFFExecute()
{
    ds::ClientDataSet &l = list();
    if (!A_LOCK_OFF->isEnabled() || !l.isActive() || l.isEmpty()) return;
    if (l.fieldByName(L("LOCK_FLG")).asString() != kLocked) return;
    const QString key = l.fieldByName(L("SEIKYU_ID")).asString();
    if (StatementListRules::switchLock(unlockQuestionText(), [&key] { return DM_db_seikyu->SEIKYU_LOCK_OFF(key); }, this))
        afterRowCommand();
}

void TF_seikyu::A_SUMI_FLG_ALLExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const QString here = l.fieldByName(L("SEIKYU_ID")).asString();
    if (!StatementListRules::markAllIssued(l, L("SEIKYU_ID"), issueAllQuestionText(),
                                           [](const QString &k) { return DM_db_seikyu->SEIKYU_SUMI_UPDATE(k, true); }, this))
        return;
    RefreshList();
    if (!here.isEmpty()) l.locate(L("SEIKYU_ID"), here);
}

void TF_seikyu::PreparePrintList(ds::ClientDataSet &pick) const
{
    const SqlConditions conditions = Sql()->Conditions();
    pick.setCommandText(baseQuery() + conditions.andTerms() + orderBy(MainLink::settings().SortByKey()));
    conditions.bindTo(pick);
    pick.setParam(L("SEIKYU_Y"), DM_db_seikyu->SeikyuY);
    pick.setParam(L("SEIKYU_M"), DM_db_seikyu->SeikyuM);
}

void TF_seikyu::A_P_ICHIRANExecute()
{
    if (!list().isActive()) return;
    PrintList([this] {
        TF_ap_seikyu::Run({.printName = S("請求一覧表"),
                           .action = &TF_ap_seikyu::A_SEIKYUExecute,
                           .dataset = &DM_db_seikyu->CDS_Q_SEIKYU,
                           .keyFields = {L("SEIKYU_ID")},
                           .periodText = L_KIKAN->text()});
    });
}

void TF_seikyu::A_P_SEIKYUExecute()
{
    TF_seikyu_print pick([this](ds::ClientDataSet &d) { PreparePrintList(d); }, MainLink::window());
    Msg::Exec(&pick);
    if (!pick.OkFlg) return;
    TF_ap_seikyu::Run({.printName = S("請求書"),
                       .action = &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute,
                       .dataset = &pick.List(),
                       .keyFields = {L("SEIKYU_ID")}});
}

void TF_seikyu::A_P_LABELExecute()
{
    billing::registerLabelSource();
    TF_seikyu_print pick([this](ds::ClientDataSet &d) { PreparePrintList(d); }, MainLink::window());
    Msg::Exec(&pick);
    if (!pick.OkFlg) return;
    // Freed, and the pick list unfiltered, also when the print fails.
    const std::unique_ptr<TF_label> label(new TF_label(MainLink::window()));
    F_label = label.get();
    F_label->RB_ALL->setChecked(true);
    F_label->RB_SELECT->setEnabled(false);
    Msg::Exec(F_label);
    if (F_label->OkFlg()) {
        ds::ClientDataSet &marked = pick.List();
        marked.setFilter([](ds::ClientDataSet &d) { return d.fieldByName(L("CHOICE")).asString() == S("●"); });
        marked.setFiltered(true);
        struct Unfilter {
            ds::ClientDataSet &d;
            ~Unfilter() { d.setFiltered(false); }
        } unfilter{marked};
        AddressLabels::print(S("請求書一覧"), F_label->CDS_LABEL(), true, this);
    }
}

void TF_seikyu::A_IKKATSUExecute()
{
    if (!list().isActive()) return;
    seikyu_ikkatsu::Run(*this);
}
