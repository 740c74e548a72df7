/*
 * Shows a customer's invoices and payment slips for a period as one ledger, with SORT_ID telling
 * which kind a row is. A_ALLExecute recalculates CDS_URIAGETYO from the conditions form and
 * refreshes the header labels. The insert, load and delete commands choose the invoice or the slip
 * path, then call A_ALLExecute to show the change. The editors and the chooser are callables set
 * in the constructor, and the commands reach them only through those members. Printing hands the
 * same dataset to TF_ap_seikyu.
 */
#include "TF_uriagetyo.h"

#include "InvoiceEditing.h"
#include "TDM_db_seikyu.h"
#include "TF_ap_seikyu.h"
#include "TF_nyukin.h"
#include "TF_nyukin_sub.h"
#include "TF_seikyu.h"
#include "TF_uriagetyo_insert.h"
#include "TF_uriagetyo_sql.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ClientDataSet.h"
#include "results/ResultsConditionDialog.h"
#include "ui/DateText.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Taken by a window only when it is empty, so a second ledger opened meanwhile does not replace
// the first.
QPointer<QWidget> F_uriagetyo;

namespace {

// Values of SORT_ID. Load and delete treat a row that is neither InvoiceRow nor
// CarriedForwardSortId as a payment slip.
constexpr int InvoiceRow = 0;
constexpr int SlipRow = 1;

// SEIKYU_ID holds an invoice's id or a slip's group id depending on SORT_ID, so the key alone does
// not tell which record a row stands for. DM_db_seikyu must exist before a window is built, as its
// dataset is bound here.
ListWindowDeclaration ledgerList()
{
    const Qt::Alignment centre = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        .formName = u"F_uriagetyo"_s,
        .word = u"売上帳"_s,
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_URIAGETYO,
        .keyField = u"SEIKYU_ID"_s,
        .columns = {{.fieldName = u"HAKKO_DATE"_s, .title = u"日付"_s, .width = 80, .alignment = centre},
                    {.fieldName = u"SEIKYU_Y"_s, .title = u"年"_s, .width = 40, .alignment = centre},
                    {.fieldName = u"SEIKYU_M"_s, .title = u"月"_s, .width = 30, .alignment = centre}},
        .scrollingColumns = {{.fieldName = u"SEIKYU_NO"_s, .title = u"請求No"_s, .width = 89, .alignment = centre},
                             {.fieldName = u"BASYO_NAME"_s, .title = u"請求先"_s, .width = 180},
                             {.fieldName = u"NYUKIN_KUBUN"_s, .title = u"入金区分"_s, .width = 100, .alignment = centre},
                             {.fieldName = u"SEIKYU"_s, .title = u"請求金額"_s, .width = 89, .alignment = right},
                             {.fieldName = u"NYUKIN"_s, .title = u"入金額"_s, .width = 89, .alignment = right},
                             {.fieldName = u"ZANDAKA"_s, .title = u"残高"_s, .width = 89, .alignment = right},
                             {.fieldName = u"BIKOU"_s, .title = u"備考"_s, .width = 150}},
        .gridFontSize = 12,
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &c) {
            // Colours negative amounts red, in Float fields only: -1500 turns red, while 0 and
            // null keep the normal colour.
            const ds::Field &f = list.fieldByName(field);
            const QVariant v = list.valueAt(row, f);
            if (f.type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0) c.text = QColor(0xFF, 0x00, 0x00);
        },
    };
}

SearchListDeclaration ledgerSearch()
{
    return {
        .sqlHint = u"売上帳を作成する条件を指定します。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
    };
}

// The label is made without a parent; the constructor's layout gives it to the strip above the
// grid.
QLabel *headerLabel(const char *name, Qt::Alignment alignment)
{
    auto *l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(alignment | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    l->setPalette(p);
    return l;
}

}

