/*
 * Edits one invoice held in the data sets of DM_db_seikyu: the header record, its headings and two
 * kinds of lines. openInvoice loads the data, runs the window modally and reports whether it was
 * committed. Bound controls write into the data sets, and writeControls, validate, prepareSave and
 * beforeStore serve the save that ends in SEIKYU_COMMIT. Commands run through actions, a number of
 * them triggered from code. The tax modes and the lock, both read from the record, decide which
 * boxes can be edited.
 */
#include "TF_seikyu_sub.h"
#include "ui/GridPress.h"

#include "SeikyuRules.h"
#include "TDM_db_seikyu.h"
#include "TF_seikyu_sub_grid.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_basyo_sub.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_genba_sub.h"
#include "results/TF_jisseki_genba_sub.h"
#include "platform/Registry.h"
#include "ui/Attempt.h"
#include "ui/CaptionPanel.h"
#include "ui/DbTextControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_seikyu_sub> F_seikyu_sub;

namespace {

// These texts are what the flag fields hold when set. A flag that is not set is written as null,
// so FormShow can simply compare the text.
const QString kIssued = QStringLiteral("発行");
const QString kReissued = QStringLiteral("再発行");
const QString kLocked = QStringLiteral("1");
const QString kTaxExcluded = QStringLiteral("税抜き");

TDM_db_seikyu &module() { return *DM_db_seikyu; }

QColor setting(int MainSettings::*member, const QColor &fallback)
{
    // The settings are read only when there is a main window; without one the fallback colour is
    // used.
    return MainLink::window() ? MainLink::settings().Color(member) : fallback;
}

}

QString TF_seikyu_sub::noIssueDateText() { return u"発行日を入力して下さい。"_s; }
QString TF_seikyu_sub::noPaymentDateText() { return u"入金予定日を入力して下さい。"_s; }
QString TF_seikyu_sub::printedText() { return u"印刷済みです。登録してください。"_s; }
QString TF_seikyu_sub::deleteHeadingText() { return u"選択している行とその内訳を削除します。よろしいですか？"_s; }
QString TF_seikyu_sub::deleteLineText() { return u"選択している行を削除します。よろしいですか？"_s; }
QString TF_seikyu_sub::priceQuestionText() { return u"単価を税抜金額に変換します。よろしいですか？"_s; }

// Returns true only if the window ended with its commit flag set. An empty id, a missing module or
// a failed SEIKYU_OPEN, whose message is shown, gives false before any window is built. The
// opening must come first, since the constructor binds controls to the module's data sets and
// FormShow reads the invoice from them.
bool TF_seikyu_sub::openInvoice(const QString &seikyuId, QWidget *parent)
{
    if (seikyuId.isEmpty() || !DM_db_seikyu) return false;
    try {
        DM_db_seikyu->SEIKYU_OPEN(seikyuId, u"編集"_s);
    } catch (const ShownError &e) {
        Msg::Error(e.message(), parent);
        return false;
    }
    TF_seikyu_sub d(parent ? parent : MainLink::window());
    d.SetMode(Mode::Edit);
    Msg::Exec(&d);
    return d.CommitFlg();
}

// The base class gets the master, its details and the save step as a declaration. The pointers are
// taken from DM_db_seikyu in the initialiser list, so the module has to exist before construction;
// openInvoice checks this.
TF_seikyu_sub::TF_seikyu_sub(QWidget *parent)
    : StatementEditor({.master = &DM_db_seikyu->CDS_SEIKYU,
                  .details = {&DM_db_seikyu->CDS_S_MIDASHI, &DM_db_seikyu->CDS_S_NINKU, &DM_db_seikyu->CDS_S_BETTO},
                  .save =
                      [] {
                          Hourglass wait;
                          return DM_db_seikyu->SEIKYU_COMMIT();
                      },
                  .failureText = EditDialog::conflictText(),
                  .ownLayout = true,
                  .closeDataSetsOnClose = true},
                      u"F_seikyu_sub"_s, parent)
{
    if (!F_seikyu_sub) F_seikyu_sub = this;
    setWindowTitle(u"請求書"_s);
    setMinimumSize(1024, 700);
    setModeCaption(Mode::Edit, u"編集"_s, QColor(0xFF, 0x00, 0x00));

    // The actions come before the tool bar and the header, since the bar is filled with them and
    // buildHeader hands two of them to the date boxes.
    buildActions();
    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_INSERT, A_DELETE}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_SYUKEI, A_JISSEKI_GENBA}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_CUST_INFO, A_BASYO_INFO, A_GENBA_INFO}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_CONFIG, A_PRINT, A_EXCEL}) ToolBar1->addAction(a);

    QWidget *header = buildHeader();
    buildGrids();

    layOutFrame(ToolBar1, header, PageControl1, QSize(1008, 684));

    // The company's words.
    const QString site = DM_db_m->siteWord();
    A_GENBA_INFO->setText(site + u"(&G)"_s);
    A_GENBA_INFO->setToolTip(site + u"の登録画面を表示します"_s);
    L_GENBA_NAME1->setText(site);
    L_GENBA_NAME2->setText(site);
    // An empty company word falls back to 人工; the suffix (&S) makes Alt+S reach the tab.
    QString manDays = companyText("NINKU_NAME");
    if (manDays.isEmpty()) manDays = u"人工"_s;
    PageControl1->setTabText(1, manDays + u"(&S)"_s);

    // The tax display follows TAX_KUBUN and TAX_OUT after the module's own handlers.
    ds::ClientDataSet &s = module().CDS_SEIKYU;
    for (const char *name : {"TAX_KUBUN", "TAX_OUT"}) {
        ds::Field *f = s.findField(QString::fromLatin1(name));
        if (!f) continue;
        // Setting a handler replaces the one before, so the module's handler is kept and called
        // first by the new one; the display then follows the values it has left. The old handler
        // is stored in m_wrapped for the destructor, and the QPointer keeps the lambda from
        // calling a window that is gone.
        auto before = f->def().onChange;
        m_wrapped.append({f, before});
        QPointer<TF_seikyu_sub> self(this);
        f->setOnChange([before, self](ds::Field &field) {
            if (before) before(field);
            if (self) self->DS_SEIKYUDataChange(field);
        });
    }
}

