#include "TF_jisseki_syain_sub.h"

#include "TF_ap_jisseki.h"

#include "JissekiGrid.h"
#include "TF_k_kihon_kyu.h"
#include "TF_jisseki_syain_teate.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "platform/Registry.h"
#include "ui/DbControls.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/Theme.h"
#include "ui/DialogParts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

QPointer<TF_jisseki_syain_sub> F_jisseki_syain_sub;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

const QString kFormName = QStringLiteral("F_jisseki_syain_sub");

Registry windowKey() { return Registry(MainLink::settingsKey(kFormName)); }

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

bool within(const QWidget *grid, const QWidget *w) { return w && grid && (w == grid || grid->isAncestorOf(w)); }

QDateTime dayStart(const QDateTime &d) { return QDateTime(d.date(), QTime(0, 0)); }

// Column declarations of the placement grids.
GridColumn col(const char *field, const char *title, int width, Qt::Alignment align = {})
{
    const QString name = QString::fromLatin1(field);
    return {.fieldName = name, .title = S(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = align,
            .imeMode = name == QLatin1String("BIKOU") ? ImeMode::Open : ImeMode::Close};
}

QList<GridColumn> summaryColumns()
{
    const Qt::Alignment c = Qt::AlignCenter;
    return {col("MEISAI_DATE", "日付", 35, c), col("GENBA_NAME", "業務", 90), col("TYUSHI_FLG", "中;止", 25, c),
            col("MINARAI_FLG", "見;習", 25, c), col("JOBAN", "上番", 45, c), col("GEBAN", "下番", 45, c),
            col("S_JOBAN", "開始", 45, c), col("S_GEBAN", "終了", 45, c), col("S_PATTERN_CD", "勤務区分", 70),
            col("S_KYUKEI_JIKAN", "休憩", 35), col("S_GOKEI_KIN", "請求", 55), col("K_JOBAN", "開始", 45, c),
            col("K_GEBAN", "終了", 45, c), col("K_PATTERN_CD", "勤務区分", 70), col("K_CAL_KUBUN", "計算方法", 75),
            col("K_KYUKEI_JIKAN_D", "日中;休憩", 35), col("K_KYUKEI_JIKAN_N", "深夜;休憩", 35),
            col("K_KYUKEI_JIKAN", "休憩", 35), col("K_KIN_TOTAL", "給与", 55), col("TEATE_HI_KIN", "日別;手当", 45),
            col("TEATE_KIN", "業務別;手当", 45), col("BIKOU", "備考", 75)};
}

QList<GridColumn> billingColumns()
{
    const Qt::Alignment c = Qt::AlignCenter;
    return {col("MEISAI_DATE", "日付", 35, c), col("GENBA_NAME", "業務", 90), col("TYUSHI_FLG", "中;止", 25, c),
            col("MINARAI_FLG", "見;習", 25, c), col("JOBAN", "上番", 45, c), col("GEBAN", "下番", 45, c),
            col("S_JOBAN", "開始", 45, c), col("S_GEBAN", "終了", 45, c), col("S_PATTERN_CD", "勤務区分", 70),
            col("S_TANKA", "単価", 55), col("S_CAL_KUBUN", "単位", 70, c), col("S_KYUKEI_JIKAN", "休憩;時間", 35),
            col("S_KIHON_JIKAN", "時間内", 55), col("S_HAYADE_JIKAN", "早出", 50), col("S_ZANGYO_JIKAN", "残業", 50),
            col("S_GOKEI_KIN", "合計", 55), col("BIKOU", "備考", 200)};
}

QList<GridColumn> payColumns()
{
    const Qt::Alignment c = Qt::AlignCenter;
    return {col("MEISAI_DATE", "日付", 35, c), col("GENBA_NAME", "業務", 90), col("TYUSHI_FLG", "中;止", 25, c),
            col("MINARAI_FLG", "見;習", 25, c), col("JOBAN", "上番", 45, c), col("GEBAN", "下番", 45, c),
            col("K_JOBAN", "開始", 45, c), col("K_GEBAN", "終了", 45, c), col("K_PATTERN_CD", "勤務区分", 70),
            col("K_CAL_KUBUN", "計算方法", 75), col("K_KYUKEI_JIKAN_D", "日中;休憩", 35),
            col("K_KYUKEI_JIKAN_N", "深夜;休憩", 35), col("K_KYUKEI_JIKAN", "休憩;時間", 35),
            col("K_KIHON_JIKAN", "時間内", 55), col("K_HAYADE_JIKAN", "早出", 45), col("K_ZANGYO_JIKAN", "残業", 45),
            col("K_ZANGYO60_JIKAN", "残業;60H超", 45), col("K_KYUJITSU_JIKAN", "休日", 45),
            col("K_SHINYA_JIKAN", "深夜", 45), col("K_CHIKOKU_JIKAN", "遅刻", 45), col("K_SOTAI_JIKAN", "早退", 45),
            col("K_KIN_TOTAL", "合計", 55), col("TEATE_HI_KIN", "日別;手当", 45), col("TEATE_KIN", "業務別;手当", 45),
            col("BIKOU", "備考", 60)};
}

const QStringList kReadOnly{L("GENBA_NAME"),     L("S_GOKEI_KIN"),  L("K_KYUKEI_JIKAN"),
                            L("K_KIN_TOTAL"),    L("TEATE_HI_KIN"), L("TEATE_KIN")};

}

