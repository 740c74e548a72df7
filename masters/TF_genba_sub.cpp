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

QPointer<TF_genba_sub> F_genba_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }
using DialogParts::inRow;
using DialogParts::note;
using DialogParts::sized;

const char *const kDays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
const char *const kDayCaptions[] = {"日", "月", "火", "水", "木", "金", "土"};

QLineEdit *nameBox(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(L(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, MainLink::window() ? MainLink::settings().Color(&MainSettings::ReadOnlyColor)
                                                  : ui::Theme::current().readOnly);
    e->setPalette(p);
    return e;
}

QWidget *page(const char *name)
{
    auto *w = new QWidget;
    w->setObjectName(L(name));
    return w;
}

bool editing(const ds::ClientDataSet &d)
{
    return d.state() == ds::DataSetState::Edit || d.state() == ds::DataSetState::Insert;
}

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

bool TF_genba_sub::open(const QString &genbaId, const QString &genbaCd, const QString &custId,
                        const QString &basyoId, QWidget *parent)
{
    if (!mayOpen(parent)) return false;
    std::unique_ptr<TF_genba_sub> d(new TF_genba_sub(MainLink::window()));
    d->SetGenbaId(genbaId);
    d->SetGenbaCd(genbaCd);
    d->SetCustId(custId);
    d->SetBasyoId(basyoId);
    d->SetMode(genbaId.isEmpty() ? Mode::New : Mode::Edit);
    Msg::Exec(d.get());
    return d->CommitFlg();
}

TF_genba_sub::TF_genba_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_m->CDS_GENBA,
                  .keyField = QStringLiteral("GENBA_ID"),
                  // Posted before the site; both saves apply the site first.
                  .details = {&DM_db_m->CDS_S_PATTERN, &DM_db_m->CDS_K_PATTERN, &DM_db_m->CDS_G_S_BETTO,
                              &DM_db_m->CDS_G_S_BETTO_TSUKI, &DM_db_m->CDS_G_K_TEATE},
                  .save =
                      [this] {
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
    m_word = DM_db_m->siteWord();
    setWindowTitle(m_word + S("登録"));
    setMinimumSize(1024, 740);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    F_genba_sub_seikyu = new TF_genba_sub_seikyu(this);
    F_genba_sub_kyuyo = new TF_genba_sub_kyuyo(this);

    auto action = [this](const char *name, const QString &caption, QKeySequence key, const QString &hint) {
        auto *a = new QAction(caption, this);
        a->setObjectName(L(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(hint);
        addAction(a);
        return a;
    };
    A_INSERT = action("A_INSERT", S("新規 ［F1］"), Qt::Key_F1, {});
    A_LOAD = action("A_LOAD", S("編集 ［F2］"), Qt::Key_F2, {});
    A_DELETE = action("A_DELETE", S(" 削除 ［F3］ "), Qt::Key_F3, {});
    A_GENBA_COPY = action("A_GENBA_COPY", S("設定複写(&P)"), {}, S("他の") + m_word + S("のデータをコピーします。"));
    A_SEIKYU_FORM = action("A_SEIKYU_FORM", S("請求設定(&O)"), {}, S("請求設定をカード形式で表示します。"));
    A_KYUYO_FORM = action("A_KYUYO_FORM", S("給与設定(&R)"), {}, S("給与設定をカード形式で表示します。"));
    A_MAIL = action("A_MAIL", S("メール ［F5］"), Qt::Key_F5, S("連絡先のE-mailアドレスにメールを送信します。"));
    A_MAP = action("A_MAP", S("地図 ［F6］"), Qt::Key_F6, S("勤務地の地図を表示します。"));
    A_EXCEL = action("A_EXCEL", S("Excel [F8]"), Qt::Key_F8, S("表示している一覧をExcelに出力します。"));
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
    A_COMMIT->setText(S("登録 ［F11］"));
    A_CANCEL->setText(S("中止 [F12]"));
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
    connect(A_START_DATE, &QAction::triggered, this, [this] { PickDate(L("START_DATE"), S("開始日")); });
    connect(A_END_DATE, &QAction::triggered, this, [this] { PickDate(L("END_DATE"), S("終了日")); });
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
    JvPageControl1->addTab(TS_SEIKYU, S("請求設定(&A) "));
    JvPageControl1->addTab(TS_KYUYO, S("給与設定(&B)"));
    JvPageControl1->addTab(TS_TAI, S("警備隊(&C)"));
    JvPageControl1->addTab(TS_SYAIN, S("従事した隊員(&D)"));
    JvPageControl1->addTab(TS_BIKOU, S("備考(&M)"));
    buildBillingPage();
    buildPayPage();
    buildOtherPages();

    DialogParts::frame(this, {ToolBar1, modeBar()}, left, JvPageControl1, {BB_COMMIT, BB_CANCEL});

    ds::ClientDataSet &d = dataSet();
    connect(&d, &ds::ClientDataSet::reset, this, &TF_genba_sub::showNames);
    connect(&d, &ds::ClientDataSet::rowChanged, this, &TF_genba_sub::showNames);
    connect(&d, &ds::ClientDataSet::currentChanged, this, &TF_genba_sub::showNames);
    for (QTabWidget *tabs : {JvPageControl1, PC_SEIKYU, PC_KYUYO})
        connect(tabs, &QTabWidget::currentChanged, this, &TF_genba_sub::pagesChanged);

    declareChecks();
    setUpLayouts();

    DialogParts::restoreSize(this, QSize(1024, 740));
}

TF_genba_sub::~TF_genba_sub()
{
    DialogParts::storeSize(this);
    if (DM_db_m) {
        DM_db_m->CDS_GENBA_TAI.close();
        DM_db_m->CDS_GENBA_SYAIN.close();
    }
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
    const int wide = 400 - 86 - 22;

    auto codeField = [&](const char *field, const char *name, const QString &hint, QAction *pick) {
        auto *e = new DBComboEdit(d, L(field));
        e->setObjectName(L(name));
        e->setUpperCase(true);
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(hint);
        connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
        onF4(e, pick);
        return e;
    };

    DBE_CD = codeEdit(L("GENBA_CD"), S("この") + m_word + S("のコード番号を入力します。　[F4]キーで自動採番します。"));
    setNumbering(DBE_CD, L("T_GENBA"), L("GENBA_CD"));
    CB_TOKUTEI_FLG = new QCheckBox(S("要有資格者(&Y)"));
    CB_TOKUTEI_FLG->setObjectName(QStringLiteral("CB_TOKUTEI_FLG"));
    CB_TOKUTEI_FLG->setToolTip(S("警備業法第18条の特定の種別の警備業務の場合、チェックします。"));
    rows.add(S("コードNo"), inRow({sized(DBE_CD, 100), CB_TOKUTEI_FLG}));
    DBE_GENBA_NAME_KANA = edit(L("GENBA_NAME_KANA"), ImeMode::Open, m_word + S("名のふりがなを入力します。"));
    rows.add(S("ふりがな"), sized(DBE_GENBA_NAME_KANA, wide));
    DBE_GENBA_NAME = edit(L("GENBA_NAME"), ImeMode::Open, m_word + S("名を入力します。"));
    rows.add(m_word + S("名"), sized(DBE_GENBA_NAME, wide));

    DBE_CUST_ID = codeField("CUST_ID", "DBE_CUST_ID", S("契約先のコード番号を入力します。　[F4]キーでリストを表示します。"),
                            A_CUST_LIST);
    E_CUST_NAME = nameBox("E_CUST_NAME");
    rows.add(S("契約先"), inRow({sized(DBE_CUST_ID, 80), sized(E_CUST_NAME, wide - 84)}));
    DBE_BASYO_ID = codeField("BASYO_ID", "DBE_BASYO_ID", S("請求先のコード番号を入力します。　[F4]キーでリストを表示します。"),
                             A_BASYO_LIST);
    E_BASYO_NAME = nameBox("E_BASYO_NAME");
    rows.add(S("請求先"), inRow({sized(DBE_BASYO_ID, 80), sized(E_BASYO_NAME, wide - 84)}));
    DBE_G_SYOZOKU_ID = codeField("G_SYOZOKU_ID", "DBE_G_SYOZOKU_ID",
                                 S("業務区分のコード番号を入力します。　[F4]キーでリストを表示します。"), A_G_SYOZOKU_LIST);
    E_G_SYOZOKU_NAME = nameBox("E_G_SYOZOKU_NAME");
    rows.add(S("業務区分"), inRow({sized(DBE_G_SYOZOKU_ID, 80), sized(E_G_SYOZOKU_NAME, wide - 84)}));

    DBE_GENBA_WORK = edit(L("GENBA_WORK"), ImeMode::Open, S("警備内容を入力します。"));
    rows.add(S("警備内容"), sized(DBE_GENBA_WORK, wide));
    DBC_END_FLG = wordList(L("END_FLG"), {S("契約期間中"), S("契約終了")}, S("契約区分を選択します。"));
    rows.add(S("契約区分"), sized(DBC_END_FLG, 110));

    DBC_SENPO_KATAGAKI = new DBWordComboBox(d, L("SENPO_KATAGAKI"), {});
    DBC_SENPO_KATAGAKI->setObjectName(QStringLiteral("DBC_SENPO_KATAGAKI"));
    Ime::setMode(DBC_SENPO_KATAGAKI, ImeMode::Open);
    DBC_SENPO_KATAGAKI->setToolTip(S("先方担当者の肩書を入力します。"));
    rows.add(S("連絡先　肩書"), sized(DBC_SENPO_KATAGAKI, wide));
    DBE_SENPO_NAME = edit(L("SENPO_NAME"), ImeMode::Open, S("先方担当者の氏名を入力します。"));
    rows.add(S("氏名"), sized(DBE_SENPO_NAME, wide));
    DBE_SENPO_TEL = edit(L("SENPO_TEL"), ImeMode::Close, S("先方担当者の電話番号を入力します。"));
    rows.add(S("TEL"), sized(DBE_SENPO_TEL, 160));
    DBE_SENPO_MAIL = edit(L("SENPO_MAIL"), ImeMode::Close, S("先方担当者のE-mailアドレスを入力します。"));
    rows.add(S("E-mail"), sized(DBE_SENPO_MAIL, wide));

    DBE_YUBIN = new DBComboEdit(d, L("YUBIN"));
    DBE_YUBIN->setObjectName(QStringLiteral("DBE_YUBIN"));
    Ime::setMode(DBE_YUBIN, ImeMode::Close);
    DBE_YUBIN->setToolTip(S("郵便番号を入力します。　[F4]キーで住所検索を表示します。"));
    connect(DBE_YUBIN, &DBComboEdit::buttonClicked, A_YUBIN, &QAction::trigger);
    onF4(DBE_YUBIN, A_YUBIN);
    rows.add(S("勤務地　〒"), sized(DBE_YUBIN, 100));
    DBE_ADDRESS1 = edit(L("ADDRESS1"), ImeMode::Open, S("都道府県を入力します。"));
    rows.add(S("都道府県"), sized(DBE_ADDRESS1, 120));
    DBE_ADDRESS2 = edit(L("ADDRESS2"), ImeMode::Open, S("市区町村を入力します。"));
    rows.add(S("市区町村"), sized(DBE_ADDRESS2, wide));
    DBE_ADDRESS3 = edit(L("ADDRESS3"), ImeMode::Open, S("町域を入力します。"));
    rows.add(S("町域"), sized(DBE_ADDRESS3, wide));
    DBE_ADDRESS4 = edit(L("ADDRESS4"), ImeMode::Close, S("番地を入力します。"));
    rows.add(S("番地"), sized(DBE_ADDRESS4, wide));
    DBE_ADDRESS5 = edit(L("ADDRESS5"), ImeMode::Open, S("ビル名等を入力します。"));
    rows.add(S("ビル名等"), sized(DBE_ADDRESS5, wide));

    auto dateField = [&](const char *field, const char *caption, QAction *pick) {
        auto *e = new DBComboEdit(d, L(field));
        e->setObjectName(S("DBE_") + L(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(S(caption) + S("を入力します。　[F4]キーでカレンダーを表示します。"));
        connect(e, &DBComboEdit::buttonClicked, pick, &QAction::trigger);
        onF4(e, pick);
        return e;
    };
    DBE_START_DATE = dateField("START_DATE", "契約開始日", A_START_DATE);
    DBE_END_DATE = dateField("END_DATE", "契約終了日", A_END_DATE);
    rows.add(S("契約期間"), inRow({sized(DBE_START_DATE, 110), note(S("～")), sized(DBE_END_DATE, 110)}));

    DBE_HITSUYO_SU = edit(L("HITSUYO_SU"), ImeMode::Close, S("１回あたりの予定人数を入力します。"));
    DBE_HITSUYO_SU->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.add(S("予定人数"), inRow({sized(DBE_HITSUYO_SU, 50), note(S("人/回"))}));
    auto timeField = [&](const char *field, const QString &hint) {
        auto *e = new DBTimeEdit(d, L(field));
        e->setObjectName(S("DBE_") + L(field));
        Ime::setMode(e, ImeMode::Close);
        e->setToolTip(hint);
        return e;
    };
    DBE_START_TIME = timeField("START_TIME", S("勤務開始時刻を入力します。"));
    DBE_END_TIME = timeField("END_TIME", S("勤務終了時刻を入力します。"));
    L_KADO_JIKAN = note({});
    L_KADO_JIKAN->setObjectName(QStringLiteral("L_KADO_JIKAN"));
    L_KADO_JIKAN->setMinimumWidth(50);
    L_KADO_JIKAN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows.add(S("勤務時間"), inRow({sized(DBE_START_TIME, 60), note(S("～")), sized(DBE_END_TIME, 60), L_KADO_JIKAN,
                                  note(S("h"))}));

    DBE_Y_SYUTSUDO_MIN = edit(L("Y_SYUTSUDO_MIN"), ImeMode::Close, S("勤務開始の何分前までに出動確認を行うかを入力します。"));
    DBE_Y_SYUTSUDO_MIN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CB_KADO_KAKUNIN_FLG = new QCheckBox(S("上番確認表に表示(&J)"));
    CB_KADO_KAKUNIN_FLG->setObjectName(QStringLiteral("CB_KADO_KAKUNIN_FLG"));
    CB_KADO_KAKUNIN_FLG->setToolTip(S("上番確認表に表示する場合、チェックします。"));
    rows.add(S("出動確認"), inRow({sized(DBE_Y_SYUTSUDO_MIN, 50), note(S("分前まで")), CB_KADO_KAKUNIN_FLG}));

    QList<QWidget *> week;
    for (int i = 0; i < 7; ++i) {
        auto *box = new QCheckBox(S(kDayCaptions[i]));
        box->setObjectName(S("CB_") + L(kDays[i]));
        box->setToolTip(S("基本的に稼働する曜日をチェックします。"));
        CB_WEEK << box;
        week << box;
    }
    rows.add(S("基本稼働曜日"), inRow(week));

    DBE_KANSEIKAN = new DBComboEdit(d, L("KANSEIKAN"));
    DBE_KANSEIKAN->setObjectName(QStringLiteral("DBE_KANSEIKAN"));
    Ime::setMode(DBE_KANSEIKAN, ImeMode::Open);
    DBE_KANSEIKAN->setToolTip(S("管制担当者を入力します。　[F4]キーでリストを表示します。"));
    connect(DBE_KANSEIKAN, &DBComboEdit::buttonClicked, A_KANSEIKAN_LIST, &QAction::trigger);
    onF4(DBE_KANSEIKAN, A_KANSEIKAN_LIST);
    rows.add(S("管制担当者"), sized(DBE_KANSEIKAN, 200));
    rows.layout()->setRowStretch(rows.layout()->rowCount(), 1);
    setFirstField(DBE_CD);
    return left;
}

void TF_genba_sub::buildOtherPages()
{
    auto readOnlyGrid = [](ds::ClientDataSet &data, const char *name, const QList<GridColumn> &cols) {
        auto *g = new TMultiTitleRxDBGrid;
        g->setObjectName(L(name));
        g->SetDataSet(&data);
        g->SetColumns(cols);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        return g;
    };
    RxDBGrid5 = readOnlyGrid(DM_db_m->CDS_GENBA_TAI, "RxDBGrid5",
                             {{L("TAI_CD"), S("コードNo"), 70}, {L("TAI_NAME"), S("警備隊"), 200},
                              {L("SYOZOKU_NAME"), S("隊員所属"), 120}, {L("BIKOU"), S("備考"), 200}});
    RxDBGrid5->setToolTip(S("この") + m_word + S("の警備隊を編集します。"));
    RxDBGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RxDBGrid5, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(A_INSERT);
        menu.addAction(A_LOAD);
        menu.addAction(A_DELETE);
        menu.exec(RxDBGrid5->viewport()->mapToGlobal(at));
    });
    connect(RxDBGrid5, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_LOAD->isEnabled()) A_LOAD->trigger();
    });
    RxDBGrid6 = readOnlyGrid(DM_db_m->CDS_GENBA_SYAIN, "RxDBGrid6",
                             {{L("SYAIN_CD"), S("コードNo"), 70}, {L("SYAIN_NAME"), S("隊員"), 140},
                              {L("SYOZOKU_NAME"), S("所属"), 100}, {L("S_DATE"), S("開始日"), 90},
                              {L("E_DATE"), S("終了日"), 90}, {L("NISSU"), S("日数"), 60}});
    RxDBGrid6->setToolTip(S("この") + m_word + S("に配置された隊員です。（編集不可）"));
    setUpSquadPages();
    for (auto [pageWidget, g] : {std::pair<QWidget *, QWidget *>{TS_TAI, RxDBGrid5}, {TS_SYAIN, RxDBGrid6}}) {
        auto *v = new QVBoxLayout(pageWidget);
        v->setContentsMargins(4, 4, 4, 4);
        v->addWidget(g);
    }

    DBMemo1 = new DBMemo(dataSet(), L("BIKOU"));
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Ime::setMode(DBMemo1, ImeMode::Open);
    DBMemo1->setToolTip(S("備考欄です。"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *v = new QVBoxLayout(TS_BIKOU);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(DBMemo1);
}

void TF_genba_sub::declareChecks()
{
    addCheck({.passes = [this] { return !trimBlanks(siteText("GENBA_CD")).isEmpty(); },
              .message = S("コードNoを入力して下さい。"),
              .field = DBE_CD});
    addCheck({.passes = [this] { return !trimBlanks(siteText("GENBA_NAME")).isEmpty(); },
              .message = m_word + S("名を入力してください。"),
              .field = DBE_GENBA_NAME});
    addCheck({.passes = [this] { return !siteText("CUST_ID").isEmpty() && !siteText("CUST_NAME").isEmpty(); },
              .message = S("契約先を選択して下さい。"),
              .field = DBE_CUST_ID});
    addCheck({.passes = [this] { return !siteText("BASYO_ID").isEmpty() && !siteText("BASYO_NAME").isEmpty(); },
              .message = S("請求先を選択して下さい。"),
              .field = DBE_BASYO_ID});
    checkUnique({.table = L("T_GENBA"),
                 .column = L("GENBA_CD"),
                 .field = L("GENBA_CD"),
                 .exceptColumn = L("GENBA_CD"),
                 .exceptValue = [this] { return Cd(); },
                 .message = [](const QString &v) { return S("No： ") + v + S(" はすでに登録されています。"); },
                 .focus = DBE_CD});
    trimOnSave({L("GENBA_CD"), L("GENBA_NAME")});
}

// Grid n's layout in "F_genba_sub<n>.grd": loaded when the file exists;
// written when its page hides (grids 2, 3, 4, 5, 6, 8, 9, whatever GridSave
// says) and, with GridSave "True", at the close for grids 1 and 7 and the
// grid on the page showing.
void TF_genba_sub::setUpLayouts()
{
    for (int n = 1; n <= 10; ++n) {
        TMultiTitleRxDBGrid *g = grid(n);
        MainLink::gridSetup(g, S("F_genba_sub%1").arg(n));
        if (g->LayoutFile().isEmpty()) continue;
        const bool always = n == 1 || n == 7;
        g->SetLayoutFile(g->LayoutFile(), [this, g, always] {
            return MainLink::settings().SaveGrids() && (always || g->isVisibleTo(this));
        });
        if (n == 1 || n == 7 || n == 10) continue;
        m_gridShown.append({g, g->isVisibleTo(this)});
    }
    for (TPatternGrid *g : {RxDBGrid1, RxDBGrid3, RxDBGrid7, RxDBGrid8, RxDBGrid9}) g->ApplySettings();
}

// ---------------------------------------------------------------------------
// Showing and loading

void TF_genba_sub::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        JvPageControl1->setCurrentWidget(TS_SEIKYU);
        PC_SEIKYU->setCurrentWidget(TS_S_PATTERN);
        PC_KYUYO->setCurrentWidget(TS_K_KIHON);
        if (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile()))
            MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, L("WORK_KUBUN"));
        A_CB_READExecute();
    }
    EditDialog::showEvent(e);
    if (!e->spontaneous()) A_RECORD_COUNT_CHKExecute();
}