TF_seikyu_sub::~TF_seikyu_sub()
{
    // The fields belong to the module and outlive the window. Without putting the handlers back,
    // each opening would wrap the previous wrapper once more.
    for (auto &[field, handler] : m_wrapped) field->setOnChange(handler);
    if (F_seikyu_sub == this) F_seikyu_sub = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_seikyu_sub::buildActions()
{
    A_INSERT = captionedAction("A_INSERT", u"行挿入 ［F1］"_s, Qt::Key_F1, u"選択している行の直前に行を挿入します。"_s);
    A_DELETE = captionedAction("A_DELETE", u"行削除 ［F3］"_s, Qt::Key_F3, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DELETE);
    A_SYUKEI = captionedAction("A_SYUKEI", u"集計 ［F5］"_s, Qt::Key_F5, u"実績データを集計します。"_s);
    A_JISSEKI_GENBA = captionedAction("A_JISSEKI_GENBA", u"実績 ［F6］"_s, Qt::Key_F6, u"実績データを表示します。"_s);
    A_CONFIG = captionedAction("A_CONFIG", u"設定 ［F7］"_s, Qt::Key_F7, u"印刷設定を行います。"_s);
    A_PRINT = captionedAction("A_PRINT", u"印刷 ［F9］"_s, Qt::Key_F9, u"印刷します。"_s);
    A_EXCEL = captionedAction("A_EXCEL", u"Excel(&E)"_s, {}, u"請求書をExcelに書き出します。"_s);
    A_COPY = captionedAction("A_COPY", u"複写"_s, Qt::Key_F8, u"直前の行の項目を複写します。"_s);
    A_CUST_INFO = captionedAction("A_CUST_INFO", u"契約先(&C)"_s, {}, u"契約先の登録画面を表示します。"_s);
    A_BASYO_INFO = captionedAction("A_BASYO_INFO", u"請求先(&A)"_s);
    A_GENBA_INFO = captionedAction("A_GENBA_INFO", u"業務(&G)"_s, {}, u"業務の登録画面を表示します。"_s);
    A_FIRST = captionedAction("A_FIRST", u"|◀"_s, {}, u"先頭の業務"_s);
    A_PRIOR = captionedAction("A_PRIOR", u"◀"_s, {}, u"前の業務"_s);
    A_NEXT = captionedAction("A_NEXT", u"▶"_s, {}, u"次の業務"_s);
    A_LAST = captionedAction("A_LAST", u"▶|"_s, {}, u"最後の業務"_s);
    // Actions without a caption are not on the tool bar. Code triggers them, as FormShow does with
    // A_LOCK, or they are handed to a date box, as A_HAKKO_DATE is.
    A_REC_COUNT = captionedAction("A_REC_COUNT", {});
    A_HAKKO_DATE = captionedAction("A_HAKKO_DATE", {});
    A_NYUKIN_YOTEI = captionedAction("A_NYUKIN_YOTEI", {});
    A_LOCK = captionedAction("A_LOCK", {});
    A_TAX_MODE_CHANGE = captionedAction("A_TAX_MODE_CHANGE", {});
    A_INSERT_S_MIDASHI = captionedAction("A_INSERT_S_MIDASHI", {});
    A_INSERT_S_NINKU = captionedAction("A_INSERT_S_NINKU", {});
    A_INSERT_S_BETTO = captionedAction("A_INSERT_S_BETTO", {});
    A_UP_S_MIDASHI = captionedAction("A_UP_S_MIDASHI", u"上へ移動"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up),
                            u"選択している行を上に移動します。"_s);
    A_DOWN_S_MIDASHI = captionedAction("A_DOWN_S_MIDASHI", u"下へ移動"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
                              u"選択している行を下に移動します。"_s);
    A_GENBA_LIST = captionedAction("A_GENBA_LIST", {});
    A_BETTO_LIST = captionedAction("A_BETTO_LIST", {});
    A_PIC_LIST = captionedAction("A_PIC_LIST", {});
    A_NINKU_DATE = captionedAction("A_NINKU_DATE", u"稼働日"_s);
    A_BETTO_DATE = captionedAction("A_BETTO_DATE", u"稼働日"_s);
    A_CALC_TANKA_NUKI = captionedAction("A_CALC_TANKA_NUKI", u"税抜単価に変換"_s);
    A_CALC_TANKA_NUKI_ONOFF = captionedAction("A_CALC_TANKA_NUKI_ONOFF", {});
    A_COMMIT->setText(u"登録"_s);
    A_CANCEL->setText(u"中止"_s);

    // One table pairs each action with its method. All share the signature void(), so a single
    // loop connects them and the checked argument of triggered is dropped.
    const std::pair<QAction *, void (TF_seikyu_sub::*)()> handlers[] = {
        {A_INSERT, &TF_seikyu_sub::A_INSERTExecute},
        {A_DELETE, &TF_seikyu_sub::A_DELETEExecute},
        {A_SYUKEI, &TF_seikyu_sub::A_SYUKEIExecute},
        {A_CUST_INFO, &TF_seikyu_sub::A_CUST_INFOExecute},
        {A_BASYO_INFO, &TF_seikyu_sub::A_BASYO_INFOExecute},
        {A_GENBA_INFO, &TF_seikyu_sub::A_GENBA_INFOExecute},
        {A_REC_COUNT, &TF_seikyu_sub::A_REC_COUNTExecute},
        {A_HAKKO_DATE, &TF_seikyu_sub::A_HAKKO_DATEExecute},
        {A_NYUKIN_YOTEI, &TF_seikyu_sub::A_NYUKIN_YOTEIExecute},
        {A_LOCK, &TF_seikyu_sub::A_LOCKExecute},
        {A_TAX_MODE_CHANGE, &TF_seikyu_sub::A_TAX_MODE_CHANGEExecute},
        {A_INSERT_S_MIDASHI, &TF_seikyu_sub::A_INSERT_S_MIDASHIExecute},
        {A_INSERT_S_NINKU, &TF_seikyu_sub::A_INSERT_S_NINKUExecute},
        {A_INSERT_S_BETTO, &TF_seikyu_sub::A_INSERT_S_BETTOExecute},
        {A_UP_S_MIDASHI, &TF_seikyu_sub::A_UP_S_MIDASHIExecute},
        {A_DOWN_S_MIDASHI, &TF_seikyu_sub::A_DOWN_S_MIDASHIExecute},
        {A_GENBA_LIST, &TF_seikyu_sub::A_GENBA_LISTExecute},
        {A_BETTO_LIST, &TF_seikyu_sub::A_BETTO_LISTExecute},
        {A_PIC_LIST, &TF_seikyu_sub::A_PIC_LISTExecute},
        {A_NINKU_DATE, &TF_seikyu_sub::A_NINKU_DATEExecute},
        {A_BETTO_DATE, &TF_seikyu_sub::A_BETTO_DATEExecute},
        {A_CALC_TANKA_NUKI, &TF_seikyu_sub::A_CALC_TANKA_NUKIExecute},
        {A_CALC_TANKA_NUKI_ONOFF, &TF_seikyu_sub::A_CALC_TANKA_NUKI_ONOFFExecute},
        {A_CONFIG, &TF_seikyu_sub::A_CONFIGExecute},
        {A_PRINT, &TF_seikyu_sub::A_PRINTExecute},
        {A_EXCEL, &TF_seikyu_sub::A_EXCELExecute},
    };
    for (const auto &[a, h] : handlers) connect(a, &QAction::triggered, this, h);
    // The four arrows differ only in the data set step, which moveHeading receives as a member
    // pointer.
    connect(A_FIRST, &QAction::triggered, this, [this] { moveHeading(&ds::ClientDataSet::first); });
    connect(A_PRIOR, &QAction::triggered, this, [this] { moveHeading(&ds::ClientDataSet::prior); });
    connect(A_NEXT, &QAction::triggered, this, [this] { moveHeading(&ds::ClientDataSet::next); });
    connect(A_LAST, &QAction::triggered, this, [this] { moveHeading(&ds::ClientDataSet::last); });

    connect(A_JISSEKI_GENBA, &QAction::triggered, this, &TF_seikyu_sub::A_JISSEKI_GENBAExecute);
}

