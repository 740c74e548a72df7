/*
 * Edits one site, with its billing and pay patterns, extra items and allowances, in a modal dialog
 * over the shared datasets of DM_db_m. The caller sets ids and mode first; afterDataSetOpen then
 * fills what the bound controls do not cover, and beforeStore writes the left panel's check boxes
 * back into the record. The toolbar acts on the page showing, so page changes, edits and deletions
 * end in a recount that enables or disables its buttons. Since the datasets are shared, mayOpen
 * refuses a second dialog while the global pointer is set.
 */
#include "TF_genba_sub.h"

#include "CodeTableFields.h"
#include "PatternCards.h"
#include "PatternGrids.h"
#include "TF_betto_list.h"
#include "TF_cust_list.h"
#include "TF_genba_copy.h"
#include "TF_g_syozoku_list.h"
#include "TF_kanseikan_list.h"
#include "TF_teate_list.h"

#include "core/CodeTables.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/TDM_trigger.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_zip.h"
#include "platform/Shell.h"
#include "ui/DbTextControls.h"
#include "ui/DialogParts.h"
#include "ui/DetailGrid.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/PickerDialog.h"
#include "ui/TF_calendar.h"
#include "ui/Theme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Set by the constructor and cleared by the destructor of the same dialog; mayOpen takes a set
// pointer to mean that an editor is open.
QPointer<TF_genba_sub> F_genba_sub;

namespace {

using DialogParts::inRow;
using DialogParts::note;
using DialogParts::sized;

// These are the column names of the record as well as the endings of the check box names. The
// position, Sunday being 0, ties together this list, kDayCaptions and CB_WEEK, so all three have
// to keep one order.
const char *const kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char *const kDayCaptions[] = {"日", "月", "火", "水", "木", "金", "土"};

// Shows a name that belongs to a code field. Without a focus policy the Tab key passes over it,
// and its text comes from showNames, not from a binding.
QLineEdit *nameBox(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    e->setPalette(p);
    return e;
}

QWidget *page(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

bool editing(const ds::ClientDataSet &d)
{
    return d.isEditing();
}

// Makes the current row writable before a field is set. A row already being inserted or edited is
// left as it is, so values entered so far are kept. An empty dataset has no row to edit and gets a
// new one.
void editRow(ds::ClientDataSet &d)
{
    if (d.state() != ds::DataSetState::Browse) return;
    if (d.isEmpty()) d.append(); else d.edit();
}

// The cell editor of a grid is open.
bool cellEditorOpen(const QWidget *grid)
{
    QWidget *f = QApplication::focusWidget();
    return f && f != grid && grid->isAncestorOf(f) && qobject_cast<QLineEdit *>(f);
}

}

// Tests the user's right first and an open editor second, and shows the reason itself, so a caller
// that gets false has nothing more to tell.
bool TF_genba_sub::mayOpen(QWidget *parent)
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_GENBA"))) {
        Msg::Warning(PickerDialog::noRightText(), parent);
        return false;
    }
    if (F_genba_sub) {
        Msg::Warning(PickerDialog::editorOpenText(), parent);
        return false;
    }
    return true;
}

// Runs the dialog for one site and returns whether something was saved. A refused opening gives
// false as well, so callers can use the result to decide whether to read their list again.
bool TF_genba_sub::open(const QString &genbaId, const QString &genbaCd, const QString &custId,
                        const QString &basyoId, QWidget *parent)
{
    if (!mayOpen(parent)) return false;
    // The main window is the Qt parent, yet the pointer owns the dialog: deleting it on return
    // also takes it off the parent's list of children, so it is not deleted twice. Its destructor
    // then frees the global pointer for the next opening.
    std::unique_ptr<TF_genba_sub> d(new TF_genba_sub(MainLink::window()));
    d->SetGenbaId(genbaId);
    d->SetGenbaCd(genbaCd);
    d->SetCustId(custId);
    d->SetBasyoId(basyoId);
    // An empty site id is what makes this a new site. Ids and mode have to be in place before the
    // dialog runs, because afterDataSetOpen reads them.
    d->SetMode(genbaId.isEmpty() ? Mode::New : Mode::Edit);
    Msg::Exec(d.get());
    return d->CommitFlg();
}