QString TF_uriagetyo::noRightToOpenText() { return u"呼び出す権限がありません。"_s; }
QString TF_uriagetyo::noRightToDeleteText() { return u"削除する権限がありません。"_s; }
QString TF_uriagetyo::deleteInvoiceQuestionText() { return u"選択している請求書を削除してよろしいですか？"_s; }
// The wording matters because the delete passes the slip's group id: the whole slip goes, not just
// the selected row. It sends the user to the slip editor to remove a single line.
QString TF_uriagetyo::deleteSlipQuestionText()
{
    return u"選択している入金伝票を削除してよろしいですか？\r\n\r\n※この行のみを削除する場合は入金伝票を呼び出して、\r\n"
             "　行削除を行ってください。"_s;
}

TF_uriagetyo::TF_uriagetyo(QWidget *parent) : SearchListWindow(ledgerList(), ledgerSearch(), new TF_uriagetyo_sql, parent)
{
    if (!F_uriagetyo) F_uriagetyo = this;
    dropCommand(A_CD_FORMAT);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2}) {
        if (!g) continue;
        g->setToolTip(u"ダブルクリックで選択しているデータを表示します。"_s);
        // The ledger keeps its own order: titles do not sort.
        disconnect(g, &TMultiTitleRxDBGrid::TitleBtnClick, this, nullptr);
    }
    const auto hint = [](QAction *a, const QString &text) {
        a->setToolTip(text);
        a->setStatusTip(text);
    };
    hint(A_INSERT, u"請求書または入金伝票を新規登録します。"_s);
    hint(A_LOAD, u"選択している請求書または入金伝票を編集します。"_s);
    hint(A_DELETE, u"選択している請求書または入金伝票を削除します。"_s);

    L_CUST_CD = headerLabel("L_CUST_CD", Qt::AlignHCenter);
    L_CUST_CD->setMinimumWidth(90);
    L_CUST_NAME = headerLabel("L_CUST_NAME", Qt::AlignLeft);
    L_KIKAN = headerLabel("L_KIKAN", Qt::AlignRight);
    auto *strip = new QWidget;
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(L_CUST_CD);
    h->addWidget(L_CUST_NAME);
    h->addStretch(1);
    h->addWidget(L_KIKAN);
    addAboveGrid(strip);

    // The editors and the chooser, modal.
    newInvoice = [this] {
        // The year and month go into the data module before the editor opens with an empty id,
        // which stands for a new invoice.
        const QDate today = ResultsConditionDialog::referenceDay();
        DM_db_seikyu->SetSeikyuY(today.year());
        DM_db_seikyu->SetSeikyuM(today.month());
        return billing::editInvoice(QString(), this).saved;
    };
    editInvoice = [this](const QString &key) { return billing::editInvoice(key, this).saved; };
    newSlip = [this] {
        // The group id is set before the dialog is constructed, here and in editSlip: empty for a
        // new slip, the existing id for a correction.
        DM_db_seikyu->SetNGroupId(QString());
        TF_nyukin_sub d(u"新規"_s, window());
        // Starts from the customer of the ledger on show, not from what the conditions form may
        // hold by now.
        d.E_CUST_CD->setText(L_CUST_CD->text());
        // The commands call this under an Hourglass, which would otherwise stay on while the user
        // types in the dialog.
        NormalCursorWhileModal plain;
        Msg::Exec(&d);
        return d.CommitFlg;
    };
    editSlip = [this](const QString &slip) {
        DM_db_seikyu->SetNGroupId(slip);
        TF_nyukin_sub d(u"修正"_s, window());
        NormalCursorWhileModal plain;
        Msg::Exec(&d);
        return d.CommitFlg;
    };
    choose = [this](bool invoices, bool slips) {
        TF_uriagetyo_insert d(window());
        // Only the kinds the user has rights to can be picked. A_INSERTExecute compares the
        // returned text with 請求書 and 入金伝票, so these strings must stay in step with the dialog.
        d.BB_SEIKYU->setEnabled(invoices);
        d.BB_NYUKIN->setEnabled(slips);
        Msg::Exec(&d);
        return d.Result();
    };
    RecordCountCheck();
}

TF_uriagetyo::~TF_uriagetyo()
{
    if (F_uriagetyo == this) F_uriagetyo = nullptr;
}