QWidget *TF_seikyu_sub::buildHeader()
{
    ds::ClientDataSet &r = module().CDS_SEIKYU;
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("P_HEADER"));
    auto *g = new QGridLayout(header);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    auto caption = [](const QString &text, int width = 80) {
        auto *c = new CaptionPanel(text);
        c->setFixedSize(width, 22);
        return c;
    };
    // A typable box takes the focus by click only, so Tab passes it by; the others take none at
    // all. Both kinds have the read-only colour. Width 0 fixes no width, which lets the two name
    // boxes fill the stretching column.
    auto shown = [&r](const char *field, int width, bool typable) {
        auto *e = new DBEdit(r, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        e->setReadOnly(!typable);
        e->setFocusPolicy(typable ? Qt::ClickFocus : Qt::NoFocus);
        Ime::setMode(e, ImeMode::Close);
        paintBase(e, MainLink::readOnlyColour());
        e->setFixedHeight(22);
        if (width > 0) e->setFixedWidth(width);
        return e;
    };
    auto row = [](const QList<QWidget *> &ws, bool stretch = true) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        for (QWidget *x : ws) h->addWidget(x);
        if (stretch) h->addStretch(1);
        return w;
    };
    auto note = [](const QString &t) { return new QLabel(t); };

    DBE_SEIKYU_Y = shown("SEIKYU_Y", 50, true);
    DBE_SEIKYU_M = shown("SEIKYU_M", 30, true);
    DBE_S_DATE = shown("S_DATE", 90, true);
    DBE_E_DATE = shown("E_DATE", 90, true);
    DBE_CUST_NAME = shown("CUST_NAME", 0, false);
    DBE_BASYO_NAME = shown("BASYO_NAME", 0, false);
    for (DBEdit *e : {DBE_SEIKYU_Y, DBE_SEIKYU_M}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DBM_SEIKYUSAKI = new DBMemo(r, u"SEIKYUSAKI"_s);
    DBM_SEIKYUSAKI->setObjectName(QStringLiteral("DBM_SEIKYUSAKI"));
    DBM_SEIKYUSAKI->setToolTip(u"請求先を入力します。"_s);
    DBM_SEIKYUSAKI->setFixedHeight(47);
    // Without this, Tab would be typed into the memo instead of moving on to the next control.
    DBM_SEIKYUSAKI->setTabChangesFocus(true);
    Ime::setMode(DBM_SEIKYUSAKI, ImeMode::Open);
    DBE_SEIKYU_TANTO = edit(u"SEIKYU_TANTO"_s, ImeMode::Open, u"自社の担当者を入力します。"_s);
    DBE_SEIKYU_TANTO->setFixedSize(160, 22);
    DBCB_TAX_KUBUN = new DBComboBox(r, u"TAX_KUBUN"_s, {u"税抜き"_s, u"税込み"_s});
    DBCB_TAX_KUBUN->setObjectName(QStringLiteral("DBCB_TAX_KUBUN"));
    DBCB_TAX_OUT = new DBComboBox(r, u"TAX_OUT"_s, {u"税抜き合計"_s, u"税込み合計"_s});
    DBCB_TAX_OUT->setObjectName(QStringLiteral("DBCB_TAX_OUT"));
    DBCB_HASU_SYORI = new DBComboBox(r, u"HASU_SYORI"_s, {u"四捨五入"_s, u"切上げ"_s, u"切捨て"_s});
    DBCB_HASU_SYORI->setObjectName(QStringLiteral("DBCB_HASU_SYORI"));
    DBCB_HASU_SYORI->setToolTip(u"端数処理の方法を選択します。"_s);
    for (DBComboBox *c : {DBCB_TAX_KUBUN, DBCB_TAX_OUT, DBCB_HASU_SYORI}) c->setFixedSize(110, 22);
    DBE_SEIKYU_NO = edit(u"SEIKYU_NO"_s, ImeMode::Close, u"請求Noを入力します。"_s);
    DBE_SEIKYU_NO->setFixedSize(120, 22);
    DBE_HAKKO_DATE = buttonEdit(u"HAKKO_DATE"_s, A_HAKKO_DATE, u"請求日を入力します。　[F4]キーでカレンダーを表示します。"_s);
    DBE_NYUKIN_YOTEI = buttonEdit(u"NYUKIN_YOTEI"_s, A_NYUKIN_YOTEI,
                                  u"入金予定日を入力します。　[F4]キーでカレンダーを表示します。"_s);
    for (DBComboEdit *e : {DBE_HAKKO_DATE, DBE_NYUKIN_YOTEI}) e->setFixedSize(120, 22);
    // Neither box is bound to a field. FormShow fills them from the record; a click on 再発行 writes
    // its flag at once, while 発行済み is read in beforeStore.
    CB_SUMI_FLG = new QCheckBox(u"発行済み(&Y)"_s);
    CB_SUMI_FLG->setObjectName(QStringLiteral("CB_SUMI_FLG"));
    CB_SAIHAKKO_FLG = new QCheckBox(u"再発行(&R)"_s);
    CB_SAIHAKKO_FLG->setObjectName(QStringLiteral("CB_SAIHAKKO_FLG"));
    connect(CB_SAIHAKKO_FLG, &QCheckBox::clicked, this, &TF_seikyu_sub::CB_SAIHAKKO_FLGClick);

    g->addWidget(caption(u"請求月"_s), 0, 0);
    g->addWidget(row({DBE_SEIKYU_Y, note(u"年"_s), DBE_SEIKYU_M, note(u"月分"_s), caption(u"期間"_s, 60), DBE_S_DATE,
                      note(u"～"_s), DBE_E_DATE}),
                 0, 1);
    g->addWidget(caption(u"契約先"_s), 1, 0);
    g->addWidget(DBE_CUST_NAME, 1, 1);
    g->addWidget(caption(u"請求先"_s), 2, 0);
    g->addWidget(DBE_BASYO_NAME, 2, 1);
    g->addWidget(caption(u"宛先"_s), 3, 0, Qt::AlignTop);
    g->addWidget(DBM_SEIKYUSAKI, 3, 1, 2, 1);
    g->addWidget(caption(u"自社担当"_s), 5, 0);
    g->addWidget(row({DBE_SEIKYU_TANTO, caption(u"単価区分"_s), DBCB_TAX_KUBUN, caption(u"合計区分"_s), DBCB_TAX_OUT,
                      caption(u"端数処理"_s), DBCB_HASU_SYORI}),
                 5, 1);
    g->addWidget(caption(u"請求No"_s), 0, 2);
    g->addWidget(row({DBE_SEIKYU_NO, L_LOCK}), 0, 3);
    g->addWidget(caption(u"請求日"_s), 1, 2);
    g->addWidget(DBE_HAKKO_DATE, 1, 3);
    g->addWidget(caption(u"入金予定日"_s), 2, 2);
    g->addWidget(DBE_NYUKIN_YOTEI, 2, 3);
    g->addWidget(row({CB_SUMI_FLG, CB_SAIHAKKO_FLG}), 3, 3);
    g->setColumnStretch(1, 1);
    g->setColumnMinimumWidth(3, 220);
    return header;
}