// The base class gets pointers to the shared datasets, so DM_db_m has to exist before this
// constructor and outlast the editing. The save function captures this while the base is still
// under construction and so must not run before the constructor is done.
TF_genba_sub::TF_genba_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_GENBA,
                  .keyField = QStringLiteral("GENBA_ID"),
                  // Posted before the site; both saves apply the site first.
                  .details = {&DM_db_m->CDS_S_PATTERN, &DM_db_m->CDS_K_PATTERN, &DM_db_m->CDS_G_S_BETTO,
                              &DM_db_m->CDS_G_S_BETTO_TSUKI, &DM_db_m->CDS_G_K_TEATE},
                  .save =
                      [this] {
                          // A new site is stored by GENBA_COMMIT. A changed one goes through
                          // GENBA_TRIGER, which is given the ids as they stand in the record at
                          // the moment of saving, not those the dialog was opened with.
                          if (isNew()) return DM_db_m->GENBA_COMMIT();
                          return DM_trigger->GENBA_TRIGER(siteText("CUST_ID"), siteText("SYOZOKU_ID"),
                                                          siteText("BASYO_ID"), siteText("GENBA_ID"),
                                                          siteText("G_SYOZOKU_ID"));
                      },
                  .failureText = conflictText(),
                  .ownLayout = true},
                 parent)
{
    if (!F_genba_sub) F_genba_sub = this;
    setObjectName(QStringLiteral("F_genba_sub"));
    // Read once and kept. The window title and the captions, hints and messages built further down
    // use it, so it has to be set before the build functions and declareChecks run.
    m_word = DM_db_m->siteWord();
    setWindowTitle(m_word + u"登録"_s);
    setMinimumSize(1024, 740);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    F_genba_sub_seikyu = new TF_genba_sub_seikyu(this);
    F_genba_sub_kyuyo = new TF_genba_sub_kyuyo(this);

    // Makes an action that belongs to the dialog. addAction on the dialog itself lets the shortcut
    // work without depending on a button, and the window context keeps the key from acting in
    // other windows. An empty key leaves the action without a shortcut.
    auto action = [this](const char *name, const QString &caption, QKeySequence key, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(hint);
        addAction(a);
        return a;
    };
    A_INSERT = action("A_INSERT", u"新規 ［F1］"_s, Qt::Key_F1, {});
    A_LOAD = action("A_LOAD", u"編集 ［F2］"_s, Qt::Key_F2, {});
    A_DELETE = action("A_DELETE", u" 削除 ［F3］ "_s, Qt::Key_F3, {});
    A_GENBA_COPY = action("A_GENBA_COPY", u"設定複写(&P)"_s, {}, u"他の"_s + m_word + u"のデータをコピーします。"_s);
    A_SEIKYU_FORM = action("A_SEIKYU_FORM", u"請求設定(&O)"_s, {}, u"請求設定をカード形式で表示します。"_s);
    A_KYUYO_FORM = action("A_KYUYO_FORM", u"給与設定(&R)"_s, {}, u"給与設定をカード形式で表示します。"_s);
    A_MAIL = action("A_MAIL", u"メール ［F5］"_s, Qt::Key_F5, u"連絡先のE-mailアドレスにメールを送信します。"_s);
    A_MAP = action("A_MAP", u"地図 ［F6］"_s, Qt::Key_F6, u"勤務地の地図を表示します。"_s);
    A_EXCEL = action("A_EXCEL", u"Excel [F8]"_s, Qt::Key_F8, u"表示している一覧をExcelに出力します。"_s);
    // These actions have no caption, key or toolbar button. The pickers of the left panel are
    // started by a field's button or by F4, and they have to exist before buildLeftPanel, which
    // connects them.
    A_CUST_LIST = action("A_CUST_LIST", {}, {}, {});
    A_BASYO_LIST = action("A_BASYO_LIST", {}, {}, {});
    A_G_SYOZOKU_LIST = action("A_G_SYOZOKU_LIST", {}, {}, {});
    A_KANSEIKAN_LIST = action("A_KANSEIKAN_LIST", {}, {}, {});
    A_START_DATE = action("A_START_DATE", {}, {}, {});
    A_END_DATE = action("A_END_DATE", {}, {}, {});
    A_YUBIN = action("A_YUBIN", {}, {}, {});
    A_BETTO_LIST = action("A_BETTO_LIST", {}, {}, {});
    A_TEATE_LIST = action("A_TEATE_LIST", {}, {}, {});
    A_CB_READ = action("A_CB_READ", {}, {}, {});
    A_RECORD_COUNT_CHK = action("A_RECORD_COUNT_CHK", {}, {}, {});
    A_COMMIT->setText(u"登録 ［F11］"_s);
    A_CANCEL->setText(u"中止 [F12]"_s);
    connect(A_GENBA_COPY, &QAction::triggered, this, &TF_genba_sub::A_GENBA_COPYExecute);
    connect(A_INSERT, &QAction::triggered, this, &TF_genba_sub::A_INSERTExecute);
    connect(A_LOAD, &QAction::triggered, this, &TF_genba_sub::A_LOADExecute);
    connect(A_DELETE, &QAction::triggered, this, &TF_genba_sub::A_DELETEExecute);
    connect(A_SEIKYU_FORM, &QAction::triggered, this, &TF_genba_sub::A_SEIKYU_FORMExecute);
    connect(A_KYUYO_FORM, &QAction::triggered, this, &TF_genba_sub::A_KYUYO_FORMExecute);
    connect(A_MAIL, &QAction::triggered, this, &TF_genba_sub::A_MAILExecute);
    connect(A_MAP, &QAction::triggered, this, &TF_genba_sub::A_MAPExecute);
    connect(A_EXCEL, &QAction::triggered, this, &TF_genba_sub::A_EXCELExecute);
    connect(A_CUST_LIST, &QAction::triggered, this, &TF_genba_sub::A_CUST_LISTExecute);
    connect(A_BASYO_LIST, &QAction::triggered, this, &TF_genba_sub::A_BASYO_LISTExecute);
    connect(A_G_SYOZOKU_LIST, &QAction::triggered, this, &TF_genba_sub::A_G_SYOZOKU_LISTExecute);
    connect(A_KANSEIKAN_LIST, &QAction::triggered, this, &TF_genba_sub::A_KANSEIKAN_LISTExecute);
    // Both dates share PickDate; the column name passed here also decides which of the two fields
    // is refreshed.
    connect(A_START_DATE, &QAction::triggered, this, [this] { PickDate(u"START_DATE"_s, u"開始日"_s); });
    connect(A_END_DATE, &QAction::triggered, this, [this] { PickDate(u"END_DATE"_s, u"終了日"_s); });
    connect(A_YUBIN, &QAction::triggered, this, &TF_genba_sub::A_YUBINExecute);
    connect(A_BETTO_LIST, &QAction::triggered, this, &TF_genba_sub::A_BETTO_LISTExecute);
    connect(A_TEATE_LIST, &QAction::triggered, this, &TF_genba_sub::A_TEATE_LISTExecute);
    connect(A_CB_READ, &QAction::triggered, this, &TF_genba_sub::A_CB_READExecute);
    connect(A_RECORD_COUNT_CHK, &QAction::triggered, this, &TF_genba_sub::A_RECORD_COUNT_CHKExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_INSERT, A_LOAD, A_DELETE, A_GENBA_COPY, A_SEIKYU_FORM, A_KYUYO_FORM, A_MAIL, A_MAP, A_EXCEL})
        ToolBar1->addAction(a);

    QWidget *left = buildLeftPanel();

    JvPageControl1 = new QTabWidget;
    JvPageControl1->setObjectName(QStringLiteral("JvPageControl1"));
    TS_SEIKYU = page("TS_SEIKYU");
    TS_KYUYO = page("TS_KYUYO");
    TS_TAI = page("TS_TAI");
    TS_SYAIN = page("TS_SYAIN");
    TS_BIKOU = page("TS_BIKOU");
    JvPageControl1->addTab(TS_SEIKYU, u"請求設定(&A) "_s);
    JvPageControl1->addTab(TS_KYUYO, u"給与設定(&B)"_s);
    JvPageControl1->addTab(TS_TAI, u"警備隊(&C)"_s);
    JvPageControl1->addTab(TS_SYAIN, u"従事した隊員(&D)"_s);
    JvPageControl1->addTab(TS_BIKOU, u"備考(&M)"_s);
    // The three build calls fill the empty tab pages. They have to come before the tab signals are
    // connected and before setUpLayouts, since those use the inner page controls and all ten
    // grids.
    buildBillingPage();
    buildPayPage();
    buildOtherPages();

    DialogParts::frame(this, {ToolBar1, modeBar()}, left, JvPageControl1, {BB_COMMIT, BB_CANCEL});

    ds::ClientDataSet &d = dataSet();
    // The names and the working hours are plain texts, not bound controls. Reloading the data,
    // changing a value and moving to another row can each make them stale, so all three signals
    // refresh them.
    connect(&d, &ds::ClientDataSet::reset, this, &TF_genba_sub::showNames);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_genba_sub::showNames);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_genba_sub::showNames);
    // Connected after the pages are in place: a QTabWidget reports a change of page as soon as its
    // first tab is added, and pagesChanged would then meet grids that do not exist yet.
    for (QTabWidget *tabs : {JvPageControl1, PC_SEIKYU, PC_KYUYO})
        connect(tabs, &QTabWidget::currentChanged, this, &TF_genba_sub::pagesChanged);

    // The checks keep pointers to the input fields, so the left panel has to be built by now.
    declareChecks();
    setUpLayouts();

    DialogParts::restoreSize(this, QSize(1024, 740));
}

