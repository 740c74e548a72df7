/*
 * Builds and drives the entry window for placement results: toolbar actions, a tab control of
 * placement grids and a side panel with two allowance grids. The grids edit shared datasets of
 * DM_db_jisseki, so the tabs are views of the same rows and the save goes through JISSEKI_COMMIT.
 * A window built on it calls buildPanel before layOut, and readSettings after both, because each
 * step uses widgets the earlier one made. Showing the window binds the queries and hands the
 * company's lock flags to the grids. PageControl1Change then keeps the panel and the allowance
 * filter in step with the page and the options, and hiding the window drops unfinished allowance
 * lines.
 */
#include "JissekiEntryDialog.h"
#include "ui/GridPress.h"

#include "ui/WindowPlace.h"

#include "JissekiGrid.h"
#include "TF_jisseki_syain_teate.h"
#include "TF_k_kihon_kyu.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "platform/Registry.h"
#include "ui/Attempt.h"
#include "ui/DbControls.h"
#include "ui/DialogParts.h"
#include "ui/FieldBehaviour.h"
#include "ui/MainLink.h"
#include "ui/Theme.h"
#include "ui/WaitCursor.h"
#include "ui/WindowSetting.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The grid itself or a descendant of it counts, since an open cell editor holds the focus instead
// of the grid. With nothing focused the answer is false.
bool within(const QWidget *grid, const QWidget *w) { return w && grid && (w == grid || grid->isAncestorOf(w)); }

ds::ClientDataSet &meisai() { return DM_db_jisseki->CDS_KANSEI_MEISAI; }

// The options kept in the window's settings, each defaulting as JissekiSyainOptions does.
const std::pair<const char *, bool JissekiSyainOptions::*> jissekiOptionFlags[] = {
    {"EnterKeyCopy", &JissekiSyainOptions::EnterKeyCopy}, {"TeateRead", &JissekiSyainOptions::TeateRead},
    {"SeikyuCopy", &JissekiSyainOptions::SeikyuCopy},     {"KyukeiCopy", &JissekiSyainOptions::KyukeiCopy},
    {"TeatePanel", &JissekiSyainOptions::TeatePanel}};

WindowSetting<bool> jissekiOptionSetting(const QString &formName, const char *name, bool JissekiSyainOptions::*member)
{
    return {.window = formName, .name = QString::fromLatin1(name), .fallback = JissekiSyainOptions{}.*member};
}

}