QWidget *TF_seikyu_sub::buildTotals()
{
    ds::ClientDataSet &r = module().CDS_SEIKYU;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("P_TOTAL"));
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    auto caption = [](const QString &text) {
        auto *c = new CaptionPanel(text);
        c->setFixedSize(80, 22);
        return c;
    };
    auto amount = [this](const char *field, const QString &hint) {
        DBEdit *e = edit(QString::fromLatin1(field), ImeMode::Close, hint);
        e->setFixedSize(110, 22);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    auto shown = [&r](const char *field) {
        auto *e = new DBEdit(r, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        paintBase(e, MainLink::readOnlyColour());
        e->setFixedSize(110, 22);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    DBE_S_BE_NEBIKI = amount("S_BE_NEBIKI", u"税前値引き額を入力します。"_s);
    DBE_S_SYOKEI = shown("S_SYOKEI");
    DBE_S_SYOKEI_HIKAZEI = shown("S_SYOKEI_HIKAZEI");
    DBE_TAX_RITSU = amount("TAX_RITSU", u"消費税率を入力します。"_s);
    DBE_TAX_RITSU->setFixedWidth(50);
    DBE_S_TAX = amount("S_TAX", u"消費税額を入力します。"_s);
    DBE_S_AF_NEBIKI = amount("S_AF_NEBIKI", u"税後値引き額を入力します。"_s);
    DBE_S_GOKEI = shown("S_GOKEI");
    CB_TAX_MANUAL_FLG = new QCheckBox(u"手動計算(&M)"_s);
    CB_TAX_MANUAL_FLG->setObjectName(QStringLiteral("CB_TAX_MANUAL_FLG"));
    CB_TAX_MANUAL_FLG->setToolTip(u"消費税を手動入力します。"_s);
    connect(CB_TAX_MANUAL_FLG, &QCheckBox::clicked, this, &TF_seikyu_sub::CB_TAX_MANUAL_FLGClick);
    L_TAX = new QLabel(u"消費税等"_s);
    L_TAX->setObjectName(QStringLiteral("L_TAX"));
    // L_TAX stands where the other rows have their caption.
    auto *taxBox = new QWidget;
    auto *tb = new QHBoxLayout(taxBox);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->addWidget(L_TAX);
    L_TAX->setFixedSize(80, 22);
    L_TAX->setAlignment(Qt::AlignCenter);
    // A label paints the window colour of its palette only with this on; otherwise the title
    // colour would not show.
    L_TAX->setAutoFillBackground(true);
    QPalette lp = L_TAX->palette();
    lp.setColor(QPalette::Window, setting(&MainSettings::TitleColor, QColor(0x4D, 0x4D, 0x4D)));
    lp.setColor(QPalette::WindowText, setting(&MainSettings::TitleFontColor, Qt::white));
    L_TAX->setPalette(lp);

    auto *rate = new QWidget;
    auto *rh = new QHBoxLayout(rate);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->setSpacing(2);
    rh->addWidget(DBE_TAX_RITSU);
    rh->addWidget(new QLabel(u"％"_s));
    rh->addStretch(1);

    // The caption uses n and the box beside it n++, so a pair shares one row. Eight rows, 0 to 7,
    // leave n at 8, and the stretch on that empty row takes the spare height and keeps the others
    // together at the top.
    int n = 0;
    g->addWidget(caption(u"値引き"_s), n, 0);
    g->addWidget(DBE_S_BE_NEBIKI, n++, 1);
    g->addWidget(caption(u"小計"_s), n, 0);
    g->addWidget(DBE_S_SYOKEI, n++, 1);
    g->addWidget(caption(u"うち非課税"_s), n, 0);
    g->addWidget(DBE_S_SYOKEI_HIKAZEI, n++, 1);
    g->addWidget(caption(u"消費税率"_s), n, 0);
    g->addWidget(rate, n++, 1);
    g->addWidget(taxBox, n, 0);
    g->addWidget(DBE_S_TAX, n++, 1);
    g->addWidget(CB_TAX_MANUAL_FLG, n++, 1);
    g->addWidget(caption(u"値引き"_s), n, 0);
    g->addWidget(DBE_S_AF_NEBIKI, n++, 1);
    g->addWidget(caption(u"合計"_s), n, 0);
    g->addWidget(DBE_S_GOKEI, n++, 1);
    g->setRowStretch(n, 1);
    return panel;
}

// Each call makes a new bar, but the actions on it are shared, so A_REC_COUNTExecute enables or
// disables the arrows wherever they are shown.
QWidget *TF_seikyu_sub::navigationBar()
{
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_FIRST, A_PRIOR, A_NEXT, A_LAST}) bar->addAction(a);
    return bar;
}