// Stores the window size and lets go of what the dialog opened on the shared data module.
TF_genba_sub::~TF_genba_sub()
{
    DialogParts::storeSize(this);
    // At program end the data module may be gone before the dialog. Closing the list of assigned
    // guards matters for the next site: pagesChanged reads that list just when it is closed, so
    // one left open would still show the guards of this site.
    if (DM_db_m) {
        DM_db_m->CDS_GENBA_TAI.close();
        DM_db_m->CDS_GENBA_SYAIN.close();
    }
    // A dialog that did not register itself must not clear the entry of the one that did.
    if (F_genba_sub == this) F_genba_sub = nullptr;
}

// ---------------------------------------------------------------------------
// Building

QWidget *TF_genba_sub::buildLeftPanel()
{
    ds::ClientDataSet &d = dataSet();
    auto *left = new QWidget;
    left->setObjectName(QStringLiteral("P_LEFT"));
    left->setFixedWidth(400);
    FieldRows rows(left, 86);
    // The panel is 400 wide and the captions take 86; less another 22 this gives 292 for a field.
    // A code field of 80 with a name box of wide - 84 = 208 fills 288 of it and leaves 4 between
    // the two.
    const int wide = 400 - 86 - 22;

    // Builds a code field whose button and F4 key start the same picker action. The lambda refers
    // to local variables, which is fine because it is called inside this function alone.
    auto codeField = [&](const char *field, const char *name, const QString &hint, QAction *pick) {
        auto *e = new DBComboEdit(d, QString::fromLatin1(field));
        e->setObjectName(QString::fromLatin1(name));
        e->setUpperCase(true);
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(hint);
        connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
        onF4(e, pick);
        return e;
    };

    DBE_CD = codeEdit(u"GENBA_CD"_s, u"この"_s + m_word + u"のコード番号を入力します。　[F4]キーで自動採番します。"_s);
    // Ties the automatic numbering offered by F4 to the site table and its code column.
    setNumbering(DBE_CD, u"T_GENBA"_s, u"GENBA_CD"_s);
    // Not bound to the record. afterDataSetOpen reads the value into the box and beforeStore
    // writes it back; a box added in this way needs a line in both.
    CB_TOKUTEI_FLG = new QCheckBox(u"要有資格者(&Y)"_s);
    CB_TOKUTEI_FLG->setObjectName(QStringLiteral("CB_TOKUTEI_FLG"));
    CB_TOKUTEI_FLG->setToolTip(u"警備業法第18条の特定の種別の警備業務の場合、チェックします。"_s);
    rows.add(u"コードNo"_s, inRow({sized(DBE_CD, 100), CB_TOKUTEI_FLG}));
    DBE_GENBA_NAME_KANA = edit(u"GENBA_NAME_KANA"_s, ImeMode::Open, m_word + u"名のふりがなを入力します。"_s);
    rows.add(u"ふりがな"_s, sized(DBE_GENBA_NAME_KANA, wide));
    DBE_GENBA_NAME = edit(u"GENBA_NAME"_s, ImeMode::Open, m_word + u"名を入力します。"_s);
    rows.add(m_word + u"名"_s, sized(DBE_GENBA_NAME, wide));

    DBE_CUST_ID = codeField("CUST_ID", "DBE_CUST_ID", u"契約先のコード番号を入力します。　[F4]キーでリストを表示します。"_s,
                            A_CUST_LIST);
    E_CUST_NAME = nameBox("E_CUST_NAME");
    rows.add(u"契約先"_s, inRow({sized(DBE_CUST_ID, 80), sized(E_CUST_NAME, wide - 84)}));
    DBE_BASYO_ID = codeField("BASYO_ID", "DBE_BASYO_ID", u"請求先のコード番号を入力します。　[F4]キーでリストを表示します。"_s,
                             A_BASYO_LIST);
    E_BASYO_NAME = nameBox("E_BASYO_NAME");
    rows.add(u"請求先"_s, inRow({sized(DBE_BASYO_ID, 80), sized(E_BASYO_NAME, wide - 84)}));
    DBE_G_SYOZOKU_ID = codeField("G_SYOZOKU_ID", "DBE_G_SYOZOKU_ID",
                                 u"業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"_s, A_G_SYOZOKU_LIST);
    E_G_SYOZOKU_NAME = nameBox("E_G_SYOZOKU_NAME");
    rows.add(u"業務区分"_s, inRow({sized(DBE_G_SYOZOKU_ID, 80), sized(E_G_SYOZOKU_NAME, wide - 84)}));

    DBE_GENBA_WORK = edit(u"GENBA_WORK"_s, ImeMode::Open, u"警備内容を入力します。"_s);
    rows.add(u"警備内容"_s, sized(DBE_GENBA_WORK, wide));
    DBC_END_FLG = wordList(u"END_FLG"_s, {u"契約期間中"_s, u"契約終了"_s}, u"契約区分を選択します。"_s);
    rows.add(u"契約区分"_s, sized(DBC_END_FLG, 110));

    // Starts with an empty word list; A_CB_READExecute fills it when the dialog is shown.
    DBC_SENPO_KATAGAKI = new DBWordComboBox(d, u"SENPO_KATAGAKI"_s, {});
    DBC_SENPO_KATAGAKI->setObjectName(QStringLiteral("DBC_SENPO_KATAGAKI"));
    Ime::setMode(DBC_SENPO_KATAGAKI, ImeMode::Open);
    DBC_SENPO_KATAGAKI->setToolTip(u"先方担当者の肩書を入力します。"_s);
    rows.add(u"連絡先　肩書"_s, sized(DBC_SENPO_KATAGAKI, wide));
    DBE_SENPO_NAME = edit(u"SENPO_NAME"_s, ImeMode::Open, u"先方担当者の氏名を入力します。"_s);
    rows.add(u"氏名"_s, sized(DBE_SENPO_NAME, wide));
    DBE_SENPO_TEL = edit(u"SENPO_TEL"_s, ImeMode::Close, u"先方担当者の電話番号を入力します。"_s);
    rows.add(u"TEL"_s, sized(DBE_SENPO_TEL, 160));
    DBE_SENPO_MAIL = edit(u"SENPO_MAIL"_s, ImeMode::Close, u"先方担当者のE-mailアドレスを入力します。"_s);
    rows.add(u"E-mail"_s, sized(DBE_SENPO_MAIL, wide));

    DBE_YUBIN = new DBComboEdit(d, u"YUBIN"_s);
    DBE_YUBIN->setObjectName(QStringLiteral("DBE_YUBIN"));
    Ime::setMode(DBE_YUBIN, ImeMode::Close);
    DBE_YUBIN->setToolTip(u"郵便番号を入力します。　[F4]キーで住所検索を表示します。"_s);
    connect(DBE_YUBIN, &DBComboEdit::buttonClicked, A_YUBIN, &QAction::trigger);
    onF4(DBE_YUBIN, A_YUBIN);
    rows.add(u"勤務地　〒"_s, sized(DBE_YUBIN, 100));
    DBE_ADDRESS1 = edit(u"ADDRESS1"_s, ImeMode::Open, u"都道府県を入力します。"_s);
    rows.add(u"都道府県"_s, sized(DBE_ADDRESS1, 120));
    DBE_ADDRESS2 = edit(u"ADDRESS2"_s, ImeMode::Open, u"市区町村を入力します。"_s);
    rows.add(u"市区町村"_s, sized(DBE_ADDRESS2, wide));
    DBE_ADDRESS3 = edit(u"ADDRESS3"_s, ImeMode::Open, u"町域を入力します。"_s);
    rows.add(u"町域"_s, sized(DBE_ADDRESS3, wide));
    DBE_ADDRESS4 = edit(u"ADDRESS4"_s, ImeMode::Close, u"番地を入力します。"_s);
    rows.add(u"番地"_s, sized(DBE_ADDRESS4, wide));
    DBE_ADDRESS5 = edit(u"ADDRESS5"_s, ImeMode::Open, u"ビル名等を入力します。"_s);
    rows.add(u"ビル名等"_s, sized(DBE_ADDRESS5, wide));

    // The field name also gives the object name: START_DATE becomes DBE_START_DATE. Button and F4
    // open the calendar through the action passed in.
    auto dateField = [&](const char *field, const char *caption, QAction *pick) {
        auto *e = new DBComboEdit(d, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(QString::fromUtf8(caption) + u"を入力します。　[F4]キーでカレンダーを表示します。"_s);
        connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
        onF4(e, pick);
        return e;
    };
    DBE_START_DATE = dateField("START_DATE", "契約開始日", A_START_DATE);
    DBE_END_DATE = dateField("END_DATE", "契約終了日", A_END_DATE);
    rows.add(u"契約期間"_s, inRow({sized(DBE_START_DATE, 110), note(u"～"_s), sized(DBE_END_DATE, 110)}));

    DBE_HITSUYO_SU = edit(u"HITSUYO_SU"_s, ImeMode::Close, u"１回あたりの予定人数を入力します。"_s);
    DBE_HITSUYO_SU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.add(u"予定人数"_s, inRow({sized(DBE_HITSUYO_SU, 50), note(u"人/回"_s)}));
    auto timeField = [&](const char *field, const QString &hint) {
        auto *e = new DBTimeEdit(d, QString::fromLatin1(field));
        e->setObjectName(u"DBE_"_s + QString::fromLatin1(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(hint);
        return e;
    };
    DBE_START_TIME = timeField("START_TIME", u"勤務開始時刻を入力します。"_s);
    DBE_END_TIME = timeField("END_TIME", u"勤務終了時刻を入力します。"_s);
    // Shows the hours the record holds in KADO_JIKAN. Nothing is calculated here; showNames sets
    // the text.
    L_KADO_JIKAN = note({});
    L_KADO_JIKAN->setObjectName(QStringLiteral("L_KADO_JIKAN"));
    L_KADO_JIKAN->setMinimumWidth(50);
    L_KADO_JIKAN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.add(u"勤務時間"_s, inRow({sized(DBE_START_TIME, 60), note(u"～"_s), sized(DBE_END_TIME, 60), L_KADO_JIKAN,
                                  note(u"h"_s)}));

    DBE_Y_SYUTSUDO_MIN = edit(u"Y_SYUTSUDO_MIN"_s, ImeMode::Close, u"勤務開始の何分前までに出動確認を行うかを入力します。"_s);
    DBE_Y_SYUTSUDO_MIN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CB_KADO_KAKUNIN_FLG = new QCheckBox(u"上番確認表に表示(&J)"_s);
    CB_KADO_KAKUNIN_FLG->setObjectName(QStringLiteral("CB_KADO_KAKUNIN_FLG"));
    CB_KADO_KAKUNIN_FLG->setToolTip(u"上番確認表に表示する場合、チェックします。"_s);
    rows.add(u"出動確認"_s, inRow({sized(DBE_Y_SYUTSUDO_MIN, 50), note(u"分前まで"_s), CB_KADO_KAKUNIN_FLG}));

    // One unbound box for each day, appended in the order of kDays, so that CB_WEEK[0] is Sunday.
    // Loading, copying and saving find the column of a box by this position.
    QList<QWidget *> week;
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(kDayCaptions[i]));
        box->setObjectName(u"CB_"_s + QString::fromLatin1(kDays[i]));
        box->setToolTip(u"基本的に稼働する曜日をチェックします。"_s);
        CB_WEEK << box;
        week << box;
    }
    rows.add(u"基本稼働曜日"_s, inRow(week));

    DBE_KANSEIKAN = new DBComboEdit(d, u"KANSEIKAN"_s);
    DBE_KANSEIKAN->setObjectName(QStringLiteral("DBE_KANSEIKAN"));
    Ime::setMode(DBE_KANSEIKAN, ImeMode::Open);
    DBE_KANSEIKAN->setToolTip(u"管制担当者を入力します。　[F4]キーでリストを表示します。"_s);
    connect(DBE_KANSEIKAN, &DBComboEdit::buttonClicked, A_KANSEIKAN_LIST, &QAction::trigger);
    onF4(DBE_KANSEIKAN, A_KANSEIKAN_LIST);
    rows.add(u"管制担当者"_s, sized(DBE_KANSEIKAN, 200));
    // rowCount is the number of the first row below the last field. Giving that empty row the
    // stretch lets it take the spare height, so the fields stay together at the top when the
    // window grows.
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    setFirstField(DBE_CD);
    return left;
}

void TF_genba_sub::buildOtherPages()
{
    // Both lists use this helper: cells cannot be edited and a click selects the whole row, since
    // squads are changed through the toolbar actions and the guards are for viewing.
    auto readOnlyGrid = [](ds::ClientDataSet &data, const char *name, const QList<GridColumn> &cols) {
        auto *g = new TMultiTitleRxDBGrid;
        g->setObjectName(QString::fromLatin1(name));
        g->SetDataSet(&data);
        g->SetColumns(cols);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    RxDBGrid5 = readOnlyGrid(DM_db_m->CDS_GENBA_TAI, "RxDBGrid5",
                             {{u"TAI_CD"_s, u"コードNo"_s, 70}, {u"TAI_NAME"_s, u"警備隊"_s, 200},
                              {u"SYOZOKU_NAME"_s, u"隊員所属"_s, 120}, {u"BIKOU"_s, u"備考"_s, 200}});
    RxDBGrid5->setToolTip(u"この"_s + m_word + u"の警備隊を編集します。"_s);
    RxDBGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu offers the toolbar's own actions, so an entry is greyed out just when its button
    // is. The position arrives in coordinates of the grid's viewport, not of the grid with its
    // header, hence the mapping through viewport().
    connect(RxDBGrid5, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(A_INSERT);
        menu.addAction(A_LOAD);
        menu.addAction(A_DELETE);
        menu.exec(RxDBGrid5->viewport()->mapToGlobal(at));
    });
    // A double click stands for 編集 and follows the same enabled state, so it does nothing while
    // the list is empty.
    connect(RxDBGrid5, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_LOAD->isEnabled()) A_LOAD->trigger();
    });
    RxDBGrid6 = readOnlyGrid(DM_db_m->CDS_GENBA_SYAIN, "RxDBGrid6",
                             {{u"SYAIN_CD"_s, u"コードNo"_s, 70}, {u"SYAIN_NAME"_s, u"隊員"_s, 140},
                              {u"SYOZOKU_NAME"_s, u"所属"_s, 100}, {u"S_DATE"_s, u"開始日"_s, 90},
                              {u"E_DATE"_s, u"終了日"_s, 90}, {u"NISSU"_s, u"日数"_s, 60}});
    RxDBGrid6->setToolTip(u"この"_s + m_word + u"に配置された隊員です。（編集不可）"_s);
    setUpSquadPages();
    // The first pair spells out its type so that the braced list can be deduced. Each grid then
    // fills its page with a margin of 4.
    for (auto [pageWidget, g] : {std::pair<QWidget *, QWidget *>{TS_TAI, RxDBGrid5}, {TS_SYAIN, RxDBGrid6}}) {
        auto *v = new QVBoxLayout(pageWidget);
        v->setContentsMargins(4, 4, 4, 4);
        v->addWidget(g);
    }

    DBMemo1 = new DBMemo(dataSet(), u"BIKOU"_s);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Ime::setMode(DBMemo1, ImeMode::Open);
    DBMemo1->setToolTip(u"備考欄です。"_s);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *v = new QVBoxLayout(TS_BIKOU);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(DBMemo1);
}

