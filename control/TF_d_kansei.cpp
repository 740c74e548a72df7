// The daily control window: layout, loading a day, the jump in, filters,
// the title sort, the enabling of the actions, drawing, keys and life cycle.
// The record and placement operations are in TF_d_kansei_ops.cpp.
#include "TF_d_kansei.h"

#include "KanseiRules.h"
#include "PlacementCells.h"
#include "Links.h"
#include "DailyOutputs.h"
#include "TDM_db_kansei.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"
#include "platform/FontMap.h"
#include "platform/ImeMode.h"
#include "platform/Registry.h"
#include "ui/SaveTexts.h"
#include "ui/DateText.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TF_calendar.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"
#include "ui/WindowSetting.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// Weak global handle to the daily control window. The first window built puts itself here and
// takes itself out again in its destructor. Being a QPointer it also falls to null when the widget
// goes, so readers must test it on each use.
QPointer<QWidget> F_d_kansei;

namespace {

// Dereferences the data module without a test. Code that can run before the module exists or after
// it is gone, such as Jump and writeSettings, checks DM_db_kansei first.
TDM_db_kansei &K() { return *DM_db_kansei; }

// First entry of each of the three lists, so it has index 0. The loading code recognises it by
// that index and not by this text: an index of 0 or below adds no condition to the query.
const QString All = QStringLiteral("<すべて>");
const WindowSetting<bool> dKanseiTimeCopy{.window = QStringLiteral("F_d_kansei"), .name = QStringLiteral("TimeCopy")};
const WindowSetting<bool> dKanseiTotals{.window = QStringLiteral("F_d_kansei"), .name = QStringLiteral("P_TOTAL")};

// Alt and the letter after "&" in a caption ("前日(&Y)" -> Alt+Y).
QKeySequence mnemonicOf(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= caption.size()) return {};
    return QKeySequence(QStringLiteral("Alt+") + caption.at(at + 1).toUpper());
}

bool registryOpens()
{
    // An existing store counts as open when it is writable. Without a store its folder must be
    // writable, and a folder that does not exist yet also counts as open.
    const QFileInfo store(Registry::storePath());
    return store.exists() ? store.isWritable() : QFileInfo(store.absolutePath()).isWritable()
                                                       || !QFileInfo::exists(store.absolutePath());
}

// The three tests below share one signature, so applyFilter can take them as plain function
// pointers. The dataset calls the chosen one for its rows, which is why they read the fields of
// the dataset handed in and keep no state.
bool shortOfGuards(ds::ClientDataSet &d) { return d.fieldByName(u"FUSOKU_SU"_s).asInteger() > 0; }
// Only null means not confirmed; a record with some other value in the flag counts as confirmed.
bool notConfirmed(ds::ClientDataSet &d) { return d.fieldByName(u"K_KAKUTEI_FLG"_s).isNull(); }
bool cancelled(ds::ClientDataSet &d) { return d.fieldByName(u"TYUSHI_FLG"_s).asString() == kansei::Cancelled; }

}

// Gives null when there is no window or when the handle holds a widget of another class, so
// callers test the result.
TF_d_kansei *TF_d_kansei::instance() { return qobject_cast<TF_d_kansei *>(F_d_kansei.data()); }

// The caller name of an ordinary opening. FormActivate and A_GENBA_OPENExecute compare
// D_KANSEI_CALLER with it to tell a menu opening from a jump, and Jump puts it back when it ends.
QString TF_d_kansei::menuCaller() { return u"メニュー"_s; }