// ---------------------------------------------------------------------------
// Showing

void TF_seikyu_sub::FormShow()
{
    // A showing starts with the close check on and nothing committed. openInvoice returns this
    // commit flag, so it must be false until a save sets it.
    SetCloseChkFlg(true);
    SetCommitFlg(false);
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // Column widths are fitted only where no saved layout file exists, so widths the user has
    // stored are left alone.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"BIKOU"_s);
    A_PIC_LIST->trigger();
    {
        // Signals are blocked while the boxes are filled from the record, so that loading them
        // sets off no handler. An absent value reads as an empty text and leaves its box
        // unchecked.
        const QSignalBlocker b1(CB_SUMI_FLG), b2(CB_SAIHAKKO_FLG), b3(CB_TAX_MANUAL_FLG);
        CB_SUMI_FLG->setChecked(invoiceValue("SUMI_FLG").toString() == kIssued);
        CB_SAIHAKKO_FLG->setChecked(invoiceValue("SAIHAKKO_FLG").toString() == kReissued);
        CB_TAX_MANUAL_FLG->setChecked(invoiceValue("TAX_MANUAL_FLG").toString() == seikyu::ManualTax);
    }
    L_TAX->setText(invoiceValue("TAX_KUBUN").toString() == seikyu::TaxIncluded ? u"内消費税等"_s : u"消費税等"_s);
    // The discounts the tax modes forbid are closed from the start.
    applyTaxOut();
    // Runs after applyTaxOut, which opens DBE_S_BE_NEBIKI in both its branches; with tax-included
    // prices this call closes it again.
    applyTaxKubun();
    A_TAX_MODE_CHANGE->trigger();
    // Locking needs both the company's setting and the flag of the invoice. It comes after the tax
    // calls because applyTaxKubun can enable DBCB_TAX_OUT, which has to end up disabled in a
    // locked invoice.
    if (companyLocked() && invoiceValue("LOCK_FLG").toString() == kLocked) A_LOCK->trigger();
    A_CALC_TANKA_NUKI_ONOFF->trigger();
    ds::ClientDataSet &m = module().CDS_S_MIDASHI;
    try {
        // A move stopped by ds::Abort is passed over without a message, and the window still
        // opens.
        if (m.isActive() && !m.isEmpty()) m.first();
    } catch (const ds::Abort &) {
    }
    A_REC_COUNT->trigger();
    // Remembered as the page to be left, for the next PageControl1Change.
    m_page = PageControl1->currentIndex();
    RxDBGrid1->setFocus();
}

bool TF_seikyu_sub::companyLocked() const { return companyText("S_SUMI_FLG") == kLocked; }

// The lock label itself holds the state. isHidden asks for the label's own flag, so the answer
// holds while the window is not yet on screen, when isVisible would be false.
bool TF_seikyu_sub::locked() const { return !L_LOCK->isHidden(); }

QVariant TF_seikyu_sub::invoiceValue(const char *field) const
{
    // No record and an unknown field both give an invalid QVariant. Its isNull is true and its
    // text is empty, so callers compare without testing first.
    const ds::ClientDataSet &s = module().CDS_SEIKYU;
    if (!hasRecord(s)) return QVariant();
    const ds::Field *f = s.findField(QString::fromLatin1(field));
    return f ? f->value() : QVariant();
}

// ---------------------------------------------------------------------------
// Save, cancel, close

bool TF_seikyu_sub::writeControls()
{
    // Stops at the first control that refuses its text; the controls after it are not written.
    for (DataControl *c : DataControl::controlsIn(this))
        if (!c->updateRecord()) return false;
    return true;
}

bool TF_seikyu_sub::validate()
{
    // Without a record the answer is false and no message appears. The dates are then checked one
    // at a time, and the focus goes to the box that has to be filled in.
    if (!hasRecord(module().CDS_SEIKYU)) return false;
    if (invoiceValue("HAKKO_DATE").isNull()) {
        Msg::Warning(noIssueDateText(), this);
        DBE_HAKKO_DATE->setFocus();
        return false;
    }
    if (invoiceValue("NYUKIN_YOTEI").isNull()) {
        Msg::Warning(noPaymentDateText(), this);
        DBE_NYUKIN_YOTEI->setFocus();
        return false;
    }
    return true;
}