void TF_genba_sub::declareChecks()
{
    // Leading and trailing blanks are removed before the test, so a code made of spaces counts as
    // missing. The name below is tested in the same way.
    addCheck({.passes = [this] { return !trimBlanks(siteText("GENBA_CD")).isEmpty(); },
              .message = u"コードNoを入力して下さい。"_s,
              .field = DBE_CD});
    addCheck({.passes = [this] { return !trimBlanks(siteText("GENBA_NAME")).isEmpty(); },
              .message = m_word + u"名を入力してください。"_s,
              .field = DBE_GENBA_NAME});
    // The id alone is not enough. The name has to be present too, which refuses an id that leads
    // to no client; the billing destination below follows the same rule.
    addCheck({.passes = [this] { return !siteText("CUST_ID").isEmpty() && !siteText("CUST_NAME").isEmpty(); },
              .message = u"契約先を選択して下さい。"_s,
              .field = DBE_CUST_ID});
    addCheck({.passes = [this] { return !siteText("BASYO_ID").isEmpty() && !siteText("BASYO_NAME").isEmpty(); },
              .message = u"請求先を選択して下さい。"_s,
              .field = DBE_BASYO_ID});
    // Looks for the entered code among the stored sites and leaves out the code that Cd() gives,
    // so a site that keeps its code does not clash with its own row.
    checkUnique({.table = u"T_GENBA"_s,
                 .column = u"GENBA_CD"_s,
                 .field = u"GENBA_CD"_s,
                 .exceptColumn = u"GENBA_CD"_s,
                 .exceptValue = [this] { return Cd(); },
                 .message = [](const QString &v) { return u"No： "_s + v + u" はすでに登録されています。"_s; },
                 .focus = DBE_CD});
    // Takes blanks off the code and the name at the save, in keeping with the checks above, which
    // ignore them as well.
    trimOnSave({u"GENBA_CD"_s, u"GENBA_NAME"_s});
}