TF_d_kansei::TF_d_kansei(QWidget *parent) : GridWindow(parent)
{
    // A second window leaves the handle with the first one. The destructor clears it only when it
    // points to the window being destroyed.
    if (!F_d_kansei) F_d_kansei = this;
    // Has to be set before buildGrids and buildFrame, which put the word into column titles,
    // captions and hints.
    m_word = siteWordOrDefault();

    // The grids come first because the layouts below place them and buildFrame hangs the pop-up
    // menus on them. The three extra tool bars are likewise made here, before buildFrame fills
    // them with buttons.
    buildGrids();
    const auto bar = [](const char *name) {
        auto *t = new QToolBar;
        t->setObjectName(QString::fromLatin1(name));
        t->setIconSize(QSize(16, 16));
        return t;
    };
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar2 = bar("ToolBar2");
    ToolBar3 = bar("ToolBar3");
    ToolBar4 = bar("ToolBar4");

    // Left: records and totals; right: placement rows over the rows of another day.
    auto *left = new QWidget;
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    lv->addWidget(ToolBar2);
    lv->addWidget(RxDBGrid1, 1);
    lv->addWidget(buildTotals());

    auto *top = new QWidget;
    auto *tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(0);
    tv->addWidget(ToolBar3);
    tv->addWidget(RxDBGrid2, 1);

    auto *bottom = new QWidget;
    auto *bv = new QVBoxLayout(bottom);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(0);
    auto *dayBar = new QWidget;
    auto *dh = new QHBoxLayout(dayBar);
    dh->setContentsMargins(6, 4, 6, 2);
    L_MEISAI_DATE = new QLabel;
    L_MEISAI_DATE->setObjectName(QStringLiteral("L_MEISAI_DATE"));
    L_MEISAI_DATE->setStyleSheet(QStringLiteral("QLabel { color: blue; font-weight: bold; }"));
    // Reserves one line of text, so the bar keeps its height while no row of another day is shown
    // and the label is empty.
    L_MEISAI_DATE->setMinimumHeight(L_MEISAI_DATE->fontMetrics().height());
    dh->addWidget(L_MEISAI_DATE);
    L_NO_HAICHI = new QLabel(u"の配置"_s);
    L_NO_HAICHI->setObjectName(QStringLiteral("L_NO_HAICHI"));
    // Only the tail of the day text. showOtherDay shows and hides it together with the day, so it
    // never stands alone.
    L_NO_HAICHI->setVisible(false);
    dh->addWidget(L_NO_HAICHI);
    dh->addStretch();
    bv->addWidget(dayBar);
    bv->addWidget(ToolBar4);
    bv->addWidget(RxDBGrid3, 1);

    auto *rightSplit = new QSplitter(Qt::Vertical);
    rightSplit->setObjectName(QStringLiteral("Splitter2"));
    rightSplit->addWidget(top);
    rightSplit->addWidget(bottom);
    rightSplit->setStretchFactor(0, 3);
    rightSplit->setStretchFactor(1, 2);
    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(left);
    split->addWidget(rightSplit);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // 720 and 380 add up to the 1100 of the client width declared in buildFrame. The stretch
    // factors 3 and 2 govern how later changes of width are shared out.
    split->setSizes({720, 380});

    // buildFrame creates the actions, and the condition bar connects its calendar button to
    // A_CALENDER, so the two calls cannot change places.
    buildFrame(split);
    addAboveBody(buildConditionBar());
    setFocusProxy(RxDBGrid1);

    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves
                                      | FieldBehaviour::ArrowsMove);
    // Enter in the date field goes to the site grid once the date is taken (eventFilter).
    FieldBehaviour::install(E_DATE, FieldBehaviour::EnterColor | FieldBehaviour::ArrowsMove);
    TitleSortOrder.clear();
    MKanseiFlg = ShidoKFlg = ShidoJFlg = KyoikuJFlg = KinmuYoteiFlg = false;
    // Needs P_TOTAL from buildTotals, because reading the settings shows or hides that panel.
    readSettings();

    // The datasets belong to the data module and not to this window. With the window as receiver,
    // Qt drops these connections when the window is destroyed.
    for (ds::ClientDataSet *d : {&K().CDS_D_KANSEI, &K().CDS_D_KANSEI_MEISAI, &K().CDS_HAICHI_ZENKAI}) {
        connect(d, &ds::ClientDataSet::reset, this, &TF_d_kansei::updateScrollBars);
        connect(d, &ds::ClientDataSet::rowChanged, this, &TF_d_kansei::updateScrollBars);
    }
    connect(&K().CDS_HAICHI_ZENKAI, &ds::ClientDataSet::reset, this, &TF_d_kansei::showOtherDay);
    connect(&K().CDS_HAICHI_ZENKAI, &ds::ClientDataSet::currentChanged, this, &TF_d_kansei::showOtherDay);
    // Several actions depend on which grid has the focus, so a change of focus has to bring the
    // enabling up to date as well as a change of data.
    m_focusWatch.start(this, [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
    // Sets the starting state of the actions. It touches the grids, the status panels and the
    // actions, so it can only run after all of them are built.
    A_ACTION_CONTROLExecute();
}

TF_d_kansei::~TF_d_kansei()
{
    // Runs while the child widgets still exist: the state of P_TOTAL is read here, and the
    // children are deleted only after this body, by the base class.
    writeSettings();
    if (F_d_kansei == this) F_d_kansei = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_d_kansei::buildFrame(QWidget *body)
{
    const QString &W = m_word;
    // Turns a member function into the callback of an action. The inner lambda copies both the
    // window and the function pointer, since it is called long after this function has returned.
    const auto run = [this](void (TF_d_kansei::*f)()) { return [this, f] { (this->*f)(); }; };
    // Keeps only the name of the button and looks it up when the action runs. The tool buttons do
    // not exist yet while this declaration is being filled.
    const auto menuOf = [this](const char *name) {
        return [this, name = QString::fromLatin1(name)] {
            if (QToolButton *b = toolButton(name)) b->showMenu();
        };
    };
    GridWindowDeclaration d;
    d.formName = u"F_d_kansei"_s;
    d.word = u"日次管制"_s;
    d.menuName = u"M_D_KANSEI"_s;
    d.clientSize = {1100, 680};
    d.mnemonicShortcuts = true;
    d.switchShortcuts = false;
    d.actions = {
        {&A_TODAY, u"A_TODAY"_s, u"今日(&N)"_s, u"今日の稼働日を表示します。"_s, {}, run(&TF_d_kansei::A_TODAYExecute)},
        {&A_YESTERDAY, u"A_YESTERDAY"_s, u"前日(&Y)"_s, u"前日の稼働日を表示します。"_s, {},
         run(&TF_d_kansei::A_YESTERDAYExecute)},
        {&A_TOMORROW, u"A_TOMORROW"_s, u"翌日(&T)"_s, u"翌日の稼働日を表示します。"_s, {},
         run(&TF_d_kansei::A_TOMORROWExecute)},
        {&A_CALENDER, u"A_CALENDER"_s, u"カレンダー"_s, u"カレンダーを表示します。"_s, {},
         run(&TF_d_kansei::A_CALENDERExecute)},
        {&A_GENBA_OPEN, u"A_GENBA_OPEN"_s, {}, {}, {}, run(&TF_d_kansei::A_GENBA_OPENExecute)},
        {&A_CB_READ, u"A_CB_READ"_s, {}, {}, {}, run(&TF_d_kansei::A_CB_READExecute)},
        {&A_ACTION_CONTROL, u"A_ACTION_CONTROL"_s, {}, {}, {}, run(&TF_d_kansei::A_ACTION_CONTROLExecute)},
        {&A_FILTER, u"A_FILTER"_s, u"抽出(&Q)"_s, u"表示する"_s + W + u"を絞り込みます。"_s, {},
         [this] {
             // The button is assigned after build() below, so the lambda reads the member at the
             // time it runs and tests it for null.
             if (m_filterButton) m_filterButton->showMenu();
         }},
        {&A_FILTER_ALL, u"A_FILTER_ALL"_s, u"全"_s + W + u"を表示"_s, {}, {}, run(&TF_d_kansei::A_FILTER_ALLExecute)},
        {&A_FILTER_MI, u"A_FILTER_MI"_s, u"未配置の"_s + W + u"のみ表示"_s, {}, {}, run(&TF_d_kansei::A_FILTER_MIExecute)},
        {&A_FILTER_MIKAKUTEI, u"A_FILTER_MIKAKUTEI"_s, u"未確定の"_s + W + u"のみ表示"_s, {}, {},
         run(&TF_d_kansei::A_FILTER_MIKAKUTEIExecute)},
        {&A_FILTER_TYUSHI, u"A_FILTER_TYUSHI"_s, u"中止の"_s + W + u"のみ表示"_s, {}, {},
         run(&TF_d_kansei::A_FILTER_TYUSHIExecute)},
        {&A_GENBA_POPUP, u"A_GENBA_POPUP"_s, u"追加"_s, W + u"を追加します。"_s, Qt::Key_F1, menuOf("A_GENBA_POPUP")},
        {&A_GENBA_INSERT, u"A_GENBA_INSERT"_s, u"リストから選択して"_s + W + u"を読込み"_s, {}, {},
         run(&TF_d_kansei::A_GENBA_INSERTExecute)},
        {&A_GENBA_COPY, u"A_GENBA_COPY"_s, u"日付を指定して"_s + W + u"を読込み"_s, {}, {},
         run(&TF_d_kansei::A_GENBA_COPYExecute)},
        {&A_IMPORT, u"A_IMPORT"_s, u"一覧で編集して読込み"_s, {}, {}, run(&TF_d_kansei::A_IMPORTExecute)},
        {&A_LOAD, u"A_LOAD"_s, u"編集"_s, u"選択している"_s + W + u"を編集します。"_s, Qt::Key_F2,
         run(&TF_d_kansei::A_LOADExecute)},
        {&A_DELETE, u"A_DELETE"_s, u"削除"_s, u"選択している"_s + W + u"を削除します。"_s, Qt::Key_F3,
         run(&TF_d_kansei::A_DELETEExecute)},
        {&A_KAKUTEI, u"A_KAKUTEI"_s, u"確定"_s, u"選択している"_s + W + u"を確定します。"_s, Qt::Key_F4,
         run(&TF_d_kansei::A_KAKUTEIExecute)},
        {&A_TYUSHI, u"A_TYUSHI"_s, u"中止(&Z)"_s, u"選択している"_s + W + u"を中止します。"_s, {},
         run(&TF_d_kansei::A_TYUSHIExecute)},
        {&A_SYAIN_INSERT, u"A_SYAIN_INSERT"_s, u"追加"_s, u"隊員を配置します。"_s, Qt::Key_F5,
         run(&TF_d_kansei::A_SYAIN_INSERTExecute)},
        {&A_SYAIN_EDIT, u"A_SYAIN_EDIT"_s, u"編集(&E)"_s, u"選択している隊員の配置を編集します。"_s, {},
         run(&TF_d_kansei::A_SYAIN_EDITExecute)},
        {&A_SYAIN_DELETE, u"A_SYAIN_DELETE"_s, u"削除(&D)"_s, u"選択している隊員の配置を削除します。"_s, {},
         run(&TF_d_kansei::A_SYAIN_DELETEExecute)},
        {&A_HAICHI_ZENKAI, u"A_HAICHI_ZENKAI"_s, u"前回(&P)"_s, u"前回の配置を表示します。"_s, {},
         run(&TF_d_kansei::A_HAICHI_ZENKAIExecute)},
        {&A_HAICHI_JIKAI, u"A_HAICHI_JIKAI"_s, u"次回(&U)"_s, u"次回の配置を表示します。"_s, {},
         run(&TF_d_kansei::A_HAICHI_JIKAIExecute)},
        {&A_HAICHI_TYOKUZEN, u"A_HAICHI_TYOKUZEN"_s, u"直前(&L)"_s, u"稼働日の直前の配置を表示します。"_s, {},
         run(&TF_d_kansei::A_HAICHI_TYOKUZENExecute)},
        {&A_SYAIN_COPY_ALL, u"A_SYAIN_COPY_ALL"_s, u"複写"_s, u"表示している隊員をすべて稼働日に配置します。"_s, Qt::Key_F6,
         run(&TF_d_kansei::A_SYAIN_COPY_ALLExecute)},
        {&A_SYAIN_COPY1, u"A_SYAIN_COPY1"_s, u"選択した隊員を稼働日に配置"_s, {}, {},
         run(&TF_d_kansei::A_SYAIN_COPY1Execute)},
        {&A_SERCH, u"A_SERCH"_s, u"検索(&F)"_s, u"配置した隊員を検索します。"_s, QKeySequence(Qt::CTRL | Qt::Key_F),
         run(&TF_d_kansei::A_SERCHExecute)},
        {&A_M_KANSEI, u"A_M_KANSEI"_s, u"月次管制(&M)"_s, u"選択している"_s + W + u"の月次管制を表示します。"_s, {},
         run(&TF_d_kansei::A_M_KANSEIExecute)},
        {&A_JISSEKI, u"A_JISSEKI"_s, u"実績入力(&J)"_s, u"選択している"_s + W + u"の実績の入力を行います。"_s, {},
         run(&TF_d_kansei::A_JISSEKIExecute)},
        {&A_KINMU_YOTEI, u"A_KINMU_YOTEI"_s, u"休日予定表"_s, u"選択している隊員の休日予定表を表示します。"_s, {},
         run(&TF_d_kansei::A_KINMU_YOTEIExecute)},
        {&A_KYOIKU_J, u"A_KYOIKU_J"_s, u"教育実施(&K)"_s, {}, {}, run(&TF_d_kansei::A_KYOIKU_JExecute)},
        {&A_SHIDO_K, u"A_SHIDO_K"_s, u"指導計画(&S)"_s, {}, {}, run(&TF_d_kansei::A_SHIDO_KExecute)},
        {&A_SHIDO_J, u"A_SHIDO_J"_s, u"指導実施(&H)"_s, {}, {}, run(&TF_d_kansei::A_SHIDO_JExecute)},
        {&A_CUST_INFO, u"A_CUST_INFO"_s, u"契約先(&C)"_s, u"契約先の登録画面を表示します"_s, {},
         run(&TF_d_kansei::A_CUST_INFOExecute)},
        {&A_GENBA_INFO, u"A_GENBA_INFO"_s, W + u"(&G)"_s, W + u"の登録画面を表示します"_s, {},
         run(&TF_d_kansei::A_GENBA_INFOExecute)},
        {&A_SYAIN_INFO, u"A_SYAIN_INFO"_s, u"隊員(&K)"_s, u"隊員の登録画面を表示します"_s, {},
         run(&TF_d_kansei::A_SYAIN_INFOExecute)},
        {&A_SETTING, u"A_SETTING"_s, u"設定(&Z)"_s, u"入力設定を行います。"_s, {}, run(&TF_d_kansei::A_SETTINGExecute)},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷します。"_s, Qt::Key_F10, menuOf("A_PRINT")},
        {&A_P_KADOHYO, u"A_P_KADOHYO"_s, u"稼働表"_s, {}, {}, run(&TF_d_kansei::A_P_KADOHYOExecute)},
        {&A_P_KADOHYO2, u"A_P_KADOHYO2"_s, u"稼働表（教育・指導含）"_s, {}, {}, run(&TF_d_kansei::A_P_KADOHYO2Execute)},
        {&A_P_D_KANSEI, u"A_P_D_KANSEI"_s, u"配置一覧表"_s, {}, {}, run(&TF_d_kansei::A_P_D_KANSEIExecute)},
        {&A_CSV_HAICHI, u"A_CSV_HAICHI"_s, u"CSV出力（配置一覧）"_s, {}, {}, run(&TF_d_kansei::A_CSV_HAICHIExecute)},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, run(&TF_d_kansei::A_CSV_OUTExecute)},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         run(&TF_d_kansei::A_EXCELExecute)},
    };
    // Menus: the tool buttons' drop-downs (also sub-menus of the window
    // menu) and the grids' pop-ups.
    d.subMenus = {
        {&PM_PRINT, u"PM_PRINT"_s, u"印刷"_s, {u"A_P_KADOHYO"_s, u"A_P_KADOHYO2"_s, u"A_P_D_KANSEI"_s}},
        {&PM_ADD, u"PM_ADD"_s, u"追加"_s, {u"A_GENBA_INSERT"_s, u"A_GENBA_COPY"_s, u"A_IMPORT"_s}},
        {&PM_FILTER, u"PM_FILTER"_s, u"抽出"_s,
         {u"A_FILTER_ALL"_s, u"-"_s, u"A_FILTER_MI"_s, u"A_FILTER_MIKAKUTEI"_s, u"A_FILTER_TYUSHI"_s}},
        {nullptr, u"M_SITE"_s, W,
         {u"PM_ADD"_s, u"A_LOAD"_s, u"A_DELETE"_s, u"A_KAKUTEI"_s, u"A_TYUSHI"_s, u"PM_FILTER"_s, u"A_SERCH"_s,
          u"A_CUST_INFO"_s, u"A_GENBA_INFO"_s}},
        {nullptr, u"M_PLACE"_s, u"配置"_s,
         {u"A_SYAIN_INSERT"_s, u"A_SYAIN_EDIT"_s, u"A_SYAIN_DELETE"_s, u"A_KINMU_YOTEI"_s, u"A_SYAIN_INFO"_s}},
        {nullptr, u"M_PAST"_s, u"過去"_s,
         {u"A_HAICHI_ZENKAI"_s, u"A_HAICHI_JIKAI"_s, u"A_HAICHI_TYOKUZEN"_s, u"A_SYAIN_COPY_ALL"_s,
          u"A_SYAIN_COPY1"_s}},
        {nullptr, u"PM_GENBA_ADD"_s, u"追加"_s, {u"A_GENBA_INSERT"_s, u"A_GENBA_COPY"_s}},
        {&PM_SYAIN, u"PM_SYAIN"_s, {},
         {u"A_SYAIN_INSERT"_s, u"A_SYAIN_EDIT"_s, u"A_SYAIN_DELETE"_s, u"-"_s, u"A_KINMU_YOTEI"_s, u"-"_s,
          u"A_SYAIN_INFO"_s}},
        {&PM_ZENKAI, u"PM_ZENKAI"_s, {},
         {u"A_HAICHI_ZENKAI"_s, u"A_HAICHI_JIKAI"_s, u"A_HAICHI_TYOKUZEN"_s, u"-"_s, u"A_SYAIN_COPY_ALL"_s,
          u"A_SYAIN_COPY1"_s, u"-"_s, u"A_SYAIN_INFO"_s}},
    };
    // Entries are joined by name. M_SITE, M_PLACE, M_PAST and PM_PRINT here must match the names
    // in subMenus above, and the A_ names must match those in the action list, except A_CLOSE,
    // which this list does not declare.
    d.menu = {u"A_TODAY"_s, u"A_YESTERDAY"_s, u"A_TOMORROW"_s, u"-"_s, u"A_M_KANSEI"_s, u"A_JISSEKI"_s, u"-"_s,
              u"A_KYOIKU_J"_s, u"-"_s, u"A_SHIDO_K"_s, u"A_SHIDO_J"_s, u"-"_s, u"A_SETTING"_s, u"-"_s,
              u"M_SITE"_s, u"M_PLACE"_s, u"M_PAST"_s, u"-"_s, u"A_CSV_HAICHI"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s,
              u"PM_PRINT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"PM_GENBA_ADD"_s, u"A_LOAD"_s, u"A_DELETE"_s, u"-"_s, u"A_KAKUTEI"_s, u"A_TYUSHI"_s, u"-"_s,
                  u"PM_FILTER"_s, u"A_SERCH"_s, u"-"_s, u"A_M_KANSEI"_s, u"A_JISSEKI"_s, u"-"_s, u"A_GENBA_INFO"_s,
                  u"A_CUST_INFO"_s};
    d.gridMenuName = u"PM_GENBA"_s;
    d.toolBar = {{u"A_YESTERDAY"_s, u"前日(&Y)"_s}, {u"A_TOMORROW"_s, u"翌日(&T)"_s}, {u"A_TODAY"_s, u"今日(&N)"_s}, {},
                 {u"A_M_KANSEI"_s, u"月次管制(&M)"_s}, {u"A_JISSEKI"_s, u"実績入力(&J)"_s}, {},
                 {u"A_KYOIKU_J"_s, u"教育実施(&K)"_s}, {},
                 {u"A_SHIDO_K"_s, u"指導計画(&S)"_s}, {u"A_SHIDO_J"_s, u"指導実施(&H)"_s}, {},
                 {u"A_SETTING"_s, u"設定(&Z)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    // The buttons repeat action names with captions of their own, which carry the function key or
    // the Alt letter. Changing a key in the action list therefore means changing the caption here
    // too.
    d.moreToolBars = {
        {ToolBar2,
         {{u"A_GENBA_POPUP"_s, u" 追加 ［F1］ "_s}, {u"A_LOAD"_s, u"編集 ［F2］"_s}, {u"A_DELETE"_s, u"削除 ［F3］"_s}, {},
          {u"A_KAKUTEI"_s, u"確定 ［F4］"_s}, {u"A_TYUSHI"_s, u"中止(&Z)"_s}, {},
          {u"A_FILTER"_s, u"抽出(&Q)"_s}, {},
          {u"A_SERCH"_s, u"検索(&F)"_s}, {},
          {u"A_CUST_INFO"_s, u"契約先(&C)"_s}, {u"A_GENBA_INFO"_s, W + u"(&G)"_s}}},
        {ToolBar3,
         {{u"A_SYAIN_INSERT"_s, u" 追加 [F5] "_s}, {u"A_SYAIN_EDIT"_s, u"編集(&E)"_s}, {u"A_SYAIN_DELETE"_s, u"削除(&D)"_s},
          {},
          {u"A_KINMU_YOTEI"_s, u"休日(&R)"_s}}},
        {ToolBar4,
         {{u"A_HAICHI_ZENKAI"_s, u"前回(&P)"_s}, {u"A_HAICHI_JIKAI"_s, u"次回(&U)"_s},
          {u"A_HAICHI_TYOKUZEN"_s, u"直前(&L)"_s}, {u"A_SYAIN_COPY_ALL"_s, u" 複写 [F6] "_s}}},
    };
    d.statusBarName = u"StatusBar1"_s;
    d.statusPanels = {{&SB_PANEL1, {}, 100}, {&SB_PANEL2, u"SB_PANEL2"_s, 200},
                      {&SB_PANEL3, u"SB_PANEL3"_s, 0, u"行ダブルクリックで編集"_s}};
    // The declaration is moved away and must not be read after this call. The action, menu and
    // panel pointers whose addresses it carried are used from the next lines on.
    build(std::move(d), body);
    M_D_KANSEI = WindowMenu;
    M_D_KANSEI->setToolTipsVisible(true);
    PM_GENBA = GridMenu;
    StatusBar1 = StatusBar;
    // The marks exclude each other through applyFilter and not through an action group. Choosing
    // the active filter again makes Qt take its mark off first; applyFilter then sets it back.
    for (QAction *a : {A_FILTER_MI, A_FILTER_MIKAKUTEI, A_FILTER_TYUSHI}) a->setCheckable(true);
    // "中止(&Z)" keeps Alt+Z.
    A_SETTING->setShortcuts({});
    // The caption of the action itself has no Alt letter; only its tool button is labelled with
    // "&R". The key is therefore given by hand.
    A_KINMU_YOTEI->setShortcuts({QKeySequence(QStringLiteral("Alt+R"))});

    dropDown(u"A_PRINT"_s, PM_PRINT);
    dropDown(u"A_GENBA_POPUP"_s, PM_ADD);
    m_filterButton = dropDown(u"A_FILTER"_s, PM_FILTER);
    m_filterButton->setCheckable(true);
    // The site grid gets the window's general grid menu; the two placement grids pass menus of
    // their own.
    useGridMenu(RxDBGrid1);
    useGridMenu(RxDBGrid2, PM_SYAIN);
    useGridMenu(RxDBGrid3, PM_ZENKAI);
}

QWidget *TF_d_kansei::buildConditionBar()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("P_CONDITION"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(6, 4, 6, 4);
    h->setSpacing(4);
    auto caption = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setObjectName(QStringLiteral("LMDSimplePanel"));
        l->setAlignment(Qt::AlignCenter);
        l->setFixedHeight(22);
        l->setMinimumWidth(70);
        l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #a0a0a4; background: qlineargradient(x1:0, y1:0,"
                                        " x2:0, y2:1, stop:0 #808080, stop:1 #4d4d4d); color: white; padding: 0 4px; }"));
        return l;
    };
    E_DATE = new QLineEdit;
    E_DATE->setObjectName(QStringLiteral("E_DATE"));
    E_DATE->setMaxLength(10);
    E_DATE->setAlignment(Qt::AlignCenter);
    E_DATE->setFixedWidth(110);
    E_DATE->setToolTip(u"表示する稼働日を入力します。"_s);
    Ime::setMode(E_DATE, ImeMode::Close);
    QAction *calendar = E_DATE->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                          QLineEdit::TrailingPosition);
    calendar->setToolTip(u"カレンダーを表示します。"_s);
    connect(calendar, &QAction::triggered, A_CALENDER, &QAction::trigger);
    // Fires for each change of the text, whether typed or set by code, and this is how a day gets
    // loaded. Setting the text that is already there emits nothing, so callers that need a load in
    // that case must ask for it themselves.
    connect(E_DATE, &QLineEdit::textChanged, this, &TF_d_kansei::dateTextChanged);
    E_DATE->installEventFilter(this);

    auto list = [this](const char *name) {
        auto *c = new QComboBox;
        c->setObjectName(QString::fromLatin1(name));
        c->setMaxVisibleItems(20);
        c->setMinimumWidth(150);
        // Added before the signal is connected. The first entry of an empty list moves the index
        // from -1 to 0, which would otherwise start a load while the bar is still being built.
        c->addItem(All);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            A_GENBA_OPENExecute();
        });
        return c;
    };
    CB_KANSEIKAN = list("CB_KANSEIKAN");
    CB_C_SYOZOKU = list("CB_C_SYOZOKU");
    CB_G_SYOZOKU = list("CB_G_SYOZOKU");
    h->addWidget(caption(u"稼働日"_s));
    h->addWidget(E_DATE);
    h->addSpacing(8);
    h->addWidget(caption(u"管制担当者"_s));
    h->addWidget(CB_KANSEIKAN);
    h->addWidget(caption(u"契約先区分"_s));
    h->addWidget(CB_C_SYOZOKU);
    h->addWidget(caption(u"業務区分"_s));
    h->addWidget(CB_G_SYOZOKU);
    h->addStretch(1);
    return w;
}