// Column declarations of the placement grids.
GridColumn JissekiEntryDialog::column(const char *field, const char *title, int width, Qt::Alignment align)
{
    const QString name = QString::fromLatin1(field);
    // The remarks column takes Japanese text, so the input method opens there; the other columns
    // keep it closed for typing.
    return {.fieldName = name, .title = QString::fromUtf8(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = align,
            .imeMode = name == QLatin1String("BIKOU") ? ImeMode::Open : ImeMode::Close};
}

// The caller supplies who, the second column, so one window can list guards and another sites; the
// remaining columns are common to both.
QList<GridColumn> JissekiEntryDialog::summaryColumns(const GridColumn &who)
{
    const Qt::Alignment c = Qt::AlignCenter;
    return {column("MEISAI_DATE", "日付", 35, c), who, column("TYUSHI_FLG", "中;止", 25, c),
            column("MINARAI_FLG", "見;習", 25, c), column("JOBAN", "上番", 45, c), column("GEBAN", "下番", 45, c),
            column("S_JOBAN", "開始", 45, c), column("S_GEBAN", "終了", 45, c), column("S_PATTERN_CD", "勤務区分", 70),
            column("S_KYUKEI_JIKAN", "休憩", 35), column("S_GOKEI_KIN", "請求", 55), column("K_JOBAN", "開始", 45, c),
            column("K_GEBAN", "終了", 45, c), column("K_PATTERN_CD", "勤務区分", 70), column("K_CAL_KUBUN", "計算方法", 75),
            column("K_KYUKEI_JIKAN_D", "日中;休憩", 35), column("K_KYUKEI_JIKAN_N", "深夜;休憩", 35),
            column("K_KYUKEI_JIKAN", "休憩", 35), column("K_KIN_TOTAL", "給与", 55), column("TEATE_HI_KIN", "日別;手当", 45),
            column("TEATE_KIN", "業務別;手当", 45), column("BIKOU", "備考", 75)};
}

QList<GridColumn> JissekiEntryDialog::billingColumns(const GridColumn &who)
{
    const Qt::Alignment c = Qt::AlignCenter;
    return {column("MEISAI_DATE", "日付", 35, c), who, column("TYUSHI_FLG", "中;止", 25, c),
            column("MINARAI_FLG", "見;習", 25, c), column("JOBAN", "上番", 45, c), column("GEBAN", "下番", 45, c),
            column("S_JOBAN", "開始", 45, c), column("S_GEBAN", "終了", 45, c), column("S_PATTERN_CD", "勤務区分", 70),
            column("S_TANKA", "単価", 55), column("S_CAL_KUBUN", "単位", 70, c), column("S_KYUKEI_JIKAN", "休憩;時間", 35),
            column("S_KIHON_JIKAN", "時間内", 55), column("S_HAYADE_JIKAN", "早出", 50), column("S_ZANGYO_JIKAN", "残業", 50),
            column("S_GOKEI_KIN", "合計", 55), column("BIKOU", "備考", 200)};
}

QList<GridColumn> JissekiEntryDialog::payColumns(const GridColumn &who)
{
    const Qt::Alignment c = Qt::AlignCenter;
    return {column("MEISAI_DATE", "日付", 35, c), who, column("TYUSHI_FLG", "中;止", 25, c),
            column("MINARAI_FLG", "見;習", 25, c), column("JOBAN", "上番", 45, c), column("GEBAN", "下番", 45, c),
            column("K_JOBAN", "開始", 45, c), column("K_GEBAN", "終了", 45, c), column("K_PATTERN_CD", "勤務区分", 70),
            column("K_CAL_KUBUN", "計算方法", 75), column("K_KYUKEI_JIKAN_D", "日中;休憩", 35),
            column("K_KYUKEI_JIKAN_N", "深夜;休憩", 35), column("K_KYUKEI_JIKAN", "休憩;時間", 35),
            column("K_KIHON_JIKAN", "時間内", 55), column("K_HAYADE_JIKAN", "早出", 45), column("K_ZANGYO_JIKAN", "残業", 45),
            column("K_ZANGYO60_JIKAN", "残業;60H超", 45), column("K_KYUJITSU_JIKAN", "休日", 45),
            column("K_SHINYA_JIKAN", "深夜", 45), column("K_CHIKOKU_JIKAN", "遅刻", 45), column("K_SOTAI_JIKAN", "早退", 45),
            column("K_KIN_TOTAL", "合計", 55), column("TEATE_HI_KIN", "日別;手当", 45), column("TEATE_KIN", "業務別;手当", 45),
            column("BIKOU", "備考", 60)};
}

// Names and totals, which take no typing. The list is built once and returned by reference.
// A_COPYExecute respects it as well, through the grid's isReadOnlyColumn.
const QStringList &JissekiEntryDialog::readOnlyColumns()
{
    static const QStringList fields{u"GENBA_NAME"_s,  u"SYAIN_NAME"_s,   u"S_GOKEI_KIN"_s, u"K_KYUKEI_JIKAN"_s,
                                    u"K_KIN_TOTAL"_s, u"TEATE_HI_KIN"_s, u"TEATE_KIN"_s};
    return fields;
}

// The order of details here is not the order of the save: JISSEKI_COMMIT keeps its own, with the
// items and allowances ahead of the placement rows and T_KANSEI last. ownLayout goes with layOut,
// which makes the main layout itself. DM_db_jisseki is dereferenced, so it must exist before a
// window is declared.
EditDialogDeclaration JissekiEntryDialog::entryDeclaration(ds::ClientDataSet *master)
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    return {.master = master,
            .details = {&dm.CDS_KANSEI_TEATE, &dm.CDS_KANSEI_TEATE_HI, &dm.CDS_KANSEI_BETTO, &dm.CDS_KANSEI,
                        &dm.CDS_KANSEI_MEISAI},
            .save = [] { return DM_db_jisseki->JISSEKI_COMMIT(); },
            .failureText = conflictText(),
            .ownLayout = true,
            .closeDataSetsOnClose = true};
}