QString TF_jisseki_syain_sub::conflictText()
{
    return S("登録が競合しました。\r\n\r\n編集中に他のユーザによりこのデータが変更または削除された可能性があります。\r\n"
             "編集を中止して再度開き直してください。");
}

TF_jisseki_syain_sub::TF_jisseki_syain_sub(QWidget *parent)
    : EditDialog({.master = &DM_db_jisseki->CDS_KANSEI_SYAIN,
                  .details = {&DM_db_jisseki->CDS_KANSEI_TEATE, &DM_db_jisseki->CDS_KANSEI_TEATE_HI,
                              &DM_db_jisseki->CDS_KANSEI_BETTO, &DM_db_jisseki->CDS_KANSEI,
                              &DM_db_jisseki->CDS_KANSEI_MEISAI},
                  .save = [] { return DM_db_jisseki->JISSEKI_COMMIT(); },
                  .failureText = conflictText(),
                  .ownLayout = true,
                  .closeDataSetsOnClose = true},
                 parent)
{
    if (!F_jisseki_syain_sub) F_jisseki_syain_sub = this;
    DM_db_jisseki->syainEntry = this;
    setObjectName(kFormName);
    setWindowTitle(S("隊員別実績入力"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(1024, 700);
    setModeCaption(S("編集"), QColor(0xFF, 0x00, 0x00));
    QFont bold = P_KUBUN->font();
    bold.setBold(true);
    P_KUBUN->setFont(bold);
    m_word = DM_db_m->siteWord();
    if (m_word.isEmpty()) m_word = S("現場");

    auto action = [this](const char *name, const QString &caption, QKeySequence key, const QString &hint) {
        QAction *a = dialogAction(L(name), key);
        a->setText(caption);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    A_DEL_LINE = action("A_DEL_LINE", S("行削除 ［F1］"), Qt::Key_F1, S("選択している行を削除します。"));
    A_S_COPY = action("A_S_COPY", S("請求複写 ［F3］"), Qt::Key_F3, S("請求データを給与データに複写します。"));
    A_IKKATSU = action("A_IKKATSU", S("一括入力 ［F5］"), Qt::Key_F5, S("実績を一括入力します。"));
    A_TEATE = action("A_TEATE", S("手当 ［F6］"), Qt::Key_F6, S("手当入力画面を表示します"));
    A_TEATE_READ = action("A_TEATE_READ", S("手当読込 ［F7］"), Qt::Key_F7, S("選択している業務の手当を読み込みます。"));
    A_COPY = action("A_COPY", S("複写 ［F8］"), Qt::Key_F8, S("直前の行の項目を複写します。"));
    A_GENBA_INFO = action("A_GENBA_INFO", m_word + S("(&G)"), {}, m_word + S("の登録画面を表示します"));
    A_SYAIN_INFO = action("A_SYAIN_INFO", S("隊員(&T)"), {}, S("隊員の登録画面を表示します。"));
    A_CONFIG = action("A_CONFIG", S("設定(&C)"), {}, S("動作設定を行います。"));
    A_PRINT = action("A_PRINT", S("印刷 ［F9］"), Qt::Key_F9, S("印刷します。"));
    A_RECALC = action("A_RECALC", S("再計算 (請求・給与）"), {}, {});
    A_RECALC_S = action("A_RECALC_S", S("再計算 （請求）"), {}, {});
    A_RECALC_K = action("A_RECALC_K", S("再計算 （給与）"), {}, {});
    A_TO_ZANGYO60 = action("A_TO_ZANGYO60", S("残業60H超に変更"), QKeySequence(Qt::CTRL | Qt::Key_D), {});
    A_COMMIT->setText(S("登録 ［F11］"));
    A_COMMIT->setToolTip(S("内容を登録して画面を閉じます。"));
    A_CANCEL->setText(S("中止 ［F12］"));
    A_CANCEL->setToolTip(S("編集を中止して画面を閉じます。"));
    BB_COMMIT->setToolTip(A_COMMIT->toolTip());
    BB_CANCEL->setToolTip(A_CANCEL->toolTip());
    connect(A_PRINT, &QAction::triggered, this, [] {
        TF_ap_jisseki::RunOnRows(DM_db_jisseki->CDS_KANSEI_MEISAI, QStringLiteral("隊員別実績入力明細表"),
                                 &TF_ap_jisseki::A_JISSEKI_SYAIN_MEISAIExecute);
    });
    connect(A_TEATE, &QAction::triggered, this, &TF_jisseki_syain_sub::A_TEATEExecute);
    connect(A_IKKATSU, &QAction::triggered, this, &TF_jisseki_syain_sub::A_IKKATSUExecute);
    connect(A_CONFIG, &QAction::triggered, this, &TF_jisseki_syain_sub::A_CONFIGExecute);
    connect(A_COPY, &QAction::triggered, this, &TF_jisseki_syain_sub::A_COPYExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {A_DEL_LINE, A_S_COPY, A_IKKATSU, A_TEATE, A_TEATE_READ, A_COPY}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    for (QAction *a : {A_GENBA_INFO, A_SYAIN_INFO, A_CONFIG}) ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(A_PRINT);

    // Header: the guard, read-only.
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_SYAIN;
    const QColor readOnly = MainLink::window() ? MainLink::settings().Color(&MainSettings::ReadOnlyColor)
                                               : ui::Theme::current().readOnly;
    auto shown = [&](const char *field, int width) {
        auto *e = new DBEdit(g, L(field));
        e->setObjectName(QStringLiteral("DBE_") + L(field));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, readOnly);
        e->setPalette(p);
        if (width > 0) e->setFixedWidth(width);
        return e;
    };
    DBE_SYAIN_NAME = shown("SYAIN_NAME", 170);
    DBE_SYOZOKU_NAME = shown("SYOZOKU_NAME", 120);
    DBE_KIHON_HOU = shown("KIHON_HOU", 60);
    DBE_SHIKYU_KUBUN = shown("SHIKYU_KUBUN", 70);
    DBE_BIKOU = shown("BIKOU", 0);
    DBE_TAISYA = shown("TAISYA", 90);
    QPalette red = DBE_TAISYA->palette();
    red.setColor(QPalette::Text, QColor(0xFF, 0x00, 0x00));
    DBE_TAISYA->setPalette(red);
    QFont redFont = DBE_TAISYA->font();
    redFont.setBold(true);
    DBE_TAISYA->setFont(redFont);
    L_TAISYA = new QLabel(S("退職"));
    L_TAISYA->setObjectName(QStringLiteral("L_TAISYA"));
    L_TAISYA->setFont(redFont);
    QPalette lr = L_TAISYA->palette();
    lr.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    L_TAISYA->setPalette(lr);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("P_HEADER"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(4);
    auto caption = [](const char *text) {
        auto *c = new QLabel(S(text));
        c->setAlignment(Qt::AlignCenter);
        c->setFixedWidth(60);
        c->setAutoFillBackground(true);
        c->setStyleSheet(QStringLiteral("QLabel { background: #4D4D4D; color: white; }"));
        return c;
    };
    const QList<std::pair<const char *, QWidget *>> fields{{"隊員", DBE_SYAIN_NAME},
                                                           {"所属", DBE_SYOZOKU_NAME},
                                                           {"計算方法", DBE_KIHON_HOU},
                                                           {"支給区分", DBE_SHIKYU_KUBUN},
                                                           {"備考", DBE_BIKOU}};
    for (const auto &[text, field] : fields) {
        hl->addWidget(caption(text));
        hl->addWidget(field, field == DBE_BIKOU ? 1 : 0);
    }
    hl->addWidget(L_TAISYA);
    hl->addWidget(DBE_TAISYA);
    connect(&g, &ds::ClientDataSet::rowChanged, this, &TF_jisseki_syain_sub::showHeader);
    connect(&g, &ds::ClientDataSet::reset, this, &TF_jisseki_syain_sub::showHeader);

    buildGrids();
    buildPanel();
    buildRowActions();
    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(PageControl1);
    Splitter1->addWidget(P_TEATE);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);

    QHBoxLayout *buttons = DialogParts::buttonRow({BB_COMMIT, BB_CANCEL});
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({ToolBar1}));
    main->addWidget(header);
    main->addWidget(Splitter1, 1);
    main->addLayout(buttons);

    // The basic-pay dialog and the allowance window live with the window.
    F_k_kihon_kyu = new TF_k_kihon_kyu(this);
    TeateWindow = new TF_jisseki_syain_teate(m_direction, this);
    // Its grids' buttons and F4: the allowance pickers.
    for (auto [grid, perDay] : {std::pair{TeateWindow->RxDBGrid1, true}, std::pair{TeateWindow->RxDBGrid2, false}}) {
        JissekiGrid *g = grid;
        const bool day = perDay;
        connect(g, &DetailGrid::pickRequested, this, [this, g, day] { pickAllowance(day, g); });
        auto *f4 = new QAction(g);
        f4->setShortcut(Qt::Key_F4);
        f4->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        g->addAction(f4);
        connect(f4, &QAction::triggered, this, [this, g, day] { pickAllowance(day, g); });
    }
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        g->rowHighlighted = [this] { return TeateWindow && TeateWindow->isVisible() && TeateWindow->isActiveWindow(); };
    resize(1024, 736);
    readSettings();
    A_TEATE->setEnabled(!m_options.TeatePanel);   // the panel replaces the window
    m_kanseiId.clear();
    m_focusCol = 0;
    PageControl1Change();
}

TF_jisseki_syain_sub::~TF_jisseki_syain_sub()
{
    writeSettings();
    if (DM_db_jisseki) {
        DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
        if (DM_db_jisseki->syainEntry == this) DM_db_jisseki->syainEntry = nullptr;
    }
    if (F_jisseki_syain_sub == this) F_jisseki_syain_sub = nullptr;
}

JissekiGrid *TF_jisseki_syain_sub::placementGrid(const QString &name, const QList<GridColumn> &columns,
                                                  const QStringList &readOnly)
{
    ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    auto *grid = new JissekiGrid(m, JissekiGrid::Kind::Placements, m_direction);
    grid->setObjectName(name);
    grid->SetColumns(columns);
    grid->SetTitleHeight(32);
    grid->setReadOnlyColumns(readOnly);
    grid->setPickList(L("TYUSHI_FLG"), {S("中止")});
    grid->setPickList(L("MINARAI_FLG"), {S("＊")});
    grid->setPickList(L("S_CAL_KUBUN"), {S("円/日"), S("円/時間"), S("円/サイクル")});
    grid->separated = {L("GEBAN"), L("S_GOKEI_KIN"), L("K_KIN_TOTAL"), L("TEATE_KIN")};
    grid->copyFromAbove = [this] {
        if (m_options.EnterKeyCopy) A_COPYExecute();
    };
    // The company's word for a site heads the site column.
    QList<GridColumn> titled = grid->Columns();
    for (GridColumn &c : titled)
        if (c.fieldName == QLatin1String("GENBA_NAME")) c.title = m_word;
    grid->SetColumns(titled);
    MainLink::gridSetup(grid, kFormName + name.right(1));
    return grid;
}

void TF_jisseki_syain_sub::buildGrids()
{
    RxDBGrid1 = placementGrid(QStringLiteral("RxDBGrid1"), summaryColumns(), kReadOnly);
    RxDBGrid2 = placementGrid(QStringLiteral("RxDBGrid2"), billingColumns(), kReadOnly);
    RxDBGrid3 = placementGrid(QStringLiteral("RxDBGrid3"), payColumns(), kReadOnly);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    PageControl1->addTab(RxDBGrid1, S("概要(&G)"));
    PageControl1->addTab(RxDBGrid2, S("請求(&S)"));
    PageControl1->addTab(RxDBGrid3, S("給与(&K)"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    PM_GRID1 = new QMenu(this);
    PM_GRID1->addActions({A_DEL_LINE});
    PM_GRID1->addSeparator();
    PM_GRID1->addActions({A_S_COPY, A_TEATE, A_COPY});
    PM_GRID1->addSeparator();
    PM_GRID1->addAction(A_GENBA_INFO);
    PM_GRID1->addSeparator();
    PM_GRID1->addAction(A_RECALC);
    if (QAction *reconnect = MainLink::action(QStringLiteral("A_RE_CONNECT"))) {
        PM_GRID1->addSeparator();
        PM_GRID1->addAction(reconnect);
    }
    PM_GRID2 = new QMenu(this);
    PM_GRID2->addActions({A_DEL_LINE, A_S_COPY, A_COPY});
    PM_GRID2->addSeparator();
    PM_GRID2->addAction(A_GENBA_INFO);
    PM_GRID2->addSeparator();
    PM_GRID2->addAction(A_RECALC_S);
    PM_GRID3 = new QMenu(this);
    PM_GRID3->addAction(A_DEL_LINE);
    PM_GRID3->addSeparator();
    PM_GRID3->addActions({A_S_COPY, A_TEATE, A_COPY});
    PM_GRID3->addSeparator();
    PM_GRID3->addAction(A_GENBA_INFO);
    PM_GRID3->addSeparator();
    PM_GRID3->addAction(A_RECALC_K);
    PM_GRID3->addSeparator();
    PM_GRID3->addAction(A_TO_ZANGYO60);
    RxDBGrid1->popupMenu = PM_GRID1;
    RxDBGrid2->popupMenu = PM_GRID2;
    RxDBGrid3->popupMenu = PM_GRID3;
}

void TF_jisseki_syain_sub::buildPanel()
{
    auto allowanceGrid = [this](ds::ClientDataSet &d, const char *name, const char *title) {
        auto *grid = new JissekiGrid(d, JissekiGrid::Kind::Allowances, m_direction);
        grid->setObjectName(L(name));
        grid->SetColumns({{.fieldName = L("TEATE_ID"), .title = S("コードNo"), .width = 60,
                           .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter, .imeMode = ImeMode::Close},
                          {.fieldName = L("TEATE_NAME"), .title = S(title), .width = 100,
                           .titleAlignment = Qt::AlignCenter},
                          {.fieldName = L("KINGAKU"), .title = S("金額"), .width = 55,
                           .titleAlignment = Qt::AlignCenter, .imeMode = ImeMode::Close}});
        grid->setReadOnlyColumns({L("TEATE_NAME")});
        grid->popupMenu = PM_TEATE;
        MainLink::gridSetup(grid, kFormName + QString::fromLatin1(name).right(1));
        return grid;
    };
    PM_TEATE = new QMenu(this);
    PM_TEATE->addActions({A_DEL_LINE, A_TEATE_READ});
    RxDBGrid5 = allowanceGrid(DM_db_jisseki->CDS_KANSEI_TEATE_HI, "RxDBGrid5", "日別手当");
    RxDBGrid6 = allowanceGrid(DM_db_jisseki->CDS_KANSEI_TEATE, "RxDBGrid6", "業務別手当");
    P_TEATE = new QWidget;
    P_TEATE->setObjectName(QStringLiteral("P_TEATE"));
    Splitter2 = new QSplitter(Qt::Vertical);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setChildrenCollapsible(false);
    Splitter2->addWidget(RxDBGrid5);
    Splitter2->addWidget(RxDBGrid6);
    auto *pl = new QVBoxLayout(P_TEATE);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(Splitter2);
    P_TEATE->resize(240, P_TEATE->height());
}

void TF_jisseki_syain_sub::readSettings()
{
    Registry reg = windowKey();
    const auto w = reg.TryReadInteger(QStringLiteral("Width"));
    const auto h = reg.TryReadInteger(QStringLiteral("Height"));
    if (w && h) resize(*w, *h);
    else if (w) resize(*w, height());
    else if (h) resize(width(), *h);
    const auto tw = reg.TryReadInteger(QStringLiteral("TeateWidth"));
    const auto th = reg.TryReadInteger(QStringLiteral("TeateHeight"));
    const int panel = tw ? *tw : 240;
    Splitter1->setSizes({qMax(100, width() - panel), panel});
    const int perDay = th ? *th : 200;
    Splitter2->setSizes({perDay, qMax(60, height() - perDay)});
    m_options.EnterKeyCopy = reg.ReadString(QStringLiteral("EnterKeyCopy")) != QLatin1String("False");
    m_options.TeateRead = reg.ReadString(QStringLiteral("TeateRead")) == QLatin1String("True");
    m_options.SeikyuCopy = reg.ReadString(QStringLiteral("SeikyuCopy")) == QLatin1String("True");
    m_options.KyukeiCopy = reg.ReadString(QStringLiteral("KyukeiCopy")) == QLatin1String("True");
    m_options.TeatePanel = reg.ReadString(QStringLiteral("TeatePanel")) == QLatin1String("True");
}

void TF_jisseki_syain_sub::writeSettings()
{
    Registry reg = windowKey();
    reg.WriteInteger(QStringLiteral("Top"), y());
    reg.WriteInteger(QStringLiteral("Left"), x());
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
    const QList<int> sizes = Splitter1->sizes();
    if (sizes.size() == 2 && sizes.at(1) > 0) reg.WriteInteger(QStringLiteral("TeateWidth"), sizes.at(1));
    const QList<int> panel = Splitter2->sizes();
    if (!panel.isEmpty() && panel.at(0) > 0) reg.WriteInteger(QStringLiteral("TeateHeight"), panel.at(0));
    auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    reg.WriteString(QStringLiteral("EnterKeyCopy"), flag(m_options.EnterKeyCopy));
    reg.WriteString(QStringLiteral("TeateRead"), flag(m_options.TeateRead));
    reg.WriteString(QStringLiteral("SeikyuCopy"), flag(m_options.SeikyuCopy));
    reg.WriteString(QStringLiteral("KyukeiCopy"), flag(m_options.KyukeiCopy));
    reg.WriteString(QStringLiteral("TeatePanel"), flag(m_options.TeatePanel));
}

void TF_jisseki_syain_sub::SetOptions(const JissekiSyainOptions &options)
{
    m_options = options;
    A_TEATE->setEnabled(!m_options.TeatePanel);
    PageControl1Change();
}

void TF_jisseki_syain_sub::showHeader()
{
    ds::ClientDataSet &g = DM_db_jisseki->CDS_KANSEI_SYAIN;
    const ds::Field *f = g.isActive() && !g.isEmpty() ? g.findField(QStringLiteral("TAISYA")) : nullptr;
    const bool retired = f && !f->isNull();
    L_TAISYA->setVisible(retired);
    DBE_TAISYA->setVisible(retired);
}

JissekiGrid *TF_jisseki_syain_sub::activeGrid() const
{
    switch (PageControl1->currentIndex()) {
    case 1: return RxDBGrid2;
    case 2: return RxDBGrid3;
    default: return RxDBGrid1;
    }
}

void TF_jisseki_syain_sub::showEvent(QShowEvent *e)
{
    if (!e->spontaneous()) {
        // The statements of the six queries, bound to the guard and the period.
        TDM_db_jisseki &dm = *DM_db_jisseki;
        dm.SetIkkatsuFlg(false);
        m_firstActivation = true;
        m_direction = true;
        const QDateTime from = dayStart(m_start), to = dayStart(m_end);
        const QString period = QStringLiteral(" AND MEISAI_DATE >= :S_DATE AND MEISAI_DATE <= :E_DATE");
        auto bind = [&](ds::ClientDataSet &d, const QString &sql) {
            d.close();
            d.setCommandText(sql);
            for (const QString &p : d.paramNames()) {
                if (p == QLatin1String("SYAIN_ID")) d.setParam(p, m_syainId);
                else if (p == QLatin1String("S_DATE")) d.setParam(p, from);
                else if (p == QLatin1String("E_DATE")) d.setParam(p, to);
            }
        };
        bind(dm.CDS_KANSEI_SYAIN, QStringLiteral("SELECT * FROM T_SYAIN WHERE SYAIN_ID = :SYAIN_ID"));
        bind(dm.CDS_KANSEI_TEATE, QStringLiteral("SELECT * FROM T_KANSEI_TEATE WHERE SYAIN_ID = :SYAIN_ID") + period
                                      + QStringLiteral(" ORDER BY MEISAI_DATE, TEATE1_ID"));
        bind(dm.CDS_KANSEI_TEATE_HI, QStringLiteral("SELECT * FROM T_KANSEI_TEATE_HI WHERE SYAIN_ID = :SYAIN_ID")
                                         + period + QStringLiteral(" ORDER BY MEISAI_DATE, TEATE2_ID"));
        bind(dm.CDS_KANSEI_BETTO, QStringLiteral("SELECT * FROM T_KANSEI_BETTO WHERE GENBA_ID IS NULL AND KANSEI_DATE"
                                                 " >= :S_DATE AND KANSEI_DATE <= :E_DATE ORDER BY KANSEI_DATE, BETTO1_ID"));
        bind(dm.CDS_KANSEI, QStringLiteral("SELECT * FROM T_KANSEI WHERE KANSEI_ID IN (SELECT M.KANSEI_ID FROM"
                                           " T_KANSEI_MEISAI M WHERE M.SYAIN_ID = :SYAIN_ID AND M.MEISAI_DATE >= :S_DATE"
                                           " AND M.MEISAI_DATE <= :E_DATE) ORDER BY KANSEI_ID"));
        bind(dm.CDS_KANSEI_MEISAI, QStringLiteral("SELECT * FROM T_KANSEI_MEISAI WHERE SYAIN_ID = :SYAIN_ID") + period
                                       + QStringLiteral(" ORDER BY MEISAI_DATE, KANSEI_ID, SORT_ID"));
        const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
        for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3, RxDBGrid5, RxDBGrid6}) g->company = company;
        Hints::setShowHint(this, MainLink::settings().ShowHints());
    }
    WaitCursor wait;
    EditDialog::showEvent(e);
    if (!e->spontaneous()) {
        PageControl1Change();
        activeGrid()->setFocus();
    }
}

void TF_jisseki_syain_sub::afterDataSetOpen() { A_DATA_OPENExecute(); }

void TF_jisseki_syain_sub::A_DATA_OPENExecute()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    dm.MAKE_CDS_TEATE_HI_TMP();
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    A_SET_GENBA_NAMEExecute();
    if (!m_kanseiId.isEmpty()) m.locate(QStringLiteral("KANSEI_ID"), m_kanseiId);
    if (m_meisaiDate.isValid() && m_meisaiDate.date().isValid())
        m.locate(QStringLiteral("MEISAI_DATE"), dayStart(m_meisaiDate));
    A_SCROLLBAR_CONTROLExecute();
    showHeader();
    if (m_focusCol != 0 && m_meisaiDate.isValid()) {
        // The pay tab, on the column the caller asked for (by its designed
        // place, so a reordered layout keeps the field).
        PageControl1->setCurrentIndex(2);
        const QList<GridColumn> designed = payColumns();
        if (m_focusCol >= 0 && m_focusCol < designed.size()) {
            const int column = RxDBGrid3->ColumnOf(designed.at(m_focusCol).fieldName);
            if (column >= 0 && m.recNo() > 0) RxDBGrid3->setCurrentIndex(RxDBGrid3->model()->index(m.recNo() - 1, column));
        }
    }
}

void TF_jisseki_syain_sub::A_SET_GENBA_NAMEExecute()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const QString current = m.fieldByName(QStringLiteral("MEISAI_ID")).asString();
    const QString kanseiId = m.fieldByName(QStringLiteral("KANSEI_ID")).asString();
    m.disableControls();
    // No checks, no allowance filter while the names are written.
    const bool refreshing = dm.REFRESH_FLG;
    dm.SetRefreshFlg(true);
    try {
        TDM_db_jisseki::KeepReads keep(dm);
        for (m.first(); !m.eof(); m.next()) {
            const jisseki::SiteRow *site = dm.site(m.fieldByName(QStringLiteral("GENBA_ID")).asString());
            m.edit();
            m.fieldByName(QStringLiteral("GENBA_NAME")).setValue(site ? site->GENBA_NAME : QVariant());
            m.fieldByName(QStringLiteral("S_TSUKI_TANKA")).setValue(site ? site->S_TSUKI_TANKA : QVariant());
            m.post();
        }
        // The names are the window's own: nothing to save.
        m.mergeChangeLog();
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    }
    dm.SetRefreshFlg(refreshing);
    m.locate(QStringLiteral("KANSEI_ID;MEISAI_ID"), QVariantList{kanseiId, current});
    m.enableControls();
}

