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
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPointer<QWidget> F_uriagetyo;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

constexpr int InvoiceRow = 0;
constexpr int SlipRow = 1;

ListWindowDeclaration ledgerList()
{
    const Qt::Alignment centre = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        .formName = L("F_uriagetyo"),
        .word = S("売上帳"),
        .clientSize = {1000, 600},
        .list = &DM_db_seikyu->CDS_URIAGETYO,
        .keyField = L("SEIKYU_ID"),
        .columns = {{.fieldName = L("HAKKO_DATE"), .title = S("日付"), .width = 80, .alignment = centre},
                    {.fieldName = L("SEIKYU_Y"), .title = S("年"), .width = 40, .alignment = centre},
                    {.fieldName = L("SEIKYU_M"), .title = S("月"), .width = 30, .alignment = centre}},
        .scrollingColumns = {{.fieldName = L("SEIKYU_NO"), .title = S("請求No"), .width = 89, .alignment = centre},
                             {.fieldName = L("BASYO_NAME"), .title = S("請求先"), .width = 180},
                             {.fieldName = L("NYUKIN_KUBUN"), .title = S("入金区分"), .width = 100, .alignment = centre},
                             {.fieldName = L("SEIKYU"), .title = S("請求金額"), .width = 89, .alignment = right},
                             {.fieldName = L("NYUKIN"), .title = S("入金額"), .width = 89, .alignment = right},
                             {.fieldName = L("ZANDAKA"), .title = S("残高"), .width = 89, .alignment = right},
                             {.fieldName = L("BIKOU"), .title = S("備考"), .width = 150}},
        .gridFontSize = 12,
        .cellColors = [](ds::ClientDataSet &list, int row, const QString &field, bool, GridCellColors &c) {
            const ds::Field &f = list.fieldByName(field);
            const QVariant v = list.valueAt(row, f);
            if (f.type() == ds::FieldType::Float && !v.isNull() && v.toDouble() < 0) c.text = QColor(0xFF, 0x00, 0x00);
        },
    };
}

SearchListDeclaration ledgerSearch()
{
    return {
        .sqlHint = S("売上帳を作成する条件を指定します。"),
        .printCaption = S("印刷 [F10]"),
        .printHint = S("印刷プレビューを表示します。"),
    };
}

QLabel *headerLabel(const char *name, Qt::Alignment alignment)
{
    auto *l = new QLabel;
    l->setObjectName(L(name));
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

QString TF_uriagetyo::noRightToOpenText() { return S("呼び出す権限がありません。"); }
QString TF_uriagetyo::noRightToDeleteText() { return S("削除する権限がありません。"); }
QString TF_uriagetyo::deleteInvoiceQuestionText() { return S("選択している請求書を削除してよろしいですか？"); }
QString TF_uriagetyo::deleteSlipQuestionText()
{
    return S("選択している入金伝票を削除してよろしいですか？\r\n\r\n※この行のみを削除する場合は入金伝票を呼び出して、\r\n"
             "　行削除を行ってください。");
}

TF_uriagetyo::TF_uriagetyo(QWidget *parent) : SearchListWindow(ledgerList(), ledgerSearch(), new TF_uriagetyo_sql, parent)
{
    if (!F_uriagetyo) F_uriagetyo = this;
    dropCommand(A_CD_FORMAT);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2}) {
        if (!g) continue;
        g->setToolTip(S("ダブルクリックで選択しているデータを表示します。"));
        // The ledger keeps its own order: titles do not sort.
        disconnect(g, &TMultiTitleRxDBGrid::TitleBtnClick, this, nullptr);
    }
    const auto hint = [](QAction *a, const QString &text) {
        a->setToolTip(text);
        a->setStatusTip(text);
    };
    hint(A_INSERT, S("請求書または入金伝票を新規登録します。"));
    hint(A_LOAD, S("選択している請求書または入金伝票を編集します。"));
    hint(A_DELETE, S("選択している請求書または入金伝票を削除します。"));
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_PRINT}) disconnect(a, &QAction::triggered, this, nullptr);
    connect(A_INSERT, &QAction::triggered, this, &TF_uriagetyo::A_INSERTExecute);
    connect(A_LOAD, &QAction::triggered, this, &TF_uriagetyo::A_LOADExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_uriagetyo::A_DELETEExecute);
    connect(A_PRINT, &QAction::triggered, this, [this] {
        if (!A_PRINT->isEnabled() || !list().isActive()) return;
        PrintList([this] {
            TF_ap_seikyu::Run({.printName = S("売上帳"),
                               .action = &TF_ap_seikyu::A_URIAGETYOExecute,
                               .dataset = &DM_db_seikyu->CDS_URIAGETYO,
                               .keyFields = {L("SEIKYU_ID"), L("SORT_ID")},
                               .customerText = L_CUST_CD->text() + QLatin1Char(' ') + L_CUST_NAME->text()});
        });
    });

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
        const QDate today = ResultsConditionDialog::referenceDay();
        DM_db_seikyu->SetSeikyuY(today.year());
        DM_db_seikyu->SetSeikyuM(today.month());
        return billing::editInvoice(QString(), this).saved;
    };
    editInvoice = [this](const QString &key) { return billing::editInvoice(key, this).saved; };
    newSlip = [this] {
        DM_db_seikyu->SetNGroupId(QString());
        TF_nyukin_sub d(S("新規"), window());
        d.E_CUST_CD->setText(L_CUST_CD->text());
        NormalCursorWhileModal plain;
        Msg::Exec(&d);
        return d.CommitFlg;
    };
    editSlip = [this](const QString &slip) {
        DM_db_seikyu->SetNGroupId(slip);
        TF_nyukin_sub d(S("修正"), window());
        NormalCursorWhileModal plain;
        Msg::Exec(&d);
        return d.CommitFlg;
    };
    choose = [this](bool invoices, bool slips) {
        TF_uriagetyo_insert d(window());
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

TF_uriagetyo_sql *TF_uriagetyo::Sql() const { return static_cast<TF_uriagetyo_sql *>(Conditions()); }

bool TF_uriagetyo::mayHandle(int sortId) const
{
    return MainLink::mayOpen(sortId == InvoiceRow ? L("A_SEIKYU") : L("A_NYUKIN"));
}

void TF_uriagetyo::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    if (!list().isActive() || !MainLink::settings().RefreshAutomatically()) return;
    setEnabled(false);
    try {
        Hourglass wait;
        A_ALLExecute();
    } catch (const std::exception &e) {
        Msg::Error(QString::fromUtf8(e.what()), this);
    }
    setEnabled(true);
}