// The cast relies on the constructor having passed a TF_uriagetyo_sql to the base class.
TF_uriagetyo_sql *TF_uriagetyo::Sql() const { return static_cast<TF_uriagetyo_sql *>(Conditions()); }

// Every sort id but InvoiceRow is checked against the slip right, so callers turn the
// carried-forward row away first.
bool TF_uriagetyo::mayHandle(int sortId) const
{
    return MainLink::mayOpen(sortId == InvoiceRow ? u"A_SEIKYU"_s : u"A_NYUKIN"_s);
}

void TF_uriagetyo::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    if (!list().isActive() || !MainLink::settings().RefreshAutomatically()) return;
    // The window takes no input while the list is rebuilt. Running the reload through attempt
    // keeps an error from skipping the setEnabled(true) below.
    setEnabled(false);
    attempt([this] {
        Hourglass wait;
        A_ALLExecute();
    }, this);
    setEnabled(true);
}

void TF_uriagetyo::RecordCountCheck()
{
    const bool open = list().isActive();
    const int n = open ? list().recordCount() : 0;
    const bool both = MainLink::mayOpen(u"A_SEIKYU"_s) && MainLink::mayOpen(u"A_NYUKIN"_s);
    // An empty open ledger allows insert whatever the rights, and the chooser then limits the
    // kinds. With rows, all three commands need both rights: a user with one right gets insert
    // alone at 0 rows and none of the three at 5.
    A_INSERT->setEnabled(open && (n == 0 || both));
    A_LOAD->setEnabled(n > 0 && both);
    A_DELETE->setEnabled(n > 0 && both);
}

void TF_uriagetyo::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    // Stays invalid when the list is closed or empty, and then no row is looked for afterwards.
    // Both fields are kept because SEIKYU_ID does not tell an invoice from a slip.
    QVariant remembered;
    if (l.isActive() && !l.isEmpty())
        remembered = QVariantList{l.fieldByName(u"SEIKYU_ID"_s).value(), l.fieldByName(u"SORT_ID"_s).value()};
    TF_uriagetyo_sql *c = Sql();
    const QString custId = DM_db_lookup
        ? DM_db_lookup->CDS_T_CUSTMOR.lookup(u"CUST_CD"_s, c->E_CUST_CD->text(), u"CUST_ID"_s).toString()
        : QString();
    // Returns to the remembered row from a destructor, so it happens on a normal return and also
    // when URIAGETYO_CALC throws.
    struct After {
        TF_uriagetyo &w;
        QVariant remembered;
        ~After()
        {
            ds::ClientDataSet &d = w.list();
            if (remembered.isValid() && d.isActive()) d.locate(u"SEIKYU_ID;SORT_ID"_s, remembered);
        }
    } after{*this, remembered};
    DM_db_seikyu->URIAGETYO_CALC(custId, c->SortKind(), DateText::parse(c->E_S_DATE->text()),
                                 DateText::parse(c->E_E_DATE->text()));
    Record_Count();
    RecordCountCheck();
    // The labels change only after the calculation has succeeded. If it throws, they still name
    // the previous customer and period, which newSlip and the printout read.
    L_CUST_CD->setText(c->E_CUST_CD->text());
    L_CUST_NAME->setText(c->E_CUST_NAME->text());
    L_KIKAN->setText(u"【"_s + c->E_S_DATE->text() + u"～"_s + c->E_E_DATE->text() + u"】"_s);
}

void TF_uriagetyo::OpenFor(const QString &custCd, const QDate &from, const QDate &to)
{
    // Fills the conditions form as if the user had typed in it and runs the search from there, so
    // the conditions offer is withdrawn first.
    CancelConditionsOffer();
    TF_uriagetyo_sql *c = Sql();
    c->E_CUST_CD->setText(custCd);
    c->E_S_DATE->setText(DateText::format(from));
    c->E_E_DATE->setText(DateText::format(to));
    {
        Hourglass wait;
        A_EXECSQLExecute();
    }
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(true);
}