// Makes the actions and the empty tab control, but arranges nothing yet. buildPanel puts
// A_DEL_LINE and A_TEATE_READ in its menu, and layOut places ToolBar1 and PageControl1, so both
// have to wait until this has run.
JissekiEntryDialog::JissekiEntryDialog(const QString &formName, EditDialogDeclaration declaration, QWidget *parent)
    : EditDialog(std::move(declaration), parent), m_formName(formName)
{
    setObjectName(formName);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(1024, 700);
    setModeCaption(Mode::Edit, u"編集"_s, QColor(0xFF, 0x00, 0x00));
    QFont bold = P_KUBUN->font();
    bold.setBold(true);
    P_KUBUN->setFont(bold);
    m_word = DM_db_m->siteWord();
    // The site word titles the GENBA_NAME column and captions A_GENBA_INFO, so an empty setting
    // falls back to a usable word.
    if (m_word.isEmpty()) m_word = u"現場"_s;

    A_DEL_LINE = entryAction("A_DEL_LINE", u"行削除 ［F1］"_s, Qt::Key_F1, u"選択している行を削除します。"_s);
    GridPress::keepsCell(A_DEL_LINE);
    A_S_COPY = entryAction("A_S_COPY", u"請求複写 ［F3］"_s, Qt::Key_F3, u"請求データを給与データに複写します。"_s);
    A_IKKATSU = entryAction("A_IKKATSU", u"一括入力 ［F5］"_s, Qt::Key_F5, u"実績を一括入力します。"_s);
    A_TEATE = entryAction("A_TEATE", u"手当 ［F6］"_s, Qt::Key_F6, u"手当入力画面を表示します"_s);
    A_TEATE_READ = entryAction("A_TEATE_READ", u"手当読込 ［F7］"_s, Qt::Key_F7, u"選択している業務の手当を読み込みます。"_s);
    A_COPY = entryAction("A_COPY", u"複写 ［F8］"_s, Qt::Key_F8, u"直前の行の項目を複写します。"_s);
    A_GENBA_INFO = entryAction("A_GENBA_INFO", m_word + u"(&G)"_s, {}, m_word + u"の登録画面を表示します"_s);
    A_SYAIN_INFO = entryAction("A_SYAIN_INFO", u"隊員(&T)"_s, {}, u"隊員の登録画面を表示します。"_s);
    A_CONFIG = entryAction("A_CONFIG", u"設定(&C)"_s, {}, u"動作設定を行います。"_s);
    A_PRINT = entryAction("A_PRINT", u"印刷 ［F9］"_s, Qt::Key_F9, u"印刷します。"_s);
    A_RECALC = entryAction("A_RECALC", u"再計算 (請求・給与）"_s, {}, {});
    A_RECALC_S = entryAction("A_RECALC_S", u"再計算 （請求）"_s, {}, {});
    A_RECALC_K = entryAction("A_RECALC_K", u"再計算 （給与）"_s, {}, {});
    A_COMMIT->setText(u"登録 ［F11］"_s);
    A_COMMIT->setToolTip(u"内容を登録して画面を閉じます。"_s);
    A_CANCEL->setText(u"中止 ［F12］"_s);
    A_CANCEL->setToolTip(u"編集を中止して画面を閉じます。"_s);
    BB_COMMIT->setToolTip(A_COMMIT->toolTip());
    BB_CANCEL->setToolTip(A_CANCEL->toolTip());
    // The print comes with the results reports.
    A_PRINT->setEnabled(false);
    // A_TEATE is left unconnected here; attachTeateWindow connects it once the allowance window
    // exists.
    connect(A_COPY, &QAction::triggered, this, &JissekiEntryDialog::A_COPYExecute);
    connect(A_TEATE_READ, &QAction::triggered, this, &JissekiEntryDialog::A_TEATE_READExecute);

    ToolBar1 = new QToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    // The signal arrives when the tab has already switched, so m_page remembers the last page that
    // was accepted. While the window is being built PageControl1Change returns true, and m_page
    // simply follows the tabs being added.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (PageControl1Change()) {
            m_page = page;
            return;
        }
        // A refused allowance line keeps the page it is entered on.
        {
            // Without the blocker, going back would emit currentChanged again and run this handler
            // inside itself.
            const QSignalBlocker still(PageControl1);
            PageControl1->setCurrentIndex(m_page);
        }
        // The first call set the panel for the page that was refused, and the blocked signal does
        // not undo that, so the state is worked out again for the old page. Passing true leaves
        // the line still being entered alone instead of posting it, and having it refused, a
        // second time.
        PageControl1Change(true);
    });
    // The basic-pay dialog lives with the window.
    F_k_kihon_kyu = new TF_k_kihon_kyu(this);
}