// Amounts are checked once the typed lines are posted and the totals made of
// them; a refused line shows on its own tab.
bool TF_seikyu_sub::prepareSave()
{
    // The refused row is recognised by the address of its data set. If that is neither of the two
    // lines sets, the page stays as it is; the result itself comes from AMOUNTS_IN_RANGE.
    const ds::ClientDataSet *refused = module().amountPastRange().row.dataSet;
    if (refused == &module().CDS_S_NINKU) PageControl1->setCurrentWidget(TabSheet2);
    else if (refused == &module().CDS_S_BETTO) PageControl1->setCurrentWidget(TabSheet3);
    return module().AMOUNTS_IN_RANGE();
}

void TF_seikyu_sub::beforeStore()
{
    ds::ClientDataSet &s = module().CDS_SEIKYU;
    // Editing is started only from Browse; a record already being edited or inserted keeps its
    // state. An unchecked box is stored as null, not as an empty text.
    if (s.state() == ds::DataSetState::Browse) s.edit();
    s.fieldByName(u"SUMI_FLG"_s).setValue(CB_SUMI_FLG->isChecked() ? QVariant(kIssued) : QVariant());
}

bool TF_seikyu_sub::mayDiscard()
{
    // A printed invoice of a locking company is registered, not dropped.
    ds::ClientDataSet &s = module().CDS_SEIKYU;
    // What is still typed is written and posted first, so that the test below sees the current
    // record. A control that refuses does not stop this, as the result is not used.
    writeControls();
    attempt([&] {
        if (editing(s)) s.post();
    }, this);
    // FormShow locks the window when the flag is already 1, so a flag of 1 in an unlocked window
    // was set since the showing. An invoice with LOCK_FLG empty at opening and 1 now is refused;
    // one that was 1 from the start may be closed.
    if (companyLocked() && invoiceValue("LOCK_FLG").toString() == kLocked && !locked()) {
        Msg::Warning(printedText(), this);
        return false;
    }
    return true;
}

void TF_seikyu_sub::CancelAndClose()
{
    TDM_db_seikyu &k = module();
    // All four data sets drop their unsaved changes together, so that no lines of a cancelled
    // invoice stay behind in the module. The close check goes off afterwards, as there is nothing
    // left to ask about.
    for (ds::ClientDataSet *d : {&k.CDS_SEIKYU, &k.CDS_S_MIDASHI, &k.CDS_S_NINKU, &k.CDS_S_BETTO}) d->cancelUpdates();
    SetCloseChkFlg(false);
}

// ---------------------------------------------------------------------------
// Tax and locked display

void TF_seikyu_sub::DS_SEIKYUDataChange(const ds::Field &field)
{
    // Reached through the handlers the constructor wraps, so the module has already reacted to the
    // new value. Other fields are ignored.
    if (field.name() == QLatin1String("TAX_KUBUN")) {
        applyTaxKubun();
        A_CALC_TANKA_NUKI_ONOFF->trigger();
    } else if (field.name() == QLatin1String("TAX_OUT")) {
        applyTaxOut();
    }
}

void TF_seikyu_sub::applyTaxKubun()
{
    // face is the look of a closed box, window that of an open one. Tax-included prices close the
    // discount before tax and open the one after it.
    const QColor window = palette().color(QPalette::Base), face = palette().color(QPalette::Button);
    if (invoiceValue("TAX_KUBUN").toString() == seikyu::TaxIncluded) {
        DBE_S_BE_NEBIKI->setEnabled(false);
        paintBase(DBE_S_BE_NEBIKI, face);
        DBE_S_AF_NEBIKI->setEnabled(true);
        paintBase(DBE_S_AF_NEBIKI, window);
        L_TAX->setText(u"内消費税等"_s);
    } else {
        DBE_S_BE_NEBIKI->setEnabled(true);
        paintBase(DBE_S_BE_NEBIKI, window);
        DBCB_TAX_OUT->setEnabled(true);
        L_TAX->setText(u"消費税等"_s);
    }
}

void TF_seikyu_sub::applyTaxOut()
{
    const QColor window = palette().color(QPalette::Base), face = palette().color(QPalette::Button);
    // A total without tax leaves only the discount before tax open. Any other value, null
    // included, opens both boxes.
    if (invoiceValue("TAX_OUT").toString() == seikyu::TaxExcludedTotal) {
        DBE_S_BE_NEBIKI->setEnabled(true);
        paintBase(DBE_S_BE_NEBIKI, window);
        DBE_S_AF_NEBIKI->setEnabled(false);
        paintBase(DBE_S_AF_NEBIKI, face);
    } else {
        DBE_S_BE_NEBIKI->setEnabled(true);
        paintBase(DBE_S_BE_NEBIKI, window);
        DBE_S_AF_NEBIKI->setEnabled(true);
        paintBase(DBE_S_AF_NEBIKI, window);
    }
}

void TF_seikyu_sub::A_TAX_MODE_CHANGEExecute()
{
    // The record decides, not the check box, and a lock overrides it. When the tax is not manual
    // the box can still be clicked, for example to copy the amount, but Tab skips it.
    const bool manual = invoiceValue("TAX_MANUAL_FLG").toString() == seikyu::ManualTax && !locked();
    DBE_S_TAX->setReadOnly(!manual);
    DBE_S_TAX->setFocusPolicy(manual ? Qt::StrongFocus : Qt::ClickFocus);
    paintBase(DBE_S_TAX, manual ? palette().color(QPalette::Base) : MainLink::readOnlyColour());
}

void TF_seikyu_sub::CB_TAX_MANUAL_FLGClick()
{
    if (!shown() || !isActiveWindow()) return;
    ds::ClientDataSet &s = module().CDS_SEIKYU;
    if (!hasRecord(s)) return;
    try {
        if (s.state() == ds::DataSetState::Browse) s.edit();
        // Switching to manual sets the flag and recalculates nothing here, so typing starts from
        // the tax already there. Switching back clears the flag before CALC_S_TOTAL, so that the
        // totals are made with manual tax already off.
        if (CB_TAX_MANUAL_FLG->isChecked()) {
            s.fieldByName(u"TAX_MANUAL_FLG"_s).setValue(seikyu::ManualTax);
        } else {
            s.fieldByName(u"TAX_MANUAL_FLG"_s).clear();
            module().CALC_S_TOTAL();
        }
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    }
    // Runs after an error too, so the tax box follows what the record holds.
    A_TAX_MODE_CHANGE->trigger();
}