// Grid n's layout in "F_genba_sub<n>.grd": loaded when the file exists;
// written when its page hides (grids 2, 3, 4, 5, 6, 8, 9, whatever GridSave
// says) and, with GridSave "True", at the close for grids 1 and 7 and the
// grid on the page showing.
void TF_genba_sub::setUpLayouts()
{
    // Goes through the grids by number, since the number is part of the name of the layout file.
    for (int n = 1; n <= 10; ++n) {
        TMultiTitleRxDBGrid *g = grid(n);
        MainLink::gridSetup(g, u"F_genba_sub%1"_s.arg(n));
        // A grid that was given no layout file has nothing to save and is not watched either.
        if (g->LayoutFile().isEmpty()) continue;
        const bool always = n == 1 || n == 7;
        // Asked when the layout is due to be written, not now, so it sees the setting and the page
        // of that moment. always is captured by value and stays fixed for each grid.
        g->SetLayoutFile(g->LayoutFile(), [this, g, always] {
            return MainLink::settings().SaveGrids() && (always || g->isVisibleTo(this));
        });
        // Grids 1, 7 and 10 are not written on a change of page. For the others the present
        // visibility is noted, so that pagesChanged can tell a grid that has just hidden from one
        // that was hidden before. isVisibleTo works here although the dialog itself is not shown
        // yet.
        if (n == 1 || n == 7 || n == 10) continue;
        m_gridShown.append({g, g->isVisibleTo(this)});
    }
    // Done after the loop, when the grids have been through gridSetup and the layout step.
    for (TPatternGrid *g : {RxDBGrid1, RxDBGrid3, RxDBGrid7, RxDBGrid8, RxDBGrid9}) g->ApplySettings();
}

// ---------------------------------------------------------------------------
// Showing and loading

void TF_genba_sub::showEvent(QShowEvent *e)
{
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored. The user's page must then stay as it is, so the reset to the first pages is
    // limited to a real opening.
    if (!e->spontaneous()) {
        JvPageControl1->setCurrentWidget(TS_SEIKYU);
        PC_SEIKYU->setCurrentWidget(TS_S_PATTERN);
        PC_KYUYO->setCurrentWidget(TS_K_KIHON);
        // Grid 1 is fitted here because the list in pagesChanged does not contain it. A saved
        // layout takes precedence over the fitting.
        if (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile()))
            MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"WORK_KUBUN"_s);
        A_CB_READExecute();
    }
    EditDialog::showEvent(e);
    // Needed even though the pages were set above: selecting a page that is already current sends
    // no signal, so pagesChanged may not have run and the buttons would keep their initial state.
    if (!e->spontaneous()) A_RECORD_COUNT_CHKExecute();
}