void TF_genba_sub::A_CB_READExecute()
{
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
    DBC_SENPO_KATAGAKI->setWords(distinct(S("SELECT DISTINCT SENPO_KATAGAKI FROM T_GENBA ORDER BY 1 "), 0));
    // The kinds of the company's billing patterns, by the first pattern of each kind.
    RxDBGrid1->SetPickList(L("WORK_KUBUN"),
                           distinct(S("SELECT MIN(PATTERN_ID), WORK_KUBUN FROM T_S_PATTERN_M GROUP BY WORK_KUBUN ORDER BY 1 "), 1));
}

void TF_genba_sub::afterDataSetOpen()
{
    ds::ClientDataSet &d = dataSet();
    DM_db_m->CDS_GENBA_TAI.close();
    DM_db_m->CDS_GENBA_TAI.setParam(L("GENBA_ID"), Id());
    DM_db_m->CDS_GENBA_TAI.open();
    if (isNew()) {
        // A given billing destination's client wins over the given client.
        if (!CustId.isEmpty()) d.fieldByName(L("CUST_ID")).setValue(CustId);
        if (!BasyoId.isEmpty()) d.fieldByName(L("BASYO_ID")).setValue(BasyoId);
        DM_db_m->SeedSitePatterns();
    }
    // The unbound boxes from the record.
    CB_TOKUTEI_FLG->setChecked(siteText("TOKUTEI_FLG") == S("要資格"));
    for (int i = 0; i < 7; ++i) CB_WEEK[i]->setChecked(siteText(kDays[i]) == S("○"));
    CB_KADO_KAKUNIN_FLG->setChecked(siteText("KADO_KAKUNIN_FLG") == L("1"));
    CB_S_KYUKEI_CAL_FLG->setChecked(siteText("S_KYUKEI_CAL_FLG") == L("1"));
    CB_K_KYUKEI_CAL_FLG->setChecked(siteText("K_KYUKEI_CAL_FLG") == L("1"));
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    fillPatternNumbers();
    showNames();
}

