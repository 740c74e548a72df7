/*
 * Builds and runs the dialog that edits one client, with the client's dependent lists in tabs
 * beside the fields. The static open() tests the right, sets id, code and mode, runs the dialog
 * modally and reports whether it was saved. The constructor makes the actions, fields, tabs and
 * checks in that order, since later parts use the earlier ones. Once the record is open,
 * afterDataSetOpen fills in the category name and opens the tab lists, and the destructor closes
 * those lists again. The data sets belong to DM_db_m and outlive the dialog.
 */
#include "TF_custmor_sub.h"

#include "TF_c_syozoku_list.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "platform/Registry.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_custmor_sub> F_custmor_sub;

namespace {

}

bool TF_custmor_sub::mayOpen(QWidget *parent)
{
    return mayOpenWith(QStringLiteral("A_M_CUSTMOR"), !F_custmor_sub.isNull(), parent);
}

// `parent` serves the refusal messages; the dialog itself hangs on the main window. An empty
// custId selects New mode, any other Edit. The result is read before the unique_ptr destroys the
// dialog.
bool TF_custmor_sub::open(const QString &custId, const QString &custCd, QWidget *parent)
{
    if (!mayOpen(parent)) return false;
    std::unique_ptr<TF_custmor_sub> d(new TF_custmor_sub(MainLink::window()));
    d->SetCustId(custId);
    d->SetCustCd(custCd);
    d->SetMode(custId.isEmpty() ? Mode::New : Mode::Edit);
    Msg::Exec(d.get());
    return d->CommitFlg();
}