QWidget *TF_d_kansei::buildTotals()
{
    P_TOTAL = new QWidget;
    P_TOTAL->setObjectName(QStringLiteral("P_TOTAL"));
    auto *h = new QHBoxLayout(P_TOTAL);
    h->setContentsMargins(4, 3, 4, 3);
    h->setSpacing(4);
    h->addStretch(1);
    const QColor readOnly = MainLink::readOnlyColour();
    auto box = [&](const char *name, const QString &title) {
        auto *l = new QLabel(title);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(36);
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFixedWidth(60);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, readOnly);
        e->setPalette(p);
        h->addWidget(l);
        h->addWidget(e);
        return e;
    };
    E_SUM_YOTEI_SU = box("E_SUM_YOTEI_SU", u"予定"_s);
    E_SUM_HAICHI_SU = box("E_SUM_HAICHI_SU", u"配置"_s);
    E_SUM_FUSOKU_SU = box("E_SUM_FUSOKU_SU", u"不足"_s);
    // Fills the three boxes from the sum fields of the daily dataset. A closed dataset leaves them
    // empty, while a null sum in an open one shows as "0", so a day without figures can be told
    // from no day at all.
    const auto show = [this] {
        ds::ClientDataSet &d = K().CDS_D_KANSEI;
        const auto text = [&d](const char *name) {
            if (!d.isActive()) return QString();
            const QVariant v = d.fieldByName(QString::fromLatin1(name)).value();
            return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong());
        };
        E_SUM_YOTEI_SU->setText(text("SUM_YOTEI_SU"));
        E_SUM_HAICHI_SU->setText(text("SUM_HAICHI_SU"));
        E_SUM_FUSOKU_SU->setText(text("SUM_FUSOKU_SU"));
    };
    // The panel is the context object of these connections, so the lambda, which uses the boxes
    // inside it, is not called any more once the panel is gone.
    connect(&K().CDS_D_KANSEI, &ds::ClientDataSet::reset, P_TOTAL, show);
    connect(&K().CDS_D_KANSEI, &ds::ClientDataSet::rowChanged, P_TOTAL, show);
    connect(&K().CDS_D_KANSEI, &ds::ClientDataSet::stateChanged, P_TOTAL, show);
    return P_TOTAL;
}