void TF_jisseki_syain_sub::A_SCROLLBAR_CONTROLExecute()
{
    const ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    const bool many = m.isActive() && m.recordCount() >= 2;
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        g->setVerticalScrollBarPolicy(many ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TF_jisseki_syain_sub::PageControl1Change()
{
    const int tab = PageControl1->currentIndex();
    const bool panel = m_options.TeatePanel && (tab == 0 || tab == 2);
    m_panelShown = panel;
    P_TEATE->setVisible(panel);
    if (panel) A_TEATE_FILTER_ON();
    else A_TEATE_FILTER_OFF();
    if (JissekiGrid *g = activeGrid()) g->viewport()->update();
}

void TF_jisseki_syain_sub::A_TEATE_FILTER_ON()
{
    if (DM_db_jisseki) DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_ON();
}

void TF_jisseki_syain_sub::A_TEATE_FILTER_OFF()
{
    if (DM_db_jisseki) DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
}

void TF_jisseki_syain_sub::A_SV_TOPROW()
{
    const ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    const int top = qMax(0, RxDBGrid1->rowAt(0));
    m_topRec = top;
    m_rowInView = qMax(0, m.recNo() - 1 - top);
}

void TF_jisseki_syain_sub::A_LOCATE_TOPROW()
{
    ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const int target = qMin(m.recordCount(), m_topRec + m_rowInView + 1);
    m.moveTo(target);
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->verticalScrollBar()->setValue(m_topRec);
}

void TF_jisseki_syain_sub::A_CONFIGExecute()
{
    TF_jisseki_syain_sub_option d(MainLink::window() ? MainLink::window() : this);
    d.SetOptions(m_options);
    Msg::Exec(&d);
    repaint();
    if (d.OkFlg) m_options = d.Options();
    A_TEATE->setEnabled(!m_options.TeatePanel);
    PageControl1Change();
}

void TF_jisseki_syain_sub::A_TEATEExecute()
{
    if (!A_TEATE->isEnabled() || !hasRows()) return;
    TeateWindow->show();
    TeateWindow->raise();
    TeateWindow->activateWindow();
    activeGrid()->viewport()->update();
}

void TF_jisseki_syain_sub::A_COPYExecute()
{
    ds::ClientDataSet &m = DM_db_jisseki->CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    JissekiGrid *grid = nullptr;
    QWidget *focus = QApplication::focusWidget();
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        if (within(g, focus)) grid = g;
    if (!grid) return;
    const QString name = grid->currentField();
    ds::Field *f = name.isEmpty() ? nullptr : m.findField(name);
    if (!f || f->isReadOnly() || f->kind() == ds::FieldKind::Lookup || grid->isReadOnlyColumn(name)) return;
    if (grid->currentLocked()) return;
    const int self = m.recNo() - 1;
    const int above = qMax(0, self - 1);
    const QVariant value = m.valueAt(above, *f);
    try {
        if (m.state() == ds::DataSetState::Browse) m.edit();
        f->setValue(value);
    } catch (const ds::Abort &) {
    } catch (const ds::DataSetError &e) {
        Msg::Error(e.message(), this);
    }
    grid->viewport()->update();
}

void TF_jisseki_syain_sub::closeEvent(QCloseEvent *e)
{
    EditDialog::closeEvent(e);
    if (e->isAccepted()) {
        if (TeateWindow) TeateWindow->hide();
        DM_db_jisseki->CDS_KANSEI_MEISAI.setFiltered(false);
        A_TEATE_FILTER_OFF();
    }
}