void TF_genba_sub::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    editRow(d);
    if (d.fieldByName(L("KANSEIKAN")).isNull()) d.fieldByName(L("KANSEIKAN")).setValue(QString());
    d.fieldByName(L("TOKUTEI_FLG")).setValue(CB_TOKUTEI_FLG->isChecked() ? QVariant(S("要資格")) : QVariant());
    for (int i = 0; i < 7; ++i) d.fieldByName(L(kDays[i])).setValue(CB_WEEK[i]->isChecked() ? S("○") : S("×"));
    d.fieldByName(L("KADO_KAKUNIN_FLG")).setValue(CB_KADO_KAKUNIN_FLG->isChecked() ? QVariant(L("1")) : QVariant());
}

bool TF_genba_sub::hasRecord() const
{
    // A new site is a record being inserted into an empty dataset.
    const ds::ClientDataSet &d = dataSet();
    return d.isActive() && (!d.isEmpty() || d.state() == ds::DataSetState::Insert);
}

QString TF_genba_sub::siteText(const char *field) const
{
    const ds::Field *f = hasRecord() ? dataSet().findField(L(field)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TF_genba_sub::showNames()
{
    E_CUST_NAME->setText(siteText("CUST_NAME"));
    E_BASYO_NAME->setText(siteText("BASYO_NAME"));
    E_G_SYOZOKU_NAME->setText(siteText("G_SYOZOKU_NAME"));
    const ds::Field *hours = hasRecord() ? dataSet().findField(L("KADO_JIKAN")) : nullptr;
    L_KADO_JIKAN->setText(hours && !hours->isNull() ? hours->displayText() : QString());
}

// ---------------------------------------------------------------------------
// Pages and the toolbar

QWidget *TF_genba_sub::pageShowing() const
{
    QWidget *p = JvPageControl1->currentWidget();
    if (p == TS_SEIKYU) return PC_SEIKYU->currentWidget();
    if (p == TS_KYUYO) return PC_KYUYO->currentWidget();
    return p;
}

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

void TF_genba_sub::A_RECORD_COUNT_CHKExecute()
{
    QWidget *p = pageShowing();
    if (p == TS_BIKOU) return;   // the toolbar keeps the state of the page before
    auto rows = [](TMultiTitleRxDBGrid *g) {
        ds::ClientDataSet *d = g->DataSet();
        return d && d->isActive() ? d->visibleRowCount() : 0;
    };
    bool insert = false, load = false, del = false;
    QString insertHint, loadHint, deleteHint;
    if (p == TS_S_BETTO || p == TS_S_BETTO_TSUKI) {
        del = rows(p == TS_S_BETTO ? RxDBGrid2 : RxDBGrid10) > 0;
        deleteHint = S("選択している資機材を削除します。");
    } else if (p == TS_K_TEATE) {
        del = rows(RxDBGrid4) > 0;
        deleteHint = S("選択している手当を削除します。");
    } else if (p == TS_TAI) {
        // On a new site "新規" tells that the site is saved first.
        insert = true;
        load = rows(RxDBGrid5) > 0;
        del = rows(RxDBGrid5) > 0;
        insertHint = S("警備隊を新規登録します。");
        loadHint = S("選択している警備隊を編集します。");
        deleteHint = S("選択している警備隊を削除します。");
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

void TF_genba_sub::pagesChanged()
{
    // A page of grid 2, 3, 4, 5, 6, 8 or 9 that hid writes its layout.
    for (auto &[g, shown] : m_gridShown) {
        const bool now = g->isVisibleTo(this);
        if (shown && !now && !g->LayoutFile().isEmpty()) g->SaveToFile(g->LayoutFile());
        shown = now;
    }
    // A grid shown without a layout of its own fits one column.
    const QList<QPair<TMultiTitleRxDBGrid *, const char *>> fits{
        {RxDBGrid2, "BETTO_NAME"}, {RxDBGrid8, "WORK_KUBUN"}, {RxDBGrid9, "WORK_KUBUN"},
        {RxDBGrid4, "OUT_KUBUN"},  {RxDBGrid5, "BIKOU"}};
    TMultiTitleRxDBGrid *shown = gridShowing();
    for (const auto &[g, field] : fits)
        if (g == shown && (g->LayoutFile().isEmpty() || !QFileInfo::exists(g->LayoutFile())))
            MainHelpers::GRID_COLWIDTH_CONTROL(g, L(field));
    if (shown == RxDBGrid4) fillPatternNumbers();
    if (shown == RxDBGrid6 && !DM_db_m->CDS_GENBA_SYAIN.isActive()) A_SYAIN_OPENExecute();
    A_RECORD_COUNT_CHKExecute();
}

void TF_genba_sub::A_INSERTExecute()
{
    if (isNew()) {
        Msg::Warning(m_word + S("の新規作成時はこの処理は行えません。\r\n") + m_word + S("を登録後に再度実行してください。"),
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

void TF_genba_sub::A_DELETEExecute()
{
    QWidget *p = pageShowing();
    if (p == TS_S_BETTO) deleteRowOf(RxDBGrid2, S("選択している資機材を削除してよろしいですか？"));
    else if (p == TS_S_BETTO_TSUKI) deleteRowOf(RxDBGrid10, S("選択している資機材を削除してよろしいですか？"));
    else if (p == TS_K_TEATE) deleteRowOf(RxDBGrid4, S("選択している手当を削除してよろしいですか？"));
    else if (p == TS_TAI) A_TAI_DELETEExecute();
    A_RECORD_COUNT_CHKExecute();
}

void TF_genba_sub::deleteRowOf(DetailGrid *g, const QString &question)
{
    ds::ClientDataSet *d = g->DataSet();
    if (!d || !d->isActive() || d->visibleRowCount() == 0) return;
    g->setFocus();
    DialogParts::deleteRow(*d, question, this);
}

void TF_genba_sub::A_EXCELExecute()
{
    if (TMultiTitleRxDBGrid *g = gridShowing()) MainLink::excelExport(g);
}

// ---------------------------------------------------------------------------
// Mail and map

QUrl TF_genba_sub::mailLink() const { return Shell::MailLink(siteText("SENPO_MAIL"), QString(), S("\r\n\r\n")); }

QUrl TF_genba_sub::mapLink() const
{
    QString place;
    for (const char *f : {"ADDRESS1", "ADDRESS2", "ADDRESS3", "ADDRESS4"}) place += siteText(f);
    return Shell::PlaceLink(MainLink::settings().MapUrl, place);
}

void TF_genba_sub::A_MAILExecute()
{
    ToolBar1->setFocus();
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
    ds::ClientDataSet &d = dataSet();
    if (!d.isActive()) return;
    edit->updateRecord();
    const QString lookup = L(field).replace(QStringLiteral("_ID"), QStringLiteral("_CD"));
    const QString code = siteText(lookup.toLatin1().constData()).toUpper();
    bool chosen = false;
    const QString key = pick(code, chosen);
    if (!chosen) return;
    try {
        editRow(d);
        d.fieldByName(L(field)).setValue(key.isEmpty() ? QVariant() : QVariant(key));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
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
    d.fieldByName(L("KANSEIKAN")).setValue(name);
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
    DBComboEdit *field = column == QLatin1String("START_DATE") ? DBE_START_DATE : DBE_END_DATE;
    field->updateRecord();
    TF_calendar cal(this);
    cal.setWindowTitle(caption);
    const QDateTime current = d.isEmpty() ? QDateTime() : d.fieldByName(column).value().toDateTime();
    cal.SetDate(current.isValid() ? current.date() : QDate::currentDate());
    Msg::Exec(&cal);
    if (!cal.OkFlg()) return;
    try {
        editRow(d);
        d.fieldByName(column).setValue(QDateTime(cal.CalendarDate(), QTime(0, 0)));
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
        return;
    }
    field->reload();
}

void TF_genba_sub::A_GENBA_COPYExecute()
{
    if (!hasRecord()) return;
    TF_genba_copy copy(this);
    Msg::Exec(&copy);
    repaint();
    if (!copy.OkFlg) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    try {
        TF_genba_copy::Copy(copy.SourceId(), {.basic = copy.CB_KIHON->isChecked(),
                                              .billing = copy.CB_SEIKYU->isChecked(),
                                              .pay = copy.CB_KYUYO->isChecked()});
    } catch (const ds::DataSetError &e) {
        failure = e.message();
    } catch (const fb::FbError &e) {
        failure = e.message();
    }
    // The unbound boxes follow the copied values, so that the save keeps them.
    for (int i = 0; i < 7; ++i) CB_WEEK[i]->setChecked(siteText(kDays[i]) == S("○"));
    CB_S_KYUKEI_CAL_FLG->setChecked(siteText("S_KYUKEI_CAL_FLG") == L("1"));
    CB_K_KYUKEI_CAL_FLG->setChecked(siteText("K_KYUKEI_CAL_FLG") == L("1"));
    for (DataControl *c : DataControl::controlsIn(this)) c->reload();
    fillPatternNumbers();
    showNames();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) Msg::Error(failure, this);
}