// The save function asks isNew() when it runs, not now, because the mode is set after
// construction.
TF_custmor_sub::TF_custmor_sub(QWidget *parent)
    : PartyDialog({.record = {.master = &DM_db_m->CDS_CUSTMOR,
                              .keyField = QStringLiteral("CUST_ID"),
                              .save = [this] {
                                  if (isNew()) return DM_db_m->CUST_COMMIT();
                                  return DM_trigger->CUST_TRIGER(Id(), text("SYOZOKU_ID"));
                              },
                              .failureText = conflictText(),
                              .ownLayout = true},
                   .table = QStringLiteral("T_CUSTMOR"),
                   .labelTitle = u"顧客登録"_s},
                  parent)
{
    if (!F_custmor_sub) F_custmor_sub = this;
    setObjectName(QStringLiteral("F_custmor_sub"));
    setWindowTitle(u"契約先登録"_s);
    setMinimumSize(1024, 740);

    // Actions; the tabs' own come with the tabs.
    A_INSERT = dialogAction("A_INSERT", "新規 ［F1］", Qt::Key_F1);
    A_LOAD = dialogAction("A_LOAD", "編集 ［F2］", Qt::Key_F2);
    A_DELETE = dialogAction("A_DELETE", " 削除 ［F3］ ", Qt::Key_F3);
    A_LIST->setText(u"リスト"_s);
    A_EXCEL = dialogAction("A_EXCEL", "Excel [F8]", Qt::Key_F8);
    A_SYOZOKU_LIST = dialogAction("A_SYOZOKU_LIST", "");
    // Nothing can be inserted, edited or deleted until A_RECORD_COUNT_CHKExecute has looked at the
    // mode and the tab shown. The export does not depend on that state and stays enabled.
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_EXCEL}) a->setEnabled(false);
    A_EXCEL->setEnabled(true);
    connect(A_INSERT, &QAction::triggered, this, &TF_custmor_sub::A_INSERTExecute);
    connect(A_LOAD, &QAction::triggered, this, &TF_custmor_sub::A_LOADExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_custmor_sub::A_DELETEExecute);
    connect(A_EXCEL, &QAction::triggered, this, &TF_custmor_sub::A_EXCELExecute);
    connect(A_SYOZOKU_LIST, &QAction::triggered, this, &TF_custmor_sub::A_SYOZOKU_LISTExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_LIST, A_MAIL, A_MAP, A_EXCEL, A_P_LABEL, A_COMMIT, A_CANCEL})
        ToolBar1->addAction(a);

    // The left panel, in tab order.
    FieldRows rows = leftColumn();
    const NameFields names = addNameRows(rows, u"CUST"_s, u"契約先"_s);
    DBE_CUST_NAME_KANA = names.kana;
    DBE_CUST_NAME = names.name;

    // The callback writes to DBE_SYOZOKU_NAME, which is assigned just below from the returned row,
    // so it must not run before then.
    const CodeRow category = addCodeRow(rows, u"契約先区分"_s, u"SYOZOKU_ID"_s,
                                        u"契約先区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s,
                                        A_SYOZOKU_LIST, u"DBE_SYOZOKU_NAME"_s, [this] { showSyozokuName(); });
    DBE_SYOZOKU_ID = category.code;
    DBE_SYOZOKU_NAME = category.name;

    addContactRows(rows);
    addAddressRows(rows);
    addTermRows(rows);
    DBE_KAISHI_ZANDAKA = edit(u"KAISHI_ZANDAKA"_s, ImeMode::Close, u"システム導入時の売掛残高を入力します。"_s);
    DBE_KAISHI_ZANDAKA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.add(u"開始売掛残高"_s, fit(DBE_KAISHI_ZANDAKA, 120));
    addTantoRow(rows);
    addMemoRow(rows);

    // The client's sites, billing destinations, contact history and complaints.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto page = [](const char *name) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The page order must match tabOf() and gridOf(), where index 0 is the sites and 3 the
    // complaints.
    TS_GENBA = page("TS_GENBA");
    TS_BASYO = page("TS_BASYO");
    TS_RIREKI = page("TS_RIREKI");
    TS_KUJYO = page("TS_KUJYO");
    PageControl1->addTab(TS_GENBA, DM_db_m->siteWord() + u"(&G)"_s);
    PageControl1->addTab(TS_BASYO, u"請求先(&S)"_s);
    PageControl1->addTab(TS_RIREKI, u"対応履歴(&A) "_s);
    PageControl1->addTab(TS_KUJYO, u"苦情処理簿(&K)"_s);
    // Needs the pages and actions made above. It connects the tab change signal last, so the
    // addTab calls here cannot reach tabChanged before the grids exist.
    buildTabs();

    // Checks, in order.
    checkCodeAndName(u"契約先名を入力してください。"_s, DBE_CUST_NAME);
    // A code passes when the lookup finds a name for it. An empty code, an unknown one, a category
    // with a blank name and a missing lookup module all fail with the same message.
    addCheck({.passes = [this] {
                  const QString key = text("SYOZOKU_ID");
                  if (key.isEmpty() || !DM_db_lookup) return false;
                  return !DM_db_lookup->CDS_T_C_SYOZOKU.lookup(u"SYOZOKU_ID"_s, key, u"SYOZOKU_NAME"_s)
                              .toString().isEmpty();
              },
              .message = u"契約先区分を選択して下さい。"_s,
              .field = DBE_SYOZOKU_ID});
    checkCodeUnique();

    // Layout: mode bar, tool bar, the panel and the pages, the buttons.
    layOut(ToolBar1, PageControl1);

    DialogParts::restoreSize(this, QSize(1024, 740));
}

// The size is stored while the window still has it. The global pointer is cleared just when it
// refers to this instance, so a second dialog cannot unregister the first.
TF_custmor_sub::~TF_custmor_sub()
{
    DialogParts::storeSize(this);
    closeTabs();
    if (F_custmor_sub == this) F_custmor_sub = nullptr;
}

// Both steps need the loaded record: the name comes from its SYOZOKU_ID and the lists are opened
// for Id().
void TF_custmor_sub::afterDataSetOpen()
{
    showSyozokuName();
    openTabs();
}

// The name starts empty, so an empty or unknown code, or a closed lookup, wipes the previous name
// instead of leaving it beside the wrong code.
void TF_custmor_sub::showSyozokuName()
{
    QString name;
    const QString key = text("SYOZOKU_ID");
    if (!key.isEmpty() && DM_db_lookup && DM_db_lookup->CDS_T_C_SYOZOKU.isActive())
        name = DM_db_lookup->CDS_T_C_SYOZOKU.lookup(u"SYOZOKU_ID"_s, key, u"SYOZOKU_NAME"_s).toString();
    DBE_SYOZOKU_NAME->setText(name);
}

void TF_custmor_sub::A_SYOZOKU_LISTExecute()
{
    TF_c_syozoku_list picker(this);
    if (pickCode(DBE_SYOZOKU_ID, picker)) showSyozokuName();
}

#include "moc_TF_custmor_sub.cpp"