void TF_d_kansei::setUpGrid(TMultiTitleRxDBGrid *grid, const char *name, int number)
{
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 15));
    grid->SetTitleFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    grid->SetTitleHeight(32);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The number makes a separate settings name for each grid, F_d_kansei1 to F_d_kansei3. Two
    // grids with the same number would share one name.
    MainLink::gridSetup(grid, QStringLiteral("F_d_kansei") + QString::number(number));
    // Brings the grid's key presses to eventFilter, which gives Enter its meaning and swallows
    // Ctrl+Delete.
    grid->installEventFilter(this);
}

void TF_d_kansei::buildGrids()
{
    const auto centred = [](const char *field, const QString &title, int width) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
                          .alignment = Qt::AlignCenter};
    };
    const auto column = [](const char *field, const QString &title, int width) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width};
    };
    // Times of two-digit hours fit their columns in the grid font.
    const int timeWidth = std::max(40, QFontMetrics(FontMap::font(u"ＭＳ Ｐゴシック"_s, 15)).horizontalAdvance(
                                           QStringLiteral("88:88")) + 12);
    // The shared width is that of "88:88" plus 12, but at least 40: a text 35 wide gives 47, one
    // 20 wide gives 40 and not 32.
    const auto timeColumn = [&](const char *field, const QString &title) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = timeWidth, .titleAlignment = Qt::AlignCenter,
                          .alignment = Qt::AlignCenter};
    };
    ds::ClientDataSet &k = K().CDS_D_KANSEI;
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    // The counts shown come from the CAL_ fields, while the filter for short sites tests
    // FUSOKU_SU. A change to the way a shortage is worked out has to consider both.
    RxDBGrid1->SetColumns({centred("K_KAKUTEI_FLG", u"確;定"_s, 22), centred("TYUSHI_FLG", u"中;止"_s, 22),
                          column("GENBA_CD", u"コードNo"_s, 80), column("CUST_NAME", u"契約先"_s, 170),
                          column("GENBA_NAME", m_word, 180), column("G_SYOZOKU_NAME", u"業務区分"_s, 65),
                          timeColumn("JOBAN", u"開始"_s), timeColumn("GEBAN", u"終了"_s),
                          column("YOTEI_SU", u"予;定"_s, 26), column("CAL_HAICHI_SU", u"配;置"_s, 26),
                          column("CAL_FUSOKU_SU", u"不;足"_s, 26)});
    RxDBGrid1->SetDataSet(&k);
    setUpGrid(RxDBGrid1, "RxDBGrid1", 1);
    drawPlacementCells(RxDBGrid1, {.shortage = true});
    // Passes on the field name and drops the column index, so the sort does not depend on where
    // the column stands.
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this,
            [this](int, const QString &field) { TitleBtnClick(field); });
    // The function is called directly and not through the action, so the action's own enabled
    // check does not apply and has to be made here. The other two grids do the same.
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_LOAD->isEnabled()) A_LOADExecute();
    });

    // One column list serves both the placement rows and the rows of the other day, so a change
    // here alters both grids. The trainee column is part of the list but hidden.
    const QList<GridColumn> rows = {centred("A_FLG", u"確;認"_s, 22), centred("TYUSHI_FLG", u"中;止"_s, 22),
                                    column("SYAIN_NAME", u"隊員"_s, 115),
                                    GridColumn{.fieldName = u"MINARAI_FLG"_s, .title = u"見;習"_s, .width = 22,
                                               .visible = false},
                                    timeColumn("SYUTSUDO", u"出動"_s), timeColumn("JOBAN", u"上番"_s), timeColumn("GEBAN", u"下番"_s)};
    RxDBGrid2 = new TMultiTitleRxDBGrid;
    RxDBGrid2->SetColumns(rows);
    RxDBGrid2->SetDataSet(&K().CDS_D_KANSEI_MEISAI);
    setUpGrid(RxDBGrid2, "RxDBGrid2", 2);
    drawPlacementCells(RxDBGrid2, {.payLock = true, .trainee = true});
    connect(RxDBGrid2, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_SYAIN_EDIT->isEnabled()) A_SYAIN_EDITExecute();
    });

    RxDBGrid3 = new TMultiTitleRxDBGrid;
    RxDBGrid3->SetColumns(rows);
    RxDBGrid3->SetDataSet(&K().CDS_HAICHI_ZENKAI);
    setUpGrid(RxDBGrid3, "RxDBGrid3", 3);
    drawPlacementCells(RxDBGrid3, {.lockColour = false, .trainee = true});
    // Copies just the chosen guard into the shown day. A double click means something different
    // here from the grid above, where it edits the row.
    connect(RxDBGrid3, &QAbstractItemView::doubleClicked, this, [this] {
        if (A_SYAIN_COPY1->isEnabled()) A_SYAIN_COPY1Execute();
    });
}