void TF_seikyu_sub::CB_SAIHAKKO_FLGClick()
{
    if (!shown() || !isActiveWindow()) return;
    ds::ClientDataSet &s = module().CDS_SEIKYU;
    if (!hasRecord(s)) return;
    attempt([&] {
        if (s.state() == ds::DataSetState::Browse) s.edit();
        s.fieldByName(u"SAIHAKKO_FLG"_s).setValue(CB_SAIHAKKO_FLG->isChecked() ? QVariant(kReissued) : QVariant());
    }, this);
}

void TF_seikyu_sub::A_LOCKExecute()
{
    // The label is shown first because locked() reads it, and the trigger at the end needs that
    // answer to keep the tax box read-only whatever the manual flag says. The method only closes
    // controls; it has no way back.
    L_LOCK->show();
    // The casts give the braced list a single element type, DBEdit *, without which the loop could
    // not deduce it.
    for (DBEdit *e : {DBE_SEIKYU_TANTO, DBE_SEIKYU_NO, static_cast<DBEdit *>(DBE_HAKKO_DATE),
                      static_cast<DBEdit *>(DBE_NYUKIN_YOTEI), DBE_S_BE_NEBIKI, DBE_S_TAX, DBE_S_AF_NEBIKI, DBE_BIKOU2,
                      DBE_TAX_RITSU, DBE_SEIKYU_Y, DBE_SEIKYU_M, DBE_S_DATE, DBE_E_DATE})
        e->setReadOnly(true);
    for (DBMemo *m : {DBM_SEIKYUSAKI, DBM_BIKOU}) m->setReadOnly(true);
    // A read-only list: it shows the value and takes no choice.
    for (DBComboBox *c : {DBCB_HASU_SYORI, DBCB_TAX_KUBUN, DBCB_TAX_OUT}) c->setEnabled(false);
    for (TF_seikyu_sub_grid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->setLocked(true);
    for (QCheckBox *c : {CB_SAIHAKKO_FLG, CB_SUMI_FLG, CB_TAX_MANUAL_FLG}) c->setEnabled(false);
    for (QAction *a : {A_INSERT, A_DELETE, A_SYUKEI, A_UP_S_MIDASHI, A_DOWN_S_MIDASHI, A_CALC_TANKA_NUKI})
        a->setEnabled(false);
    A_TAX_MODE_CHANGE->trigger();
}

// ---------------------------------------------------------------------------
// Headings and pages

void TF_seikyu_sub::A_REC_COUNTExecute()
{
    const ds::ClientDataSet &m = module().CDS_S_MIDASHI;
    // A closed data set counts as empty. With 3 headings, row 1 turns off first and prior, row 2
    // leaves all four on and row 3 turns off next and last; with 0 or 1 heading all are off.
    const int n = m.isActive() ? m.recordCount() : 0;
    const int r = m.isActive() ? m.recNo() : 0;
    bool first = true, prior = true, next = true, last = true;
    if (n <= 1) first = prior = next = last = false;
    else if (r >= n) next = last = false;
    else if (r <= 1) first = prior = false;
    A_FIRST->setEnabled(first);
    A_PRIOR->setEnabled(prior);
    A_NEXT->setEnabled(next);
    A_LAST->setEnabled(last);
}

void TF_seikyu_sub::moveHeading(void (ds::ClientDataSet::*step)())
{
    ds::ClientDataSet &m = module().CDS_S_MIDASHI;
    if (!m.isActive() || m.isEmpty()) return;
    attempt([&] {
        // Typed lines are posted while their heading is still the current one. An exception here
        // skips the step as well, so the heading does not move away from lines left unposted.
        for (TF_seikyu_sub_grid *g : {RxDBGrid2, RxDBGrid3}) g->postPending();
        (m.*step)();
        A_REC_COUNT->trigger();
        module().CDS_S_NINKUAfterPost();
    }, this);
    if (PageControl1->currentIndex() == 1) A_PIC_LIST->trigger();
}

void TF_seikyu_sub::PageControl1Change(int index)
{
    // Leaving a lines page keeps its grid's layout.
    if (m_page == 1) saveGridLayout(RxDBGrid2);
    if (m_page == 2) saveGridLayout(RxDBGrid3);
    // Set only after the two tests above, which need the page being left, and before the return
    // below, so that it is also right for a change made before the window is shown.
    m_page = index;
    if (!shown()) return;
    attempt([&] {
        // All three grids post, since a pending row may be in any of them. An exception ends the
        // sequence, and the count and the module's handler are not run.
        RxDBGrid1->postPending();
        RxDBGrid2->postPending();
        RxDBGrid3->postPending();
        A_REC_COUNT->trigger();
        module().CDS_S_NINKUAfterPost();
    }, this);
    // Page 0 gives null, as its grid is fitted in FormShow. The local name hides the method
    // shown() from here on.
    TF_seikyu_sub_grid *shown = index == 1 ? RxDBGrid2 : index == 2 ? RxDBGrid3 : nullptr;
    if (shown && (shown->LayoutFile().isEmpty() || !QFileInfo::exists(shown->LayoutFile())))
        MainHelpers::GRID_COLWIDTH_CONTROL(shown, u"BIKOU"_s);
    if (index == 1) A_PIC_LIST->trigger();
}

QString TF_seikyu_sub::layoutPath(int n) const
{
    const QString folder = MainLink::settings().GRIDPass;
    if (folder.isEmpty()) return QString();
    // Each number has its own file: 2 gives F_seikyu_sub2.grd in the layout folder. Without a
    // folder the path is empty, which saveGridLayout takes as nothing to write.
    return folder + QStringLiteral("/F_seikyu_sub%1.grd").arg(n);
}

void TF_seikyu_sub::saveGridLayout(TF_seikyu_sub_grid *grid) const
{
    const QString path = grid->LayoutFile();
    if (path.isEmpty()) return;
    grid->SaveToFile(path);
}

// ---------------------------------------------------------------------------
// Dates, F4 and the information dialogs

void TF_seikyu_sub::pickHeaderDate(DBComboEdit *edit, const QString &field, const QString &caption)
{
    if (locked()) return;
    ds::ClientDataSet &s = module().CDS_SEIKYU;
    if (!hasRecord(s)) return;
    // Typed text goes into the field first, so the calendar can open on the date just typed and
    // not on the stored one.
    edit->updateRecord();
    const QVariant v = s.fieldByName(field).value();
    auto *F_calendar = new TF_calendar(this);
    F_calendar->setWindowTitle(caption);
    F_calendar->SetDate(v.isNull() ? QDate::currentDate() : v.toDateTime().date());
    Msg::Exec(F_calendar);
    if (F_calendar->OkFlg()) {
        // Only a confirmed calendar changes the field, to midnight of the chosen day. The reload
        // follows even after an error, so that the box shows what the field really holds.
        try {
            if (s.state() == ds::DataSetState::Browse) s.edit();
            s.fieldByName(field).setValue(QDateTime(F_calendar->CalendarDate(), QTime(0, 0)));
        } catch (const ds::DataSetError &e) {
            Msg::Error(e.message(), this);
        }
        edit->reload();
    }
    delete F_calendar;
}

void TF_seikyu_sub::A_HAKKO_DATEExecute() { pickHeaderDate(DBE_HAKKO_DATE, u"HAKKO_DATE"_s, u"請求日"_s); }
void TF_seikyu_sub::A_NYUKIN_YOTEIExecute() { pickHeaderDate(DBE_NYUKIN_YOTEI, u"NYUKIN_YOTEI"_s, u"入金予定日"_s); }

void TF_seikyu_sub::A_LISTExecute()
{
    // The focus can sit in a child of the box or grid, such as a cell editor, so ancestors are
    // tested as well. With the focus elsewhere, or nowhere, nothing happens.
    QWidget *f = QApplication::focusWidget();
    auto within = [f](const QWidget *w) { return f && w && (f == w || w->isAncestorOf(f)); };
    if (within(DBE_HAKKO_DATE)) A_HAKKO_DATE->trigger();
    else if (within(DBE_NYUKIN_YOTEI)) A_NYUKIN_YOTEI->trigger();
    else if (within(RxDBGrid1)) RxDBGrid1EditButtonClick();
    else if (within(RxDBGrid2)) RxDBGrid2EditButtonClick();
    else if (within(RxDBGrid3)) RxDBGrid3EditButtonClick();
}

void TF_seikyu_sub::A_CUST_INFOExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_CUSTMOR")) || !module().CDS_SEIKYU.isActive()) return;
    Hourglass wait;
    auto *F_custmor_sub = new TF_custmor_sub(this);
    F_custmor_sub->SetCustId(invoiceValue("CUST_ID").toString());
    F_custmor_sub->SetCustCd(invoiceValue("CUST_CD").toString());
    F_custmor_sub->SetMode(Mode::Edit);
    // The wait cursor covers building the dialog, not using it. One override is taken off for the
    // dialog and one put back after it, so Qt's cursor stack is as deep as before when wait goes
    // out of scope.
    QGuiApplication::restoreOverrideCursor();
    Msg::Exec(F_custmor_sub);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    delete F_custmor_sub;
}