void TF_uriagetyo::RecordCountCheck()
{
    const bool open = list().isActive();
    const int n = open ? list().recordCount() : 0;
    const bool both = MainLink::mayOpen(L("A_SEIKYU")) && MainLink::mayOpen(L("A_NYUKIN"));
    A_INSERT->setEnabled(open && (n == 0 || both));
    A_LOAD->setEnabled(n > 0 && both);
    A_DELETE->setEnabled(n > 0 && both);
}

void TF_uriagetyo::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    QVariant remembered;
    if (l.isActive() && !l.isEmpty())
        remembered = QVariantList{l.fieldByName(L("SEIKYU_ID")).value(), l.fieldByName(L("SORT_ID")).value()};
    TF_uriagetyo_sql *c = Sql();
    const QString custId = DM_db_lookup
        ? DM_db_lookup->CDS_T_CUSTMOR.lookup(L("CUST_CD"), c->E_CUST_CD->text(), L("CUST_ID")).toString()
        : QString();
    struct After {
        TF_uriagetyo &w;
        QVariant remembered;
        ~After()
        {
            ds::ClientDataSet &d = w.list();
            if (remembered.isValid() && d.isActive()) d.locate(L("SEIKYU_ID;SORT_ID"), remembered);
        }
    } after{*this, remembered};
    DM_db_seikyu->URIAGETYO_CALC(custId, c->SortKind(), DateText::parse(c->E_S_DATE->text()),
                                 DateText::parse(c->E_E_DATE->text()));
    Record_Count();
    RecordCountCheck();
    L_CUST_CD->setText(c->E_CUST_CD->text());
    L_CUST_NAME->setText(c->E_CUST_NAME->text());
    L_KIKAN->setText(S("【") + c->E_S_DATE->text() + S("～") + c->E_E_DATE->text() + S("】"));
}

void TF_uriagetyo::OpenFor(const QString &custCd, const QDate &from, const QDate &to)
{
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

bool TF_uriagetyo::OpenEditor(const QString &, const QString &, QString *)
{
    A_LOADExecute();
    return false;
}

void TF_uriagetyo::A_INSERTExecute()
{
    if (!A_INSERT->isEnabled() || !list().isActive()) return;
    const QString kind = choose(MainLink::mayOpen(L("A_SEIKYU")), MainLink::mayOpen(L("A_NYUKIN")));
    bool saved = false;
    if (kind == S("請求書")) {
        Hourglass wait;
        saved = newInvoice();
    } else if (kind == S("入金伝票")) {
        Hourglass wait;
        saved = newSlip();
    }
    if (!saved) return;
    Hourglass wait;
    A_ALLExecute();
}

void TF_uriagetyo::A_LOADExecute()
{
    ds::ClientDataSet &l = list();
    if (!l.isActive() || l.recordCount() <= 1) return;
    const int sortId = l.fieldByName(L("SORT_ID")).value().toInt();
    if (sortId == TDM_db_seikyu::CarriedForwardSortId) return;
    if (!mayHandle(sortId)) {
        Msg::Warning(noRightToOpenText(), this);
        return;
    }
    const QString key = l.fieldByName(L("SEIKYU_ID")).asString();
    bool saved;
    {
        Hourglass wait;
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
    const int sortId = l.fieldByName(L("SORT_ID")).value().toInt();
    if (sortId == TDM_db_seikyu::CarriedForwardSortId) return;
    if (!mayHandle(sortId)) {
        Msg::Warning(noRightToDeleteText(), this);
        return;
    }
    const QString key = l.fieldByName(L("SEIKYU_ID")).asString();
    if (sortId == InvoiceRow) {
        if (!TF_seikyu::deleteAllowed(key)) return;
        if (!Msg::Question(deleteInvoiceQuestionText(), this)) return;
        bool ok;
        {
            Hourglass wait;
            ok = DM_db_seikyu->SEIKYU_DELETE(key, S("売上帳"));
        }
        if (!ok) Msg::Error(deleteErrorText(), this);
    } else {
        if (!Msg::Question(deleteSlipQuestionText(), this)) return;
        bool ok;
        {
            Hourglass wait;
            ok = DM_db_seikyu->NYUKIN_DELETE(key, S("売上帳"));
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