// ---------------------------------------------------------------------------
// Settings

void TF_d_kansei::readSettings()
{
    // Nothing is read when the settings cannot be opened: the totals stay visible.
    if (!registryOpens()) return;
    K().SetD_KANSEI_TIME_COPY(dKanseiTimeCopy.read());
    setTotalsShown(dKanseiTotals.read());
}

void TF_d_kansei::writeSettings()
{
    // The window may be destroyed after the data module, and K() would then dereference null; the
    // module is therefore tested before its time setting is read.
    if (!registryOpens() || !DM_db_kansei) return;
    dKanseiTimeCopy.write(K().D_KANSEI_TIME_COPY);
    dKanseiTotals.write(totalsShown());
}

// Asks whether the panel itself was hidden. isVisible() would also be false while the whole window
// is hidden or closed, and the destructor would then save the totals as switched off.
bool TF_d_kansei::totalsShown() const { return !P_TOTAL->isHidden(); }
void TF_d_kansei::setTotalsShown(bool on) { P_TOTAL->setHidden(!on); }

// ---------------------------------------------------------------------------
// Showing, activation, closing

void TF_d_kansei::FormShow()
{
    // Puts the three lists back to their first entry without signals, so the load started by the
    // date below runs once and without conditions.
    A_CB_READExecute();
    // Compared after the date is set, to learn whether setting it really loaded a day.
    // A_GENBA_OPENExecute raises the counter only for a valid date.
    const int before = m_loads;
    {
        // Emptied without signals so that the following setText is a change even when the same day
        // was shown before, and so that the empty text in between does not close the datasets.
        const QSignalBlocker quiet(E_DATE);
        E_DATE->clear();
    }
    E_DATE->setText(DateText::format(K().D_KANSEI_DATE.date()));
    // Tells the first FormActivate that the day has just been read, which saves a second load.
    m_loadedAtShow = m_loads != before;
    K().SetZENKAI_SKIP_FLG(false);
    A_ACTION_CONTROLExecute();
    // Becoming visible: the name columns fitted without a layout file; a jump
    // from the rosters and the holiday schedule lands in the placement rows.
    const struct { TMultiTitleRxDBGrid *grid; const char *field; } fits[] = {
        {RxDBGrid1, "CUST_NAME"}, {RxDBGrid2, "SYAIN_NAME"}, {RxDBGrid3, "SYAIN_NAME"}};
    for (const auto &f : fits)
        if (f.grid->LayoutFile().isEmpty() || !QFileInfo::exists(f.grid->LayoutFile()))
            MainHelpers::GRID_COLWIDTH_CONTROL(f.grid, QString::fromLatin1(f.field));
    const QString caller = K().D_KANSEI_CALLER;
    if (caller == u"勤務予定表"_s || caller == u"勤務割表"_s || caller == u"隊員別勤務割表"_s) RxDBGrid2->setFocus();
}

void TF_d_kansei::FormActivate()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    // Keeps input away from the window while the data is read. Both ways out enable it again, also
    // when the load throws.
    setEnabled(false);
    repaint();
    TDM_db_kansei &k = K();
    try {
        // Coming back to a window opened from the menu only refreshes, and only if the setting
        // asks for it. The first showing and a jump take the other branch, which makes sure that
        // the wanted day is loaded.
        if (!FirstShowFlg && k.D_KANSEI_CALLER == menuCaller()) {
            if (MainLink::settings().RefreshAutomatically()) refreshShown();
        } else {
            const bool jump = k.D_KANSEI_CALLER != menuCaller();
            // A jump never counts as already loaded, even on the first showing, so its data is
            // read afresh.
            const bool loadedJustNow = FirstShowFlg && m_loadedAtShow && !jump;
            const int before = m_loads;
            // A different text loads through its change signal: with 4 loads before, the counter
            // stands at 5 and the next line does nothing. The same text leaves it at 4, and the
            // next line loads the day, unless FormShow has just done so.
            E_DATE->setText(DateText::format(k.D_KANSEI_DATE.date()));
            // The same text loads nothing by itself.
            if (m_loads == before && !loadedJustNow) A_GENBA_OPENExecute();
            FirstShowFlg = false;
        }
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
}