void TF_seikyu_sub::A_BASYO_INFOExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_BASYO")) || !module().CDS_SEIKYU.isActive()) return;
    Hourglass wait;
    auto *F_basyo_sub = new TF_basyo_sub(this);
    F_basyo_sub->SetBasyoId(invoiceValue("BASYO_ID").toString());
    F_basyo_sub->SetBasyoCd(invoiceValue("BASYO_CD").toString());
    F_basyo_sub->SetMode(Mode::Edit);
    QGuiApplication::restoreOverrideCursor();
    Msg::Exec(F_basyo_sub);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Deleted at once; as a child of this window the dialog would otherwise stay until the window
    // is destroyed.
    delete F_basyo_sub;
}

void TF_seikyu_sub::A_JISSEKI_GENBAExecute()
{
    const ds::ClientDataSet &m = module().CDS_S_MIDASHI, &r = module().CDS_SEIKYU;
    if (!m.isActive() || m.isEmpty() || !r.isActive() || r.isEmpty()) return;
    // The id comes from the current heading and the period from the invoice, so both need a
    // record. A heading without GENBA_ID opens nothing.
    const QString id = m.fieldByName(u"GENBA_ID"_s).asString();
    if (id.isEmpty()) return;
    // The invoice is not aggregated again: that is "集計 ［F5］".
    TF_jisseki_genba_sub d(this);
    d.SetGenbaId(id);
    d.SetStartDate(r.fieldByName(u"S_DATE"_s).asDateTime());
    d.SetEndDate(r.fieldByName(u"E_DATE"_s).asDateTime());
    Msg::Exec(&d);
}

void TF_seikyu_sub::A_GENBA_INFOExecute()
{
    const ds::ClientDataSet &m = module().CDS_S_MIDASHI;
    if (!MainLink::mayOpen(QStringLiteral("A_M_GENBA")) || !m.isActive() || m.isEmpty()) return;
    // A heading without an id has no master record to show, so the command ends before a dialog is
    // built. Unlike the two dialogs above, this one lives on the stack and needs no delete.
    const QString id = m.fieldByName(u"GENBA_ID"_s).asString();
    if (id.isEmpty()) return;
    Hourglass wait;
    TF_genba_sub d(this);
    d.SetGenbaId(id);
    d.SetGenbaCd(m.fieldByName(u"GENBA_CD"_s).asString());
    d.SetMode(Mode::Edit);
    QGuiApplication::restoreOverrideCursor();
    Msg::Exec(&d);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

#include "moc_TF_seikyu_sub.cpp"