// Runs while the child widgets still exist: writeSettings reads the sizes of Splitter1 and
// Splitter2, so both must have been built.
JissekiEntryDialog::~JissekiEntryDialog()
{
    writeSettings();
    // Nothing of the window is kept.
    dropAllowanceLines();
}

// Call once, after buildPanel, because buildSplitter adds P_TEATE to the splitter. The splitter
// has the stretch, so extra window height goes to the grids and not to the header or the buttons.
void JissekiEntryDialog::layOut(QWidget *header)
{
    buildSplitter();
    QHBoxLayout *buttons = DialogParts::buttonRow({BB_COMMIT, BB_CANCEL});
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 6);
    main->setSpacing(4);
    main->addWidget(modeBar({ToolBar1}));
    main->addWidget(header);
    main->addWidget(Splitter1, 1);
    main->addLayout(buttons);
}

// A display field for the header: read-only, and out of the Tab order through NoFocus. A width of
// 0 or less leaves the width to the layout. The field is made without a parent, so the caller has
// to place it in one.
DBEdit *JissekiEntryDialog::headerField(ds::ClientDataSet &d, const char *field, int width)
{
    const QColor readOnly = MainLink::readOnlyColour();
    auto *e = new DBEdit(d, QString::fromLatin1(field));
    e->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(field));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, readOnly);
    e->setPalette(p);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

QLabel *JissekiEntryDialog::headerCaption(const QString &text, int width)
{
    auto *c = new QLabel(text);
    c->setAlignment(Qt::AlignCenter);
    c->setFixedWidth(width);
    c->setAutoFillBackground(true);
    c->setStyleSheet(QStringLiteral("QLabel { background: #4D4D4D; color: white; }"));
    return c;
}

QAction *JissekiEntryDialog::entryAction(const char *name, const QString &caption, const QKeySequence &key,
                                         const QString &hint)
{
    QAction *a = dialogAction(QString::fromLatin1(name), key);
    a->setText(caption);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    return a;
}

// Each grid made here shows the one placement dataset, so the current row and an open edit are
// shared between the tabs. The columns are copied first because the site column's title is
// replaced with m_word.
JissekiGrid *JissekiEntryDialog::placementGrid(const QString &name, const QList<GridColumn> &columns,
                                               const QStringList &readOnly)
{
    auto *grid = new JissekiGrid(meisai(), JissekiGrid::Kind::Placements, m_direction);
    grid->setObjectName(name);
    QList<GridColumn> titled = columns;
    for (GridColumn &c : titled)
        if (c.fieldName == QLatin1String("GENBA_NAME")) c.title = m_word;
    grid->SetColumns(titled);
    grid->SetTitleHeight(32);
    grid->setReadOnlyColumns(readOnly);
    grid->setPickList(u"TYUSHI_FLG"_s, {u"中止"_s});
    grid->setPickList(u"MINARAI_FLG"_s, {u"＊"_s});
    grid->setPickList(u"S_CAL_KUBUN"_s, {u"円/日"_s, u"円/時間"_s, u"円/サイクル"_s});
    grid->separated = {u"GEBAN"_s, u"S_GOKEI_KIN"_s, u"K_KIN_TOTAL"_s, u"TEATE_KIN"_s};
    // Reads the option at the moment of the key press, so a change made through SetOptions takes
    // effect without rebuilding the grid.
    grid->copyFromAbove = [this] {
        if (m_options.EnterKeyCopy) A_COPYExecute();
    };
    // The last character of the name tells the window's grids apart: a grid named "RxDBGrid2" gets
    // m_formName + "2". A new grid needs a last character that no other grid of the window has;
    // the panel uses 5 and 6.
    MainLink::gridSetup(grid, m_formName + name.right(1));
    return grid;
}