void TF_genba_sub::A_CB_READExecute()
{
    // Collects one result column as a word list in the order of the query. Blank values and
    // repeats are dropped, but the text is kept untrimmed, so two words that differ by a trailing
    // space both appear. On a database error the message is shown and the words read so far are
    // returned.
    auto distinct = [this](const QString &sql, int column) {
        QStringList out;
        try {
            fb::Query q(DM_db_m->SQLC_DB, sql);
            q.exec();
            while (q.next()) {
                const QString v = q.value(column).toString();
                if (!v.trimmed().isEmpty() && !out.contains(v)) out << v;
            }
        } catch (const fb::FbError &e) {
            Msg::Error(e.message(), this);
        }
        return out;
    };
    DBC_SENPO_KATAGAKI->setWords(distinct(u"SELECT DISTINCT SENPO_KATAGAKI FROM T_GENBA ORDER BY 1 "_s, 0));
    // The kinds of the company's billing patterns, by the first pattern of each kind.
    RxDBGrid1->SetPickList(u"WORK_KUBUN"_s,
                           distinct(u"SELECT MIN(PATTERN_ID), WORK_KUBUN FROM T_S_PATTERN_M GROUP BY WORK_KUBUN ORDER BY 1 "_s, 1));
}

// Brings the dialog in line with the record just opened. The steps build on each other: defaults
// for a new site go into the record first, then boxes and controls read it, and the derived texts
// come last.
void TF_genba_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    // Closed before the parameter is set, so that opening it runs the query with this site's id
    // instead of keeping the squads of the one before.
    DM_db_m->CDS_GENBA_TAI.close();
    DM_db_m->CDS_GENBA_TAI.setParam(u"GENBA_ID"_s, Id());
    DM_db_m->CDS_GENBA_TAI.open();
    if (isNew()) {
        // A given billing destination's client wins over the given client.
        if (!CustId.isEmpty()) d.fieldByName(u"CUST_ID"_s).setValue(CustId);
        // Has to follow the client above, since the later assignment decides which client remains.
        if (!BasyoId.isEmpty()) d.fieldByName(u"BASYO_ID"_s).setValue(BasyoId);
        DM_db_m->SeedSitePatterns();
    }
    // The unbound boxes from the record.
    CB_TOKUTEI_FLG->setChecked(siteText("TOKUTEI_FLG") == u"要資格"_s);
    // Just the mark ○ sets a box; ×, null or another text leaves it clear.
    for (int i = 0; i < 7; ++i) CB_WEEK[i]->setChecked(siteText(kDays[i]) == u"○"_s);
    CB_KADO_KAKUNIN_FLG->setChecked(siteText("KADO_KAKUNIN_FLG") == u"1"_s);
    CB_S_KYUKEI_CAL_FLG->setChecked(siteText("S_KYUKEI_CAL_FLG") == u"1"_s);
    CB_K_KYUKEI_CAL_FLG->setChecked(siteText("K_KYUKEI_CAL_FLG") == u"1"_s);
    // The defaults were written straight to the fields, so the bound controls are told to read
    // them again.
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    fillPatternNumbers();
    showNames();
}

// Writes into the record what no bound control writes.
void TF_genba_sub::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    // Fields can be set once the row is being edited or inserted; if the user changed nothing but
    // a check box, the row is still in browse state here.
    editRow(d);
    // A missing controller is stored as an empty text instead of null.
    if (d.fieldByName(u"KANSEIKAN"_s).isNull()) d.fieldByName(u"KANSEIKAN"_s).setValue(QString());
    // A cleared box is stored as null here and for KADO_KAKUNIN_FLG, while the days of the week
    // get an explicit ×. Code that searches these columns has to respect the difference.
    d.fieldByName(u"TOKUTEI_FLG"_s).setValue(CB_TOKUTEI_FLG->isChecked() ? QVariant(u"要資格"_s) : QVariant());
    for (int i = 0; i < 7; ++i) d.fieldByName(QString::fromLatin1(kDays[i])).setValue(CB_WEEK[i]->isChecked() ? u"○"_s : u"×"_s);
    d.fieldByName(u"KADO_KAKUNIN_FLG"_s).setValue(CB_KADO_KAKUNIN_FLG->isChecked() ? QVariant(u"1"_s) : QVariant());
}

bool TF_genba_sub::hasRecord() const
{
    // A new site is a record being inserted into an empty dataset.
    const ds::ClientDataSet &d = dataSet();
    return d.isActive() && (!d.isEmpty() || d.state() == ds::DataSetState::Insert);
}