void TF_d_kansei::refreshShown()
{
    TDM_db_kansei &k = K();
    ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
    // The identifiers are noted before the refresh, since the cursors may stand on other rows
    // afterwards. An empty string means there was no row to go back to.
    const QString record = d.isActive() && !d.isEmpty() ? d.fieldByName(u"KANSEI_ID"_s).asString() : QString();
    const QString row = m.isActive() && !m.isEmpty() ? m.fieldByName(u"MEISAI_ID"_s).asString() : QString();
    if (k.CDS_D_TYUSHI_COUNT.isActive()) k.CDS_D_TYUSHI_COUNT.refresh();
    // The cursors stay on their records.
    if (d.isActive()) {
        // Holds the grid still through the refresh and the way back to the record, so the cursor's
        // detour is not drawn.
        const ds::ControlsFrozen frozen(d);
        d.refresh();
        if (!record.isEmpty() && !d.isEmpty() && d.fieldByName(u"KANSEI_ID"_s).asString() != record) {
            // The flag is off while code and not the user moves the cursor, and on again right
            // after. Loading and filtering put the same bracket around their own moves.
            k.D_KANSEI_TIMER_FLG = false;
            d.locate(u"KANSEI_ID"_s, record);
            k.D_KANSEI_TIMER_FLG = true;
        }
    }
    if (m.isActive()) {
        m.refresh();
        if (!row.isEmpty() && !m.isEmpty() && m.fieldByName(u"MEISAI_ID"_s).asString() != row)
            m.locate(u"MEISAI_ID"_s, row);
    }
    if (k.CDS_HAICHI_ZENKAI.isActive()) k.CDS_HAICHI_ZENKAI.refresh();
}

void TF_d_kansei::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A refused close leaves the window in use, so its datasets have to stay open.
    if (!e->isAccepted()) return;
    mdiFront().detach();
    TDM_db_kansei &k = K();
    // Stopped before the datasets are closed, so that no waiting tick works on them afterwards.
    k.T_HAICHI_OPEN.stop();
    k.CDS_D_KANSEI.close();
    k.CDS_D_KANSEI_MEISAI.close();
    k.CDS_HAICHI_ZENKAI.close();
    // The dataset outlives the window, and a filter left on would hide records from the next one.
    // Filtering is switched off before the filter itself is emptied.
    k.CDS_D_KANSEI.setFiltered(false);
    k.CDS_D_KANSEI.setFilter({});
    k.CDS_D_TYUSHI_COUNT.close();
}

// ---------------------------------------------------------------------------
// Loading the day

void TF_d_kansei::A_CB_READExecute()
{
    // Refilling a list changes its index several times, and each change would load the day again;
    // the signals are blocked until the first entry is selected.
    const auto fill = [](QComboBox *c, const QStringList &names) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItem(All);
        c->addItems(names);
        c->setCurrentIndex(0);
    };
    // Rereads an open lookup table and opens a closed one. The rows are read by number through
    // valueAt, without stepping the cursor of the shared dataset.
    const auto names = [](ds::ClientDataSet &d) {
        if (d.isActive()) d.refresh();
        else d.open();
        QList<QPair<QString, QString>> rows;
        const ds::Field &id = d.fieldByName(u"SYOZOKU_ID"_s), &name = d.fieldByName(u"SYOZOKU_NAME"_s);
        for (int r = 0; r < d.visibleRowCount(); ++r)
            rows << qMakePair(d.valueAt(r, id).toString(), d.valueAt(r, name).toString());
        // The identifiers are compared as text, so "10" comes before "2"; rows with equal
        // identifiers keep the order of the table.
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList out;
        for (const auto &r : rows) out << r.second;
        return out;
    };
    // Without the lookup module the two category lists keep what they hold, while the list of
    // controllers below is still read from the database.
    if (DM_db_lookup) {
        fill(CB_C_SYOZOKU, names(DM_db_lookup->CDS_T_C_SYOZOKU));
        fill(CB_G_SYOZOKU, names(DM_db_lookup->CDS_T_G_SYOZOKU));
    }
    QStringList controllers;
    fb::Query q(K().connection(), QStringLiteral("SELECT KANSEIKAN FROM T_KANSEIKAN ORDER BY KANSEIKAN_ID"));
    q.exec();
    while (q.next()) controllers << q.value(0).toString();
    fill(CB_KANSEIKAN, controllers);
}

void TF_d_kansei::dateTextChanged()
{
    // With an invalid date the load closes the datasets and returns before it reaches its own
    // enabling step. The second call is what switches the actions off in that case.
    A_GENBA_OPENExecute();
    A_ACTION_CONTROLExecute();
}