// The arguments are ignored: A_LOADExecute takes the key and kind from the current row and does
// its own reload. The result is therefore false even after a save.
bool TF_uriagetyo::OpenEditor(const QString &, const QString &, QString *)
{
    A_LOADExecute();
    return false;
}

void TF_uriagetyo::A_INSERTExecute()
{
    if (!A_INSERT->isEnabled() || !list().isActive()) return;
    const QString kind = choose(MainLink::mayOpen(u"A_SEIKYU"_s), MainLink::mayOpen(u"A_NYUKIN"_s));
    bool saved = false;
    if (kind == u"請求書"_s) {
        Hourglass wait;
        saved = newInvoice();
    } else if (kind == u"入金伝票"_s) {
        Hourglass wait;
        saved = newSlip();
    }
    // A cancelled editor, or a choice that is neither kind, leaves the list untouched.
    if (!saved) return;
    Hourglass wait;
    A_ALLExecute();
}

void TF_uriagetyo::A_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.recordCount() <= 1) return;
    const int sortId = l.fieldByName(u"SORT_ID"_s).value().toInt();
    // Must come before mayHandle, which would take the carried-forward row for a slip.
    if (sortId == TDM_db_seikyu::CarriedForwardSortId) return;
    if (!mayHandle(sortId)) {
        Msg::Warning(noRightToOpenText(), this);
        return;
    }
    const QString key = l.fieldByName(u"SEIKYU_ID"_s).asString();
    bool saved;
    {
        Hourglass wait;
        // The same key field goes to either editor, as an invoice id or as a slip group id.
        saved = sortId == InvoiceRow ? editInvoice(key) : editSlip(key);
    }
    if (!saved) return;
    Hourglass wait;
    A_ALLExecute();
}

void TF_uriagetyo::A_DELETEExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.isEmpty()) return;
    const int sortId = l.fieldByName(u"SORT_ID"_s).value().toInt();
    if (sortId == TDM_db_seikyu::CarriedForwardSortId) return;
    if (!mayHandle(sortId)) {
        Msg::Warning(noRightToDeleteText(), this);
        return;
    }
    const QString key = l.fieldByName(u"SEIKYU_ID"_s).asString();
    if (sortId == InvoiceRow) {
        // Invoices have this extra condition, tested before the user is asked to confirm.
        if (!TF_seikyu::deleteAllowed(key)) return;
        if (!Msg::Question(deleteInvoiceQuestionText(), this)) return;
        bool ok;
        {
            Hourglass wait;
            ok = DM_db_seikyu->SEIKYU_DELETE(key, u"売上帳"_s);
        }
        // The block above has ended the hourglass, so the message appears under the normal cursor.
        // A failed invoice delete still goes on to the reload, unlike a failed slip delete.
        if (!ok) Msg::Error(deleteErrorText(), this);
    } else {
        if (!Msg::Question(deleteSlipQuestionText(), this)) return;
        bool ok;
        {
            Hourglass wait;
            ok = DM_db_seikyu->NYUKIN_DELETE(key, u"売上帳"_s);
        }
        if (!ok) {
            // The ledger stays as it was.
            Msg::Error(TF_nyukin::deleteErrorText(), this);
            return;
        }
    }
    Hourglass wait;
    A_ALLExecute();
}

void TF_uriagetyo::printCommand()
{
    if (!A_PRINT->isEnabled() || !list().isActive()) return;
    PrintList([this] {
        // Rows are identified by both key fields, as in the reload. The customer line is built
        // from the header labels, so it matches the calculated ledger even if the conditions form
        // has since been edited.
        TF_ap_seikyu::Run({.printName = u"売上帳"_s,
                           .action = &TF_ap_seikyu::A_URIAGETYOExecute,
                           .dataset = &DM_db_seikyu->CDS_URIAGETYO,
                           .keyFields = {u"SEIKYU_ID"_s, u"SORT_ID"_s},
                           .prepare = [this](TF_ap_seikyu &w) {
                               w.CustomerText = L_CUST_CD->text() + QLatin1Char(' ') + L_CUST_NAME->text();
                           }});
    });
}

#include "moc_TF_uriagetyo.cpp"