// Reads a column as text and gives an empty string when there is no record, no such column or a
// null value. Callers can therefore compare without further tests, but cannot tell null from an
// empty text, and a mistyped column name passes unnoticed.
QString TF_genba_sub::siteText(const char *field) const
{
    const ds::Field *f = hasRecord() ? dataSet().findField(QString::fromLatin1(field)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TF_genba_sub::showNames()
{
    E_CUST_NAME->setText(siteText("CUST_NAME"));
    E_BASYO_NAME->setText(siteText("BASYO_NAME"));
    E_G_SYOZOKU_NAME->setText(siteText("G_SYOZOKU_NAME"));
    // Read directly and not through siteText, because the display text keeps the formatting of the
    // field while siteText returns the bare value.
    const ds::Field *hours = hasRecord() ? dataSet().findField(u"KADO_JIKAN"_s) : nullptr;
    L_KADO_JIKAN->setText(hours && !hours->isNull() ? hours->displayText() : QString());
}

// ---------------------------------------------------------------------------
// Pages and the toolbar

QWidget *TF_genba_sub::pageShowing() const
{
    // The billing and pay tabs contain page controls of their own, so the answer there is the
    // inner page. For the other tabs it is the tab itself.
    QWidget *p = JvPageControl1->currentWidget();
    if (p == TS_SEIKYU) return PC_SEIKYU->currentWidget();
    if (p == TS_KYUYO) return PC_KYUYO->currentWidget();
    return p;
}

// The numbers are those in the layout file names. Renumbering a grid would make it load the layout
// stored for another one.
TMultiTitleRxDBGrid *TF_genba_sub::grid(int n) const
{
    switch (n) {
    case 1: return RxDBGrid1;
    case 2: return RxDBGrid2;
    case 3: return RxDBGrid3;
    case 4: return RxDBGrid4;
    case 5: return RxDBGrid5;
    case 6: return RxDBGrid6;
    case 7: return RxDBGrid7;
    case 8: return RxDBGrid8;
    case 9: return RxDBGrid9;
    case 10: return RxDBGrid10;
    default: return nullptr;
    }
}

TMultiTitleRxDBGrid *TF_genba_sub::gridShowing() const
{
    // Pairs pages with grids. The notes page has no grid and gives null, which callers have to
    // expect.
    QWidget *p = pageShowing();
    const QList<QPair<QWidget *, TMultiTitleRxDBGrid *>> pages{
        {TS_S_PATTERN, RxDBGrid1}, {TS_S_BETTO, RxDBGrid2}, {TS_S_BETTO_TSUKI, RxDBGrid10},
        {TS_K_KIHON, RxDBGrid3},   {TS_K_HI_TANKA, RxDBGrid8}, {TS_K_JIKAN_TANKA, RxDBGrid9},
        {TS_K_NISSU, RxDBGrid7},   {TS_K_TEATE, RxDBGrid4},  {TS_TAI, RxDBGrid5},
        {TS_SYAIN, RxDBGrid6}};
    for (const auto &[w, g] : pages)
        if (w == p) return g;
    return nullptr;
}

// Sets 新規, 編集 and 削除 for the page showing. It has to run after anything that changes the page or
// the number of rows, or a button would stay enabled for an empty list.
void TF_genba_sub::A_RECORD_COUNT_CHKExecute()
{
    QWidget *p = pageShowing();
    if (p == TS_BIKOU) return;   // the toolbar keeps the state of the page before
    // A missing or closed dataset counts as having no rows, so the buttons stay off instead of
    // failing.
    auto rows = [](TMultiTitleRxDBGrid *g) {
        ds::ClientDataSet *d = g->DataSet();
        return d && d->isActive() ? d->visibleRowCount() : 0;
    };
    // Everything starts switched off, which is the final state for the pattern pages. With an
    // empty squad list 新規 alone is on; from the first squad on all three are.
    bool insert = false, load = false, del = false;
    QString insertHint, loadHint, deleteHint;
    if (p == TS_S_BETTO || p == TS_S_BETTO_TSUKI) {
        del = rows(p == TS_S_BETTO ? RxDBGrid2 : RxDBGrid10) > 0;
        deleteHint = u"選択している資機材を削除します。"_s;
    } else if (p == TS_K_TEATE) {
        del = rows(RxDBGrid4) > 0;
        deleteHint = u"選択している手当を削除します。"_s;
    } else if (p == TS_TAI) {
        // On a new site "新規" tells that the site is saved first.
        insert = true;
        load = rows(RxDBGrid5) > 0;
        del = rows(RxDBGrid5) > 0;
        insertHint = u"警備隊を新規登録します。"_s;
        loadHint = u"選択している警備隊を編集します。"_s;
        deleteHint = u"選択している警備隊を削除します。"_s;
    }
    A_INSERT->setEnabled(insert);
    A_INSERT->setToolTip(insertHint);
    A_LOAD->setEnabled(load);
    A_LOAD->setToolTip(loadHint);
    A_DELETE->setEnabled(del);
    A_DELETE->setToolTip(deleteHint);
    // The scroll bar of the grid shown comes with a second row.
    for (TMultiTitleRxDBGrid *g : {static_cast<TMultiTitleRxDBGrid *>(RxDBGrid2),
                                   static_cast<TMultiTitleRxDBGrid *>(RxDBGrid4), RxDBGrid5})
        if (g == gridShowing())
            g->setVerticalScrollBarPolicy(rows(g) >= 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Runs for the outer tabs and for both inner page controls, and treats a switch at either level
// alike, because it asks each grid whether it can be seen.
void TF_genba_sub::pagesChanged()
{
    // A page of grid 2, 3, 4, 5, 6, 8 or 9 that hid writes its layout.
    for (auto &[g, shown] : m_gridShown) {
        // The layout is written on the step from shown to hidden alone; the note is then renewed
        // for the next change. Going from grid 2 to grid 8 writes grid 2, and a further change
        // does not write it again until it has been shown once more.
        const bool now = g->isVisibleTo(this);
        if (shown && !now && !g->LayoutFile().isEmpty()) g->SaveToFile(g->LayoutFile());
        shown = now;
    }
    // A grid shown without a layout of its own fits one column.
    const QList<QPair<TMultiTitleRxDBGrid *, const char *>> fits{
        {RxDBGrid2, "BETTO_NAME"}, {RxDBGrid8, "WORK_KUBUN"}, {RxDBGrid9, "WORK_KUBUN"},
        {RxDBGrid4, "OUT_KUBUN"},  {RxDBGrid5, "BIKOU"}};
    // Fitting stops once a layout file exists. Grid 2 is fitted when first shown; leaving its page
    // writes the file, so the next showing keeps the widths the user set.
    TMultiTitleRxDBGrid *shown = gridShowing();
    for (const auto &[g, field] : fits)
        if (g == shown && (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile())))
            MainHelpers::GRID_COLWIDTH_CONTROL(g, QString::fromLatin1(field));
    if (shown == RxDBGrid4) fillPatternNumbers();
    // The assigned guards are read when their page is first shown, which spares the query for
    // users who do not look at it. While the dialog lives the list stays open and is not read
    // again here.
    if (shown == RxDBGrid6 && !DM_db_m->CDS_GENBA_SYAIN.isActive()) A_SYAIN_OPENExecute();
    A_RECORD_COUNT_CHKExecute();
}

void TF_genba_sub::A_INSERTExecute()
{
    // A squad belongs to a stored site, so the user is asked to save first. The button stays
    // enabled on the squad page so that this explanation can appear.
    if (isNew()) {
        Msg::Warning(m_word + u"の新規作成時はこの処理は行えません。\r\n"_s + m_word + u"を登録後に再度実行してください。"_s,
                     this);
        return;
    }
    if (pageShowing() == TS_TAI) A_TAI_INSERTExecute();
    A_RECORD_COUNT_CHKExecute();
}

void TF_genba_sub::A_LOADExecute()
{
    if (pageShowing() == TS_TAI) A_TAI_LOADExecute();
    A_RECORD_COUNT_CHKExecute();
}

// Picks the list by the page showing and recounts afterwards, since removing the last row has to
// switch 削除 off. A page without deletable rows goes straight to the recount.
void TF_genba_sub::A_DELETEExecute()
{
    QWidget *p = pageShowing();
    if (p == TS_S_BETTO) deleteRowOf(RxDBGrid2, u"選択している資機材を削除してよろしいですか？"_s);
    else if (p == TS_S_BETTO_TSUKI) deleteRowOf(RxDBGrid10, u"選択している資機材を削除してよろしいですか？"_s);
    else if (p == TS_K_TEATE) deleteRowOf(RxDBGrid4, u"選択している手当を削除してよろしいですか？"_s);
    else if (p == TS_TAI) A_TAI_DELETEExecute();
    A_RECORD_COUNT_CHKExecute();
}

// Shared by the three lists of items and allowances. A closed or empty list returns before the
// question is put, so the user is not asked about a row that does not exist.
void TF_genba_sub::deleteRowOf(DetailGrid *g, const QString &question)
{
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive() || d->visibleRowCount() == 0) return;
    g->setFocus();
    DialogParts::deleteRow(*d, question, this);
}

void TF_genba_sub::A_EXCELExecute()
{
    // On the notes page there is no grid, and the action does nothing.
    if (TMultiTitleRxDBGrid *g = gridShowing()) MainLink::excelExport(g);
}

// ---------------------------------------------------------------------------
// Mail and map

QUrl TF_genba_sub::mailLink() const { return Shell::MailLink(siteText("SENPO_MAIL"), QString(), u"\r\n\r\n"_s); }

// Joins prefecture, town, district and number without separators, as Japanese addresses are
// written: 東京都, 千代田区, 丸の内 and 1-1 give 東京都千代田区丸の内1-1. Missing parts add nothing, and the building
// name in ADDRESS5 is left out.
QUrl TF_genba_sub::mapLink() const
{
    QString place;
    for (const char *f : {"ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4"}) place += siteText(f);
    return Shell::PlaceLink(MainLink::settings().MapUrl, place);
}

void TF_genba_sub::A_MAILExecute()
{
    ToolBar1->setFocus();
    // Text still being typed is in the control, not yet in the record. mailLink reads the record,
    // so the controls hand over their text first; the map does the same with the address.
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    Shell::OpenUrl(mailLink());
}

void TF_genba_sub::A_MAPExecute()
{
    for (DataControl *c : DataControl::controlsIn(this)) c->updateRecord();
    Shell::OpenUrl(mapLink());
}

// ---------------------------------------------------------------------------
// Pickers of the left panel

void TF_genba_sub::pickCode(const char *field, DBComboEdit *edit,
                            const std::function<QString(const QString &code, bool &chosen)> &pick)
{
    // Common course of the code pickers: hand over the typed text, let the caller's function show
    // its list, then store the chosen key and refresh. The function reports through chosen whether
    // the user decided on something.
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    edit->updateRecord();
    // Derives the code column from the id column: CUST_ID gives CUST_CD, G_SYOZOKU_ID gives
    // G_SYOZOKU_CD. A field passed to this method needs a code column named by that pattern, or
    // the list opens without a code.
    const QString lookup = QString::fromLatin1(field).replace(QStringLiteral("_ID"), QStringLiteral("_CD"));
    const QString code = siteText(lookup.toLatin1().constData()).toUpper();
    bool chosen = false;
    const QString key = pick(code, chosen);
    // Cancelling is told apart from an empty key. Cancelling leaves the record alone, whereas a
    // chosen empty key clears the field to null below.
    if (!chosen) return;
    try {
        editRow(d);
        d.fieldByName(QString::fromLatin1(field)).setValue(key.isEmpty() ? QVariant() : QVariant(key));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    // The control does not follow a value set in code by itself, so it is reloaded; the cursor
    // goes behind the last character, ready for further typing.
    edit->reload();
    edit->setCursorPosition(int(edit->text().size()));
    showNames();
}

void TF_genba_sub::A_CUST_LISTExecute()
{
    pickCode("CUST_ID", DBE_CUST_ID, [this](const QString &code, bool &chosen) {
        TF_cust_list picker(this);
        const PickerDialog::Pick pick = picker.PickForCode(code);
        chosen = pick.chosen;
        return pick.key;
    });
    // A change of client can affect the billing destination, so that field is read again as well.
    DBE_BASYO_ID->reload();
}

void TF_genba_sub::A_BASYO_LISTExecute()
{
    pickCode("BASYO_ID", DBE_BASYO_ID, [this](const QString &code, bool &chosen) {
        // Narrowed to the site's client.
        const PickerDialog::Pick pick = codefields::billingDestinationPicker(siteText("CUST_ID"))->PickForCode(code);
        chosen = pick.chosen;
        return pick.key;
    });
    // The billing destination brings its client with it, so the client field has to show the one
    // now in the record.
    DBE_CUST_ID->reload();
}

void TF_genba_sub::A_G_SYOZOKU_LISTExecute()
{
    pickCode("G_SYOZOKU_ID", DBE_G_SYOZOKU_ID, [this](const QString &code, bool &chosen) {
        TF_g_syozoku_list picker(this);
        const PickerDialog::Pick pick = picker.PickForCode(code);
        chosen = pick.chosen;
        return pick.key;
    });
}

// The record keeps the controller's name and not an id, so pickCode with its id and code columns
// does not fit here.
void TF_genba_sub::A_KANSEIKAN_LISTExecute()
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    QString name;
    {
        TF_kanseikan_list picker(this);
        Msg::Exec(&picker);
        if (!picker.OkFlg) return;
        name = picker.SelectName;
    }
    editRow(d);
    d.fieldByName(u"KANSEIKAN"_s).setValue(name);
    DBE_KANSEIKAN->reload();
    DBE_KANSEIKAN->setCursorPosition(int(DBE_KANSEIKAN->text().size()));
}

void TF_genba_sub::A_YUBINExecute()
{
    if (!dataSet().isActive()) return;
    TF_zip::PickAddress(this, dataSet(), DBE_YUBIN);
}

void TF_genba_sub::PickDate(const QString &column, const QString &caption)
{
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    // Any column other than START_DATE is taken as the end date.
    DBComboEdit *field = column == QLatin1String("START_DATE") ? DBE_START_DATE : DBE_END_DATE;
    // Hands over a date typed but not yet stored, so that the calendar can start from it.
    field->updateRecord();
    TF_calendar cal(this);
    cal.setWindowTitle(caption);
    const QDateTime current = d.isEmpty() ? QDateTime() : d.fieldByName(column).value().toDateTime();
    // Without a usable date the calendar opens on today.
    cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
    Msg::Exec(&cal);
    if (!cal.OkFlg()) return;
    try {
        editRow(d);
        // The column takes a date with a time, so the chosen day is stored as midnight: 1 April
        // becomes 1 April 0:00.
        d.fieldByName(column).setValue(QDateTime(cal.CalendarDate(), QTime(0, 0)));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    field->reload();
}

// Takes over the settings of another site into the record being edited. The parts to copy come
// from the three check boxes of the copy dialog.
void TF_genba_sub::A_GENBA_COPYExecute()
{
    if (!hasRecord()) return;
    TF_genba_copy copy(this);
    Msg::Exec(&copy);
    // Paints at once, so that the area the closed dialog covered is not left stale while the
    // copying holds up the event loop.
    repaint();
    if (!copy.OkFlg) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The text is kept until the end, so that the screen is refreshed and the wait cursor removed
    // before the message appears. The refresh runs after a failure too, because some values may
    // already have been copied.
    QString failure;
    try {
        TF_genba_copy::Copy(copy.SourceId(), {.basic = copy.CB_KIHON->isChecked(),
                                              .billing = copy.CB_SEIKYU->isChecked(),
                                              .pay = copy.CB_KYUYO->isChecked()});
    } catch (const ShownError &e) {
        failure = e.message();
    }
    // The unbound boxes follow the copied values, so that the save keeps them.
    for (int i = 0; i < 7; ++i) CB_WEEK[i]->setChecked(siteText(kDays[i]) == u"○"_s);
    CB_S_KYUKEI_CAL_FLG->setChecked(siteText("S_KYUKEI_CAL_FLG") == u"1"_s);
    CB_K_KYUKEI_CAL_FLG->setChecked(siteText("K_KYUKEI_CAL_FLG") == u"1"_s);
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    fillPatternNumbers();
    showNames();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) Msg::Error(failure, this);
}

#include "moc_TF_genba_sub.cpp"