QDateTime TF_d_kansei::shownDay() const
{
    const QDate d = DateText::parse(E_DATE->text());
    // Midnight of the typed day, the form in which the day goes into the KANSEI_DATE parameter.
    // Text that is not a date gives an invalid value, which loading and the Enter key both test.
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// The text of the status panel is the only place read for the filter's name, so applyFilter has to
// set it with each change of filter.
QString TF_d_kansei::filterText() const { return SB_PANEL2->text(); }

void TF_d_kansei::A_GENBA_OPENExecute()
{
    TDM_db_kansei &k = K();
    ds::ClientDataSet &d = k.CDS_D_KANSEI;
    // Noted before the dataset is closed and given a new query. It is put back after opening, so
    // the order chosen by a title click survives a change of day or list.
    const QString sort = d.indexFieldNames();
    const QDateTime day = shownDay();
    if (!day.isValid()) {
        // No valid day means nothing to show: all four datasets are closed, the load counter stays
        // as it is and D_KANSEI_DATE keeps the last day loaded.
        for (ds::ClientDataSet *x : {&k.CDS_D_TYUSHI_COUNT, &d, &k.CDS_D_KANSEI_MEISAI, &k.CDS_HAICHI_ZENKAI})
            x->close();
        return;
    }
    // Counted before the queries run, so a load that fails counts too. FormShow, FormActivate and
    // Jump compare this number to find out whether a load was started.
    ++m_loads;
    {
        Hourglass wait;
        k.D_KANSEI_TIMER_FLG = false;
        const auto finish = [&] {
            d.enableControls();
            // During a jump the caller is not the menu, so the flag stays off here. Jump still has
            // to move to its target record and turns the flag on itself at the end.
            if (k.D_KANSEI_CALLER == menuCaller()) k.D_KANSEI_TIMER_FLG = true;
        };
        try {
            const auto keyOf = [&k](const char *table, QComboBox *list) {
                // A null key means no condition. That is the result for the first entry, and also
                // for a name that no longer has a row in the table.
                if (list->currentIndex() <= 0) return QVariant();
                // Identifiers are our own constants.
                fb::Query q(k.connection(),
                            QStringLiteral("SELECT SYOZOKU_ID FROM %1 WHERE SYOZOKU_NAME = :NAME").arg(QString::fromLatin1(table)));
                q.bind(QStringLiteral("NAME"), list->currentText());
                q.exec();
                return q.next() ? q.value(0) : QVariant();
            };
            const QVariant clientCategory = keyOf("T_C_SYOZOKU", CB_C_SYOZOKU);
            const QVariant workCategory = keyOf("T_G_SYOZOKU", CB_G_SYOZOKU);
            QString sql = TDM_db_kansei::dailyRecordQuery();
            // The conditions are added with AND, so the base query must already have a WHERE part,
            // and the order clause has to come off first. The cut is made at the first " ORDER BY
            // ", in exactly this spelling.
            sql.truncate(sql.indexOf(QStringLiteral(" ORDER BY ")));
            if (!clientCategory.isNull()) sql += QStringLiteral(" AND K.C_SYOZOKU_ID = :C_SYOZOKU_ID");
            if (!workCategory.isNull()) sql += QStringLiteral(" AND K.G_SYOZOKU_ID = :G_SYOZOKU_ID");
            if (CB_KANSEIKAN->currentIndex() > 0) sql += QStringLiteral(" AND G.KANSEIKAN = :KANSEIKAN");
            // KANSEI_ID comes last in both orders and settles the sequence of records that are
            // alike in customer, place and site.
            sql += MainLink::settings().SortByKey()
                       ? QStringLiteral(" ORDER BY K.CUST_ID, K.BASYO_ID, K.GENBA_ID, K.KANSEI_ID")
                       : QStringLiteral(" ORDER BY C.CUST_CD, B.BASYO_CD, G.GENBA_CD, K.KANSEI_ID");
            k.CDS_D_TYUSHI_COUNT.close();
            k.CDS_D_TYUSHI_COUNT.setParam(QStringLiteral("KANSEI_DATE"), day);
            k.CDS_D_TYUSHI_COUNT.open();
            d.close();
            d.setCommandText(sql);
            d.setParam(QStringLiteral("KANSEI_DATE"), day);
            // The tests repeat those used while the query was put together. A parameter may be set
            // only when its condition is in the text, so the two groups have to be changed
            // together.
            if (!clientCategory.isNull()) d.setParam(QStringLiteral("C_SYOZOKU_ID"), clientCategory);
            if (!workCategory.isNull()) d.setParam(QStringLiteral("G_SYOZOKU_ID"), workCategory);
            if (CB_KANSEIKAN->currentIndex() > 0) d.setParam(QStringLiteral("KANSEIKAN"), CB_KANSEIKAN->currentText());
            d.open();
            if (!sort.isEmpty()) {
                // m_sortDescending holds the descending fields of the last title click, so the
                // direction comes back along with the fields.
                d.setIndexFieldNames(sort, m_sortDescending);
                d.first();
            }
            // Taken over only after the dataset has opened; when a load fails, the data module
            // keeps the earlier day.
            k.D_KANSEI_DATE = day;
        } catch (...) {
            finish();
            throw;
        }
        finish();
    }
    k.CDS_SYAIN_SERCH.close();
    A_ACTION_CONTROLExecute();
}

void TF_d_kansei::A_TODAYExecute()
{
    // The computer's date, also with the demonstration data.
    E_DATE->setText(DateText::format(QDate::currentDate()));
}

void TF_d_kansei::stepDay(int days)
{
    // Counts from the text in the field and not from the day last loaded. From 31 January a step
    // of 1 gives 1 February; the changed text then starts the load.
    const QDate d = DateText::parse(E_DATE->text());
    if (!d.isValid()) {
        Msg::Error(QStringLiteral("'") + E_DATE->text() + u"' は正しい日付ではありません。"_s, this);
        return;
    }
    E_DATE->setText(DateText::format(d.addDays(days)));
}

void TF_d_kansei::A_YESTERDAYExecute() { stepDay(-1); }
void TF_d_kansei::A_TOMORROWExecute() { stepDay(1); }

void TF_d_kansei::A_CALENDERExecute()
{
    const QDate d = DateText::parse(E_DATE->text());
    TF_calendar calendar(window());
    calendar.setWindowTitle(u"稼働日"_s);
    // Opens at the day in the field, or at today when the text is not a date. A cancelled calendar
    // leaves the field alone.
    calendar.SetDate(d.isValid() ? d : QDate::currentDate());
    Msg::Exec(&calendar);
    if (calendar.OkFlg()) {
        E_DATE->setText(DateText::format(calendar.CalendarDate()));
        E_DATE->setFocus(Qt::OtherFocusReason);
        E_DATE->setCursorPosition(int(E_DATE->text().size()));
    }
}

// ---------------------------------------------------------------------------
// Filters and the title sort

void TF_d_kansei::applyFilter(QAction *chosen, const QString &status, bool (*accept)(ds::ClientDataSet &))
{
    ds::ClientDataSet &d = K().CDS_D_KANSEI;
    // The flag is off while the visible rows change, because that can move the cursor without the
    // user having chosen a record.
    K().D_KANSEI_TIMER_FLG = false;
    if (accept) {
        // The test is in place before filtering is switched on. The other branch goes the opposite
        // way round, so filtering is never on with an empty filter.
        d.setFilter(accept);
        d.setFiltered(true);
    } else {
        d.setFiltered(false);
        d.setFilter({});
    }
    K().D_KANSEI_TIMER_FLG = true;
    // When no record passes the filter, nothing is selected any more, and the placement grids
    // would go on showing the rows of a hidden record.
    if (d.isActive() && d.isEmpty()) {
        K().CDS_D_KANSEI_MEISAI.close();
        K().CDS_HAICHI_ZENKAI.close();
    }
    SB_PANEL2->setText(status);
    m_filterButton->setChecked(accept != nullptr);
    for (QAction *a : {A_FILTER_MI, A_FILTER_MIKAKUTEI, A_FILTER_TYUSHI}) a->setChecked(a == chosen);
    A_ACTION_CONTROLExecute();
}

void TF_d_kansei::A_FILTER_ALLExecute() { applyFilter(nullptr, QString(), nullptr); }
void TF_d_kansei::A_FILTER_MIExecute() { applyFilter(A_FILTER_MI, u"未配置の"_s + m_word + u"のみ"_s, shortOfGuards); }
void TF_d_kansei::A_FILTER_MIKAKUTEIExecute()
{
    applyFilter(A_FILTER_MIKAKUTEI, u"確定していない"_s + m_word + u"のみ"_s, notConfirmed);
}
void TF_d_kansei::A_FILTER_TYUSHIExecute() { applyFilter(A_FILTER_TYUSHI, u"中止の"_s + m_word + u"のみ"_s, cancelled); }

void TF_d_kansei::TitleBtnClick(const QString &fieldName)
{
    ds::ClientDataSet &d = K().CDS_D_KANSEI;
    if (!d.isActive() || fieldName.isEmpty()) return;
    // The first click of the window's life sorts descending, then each click turns round.
    const bool descending = TitleSortOrder != u"昇順"_s;
    QString names = fieldName;
    // The site identifier is added as a second key, so rows with equal values keep a fixed order:
    // CUST_NAME becomes "CUST_NAME;GENBA_ID". A click on GENBA_ID itself sorts by that field
    // alone.
    if (fieldName != QLatin1String("GENBA_ID")) names += QStringLiteral(";GENBA_ID");
    m_sortDescending = descending ? names : QString();
    // Holds the direction of the next click, not of this one. Empty gives descending and stores
    // 昇順; the next click then sorts ascending and stores 降順. The sequence is shared by all
    // columns, so another title carries on with it.
    TitleSortOrder = descending ? u"昇順"_s : u"降順"_s;
    const ds::ControlsFrozen frozen(d);
    d.setIndexFieldNames(names, m_sortDescending);
    d.first();
}

// ---------------------------------------------------------------------------
// Enabling, drawing, keys

void TF_d_kansei::A_ACTION_CONTROLExecute()
{
    TDM_db_kansei &k = K();
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->viewport()->update();
    const ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI, &z = k.CDS_HAICHI_ZENKAI;
    const bool open = d.isActive();
    const bool records = open && !d.isEmpty();
    // Adding sites needs only an open day, even one without records. The group below works on the
    // current record and needs at least one.
    A_GENBA_INSERT->setEnabled(open);
    A_GENBA_COPY->setEnabled(open);
    A_IMPORT->setEnabled(open);
    for (QAction *a : {A_SYAIN_INSERT, A_LOAD, A_DELETE, A_KAKUTEI, A_TYUSHI, A_HAICHI_ZENKAI, A_HAICHI_JIKAI,
                       A_HAICHI_TYOKUZEN, A_SERCH})
        a->setEnabled(records);
    const struct { QAction *action; const char *right; } rights[] = {
        {A_GENBA_INFO, "A_M_GENBA"}, {A_JISSEKI, "A_JISSEKI_GENBA"}, {A_M_KANSEI, "A_M_KANSEI"}};
    for (const auto &r : rights) {
        if (!records) r.action->setEnabled(false);
        else if (MainLink::mayOpen(QString::fromLatin1(r.right))) r.action->setEnabled(true);
    }
    QWidget *focus = QApplication::focusWidget();
    // The guard actions work on the grid with the focus. Editing, deleting and the holiday
    // schedule need a row in the placement grid, while the guard's master window opens from either
    // placement grid.
    const bool onRows = focus == RxDBGrid2, onOther = focus == RxDBGrid3;
    const bool rows = m.isActive() && !m.isEmpty();
    const bool other = z.isActive() && !z.isEmpty();
    A_SYAIN_INFO->setEnabled(MainLink::mayOpen(QStringLiteral("A_M_SYAIN")) && ((onRows && rows) || (onOther && other)));
    for (QAction *a : {A_SYAIN_EDIT, A_SYAIN_DELETE, A_KINMU_YOTEI}) a->setEnabled(rows && onRows);
    // Copying all rows needs the placement dataset open, but it may be empty, which is how an
    // unfilled site gets its guards. Copying one row asks for a current site record.
    A_SYAIN_COPY_ALL->setEnabled(m.isActive() && other);
    A_SYAIN_COPY1->setEnabled(records && other);
    if (focus == RxDBGrid1) SB_PANEL3->setText(u"行ダブルクリックで予定変更"_s);
    else if (onRows) SB_PANEL3->setText(u"行ダブルクリックで上番・下番時刻入力"_s);
    else if (onOther) SB_PANEL3->setText(u"行ダブルクリックで選択している隊員を配置"_s);
    else SB_PANEL3->clear();
    // Without the report writer or the results entry linked in, their actions stay off.
    const bool printable = bool(control::links().dailyPrint);
    for (QAction *a : {A_PRINT, A_P_KADOHYO, A_P_KADOHYO2, A_P_D_KANSEI}) a->setEnabled(printable);
    // Has to follow the loop over the rights, which may just have switched the action on.
    if (!control::links().openSiteResults) A_JISSEKI->setEnabled(false);
    A_KYOIKU_J->setEnabled(open && MainLink::mayOpen(u"A_KYOIKU_J"_s));
    A_SHIDO_K->setEnabled(open && MainLink::mayOpen(u"A_SHIDO_K"_s));
    A_SHIDO_J->setEnabled(open && MainLink::mayOpen(u"A_SHIDO_J"_s));
}

void TF_d_kansei::focusChanged(QWidget *, QWidget *now)
{
    // Only entering one of the grids counts. When the focus moves to the date field or a list,
    // this leaves the actions as they were for the last grid.
    if (now && (now == RxDBGrid1 || now == RxDBGrid2 || now == RxDBGrid3)) A_ACTION_CONTROLExecute();
}

void TF_d_kansei::updateScrollBars()
{
    const struct { TMultiTitleRxDBGrid *grid; ds::ClientDataSet *d; } grids[] = {
        {RxDBGrid1, &K().CDS_D_KANSEI}, {RxDBGrid2, &K().CDS_D_KANSEI_MEISAI}, {RxDBGrid3, &K().CDS_HAICHI_ZENKAI}};
    // With no row or one row the scroll bar is switched off altogether; from two rows on it
    // appears when the rows do not fit.
    for (const auto &g : grids)
        g.grid->setVerticalScrollBarPolicy(g.d->isActive() && g.d->recordCount() >= 2 ? Qt::ScrollBarAsNeeded
                                                                                         : Qt::ScrollBarAlwaysOff);
}

void TF_d_kansei::showOtherDay()
{
    ds::ClientDataSet &z = K().CDS_HAICHI_ZENKAI;
    // Follows the current row of the other-day dataset; closed or empty, it clears the day, and
    // the line below then hides the words after it.
    L_MEISAI_DATE->setText(z.isActive() && !z.isEmpty() ? z.fieldByName(u"MEISAI_DATE"_s).displayText() : QString());
    L_NO_HAICHI->setVisible(!L_MEISAI_DATE->text().isEmpty());
}

bool TF_d_kansei::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == E_DATE && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another program or opening a pop-up does not end the entry, so a half-typed
        // date is left as it is in those two cases.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const QString rewritten = MainHelpers::GetDateStr(E_DATE->text());
            // Set only when the rewriting changed something. The new text goes through the change
            // signal and so loads its day before the focus has settled elsewhere.
            if (rewritten != E_DATE->text()) E_DATE->setText(rewritten);
        }
    }
    if (watched == E_DATE && e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            const QString rewritten = MainHelpers::GetDateStr(E_DATE->text());
            if (rewritten != E_DATE->text()) E_DATE->setText(rewritten);
            // The day has been loaded by now through the text change, so the focus lands in a
            // filled grid. A text that is still no date sends the focus to the next field instead.
            if (shownDay().isValid()) RxDBGrid1->setFocus(Qt::OtherFocusReason);
            else focusNextChild();
            // Consumes the key so that neither the field nor the window acts on the same Enter
            // again.
            return true;
        }
    }
    if ((watched == RxDBGrid1 || watched == RxDBGrid2 || watched == RxDBGrid3) && e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        // Swallows Ctrl+Delete so that the grid itself never handles it; deleting goes through the
        // actions.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == RxDBGrid1 && A_LOAD->isEnabled()) A_LOADExecute();
            else if (watched == RxDBGrid2 && A_SYAIN_EDIT->isEnabled()) A_SYAIN_EDITExecute();
            // Enter is consumed in all three grids, also when nothing was opened. In the grid of
            // the other day it does nothing, and copying takes a double click or the action.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------
// The jump in

bool TF_d_kansei::Jump(const JumpTarget &target)
{
    if (!DM_db_kansei) return false;
    TDM_db_kansei &k = K();
    ds::ClientDataSet &d = k.CDS_D_KANSEI, &m = k.CDS_D_KANSEI_MEISAI;
    // Day and caller are set before the window is opened or activated, because FormShow and
    // FormActivate read them to decide what to load and where to put the focus.
    k.SetD_KANSEI_DATE(QDateTime(target.day, QTime(0, 0)));
    k.SetD_KANSEI_CALLER(target.caller);
    k.SetD_KANSEI_TIMER_FLG(false);
    d.disableControls();
    // The placement rows are held still only when one of them is the target. finish makes the same
    // test, so each disable has its enable.
    if (!target.meisaiId.isEmpty()) m.disableControls();
    bool found = true;
    // Has to run on each way out after this point: success, no window, or an exception. Otherwise
    // the grids would stay frozen and the next activation would be taken for a jump.
    const auto finish = [&] {
        d.enableControls();
        if (!target.meisaiId.isEmpty()) m.enableControls();
        k.SetD_KANSEI_TIMER_FLG(true);
        k.SetD_KANSEI_CALLER(menuCaller());
    };
    try {
        TF_d_kansei *w = instance();
        // -1 stands for no window yet, a value the counter of a real window does not take, so the
        // test further down can tell a new window from an old one.
        const int before = w ? w->loadCount() : -1;
        if (QAction *open = MainLink::action(QStringLiteral("A_D_KANSEI"))) {
            open->trigger();
        } else if (!w) {
            // Without a main window: a window of its own.
            auto *own = new TF_d_kansei;
            own->setAttribute(Qt::WA_DeleteOnClose);
            own->show();
        } else {
            w->raise();
        }
        // Asked again because the opening above may just have created the window.
        w = instance();
        if (!w) {
            finish();
            return false;
        }
        // Activates by hand only if the opening loaded nothing. An existing window that stood at 5
        // and still does is activated here, and so is a new one at 0; a new one already at 1 has
        // its day and is left alone.
        if (w->loadCount() == before || (before < 0 && w->loadCount() == 0)) w->FormActivate();
        // The record identifier takes precedence over the site identifier. With neither given, an
        // opened day is already a success.
        if (!d.isActive()) found = false;
        else if (!target.kanseiId.isEmpty()) found = d.locate(QStringLiteral("KANSEI_ID"), target.kanseiId);
        else if (!target.genbaId.isEmpty()) found = d.locate(QStringLiteral("GENBA_ID"), target.genbaId);
        // The placement is looked for only after its record was found, and only in a dataset that
        // is open by then; if it is not open, the jump reports false with the window still showing
        // the day.
        if (found && !target.meisaiId.isEmpty())
            found = m.isActive() && m.locate(QStringLiteral("MEISAI_ID"), target.meisaiId);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return found;
}

#include "moc_TF_d_kansei.cpp"