void JissekiEntryDialog::buildPanel()
{
    auto allowanceGrid = [this](ds::ClientDataSet &d, const char *name, const char *title) {
        auto *grid = new JissekiGrid(d, JissekiGrid::Kind::Allowances, m_direction);
        grid->setObjectName(QString::fromLatin1(name));
        grid->SetColumns({{.fieldName = u"TEATE_ID"_s, .title = u"コードNo"_s, .width = 60,
                           .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter, .imeMode = ImeMode::Close},
                          {.fieldName = u"TEATE_NAME"_s, .title = QString::fromUtf8(title), .width = 100,
                           .titleAlignment = Qt::AlignCenter},
                          {.fieldName = u"KINGAKU"_s, .title = u"金額"_s, .width = 55,
                           .titleAlignment = Qt::AlignCenter, .imeMode = ImeMode::Close}});
        grid->setReadOnlyColumns({u"TEATE_NAME"_s});
        grid->popupMenu = PM_TEATE;
        MainLink::gridSetup(grid, m_formName + QString::fromLatin1(name).right(1));
        return grid;
    };
    // Made before the two grids, because allowanceGrid copies the menu pointer into each of them.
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

void JissekiEntryDialog::buildSplitter()
{
    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(PageControl1);
    Splitter1->addWidget(P_TEATE);
    // When the window is resized the tabs take the change and the panel keeps its width.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
}

// The window size comes first, because the splitter sizes below are worked out from width() and
// height(). A stored width alone is used with the current height; a stored height alone is
// ignored.
void JissekiEntryDialog::readSettings()
{
    Registry reg(MainLink::settingsKey(m_formName));
    const auto w = reg.TryReadInteger(QStringLiteral("Width"));
    const auto h = reg.TryReadInteger(QStringLiteral("Height"));
    if (w && h) resize(*w, *h);
    else if (w) resize(*w, height());
    const auto tw = reg.TryReadInteger(QStringLiteral("TeateWidth"));
    const auto th = reg.TryReadInteger(QStringLiteral("TeateHeight"));
    const int panel = tw ? *tw : 240;
    // With nothing stored, a window 1024 wide gives {784, 240}. The tabs are asked for at least
    // 100, so a stored panel width of 1000 gives {100, 1000}, which the splitter scales to the
    // room it has.
    Splitter1->setSizes({qMax(100, width() - panel), panel});
    const int perDay = th ? *th : 200;
    // The window's height stands in for the splitter's, so the two figures work as proportions: a
    // height of 700 and the default of 200 give {200, 500}.
    Splitter2->setSizes({perDay, qMax(60, height() - perDay)});
    for (const auto &[name, member] : jissekiOptionFlags)
        m_options.*member = jissekiOptionSetting(m_formName, name, member).read();
    A_TEATE->setEnabled(!m_options.TeatePanel);   // the panel replaces the window
}

void JissekiEntryDialog::writeSettings()
{
    Registry reg(MainLink::settingsKey(m_formName));
    WindowPlace::write(reg, this);
    const QList<int> sizes = Splitter1->sizes();
    // A part with size 0 is not written, so the size stored earlier stays for the next time.
    if (sizes.size() == 2 && sizes.at(1) > 0) reg.WriteInteger(QStringLiteral("TeateWidth"), sizes.at(1));
    const QList<int> panel = Splitter2->sizes();
    if (!panel.isEmpty() && panel.at(0) > 0) reg.WriteInteger(QStringLiteral("TeateHeight"), panel.at(0));
    for (const auto &[name, member] : jissekiOptionFlags)
        jissekiOptionSetting(m_formName, name, member).write(m_options.*member);
}

// The panel and the A_TEATE window replace each other, so the action is switched here, and
// PageControl1Change shows or hides the panel at once for the current page.
void JissekiEntryDialog::SetOptions(const JissekiSyainOptions &options)
{
    m_options = options;
    A_TEATE->setEnabled(!m_options.TeatePanel);
    PageControl1Change();
}

// Prepares a dataset without opening it. Values the statement has no parameter for are ignored, so
// one hash can serve several statements; a parameter missing from the hash is left unset.
void JissekiEntryDialog::bindQuery(ds::ClientDataSet &d, const QString &sql, const QHash<QString, QVariant> &values)
{
    d.close();
    d.setCommandText(sql);
    for (const QString &p : d.paramNames())
        if (values.contains(p)) d.setParam(p, values.value(p));
}

// Both ends of the period are cut to midnight. An end of 2024/04/30 15:00 becomes 2024/04/30
// 00:00, which still takes in a row dated that day at midnight but not one stamped later in the
// day.
QDateTime JissekiEntryDialog::periodStart() const { return QDateTime(m_start.date(), QTime(0, 0)); }
QDateTime JissekiEntryDialog::periodEnd() const { return QDateTime(m_end.date(), QTime(0, 0)); }

// Each grid holds its own copy of the flags, so a change in the company row reaches the painting
// and cell locks when this runs again. The panel's grids must already exist.
void JissekiEntryDialog::readCompanyFlags()
{
    const jisseki::CompanyFlags company = jisseki::CompanyFlags::current();
    for (int i = 0; i < PageControl1->count(); ++i)
        if (auto *g = qobject_cast<JissekiGrid *>(PageControl1->widget(i))) g->company = company;
    for (JissekiGrid *g : {RxDBGrid5, RxDBGrid6}) g->company = company;
}

// The first placement grid stands in when the current page is not itself a JissekiGrid.
JissekiGrid *JissekiEntryDialog::activeGrid() const
{
    auto *g = qobject_cast<JissekiGrid *>(PageControl1->currentWidget());
    return g ? g : RxDBGrid1;
}

bool JissekiEntryDialog::hasRows() const { return meisai().isActive() && !meisai().isEmpty(); }

bool JissekiEntryDialog::rowBillingLocked() const
{
    // recNo() counts from 1 and the lock rules take positions from 0, so the third row is passed
    // as 2. hasRows() comes first because a closed or empty dataset has no row to ask about.
    return hasRows() && jisseki::billingLocked(meisai(), meisai().recNo() - 1, jisseki::CompanyFlags::current());
}

bool JissekiEntryDialog::rowPayLocked() const
{
    return hasRows() && jisseki::payLocked(meisai(), meisai().recNo() - 1, jisseki::CompanyFlags::current());
}

// Null when the focus is outside the three placement grids, for example in the allowance panel.
JissekiGrid *JissekiEntryDialog::focusedPlacementGrid() const
{
    QWidget *f = QApplication::focusWidget();
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        if (within(g, f)) return g;
    return nullptr;
}

// Writes the site's name and S_TSUKI_TANKA into the placement rows the dataset shows. Run it
// before the user edits anything: the merge at the end takes the whole change log as saved, so
// JISSEKI_COMMIT would no longer find earlier edits to write.
void JissekiEntryDialog::A_SET_GENBA_NAMEExecute()
{
    TDM_db_jisseki &dm = *DM_db_jisseki;
    ds::ClientDataSet &m = dm.CDS_KANSEI_MEISAI;
    if (!m.isActive() || m.isEmpty()) return;
    const QString current = m.fieldByName(QStringLiteral("MEISAI_ID")).asString();
    const QString kanseiId = m.fieldByName(QStringLiteral("KANSEI_ID")).asString();
    // Keeps the grids from following the cursor through the rows; enableControls at the end is its
    // counterpart.
    m.disableControls();
    // No checks, no allowance filter while the names are written.
    const bool refreshing = dm.REFRESH_FLG;
    // The earlier value is put back afterwards, not plain false, so a refresh already under way
    // stays in force.
    dm.SetRefreshFlg(true);
    try {
        TDM_db_jisseki::KeepReads keep(dm);
        for (m.first(); !m.eof(); m.next()) {
            const jisseki::SiteRow *site = dm.site(m.fieldByName(QStringLiteral("GENBA_ID")).asString());
            m.edit();
            // A site that is not found clears the field to null instead of leaving an old name.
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
    // The loop leaves the cursor past the last row, so the row that was current is found again by
    // the keys noted at the start.
    m.locate(QStringLiteral("KANSEI_ID;MEISAI_ID"), QVariantList{kanseiId, current});
    m.enableControls();
}

void JissekiEntryDialog::A_SCROLLBAR_CONTROLExecute()
{
    const ds::ClientDataSet &m = meisai();
    const bool many = m.isActive() && m.recordCount() >= 2;
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        g->setVerticalScrollBarPolicy(many ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Brings the panel and the allowance filter in line with the current page. False means a line
// being entered could not be posted, so the filter stays on and the tab handler returns to the old
// page. With activation true, a line still being entered is left as it is and the filter is not
// taken off.
bool JissekiEntryDialog::PageControl1Change(bool activation)
{
    if (!P_TEATE) return true;   // still being built
    const int tab = PageControl1->currentIndex();
    // The panel goes by tab position, first and third, so reordering the tabs means changing this
    // test.
    const bool panel = m_options.TeatePanel && (tab == 0 || tab == 2);
    // Set before allowancesShown() is asked. The flag is used there instead of P_TEATE's
    // isVisible(), which is false as long as the window around it is hidden.
    m_panelShown = panel;
    P_TEATE->setVisible(panel);
    bool off = true;
    // The allowance window shows its row's lines for as long as it is open.
    if (allowancesShown()) A_TEATE_FILTER_ON();
    else if (!activation || !(DM_db_jisseki && DM_db_jisseki->ALLOWANCE_LINE_ENTERING())) off = A_TEATE_FILTER_OFF();
    if (JissekiGrid *g = activeGrid()) g->viewport()->update();
    return off;
}

bool JissekiEntryDialog::allowancesShown() const
{
    return m_panelShown || (TeateWindow && TeateWindow->isVisible());
}

void JissekiEntryDialog::A_TEATE_FILTER_ON()
{
    if (DM_db_jisseki) DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_ON();
}

// Posts before lifting the filter and reports a refusal, in contrast to dropAllowanceLines, which
// cancels the lines.
bool JissekiEntryDialog::A_TEATE_FILTER_OFF()
{
    // A line still entered belongs to the row it shows: stored there first
    // (a refusal keeps the filter).
    if (!postAllowanceLines()) return false;
    if (DM_db_jisseki) DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
    return true;
}

bool JissekiEntryDialog::postAllowanceLines()
{
    // A hidden window has no typing to keep; the closing path cancels open lines through
    // dropAllowanceLines.
    if (!isVisible()) return true;
    // The separate allowance window goes first; if it refuses, the panel's grids are not tried.
    if (TeateWindow && !TeateWindow->PostTyped()) return false;
    // The panel's grids show both allowance datasets, shown or not.
    return attempt([&] {
        for (JissekiGrid *g : {RxDBGrid5, RxDBGrid6})
            if (g) g->postPending();
    }, this);
}

// Remembers the view as a top row and an offset, for A_LOCATE_TOPROW. With row index 10 at the top
// and recNo() 14, m_rowInView is 14 - 1 - 10 = 3. rowAt(0) is -1 in a grid without rows, hence the
// floor of 0.
void JissekiEntryDialog::A_SV_TOPROW()
{
    const ds::ClientDataSet &m = meisai();
    const int top = qMax(0, RxDBGrid1->rowAt(0));
    m_topRec = top;
    m_rowInView = qMax(0, m.recNo() - 1 - top);
}

void JissekiEntryDialog::A_LOCATE_TOPROW()
{
    ds::ClientDataSet &m = meisai();
    if (!m.isActive() || m.isEmpty()) return;
    // Undoes the sum of A_SV_TOPROW: 10 + 3 + 1 is record 14 again. If only 12 records are left,
    // the last one is taken.
    const int target = qMin(m.recordCount(), m_topRec + m_rowInView + 1);
    m.moveTo(target);
    // Set after the move, so that scrolling caused by the cursor does not remain. All three grids
    // get the top row that was read from the first.
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->verticalScrollBar()->setValue(m_topRec);
}

// Copies one cell into the current row, in whichever tab's grid has the focus. The value goes
// through the field and is not posted here, so the row's own checks still come when it is posted.
void JissekiEntryDialog::A_COPYExecute()
{
    JissekiGrid *grid = nullptr;
    QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i < PageControl1->count(); ++i)
        if (auto *g = qobject_cast<JissekiGrid *>(PageControl1->widget(i)); g && within(g, focus)) grid = g;
    ds::ClientDataSet *d = grid ? grid->DataSet() : nullptr;
    if (!d || !d->isActive() || d->isEmpty()) return;
    const QString name = grid->currentField();
    ds::Field *f = name.isEmpty() ? nullptr : d->findField(name);
    // Lookup fields and read-only columns are passed over, and the next line does the same for a
    // locked cell, so the key cannot get past a billing or pay lock.
    if (!f || f->isReadOnly() || f->kind() == ds::FieldKind::Lookup || grid->isReadOnlyColumn(name)) return;
    if (grid->currentLocked()) return;
    // The row above as shown; a row being inserted takes the last row.
    const int self = d->recNo() - 1;
    // Record 14 has position 13 and copies from 12. The first row has nothing above it, so its
    // source is itself and the value stays the same.
    int source = qMax(0, self - 1);
    if (d->state() == ds::DataSetState::Insert) {
        // With 5 visible rows the source is position 4, or 3 if the new row is itself at 4. When
        // the new row is the only one the source falls to -1 and nothing is copied.
        source = d->visibleRowCount() - 1;
        if (source == self) --source;
        if (source < 0) return;
    }
    const QVariant value = d->valueAt(source, *f);
    attempt([&] {
        // A row already being edited or inserted stays in that state; only a browsed row has to be
        // opened.
        if (d->state() == ds::DataSetState::Browse) d->edit();
        f->setValue(value);
    }, this);
    grid->viewport()->update();
}

// Refused on a pay-locked row. The filter goes on first, so that the read works with the lines of
// the current placement row.
void JissekiEntryDialog::A_TEATE_READExecute()
{
    if (!hasRows() || rowPayLocked()) return;
    A_TEATE_FILTER_ON();
    attempt([&] {
        DM_db_jisseki->JISSEKI_SUB_TEATE_READ();
    }, this);
    // The filter was switched on regardless of the page; this takes it off again if no allowances
    // are on show.
    PageControl1Change();
}

void JissekiEntryDialog::showEvent(QShowEvent *e)
{
    // A spontaneous show comes from the window system, such as restoring a minimised window. It
    // must not rebind the queries, because bindQuery closes the datasets and the edits in progress
    // with them.
    if (!e->spontaneous()) {
        DM_db_jisseki->SetIkkatsuFlg(false);
        m_firstActivation = true;
        m_direction = true;
        bindQueries();
        readCompanyFlags();
        Hints::setShowHint(this, MainLink::settings().ShowHints());
    }
    Hourglass wait;
    EditDialog::showEvent(e);
    if (!e->spontaneous()) {
        PageControl1Change();
        activeGrid()->setFocus();
    }
}

void JissekiEntryDialog::hideEvent(QHideEvent *e)
{
    // Closed: the allowance window goes with it and the rows show unfiltered.
    EditDialog::hideEvent(e);
    // Minimising also arrives as a hide event; the entry is then still going on, so nothing is
    // dropped.
    if (e->spontaneous()) return;
    if (TeateWindow) TeateWindow->hide();
    // Closed past the save: the lines being entered go before the rows
    // show unfiltered.
    dropAllowanceLines();
    meisai().setFiltered(false);
}

// Cancels open allowance lines first and lifts the filter after, so no half-entered line is left
// when the other rows appear. The data module is tested because the destructor calls this too.
void JissekiEntryDialog::dropAllowanceLines()
{
    if (!DM_db_jisseki) return;
    for (ds::ClientDataSet *d : {&DM_db_jisseki->CDS_KANSEI_TEATE, &DM_db_jisseki->CDS_KANSEI_TEATE_HI})
        if (d->isActive() && d->state() != ds::DataSetState::Browse) d->cancel();
    DM_db_jisseki->JISSEKI_SUB_TEATE_FILTER_OFF();
}

// Call once, after the placement grids exist, since each call would add the connections again. In
// this window RxDBGrid1 holds the per-day allowances and RxDBGrid2 the per-job ones.
void JissekiEntryDialog::attachTeateWindow(TF_jisseki_syain_teate *window)
{
    TeateWindow = window;
    connect(A_TEATE, &QAction::triggered, this, &JissekiEntryDialog::A_TEATEExecute);
    // Its grids' buttons and F4: the allowance pickers.
    for (auto [grid, perDay] : {std::pair{window->RxDBGrid1, true}, std::pair{window->RxDBGrid2, false}}) {
        // Plain copies, because a lambda cannot portably capture the names of a structured
        // binding.
        JissekiGrid *g = grid;
        const bool day = perDay;
        connect(g, &DetailGrid::pickRequested, this, [this, g, day] { pickAllowance(day, g); });
        // F4 through the dialog's own F4 (its shortcut also holds in this tool
        // window: a second F4 there would make both ambiguous and neither run).
        auto *f4 = new QAction(g);
        connect(f4, &QAction::triggered, this, [this, g, day] { pickAllowance(day, g); });
        onF4(g, f4);
    }
    // Asked whenever a grid needs the answer, so the highlight follows the allowance window's
    // activation without being stored.
    for (JissekiGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        g->rowHighlighted = [this] { return TeateWindow && TeateWindow->isVisible() && TeateWindow->isActiveWindow(); };
}

void JissekiEntryDialog::A_TEATEExecute()
{
    // The enabled state is tested here as well, because a direct call does not pass through the
    // action. It is off while the panel option is on.
    if (!TeateWindow || !A_TEATE->isEnabled() || !hasRows()) return;
    // An item grid has no placement row for the allowances to belong to.
    if (auto *g = qobject_cast<JissekiGrid *>(PageControl1->currentWidget()); g && g->kind() == JissekiGrid::Kind::Items)
        return;
    TeateWindow->show();
    TeateWindow->raise();
    TeateWindow->activateWindow();
    // Activating the window changes what rowHighlighted answers, so the grid behind it is
    // repainted.
    activeGrid()->viewport()->update();
}

#include "moc_JissekiEntryDialog.cpp"
