// The on-duty confirmation board: layout, the reload and refresh of its
// lists, the cell drawing, the stamps and the links to other windows.
#include "TF_kado_kakunin.h"

#include "KanseiRules.h"
#include "KanseihyoCells.h"
#include "Links.h"
#include "Openers.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kado_kakunin_dakoku.h"
#include "TF_kado_kakunin_option.h"
#include "TF_kado_kakunin_search.h"
#include "TF_kansei_sub.h"

#include "core/TDM_db_lookup.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "platform/WinColor.h"
#include "ui/SaveTexts.h"
#include "ui/CaptionPanel.h"
#include "ui/FramedGridDelegate.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Holds the first board made. A QPointer turns null by itself when its widget is destroyed, so
// instance() does not return a dead window.
QPointer<QWidget> F_kado_kakunin;

namespace {

using kansei::board::Stamp;
namespace board = kansei::board;

// Dereferences without a test, so DM_db_kansei must exist. The destructor, now(), A_ALLExecute,
// A_REFRESHExecute and gridEntered check it first because they may run without it.
TDM_db_kansei &K() { return *DM_db_kansei; }
QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
const QString WindowName = QStringLiteral("F_kado_kakunin");

// Reads a field of any row without moving the dataset's current record, which painting must not
// do. Grid rows are used as dataset rows one to one. A closed dataset or an unknown field gives an
// invalid QVariant, whose isNull() is true, so the callers treat it like an empty field.
QVariant valueAt(const TMultiTitleRxDBGrid *grid, int row, const char *name)
{
    const ds::ClientDataSet *d = grid->DataSet();
    const ds::Field *f = d && d->isActive() ? d->findField(QString::fromLatin1(name)) : nullptr;
    return f ? d->valueAt(row, *f) : QVariant();
}

// The company's own word for a site, used in titles and menus; the built-in word stands in when
// the table is closed or empty or the field is blank.
QString companyWord()
{
    if (!DM_db_lookup || !DM_db_lookup->CDS_T_KAISYA.isActive() || DM_db_lookup->CDS_T_KAISYA.isEmpty())
        return u"業務"_s;
    const QString w = DM_db_lookup->CDS_T_KAISYA.fieldByName(u"GENBA_NAME"_s).asString();
    return w.isEmpty() ? u"業務"_s : w;
}

// The width values in the order of their registry names.
struct WidthValue {
    // Doubles as the registry value name, so renaming one loses the width users have stored.
    const char *name;
    int TF_kado_kakunin::Widths::*member;
};
// readSettings and writeSettings both walk this table. A width added to Widths but not entered
// here would work while the window is open and be forgotten afterwards.
constexpr WidthValue WidthValues[] = {
    {"TYUSHI_COL_WIDTH1", &TF_kado_kakunin::Widths::TYUSHI_COL_WIDTH1},
    {"TYUSHI_COL_WIDTH2", &TF_kado_kakunin::Widths::TYUSHI_COL_WIDTH2},
    {"TYUSHI_COL_WIDTH3", &TF_kado_kakunin::Widths::TYUSHI_COL_WIDTH3},
    {"YOTEI_SU_COL_WIDTH", &TF_kado_kakunin::Widths::YOTEI_SU_COL_WIDTH},
    {"HAICHI_SU_COL_WIDTH", &TF_kado_kakunin::Widths::HAICHI_SU_COL_WIDTH},
    {"FUSOKU_SU_COL_WIDTH", &TF_kado_kakunin::Widths::FUSOKU_SU_COL_WIDTH},
    {"Y_SYUTSUDO_COL_WIDTH", &TF_kado_kakunin::Widths::Y_SYUTSUDO_COL_WIDTH},
    {"Y_JOBAN_COL_WIDTH", &TF_kado_kakunin::Widths::Y_JOBAN_COL_WIDTH},
    {"Y_GEBAN_COL_WIDTH", &TF_kado_kakunin::Widths::Y_GEBAN_COL_WIDTH},
};

// Sets a width only when the column is shown. A field without a column in this grid is passed
// over.
void showColumn(TMultiTitleRxDBGrid *grid, const char *field, bool visible, int width)
{
    const int c = grid->ColumnOf(QString::fromLatin1(field));
    if (c < 0) return;
    grid->setColumnHidden(c, !visible);
    if (visible) grid->setColumnWidth(c, width);
}

// The width of a shown column (the remembered one when hidden or missing).
void keepWidth(const TMultiTitleRxDBGrid *grid, const char *field, int &width)
{
    const int c = grid->ColumnOf(QString::fromLatin1(field));
    // Qt reports a width of 0 for a hidden column; storing that would bring the column back with
    // no width the next time it is shown.
    if (c >= 0 && !grid->isColumnHidden(c)) width = grid->columnWidth(c);
}

}

TF_kado_kakunin *TF_kado_kakunin::instance() { return qobject_cast<TF_kado_kakunin *>(F_kado_kakunin.data()); }

QString TF_kado_kakunin::jumpFailedText() { return u"ジャンプに失敗しました。"_s; }
QString TF_kado_kakunin::noRightText() { return u"実行する権限がありません。"_s; }

// Ends in hours and minutes without seconds, such as "9:05". T_TIMETimer relies on this: the text
// changes once a minute, and that change triggers the reload.
QString TF_kado_kakunin::clockText(const QDateTime &t)
{
    return t.date().toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(') + kanseihyo::weekdayWord(t.date())
           + QStringLiteral(") ") + t.time().toString(QStringLiteral("h:mm"));
}

TF_kado_kakunin::TF_kado_kakunin(QWidget *parent) : GridWindow(parent)
{
    if (!F_kado_kakunin) F_kado_kakunin = this;
    // Read before the grids are built, because their drawing code consults m_settings.
    m_settings = board::Settings::current();

    // The order matters: buildBars puts the grids into the splitter, and through buildFrame it
    // creates the actions that rowActionsSet switches at the end. readSettings needs the splitter
    // and the slider.
    buildGrids();
    buildBars();
    F_kado_kakunin_search = new TF_kado_kakunin_search(K().CDS_KADO_KAKUNIN, this);

    T_TIME = new QTimer(this);
    T_TIME->setObjectName(QStringLiteral("T_TIME"));
    // Ticks each second, but T_TIMETimer reloads only when the minute has changed. FormShow starts
    // it, once the clock label is filled.
    T_TIME->setInterval(1000);
    connect(T_TIME, &QTimer::timeout, this, &TF_kado_kakunin::T_TIMETimer);

    A_GRID_COLOR_CHANGEExecute();
    readSettings();
    rowActionsSet();
}

TF_kado_kakunin::~TF_kado_kakunin()
{
    // Stopped first, so that no tick reloads the lists while they are being closed.
    T_TIME->stop();
    // The widths while the columns still stand.
    A_WIDTH_PROPERTY_SETExecute();
    if (DM_db_kansei) {
        // The datasets belong to the data module and outlive this window. The name of the leading
        // grid is cleared before they close, so that it no longer points to a grid of this window.
        K().SetKADO_KAKUNIN_GRID(QString());
        for (ds::ClientDataSet *d :
             {&K().CDS_KADO_KAKUNIN, &K().CDS_JOBAN_KAKUNIN, &K().CDS_SYUTSUDO_KAKUNIN, &K().CDS_TYUSHI_COUNT})
            d->close();
    }
    // Writes the widths gathered into ColumnWidths at the top of the destructor, so it has to come
    // after that step.
    writeSettings();
    if (F_kado_kakunin == this) F_kado_kakunin = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_kado_kakunin::buildFrame(QWidget *body, const QList<QWidget *> &headerRight)
{
    const QString word = companyWord();
    GridWindowDeclaration d;
    d.formName = WindowName;
    d.word = u"上番確認"_s;
    d.titleName = u"LMDSimplePanel1"_s;
    d.menuName = u"M_KADO_KAKUNIN"_s;
    d.clientSize = {1200, 700};
    // Each entry ties an action member to its name, texts, key and handler. The menus and the tool
    // bar below refer to the actions by these names, so a renamed action must be renamed there
    // too.
    d.actions = {
        {&A_DAKOKU, u"A_DAKOKU"_s, u"打刻"_s, u"出動・上番・下番時刻を打刻します。"_s, {},
         [this] {
             // The button itself stamps nothing; it drops down the menu with the three stamps.
             if (QToolButton *b = toolButton(u"A_DAKOKU"_s)) b->showMenu();
         }},
        {&A_SYUTSUDO, u"A_SYUTSUDO"_s, u"出動"_s, u"出動時刻を打刻します。"_s, Qt::Key_F1,
         [this] { A_STAMPExecute(Stamp::SetOut); }},
        {&A_JOBAN, u"A_JOBAN"_s, u"上番"_s, u"上番時刻を打刻します。"_s, Qt::Key_F2, [this] { A_STAMPExecute(Stamp::OnDuty); }},
        {&A_GEBAN, u"A_GEBAN"_s, u"下番"_s, u"下番時刻を打刻します。"_s, Qt::Key_F3, [this] { A_STAMPExecute(Stamp::OffDuty); }},
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"管制データを編集します。"_s, {}, [this] { A_EDITExecute(); }},
        {&A_SERCH, u"A_SERCH"_s, u"検索(&F)"_s, u"隊員を検索します。"_s, QKeySequence(Qt::CTRL | Qt::Key_F),
         [this] { A_SERCHExecute(); }},
        {&A_REFRESH, u"A_REFRESH"_s, u"再読込"_s, u"データを再読み込みします。（1分ごとに自動更新）"_s, Qt::Key_F5,
         [this] { A_REFRESHExecute(); }},
        {&A_D_KANSEI, u"A_D_KANSEI"_s, u"日次管制(&D)"_s, u"日次管制画面を表示します。"_s, {}, [this] { A_D_KANSEIExecute(); }},
        {&A_GENBA_INFO, u"A_GENBA_INFO"_s, word + u"(&G)"_s, word + u"の登録画面を表示します"_s, {},
         [this] { A_GENBA_INFOExecute(); }},
        {&A_SYAIN_INFO, u"A_SYAIN_INFO"_s, u"隊員(&T)"_s, u"隊員の登録画面を表示します"_s, {},
         [this] { A_SYAIN_INFOExecute(); }},
        {&A_SETTING, u"A_SETTING"_s, u"設定"_s, u"上番確認の設定を変更します。"_s, {}, [this] { A_SETTINGExecute(); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"上番確認リストを印刷します。"_s, Qt::Key_F10, [this] { A_PRINTExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, u"表示している一覧をテキストファイルに書き出します。"_s, {},
         [this] { A_CSV_OUTExecute(); }},
        {&A_ALL, u"A_ALL"_s, u"全件"_s, {}, {}, [this] { A_ALLExecute(); }},
    };
    // The side lists get short menus of their own: the set-out list offers only the set-out stamp
    // and the on-duty list only the on-duty stamp, matching what a double click does there.
    d.subMenus = {{&PM_DAKOKU, u"PM_DAKOKU"_s, u"打刻"_s, {u"A_SYUTSUDO"_s, u"A_JOBAN"_s, u"A_GEBAN"_s}},
                  {&PM_SYUTSUDO, u"PM_SYUTSUDO"_s, {}, {u"A_SYUTSUDO"_s, u"A_EDIT"_s, u"-"_s, u"A_SYAIN_INFO"_s}},
                  {&PM_JOBAN, u"PM_JOBAN"_s, {}, {u"A_JOBAN"_s, u"A_EDIT"_s, u"-"_s, u"A_SYAIN_INFO"_s}}};
    d.toolBar = {{u"A_DAKOKU"_s, u"打刻(&A)"_s}, {u"A_EDIT"_s, u"編集"_s}, {},
                 {u"A_SERCH"_s, u"検索(&F)"_s}, {u"A_REFRESH"_s, u"再読込 [F5]"_s}, {},
                 {u"A_D_KANSEI"_s, u"日次管制(&D)"_s}, {},
                 {u"A_GENBA_INFO"_s, word + u"(&G)"_s}, {u"A_SYAIN_INFO"_s, u"隊員(&T)"_s}, {},
                 {u"A_SETTING"_s, u"設定(&C)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる [F12]"_s}};
    d.menu = {u"A_SYUTSUDO"_s, u"A_JOBAN"_s, u"A_GEBAN"_s, u"A_EDIT"_s, u"-"_s, u"A_SERCH"_s, u"A_REFRESH"_s, u"-"_s,
              u"A_D_KANSEI"_s, u"-"_s, u"A_GENBA_INFO"_s, u"A_SYAIN_INFO"_s, u"-"_s, u"A_SETTING"_s, u"-"_s,
              u"A_PRINT"_s, u"A_EXCEL"_s, u"A_CSV_OUT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"A_SYUTSUDO"_s, u"A_JOBAN"_s, u"A_GEBAN"_s, u"A_EDIT"_s, u"-"_s, u"A_D_KANSEI"_s, u"-"_s,
                  u"A_GENBA_INFO"_s, u"A_SYAIN_INFO"_s};
    d.gridMenuName = u"PM_MAIN"_s;
    d.statusBarName = u"StatusBar1"_s;
    d.statusPanels = {{&SB_PANEL1, {}, 200}, {&SB_PANEL2, u"SB_PANEL2"_s, 100}, {&SB_PANEL3, u"SB_PANEL3"_s, 0}};
    d.headerRight = headerRight;
    // Fills the action, menu and status panel pointers whose addresses the declaration carries.
    // The lines below use those pointers and cannot move above this call.
    build(std::move(d), body);
    M_KADO_KAKUNIN = WindowMenu;
    PM_MAIN = GridMenu;
    StatusBar1 = StatusBar;
    // The actions that need a current row; rowActionsSet disables them together while the main
    // list is empty. Reload, settings and the exports are left out because they do not depend on a
    // row.
    m_rowActions = {A_SYUTSUDO, A_JOBAN, A_GEBAN, A_EDIT, A_GENBA_INFO, A_SYAIN_INFO, A_SERCH, A_D_KANSEI};
    // Printing is reached through a link that may be unset; the action then stays disabled, and
    // A_PRINTExecute tests the link again.
    A_PRINT->setEnabled(bool(control::links().kadoKakuninPrint));
    dropDown(u"A_DAKOKU"_s, PM_DAKOKU);
    useGridMenu(RxDBGrid1);
    useGridMenu(RxDBGrid3, PM_SYUTSUDO);
    useGridMenu(RxDBGrid2, PM_JOBAN);
}

void TF_kado_kakunin::setUpGrid(TMultiTitleRxDBGrid *grid, const char *name, int number)
{
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetTitleHeight(32);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // The number tells the three layouts apart. For the main list the name becomes
    // "F_kado_kakunin1", the layout file that readSettings and FormShow look for.
    MainLink::gridSetup(grid, WindowName + QString::number(number));
    grid->installEventFilter(this);
    // A double click and the Return key caught by eventFilter end in the same GridDblClick, so
    // both act alike.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] { GridDblClick(grid); });
}

void TF_kado_kakunin::buildGrids()
{
    const auto col = [](const char *field, const QString &title, int width, bool visible = true) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width, .visible = visible};
    };
    const auto mid = [](const char *field, const QString &title, int width, bool visible = true) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width, .visible = visible,
                          .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter};
    };
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->SetDataSet(&K().CDS_KADO_KAKUNIN);
    RxDBGrid1->SetColumns({
        col("MEISAI_DATE", u"日付"_s, 80), col("GENBA_CD", u"コードNo"_s, 80), col("CUST_NAME", u"契約先"_s, 0, false),
        col("GENBA_NAME", companyWord(), 179), mid("YOTEI_SU", u"予;定"_s, 20), mid("CAL_HAICHI_SU", u"配;置"_s, 20),
        mid("CAL_FUSOKU_SU", u"不;足"_s, 20), mid("MINARAI_FLG", u"見;習"_s, 20), mid("TYUSHI_FLG", u"中;止"_s, 20),
        col("SYAIN_NAME", u"隊員"_s, 90), mid("SYUTSUDO", u"出動"_s, 40), mid("JOBAN", u"上番"_s, 40),
        mid("Y_SYUTSUDO", u"出動;確認"_s, 40), mid("Y_JOBAN", u"開始;予定"_s, 40), mid("Y_GEBAN", u"終了;予定"_s, 40),
        mid("GEBAN", u"下番"_s, 40), col("BIKOU", u"備考"_s, 120),
    });
    setUpGrid(RxDBGrid1, "RxDBGrid1", 1);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);

    // Both side lists have the same columns and differ only in their dataset and in the title over
    // ZAN.
    const auto side = [&](ds::ClientDataSet *d, const char *zanTitle) {
        auto *g = new TMultiTitleRxDBGrid;
        g->SetDataSet(d);
        g->SetColumns({mid("MINARAI_FLG", u"見;習"_s, 20), mid("TYUSHI_FLG", u"中;止"_s, 20),
                       col("SYAIN_NAME", u"隊員"_s, 90),
                       GridColumn{.fieldName = u"ZAN"_s, .title = QString::fromUtf8(zanTitle), .width = 50,
                                  .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignRight}});
        return g;
    };
    RxDBGrid2 = side(&K().CDS_JOBAN_KAKUNIN, "開始;まで");
    setUpGrid(RxDBGrid2, "RxDBGrid2", 2);
    RxDBGrid3 = side(&K().CDS_SYUTSUDO_KAKUNIN, "出動;まで");
    setUpGrid(RxDBGrid3, "RxDBGrid3", 3);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid2, RxDBGrid3}) g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The bold cancelled columns.
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        if (const int c = g->ColumnOf(u"TYUSHI_FLG"_s); c >= 0) g->setColumnWidth(c, 20);
    drawCells();

    // The side lists frame their current row when it is the main list's row, so a move in one grid
    // changes how the others look. ReadyFlg is down during a reload, which then repaints once at
    // its end instead of at each move.
    connect(RxDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (ReadyFlg) repaintLists();
    });
    for (TMultiTitleRxDBGrid *g : {RxDBGrid2, RxDBGrid3})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (ReadyFlg) repaintLists();
        });
}

void TF_kado_kakunin::drawCells()
{
    // The colours are read once here and captured by value in the drawing functions. m_settings,
    // by contrast, is reached through this at each paint, so a value reread by A_ALLExecute shows
    // at the next repaint.
    const MainSettings &ms = MainLink::settings();
    const QColor selection = ms.Color(&MainSettings::SelectGridColor);
    const QColor band = ms.Color(&MainSettings::GridColor);
    const QColor border = ms.Color(&MainSettings::SelectGridBorderColor);
    const QColor red(0xFF, 0, 0);

    // True for slider values 17 and 18 of its range 6 to 18. The grids are built before the
    // slider, hence the test of TB_FONT.
    const auto large = [this] { return TB_FONT && TB_FONT->value() > 16; };
    auto *main = new FramedGridDelegate(RxDBGrid1);
    main->borderColor = border;
    main->doubleFrame = large;
    main->readOnly = [](const QModelIndex &) { return true; };
    main->cellColors = [=, this](const QModelIndex &index, bool selected, GridCellColors &c) {
        const TMultiTitleRxDBGrid *g = RxDBGrid1;
        const int row = index.row();
        const ds::Field *f = g->FieldOf(index.column());
        c.background = g->palette().color(QPalette::Base);
        // The first match wins: the selected cell of a focused grid, then the band of a heading
        // row, known by its null SYAIN_ID, then the colour of a time cell. Without focus the
        // selected cell keeps its ordinary colour.
        if (selected && g->hasFocus()) c.background = selection;
        else if (valueAt(g, row, "SYAIN_ID").isNull()) c.background = band;
        else if (f) {
            const board::RowTimes times{valueAt(g, row, "SYUTSUDO"), valueAt(g, row, "JOBAN"),
                                        valueAt(g, row, "GEBAN"),    valueAt(g, row, "Y_SYUTSUDO"),
                                        valueAt(g, row, "Y_JOBAN"),  valueAt(g, row, "Y_GEBAN")};
            // No value means that the cell needs no signal, and the base colour set above stays.
            // The current time goes in at each paint, so a colour can change without new data.
            if (const std::optional<int> w = board::stampCellColour(f->name(), times, now(), m_settings))
                c.background = WinColor::toQColor(*w);
        }
        c.text = valueAt(g, row, "TYUSHI_FLG").toString() == kansei::Cancelled ? red
                                                                                : g->palette().color(QPalette::Text);
    };
    // Returning true marks the cell as finished; false leaves it to the ordinary drawing. For a
    // placement row under a heading, true without drawing keeps date, code and site blank.
    main->drawCell = [=, this](QPainter *p, const QRect &r, const QModelIndex &index) {
        const ds::Field *f = RxDBGrid1->FieldOf(index.column());
        if (!f) return false;
        const QString name = f->name();
        const bool placement = !valueAt(RxDBGrid1, index.row(), "SYAIN_ID").isNull();
        // The heading row above carries date, code and site.
        if (m_settings.MIDASHI_VISIBLE && placement
            && (name == u"GENBA_CD"_s || name == u"GENBA_NAME"_s || name == u"MEISAI_DATE"_s))
            return true;
        if (name == u"CAL_FUSOKU_SU"_s) {
            const QVariant v = valueAt(RxDBGrid1, index.row(), "CAL_FUSOKU_SU");
            // Only a real shortage is drawn in bold red: 2 is, while 0, a negative number and an
            // empty field get the ordinary drawing.
            if (v.isNull() || v.toLongLong() <= 0) return false;
            p->save();
            QFont bold = RxDBGrid1->font();
            bold.setBold(true);
            p->setFont(bold);
            p->setPen(red);
            p->drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextSingleLine, QString::number(v.toLongLong()));
            p->restore();
            return true;
        }
        return false;
    };
    RxDBGrid1->setItemDelegate(main);

    for (TMultiTitleRxDBGrid *g : {RxDBGrid2, RxDBGrid3}) {
        auto *cells = new FramedGridDelegate(g);
        cells->borderColor = border;
        cells->doubleFrame = large;
        cells->readOnly = [](const QModelIndex &) { return true; };
        // Frames the side list's current row while the main list stands on the same placement. The
        // null test matters because a heading row in the main list has no MEISAI_ID either, and
        // two nulls must not count as a match.
        cells->framed = [this, g] {
            const QModelIndex cur = g->currentIndex();
            if (!cur.isValid() || !hasRows()) return false;
            const QVariant here = valueAt(g, cur.row(), "MEISAI_ID");
            return !here.isNull() && here == mainValue("MEISAI_ID");
        };
        cells->cellColors = [=](const QModelIndex &index, bool, GridCellColors &c) {
            const int row = index.row();
            const QModelIndex cur = g->currentIndex();
            // Compares rows, not cells, so the whole current row is coloured, and only while this
            // list has the focus.
            c.background = g->hasFocus() && cur.isValid() && cur.row() == row ? selection
                                                                                : g->palette().color(QPalette::Base);
            const ds::Field *f = g->FieldOf(index.column());
            const QVariant zan = valueAt(g, row, "ZAN");
            // The remaining time turns red when it has run out: 0 and -5 are red, 5 is not. This
            // affects the ZAN cell alone, while a cancelled placement has its whole row in red.
            const bool due = f && f->name() == u"ZAN"_s && !zan.isNull() && zan.toLongLong() <= 0;
            c.text = valueAt(g, row, "TYUSHI_FLG").toString() == kansei::Cancelled || due
                         ? red : g->palette().color(QPalette::Text);
        };
        g->setItemDelegate(cells);
    }
}

void TF_kado_kakunin::buildBars()
{
    TB_FONT = new QSlider(Qt::Horizontal);
    TB_FONT->setObjectName(QStringLiteral("TB_FONT"));
    TB_FONT->setRange(6, 18);
    // Set before the signal is connected, so building the slider does not run TB_FONTChange;
    // readSettings applies the size later.
    TB_FONT->setValue(9);
    TB_FONT->setFixedWidth(130);
    TB_FONT->setToolTip(u"セルのフォントサイズを変更します。"_s);
    // Dragging the slider leaves the keyboard focus in the list, whose selection colour depends on
    // having it.
    TB_FONT->setFocusPolicy(Qt::NoFocus);
    connect(TB_FONT, &QSlider::valueChanged, this, &TF_kado_kakunin::TB_FONTChange);

    const auto listTitle = [](const QString &text) {
        auto *l = new QLabel(text);
        QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 13);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("QLabel { color: navy; padding: 2px 4px; }"));
        return l;
    };
    const auto panel = [](QLabel *title, QWidget *grid) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(title);
        v->addWidget(grid, 1);
        return w;
    };
    L_TIME = listTitle(QString());
    L_TIME->setObjectName(QStringLiteral("L_TIME"));
    P_LEFT = panel(listTitle(u"出動確認"_s), RxDBGrid3);
    P_LEFT->setObjectName(QStringLiteral("P_LEFT"));
    P_RIGHT = panel(listTitle(u"上番確認"_s), RxDBGrid2);
    P_RIGHT->setObjectName(QStringLiteral("P_RIGHT"));
    Splitter = new QSplitter(Qt::Horizontal);
    Splitter->addWidget(P_LEFT);
    Splitter->addWidget(panel(L_TIME, RxDBGrid1));
    Splitter->addWidget(P_RIGHT);
    // Only the main list in the middle grows with the window; the side panels keep their widths.
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({179, 800, 179});

    // Called from here because the frame takes the finished splitter as its body and the slider
    // for its header.
    buildFrame(Splitter, {new QLabel(u"文字サイズ"_s), TB_FONT});
    setFocusProxy(RxDBGrid1);
}

// ---------------------------------------------------------------------------
// Settings of the window

void TF_kado_kakunin::readSettings()
{
    const MainSettings &ms = MainLink::settings();
    // The stored values count only while the main list's layout file exists. Without it the window
    // starts from the defaults, size 9 and side panels of 179, whatever the registry holds, so
    // that columns and widths fall back together.
    const bool mainLayout = QFileInfo::exists(ms.GRIDPass + QLatin1Char('/') + WindowName + QStringLiteral("1.grd"));
    Registry reg(MainLink::settingsKey(WindowName));
    int font = 9, left = 179, right = 179;
    if (mainLayout) {
        font = reg.ReadInteger(QStringLiteral("FontSize"), 9);
        left = reg.ReadInteger(QStringLiteral("P_LEFT"), 179);
        right = reg.ReadInteger(QStringLiteral("P_RIGHT"), 179);
        // The present width is the fallback of its own read, so a value not yet stored keeps its
        // default.
        for (const WidthValue &w : WidthValues)
            ColumnWidths.*w.member = reg.ReadInteger(QString::fromLatin1(w.name), ColumnWidths.*w.member);
    }
    const QList<int> sizes = Splitter->sizes();
    // The middle gets at least 200, so that wide stored side panels do not leave the main list
    // without room.
    Splitter->setSizes({left, qMax(200, sizes.value(1)), right});
    TB_FONT->setValue(qBound(6, font, 18));
    // setValue signals only a change. A stored 9 equals the slider's starting value and would pass
    // unnoticed, so the fonts are applied here directly.
    TB_FONTChange(TB_FONT->value());
}

void TF_kado_kakunin::writeSettings()
{
    Registry reg(MainLink::settingsKey(WindowName));
    reg.WriteInteger(QStringLiteral("FontSize"), TB_FONT->value());
    // Sizes 0 and 2 are the side panels; the middle is not stored because it takes what the window
    // leaves over.
    const QList<int> sizes = Splitter->sizes();
    reg.WriteInteger(QStringLiteral("P_LEFT"), sizes.value(0));
    reg.WriteInteger(QStringLiteral("P_RIGHT"), sizes.value(2));
    for (const WidthValue &w : WidthValues) reg.WriteInteger(QString::fromLatin1(w.name), ColumnWidths.*w.member);
}

void TF_kado_kakunin::TB_FONTChange(int size)
{
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) {
        // The slider value does not go to the rows directly: gridFontSize and titleHeight derive
        // the cell font and the title height from it, while the title font uses it as it is.
        g->SetTitleHeight(board::titleHeight(size));
        g->SetTitleFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, size));
        g->setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, board::gridFontSize(size)));
        // Measured after setFont, so that the height is that of the new font: a font 15 high gives
        // rows of 21.
        g->verticalHeader()->setDefaultSectionSize(QFontMetrics(g->font()).height() + 6);
    }
}

void TF_kado_kakunin::A_GRID_COLOR_CHANGEExecute()
{
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) {
        g->SetTitleBackColor(setting(&MainSettings::TitleFromColor));
        g->SetTitleBackColorTo(setting(&MainSettings::TitleColor));
        g->SetTitleFontColor(setting(&MainSettings::TitleFontColor));
    }
}

// Applies the settings to the columns. With heading rows on, the main list shows the planned,
// placed and lacking numbers; with them off, the planned times take their place. The widths come
// from ColumnWidths, so A_WIDTH_PROPERTY_SETExecute has to run first where the user may have
// dragged a column.
void TF_kado_kakunin::A_COLUMN_ONOFFExecute()
{
    m_settings = board::Settings::current();
    const Widths &w = ColumnWidths;
    showColumn(RxDBGrid1, "TYUSHI_FLG", m_settings.TYUSHI_VISIBLE, w.TYUSHI_COL_WIDTH1);
    showColumn(RxDBGrid2, "TYUSHI_FLG", m_settings.TYUSHI_JOBAN_VISIBLE, w.TYUSHI_COL_WIDTH2);
    showColumn(RxDBGrid3, "TYUSHI_FLG", m_settings.TYUSHI_JOBAN_VISIBLE, w.TYUSHI_COL_WIDTH3);
    const bool heads = m_settings.MIDASHI_VISIBLE;
    showColumn(RxDBGrid1, "YOTEI_SU", heads, w.YOTEI_SU_COL_WIDTH);
    showColumn(RxDBGrid1, "CAL_HAICHI_SU", heads, w.HAICHI_SU_COL_WIDTH);
    showColumn(RxDBGrid1, "CAL_FUSOKU_SU", heads, w.FUSOKU_SU_COL_WIDTH);
    showColumn(RxDBGrid1, "Y_SYUTSUDO", !heads, w.Y_SYUTSUDO_COL_WIDTH);
    showColumn(RxDBGrid1, "Y_JOBAN", !heads, w.Y_JOBAN_COL_WIDTH);
    showColumn(RxDBGrid1, "Y_GEBAN", !heads, w.Y_GEBAN_COL_WIDTH);
}

// The counterpart of A_COLUMN_ONOFFExecute: takes the widths of the shown columns back into
// ColumnWidths and leaves those of hidden ones alone. It runs before the settings dialog opens and
// before the window closes.
void TF_kado_kakunin::A_WIDTH_PROPERTY_SETExecute()
{
    Widths &w = ColumnWidths;
    keepWidth(RxDBGrid1, "TYUSHI_FLG", w.TYUSHI_COL_WIDTH1);
    keepWidth(RxDBGrid2, "TYUSHI_FLG", w.TYUSHI_COL_WIDTH2);
    keepWidth(RxDBGrid3, "TYUSHI_FLG", w.TYUSHI_COL_WIDTH3);
    keepWidth(RxDBGrid1, "YOTEI_SU", w.YOTEI_SU_COL_WIDTH);
    keepWidth(RxDBGrid1, "CAL_HAICHI_SU", w.HAICHI_SU_COL_WIDTH);
    keepWidth(RxDBGrid1, "CAL_FUSOKU_SU", w.FUSOKU_SU_COL_WIDTH);
    keepWidth(RxDBGrid1, "Y_SYUTSUDO", w.Y_SYUTSUDO_COL_WIDTH);
    keepWidth(RxDBGrid1, "Y_JOBAN", w.Y_JOBAN_COL_WIDTH);
    keepWidth(RxDBGrid1, "Y_GEBAN", w.Y_GEBAN_COL_WIDTH);
}

// ---------------------------------------------------------------------------
// Showing, activation

void TF_kado_kakunin::FormShow()
{
    // Filled before the timer starts; an empty label would differ from the clock at the first tick
    // and cause an extra reload.
    L_TIME->setText(clockText(now()));
    A_COLUMN_ONOFFExecute();
    // Only marks the lists for loading. FormActivate does the work and takes the mark down again.
    ReloadFlg = true;
    const QString layout = MainLink::settings().GRIDPass + QLatin1Char('/') + WindowName + QStringLiteral("1.grd");
    // Without a stored layout the name columns of the side lists get their automatic width; with
    // one, the user's widths stand.
    if (!QFileInfo::exists(layout)) {
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid2, u"SYAIN_NAME"_s);
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid3, u"SYAIN_NAME"_s);
    }
    T_TIME->start();
}

void TF_kado_kakunin::FormActivate()
{
    setEnabled(false);
    // Runs on each way out, an exception included, so the window does not stay disabled and a
    // failed first load is not repeated at every activation.
    const auto enable = qScopeGuard([this] {
        ReloadFlg = false;
        setEnabled(true);
    });
    // The first activation after a show loads everything. Later ones only refresh, and only if the
    // list is open and the user has chosen automatic refreshing.
    if (ReloadFlg) A_ALLExecute();
    else if (K().CDS_KADO_KAKUNIN.isActive() && MainLink::settings().RefreshAutomatically()) A_REFRESHExecute();
}

// ---------------------------------------------------------------------------
// The lists

QDateTime TF_kado_kakunin::now() const { return DM_db_kansei ? K().nowDateTime() : QDateTime::currentDateTime(); }

bool TF_kado_kakunin::hasRows() const
{
    const ds::ClientDataSet &d = K().CDS_KADO_KAKUNIN;
    return d.isActive() && !d.isEmpty();
}

// Takes the value from the dataset's current record, or an invalid QVariant when there is none.
// Callers can thus test isNull() without checking for an empty list first.
QVariant TF_kado_kakunin::mainValue(const char *field) const
{
    return hasRows() ? K().CDS_KADO_KAKUNIN.fieldByName(QString::fromLatin1(field)).value() : QVariant();
}

void TF_kado_kakunin::repaintLists()
{
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) g->viewport()->update();
}

void TF_kado_kakunin::rowActionsSet()
{
    const bool rows = hasRows();
    for (QAction *a : m_rowActions) a->setEnabled(rows);
}

// The grids stand on their datasets' current rows (a locate onto the row
// already current moves nothing, and so tells the grid nothing).
void TF_kado_kakunin::followLists()
{
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3}) {
        const ds::ClientDataSet *d = g->DataSet();
        if (!d || !d->isActive() || d->isEmpty()) continue;
        // recNo counts from 1 and grid rows from 0, so record 1 is row 0. The current column is
        // kept; a grid without a current cell reports -1, which becomes column 0.
        const int row = d->recNo() - 1, column = qMax(0, g->currentIndex().column());
        if (g->currentIndex().row() != row) g->setCurrentIndex(g->model()->index(row, column));
    }
}

void TF_kado_kakunin::afterListChange()
{
    const ds::ClientDataSet &d = K().CDS_KADO_KAKUNIN;
    const int count = d.isActive() ? d.recordCount() : 0;
    // The scroll bar is off for a list of no row or one row and comes as needed from two rows on.
    RxDBGrid1->setVerticalScrollBarPolicy(count >= 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SB_PANEL2->setText(QString::number(count) + u" 件"_s);
    rowActionsSet();
}

void TF_kado_kakunin::A_TYUSHI_COUNT_OPENExecute()
{
    board::openCancelledCounts(K(), m_settings, board::Bounds::at(now(), m_settings));
}

void TF_kado_kakunin::A_ALLExecute()
{
    if (!DM_db_kansei) return;
    Hourglass wait;
    // Holds back the repaint at each row change while the lists are reopened; the guard below
    // raises the flag again and repaints once, also after an error.
    ReadyFlg = false;
    const auto ready = qScopeGuard([this] {
        ReadyFlg = true;
        repaintLists();
    });
    TDM_db_kansei &k = K();
    m_settings = board::Settings::current();
    ds::ClientDataSet &main = k.CDS_KADO_KAKUNIN;
    QVariantList keep;
    // Both keys are needed to find the row again: heading rows have no MEISAI_ID of their own, so
    // KANSEI_ID tells them apart.
    if (main.isActive() && !main.isEmpty()) keep = {mainValue("KANSEI_ID"), mainValue("MEISAI_ID")};
    try {
        // One set of bounds serves all four queries, so they describe the same moment even if the
        // minute turns while they run.
        const board::Bounds bounds = board::Bounds::at(now(), m_settings);
        board::openCancelledCounts(k, m_settings, bounds);
        board::openMainList(k, m_settings, bounds);
        SB_PANEL1->clear();
        afterListChange();
        board::openOnDutyList(k, m_settings, bounds);
        board::openSetOutList(k, m_settings, bounds);
        // When the kept row has left the list, or none was kept, the main list starts at its first
        // record.
        if (keep.isEmpty() || !main.locate(QStringLiteral("KANSEI_ID;MEISAI_ID"), QVariant(keep))) main.first();
        followLists();
    } catch (...) {
        // Repeated after a failure so that the count and the row actions fit whatever state the
        // list was left in.
        afterListChange();
        showCaughtError(this);
    }
}

void TF_kado_kakunin::A_JOBAN_KAKUNIN_OPENExecute()
{
    ds::ClientDataSet &d = K().CDS_JOBAN_KAKUNIN;
    // Remembers the placement the list stands on; after reopening, the list returns to it or, if
    // it is gone, to the first record.
    const QVariant keep = d.isActive() && !d.isEmpty() ? d.fieldByName(u"MEISAI_ID"_s).value() : QVariant();
    board::openOnDutyList(K(), m_settings, board::Bounds::at(now(), m_settings));
    if (keep.isNull() || !d.locate(u"MEISAI_ID"_s, keep)) d.first();
}

void TF_kado_kakunin::A_SYUTSUDO_KAKUNIN_OPENExecute()
{
    ds::ClientDataSet &d = K().CDS_SYUTSUDO_KAKUNIN;
    const QVariant keep = d.isActive() && !d.isEmpty() ? d.fieldByName(u"MEISAI_ID"_s).value() : QVariant();
    board::openSetOutList(K(), m_settings, board::Bounds::at(now(), m_settings));
    if (keep.isNull() || !d.locate(u"MEISAI_ID"_s, keep)) d.first();
}

void TF_kado_kakunin::A_REFRESHExecute()
{
    if (!DM_db_kansei) return;
    TDM_db_kansei &k = K();
    // There is nothing to refetch in a list not yet opened, so the full load takes over.
    if (!k.CDS_KADO_KAKUNIN.isActive()) {
        A_ALLExecute();
        return;
    }
    Hourglass wait;
    ReadyFlg = false;
    const auto ready = qScopeGuard([this] {
        ReadyFlg = true;
        repaintLists();
    });
    // Refetches the four open datasets by their key fields instead of opening them with new
    // bounds, so the time window of the last full load stays; A_ALLExecute is the one that moves
    // it.
    attempt([&] {
        board::refetch(k.CDS_TYUSHI_COUNT, u"KANSEI_ID"_s);
        board::refetch(k.CDS_KADO_KAKUNIN, QStringLiteral("KANSEI_ID;MEISAI_ID"));
        board::refetch(k.CDS_JOBAN_KAKUNIN, u"MEISAI_ID"_s);
        board::refetch(k.CDS_SYUTSUDO_KAKUNIN, u"MEISAI_ID"_s);
        followLists();
    }, this);
    afterListChange();
}

void TF_kado_kakunin::T_TIMETimer()
{
    const QString text = clockText(now());
    // The label holds the last minute handled, so of sixty ticks one goes on. It takes the full
    // load rather than the refresh because the time bounds have to move with the clock.
    if (text == L_TIME->text()) return;
    A_ALLExecute();
    L_TIME->setText(text);
}

void TF_kado_kakunin::gridEntered(TMultiTitleRxDBGrid *grid)
{
    if (!DM_db_kansei) return;
    TDM_db_kansei &k = K();
    if (grid == RxDBGrid1) SB_PANEL3->setText(u"行ダブルクリックで管制データ表示"_s);
    else if (grid == RxDBGrid2) SB_PANEL3->setText(u"行ダブルクリックで上番時刻の打刻"_s);
    else SB_PANEL3->setText(u"行ダブルクリックで出動時刻の打刻"_s);
    // The name of the entered grid is set before the AfterScroll handler is called. The handler is
    // called by hand because entering a grid moves no record and so would not run it for the row
    // already current.
    k.SetKADO_KAKUNIN_GRID(grid->objectName());
    if (grid == RxDBGrid1) k.CDS_KADO_KAKUNINAfterScroll();
    else if (grid == RxDBGrid2) k.CDS_JOBAN_KAKUNINAfterScroll();
    else k.CDS_SYUTSUDO_KAKUNINAfterScroll();
    repaintLists();
}

bool TF_kado_kakunin::eventFilter(QObject *watched, QEvent *e)
{
    auto *grid = qobject_cast<TMultiTitleRxDBGrid *>(watched);
    if (grid && (grid == RxDBGrid1 || grid == RxDBGrid2 || grid == RxDBGrid3)) {
        // Entering and leaving only trigger the extra work and then go on to the base class, as
        // the grid still needs these events. Return is the one event kept back.
        if (e->type() == QEvent::FocusIn) gridEntered(grid);
        else if (e->type() == QEvent::FocusOut) repaintLists();
        else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                GridDblClick(grid);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// In the main list the column decides: an empty on-duty, off-duty or set-out cell is stamped,
// whereas a cell that already has its time, or any other column, opens the record for editing.
void TF_kado_kakunin::GridDblClick(TMultiTitleRxDBGrid *grid)
{
    if (grid == RxDBGrid1) {
        if (!hasRows()) return;
        const ds::Field *f = RxDBGrid1->FieldOf(RxDBGrid1->currentIndex().column());
        const QString name = f ? f->name() : QString();
        if (name == u"JOBAN"_s && mainValue("JOBAN").isNull()) A_STAMPExecute(Stamp::OnDuty);
        else if (name == u"GEBAN"_s && mainValue("GEBAN").isNull()) A_STAMPExecute(Stamp::OffDuty);
        else if (name == u"SYUTSUDO"_s && mainValue("SYUTSUDO").isNull()) A_STAMPExecute(Stamp::SetOut);
        else A_EDITExecute();
        return;
    }
    // A side list stamps its row only when the main list stands on it.
    const ds::ClientDataSet *side = grid->DataSet();
    if (!side || !side->isActive() || side->isEmpty() || !hasRows()) return;
    const QVariant id = side->fieldByName(u"MEISAI_ID"_s).value();
    // A_STAMPExecute works on the main list's current row, so the main list is first moved to this
    // placement. If it does not hold the placement, nothing is stamped.
    if (id.isNull() || mainValue("MEISAI_ID") != id) {
        if (!K().CDS_KADO_KAKUNIN.locate(u"MEISAI_ID"_s, id)) return;
    }
    A_STAMPExecute(grid == RxDBGrid2 ? Stamp::OnDuty : Stamp::SetOut);
}

// ---------------------------------------------------------------------------
// Stamps

void TF_kado_kakunin::A_STAMPExecute(Stamp kind)
{
    if (!hasRows()) return;
    // The column name follows the kind of stamp and serves both to test whether the time is still
    // empty and to find the cell to select.
    const char *column = kind == Stamp::SetOut ? "SYUTSUDO" : kind == Stamp::OnDuty ? "JOBAN" : "GEBAN";
    // Heading rows carry no placement row to stamp.
    const QString meisaiId = mainValue("MEISAI_ID").toString();
    // A time already stamped is not overwritten from here; the user changes it in the editor
    // instead.
    if (meisaiId.isEmpty() || !mainValue(column).isNull()) return;
    QString typed;
    {
        TF_kado_kakunin_dakoku dialog(MainLink::window());
        dialog.L_SYAIN_NAME->setText(mainValue("SYAIN_NAME").toString());
        dialog.L_KUBUN->setText(board::stampWord(kind));
        // Suggests a time worked out from the kind of stamp, the settings, the planned start and
        // end and the current time; the user can accept or change it.
        dialog.SetText(board::proposedText(kind, m_settings, mainValue("Y_JOBAN"), mainValue("Y_GEBAN"), now()));
        {
            // Shows the ordinary cursor while the dialog is open, even if the caller has set the
            // hourglass.
            NormalCursorWhileModal plain;
            Msg::Exec(&dialog);
        }
        repaintLists();
        if (!dialog.OkFlg) return;
        typed = dialog.Text();
    }
    if (const int c = RxDBGrid1->ColumnOf(QString::fromLatin1(column)); c >= 0)
        RxDBGrid1->setCurrentIndex(RxDBGrid1->model()->index(RxDBGrid1->currentIndex().row(), c));
    RxDBGrid1->setFocus();
    // Text that is not a time ends the stamp without a write.
    const std::optional<QTime> t = board::typedTime(typed);
    if (!t) return;
    // The user types only a time of day; the date is worked out from the placement's MEISAI_DATE,
    // with the on-duty time given as a further reference.
    const QDateTime value = board::stampedTime(kind, mainValue("MEISAI_DATE").toDateTime(), *t, mainValue("JOBAN"));
    TDM_db_kansei &k = K();
    const bool ok = kind == Stamp::SetOut ? k.DAKOKU_SYUTSUDO(meisaiId, value)
                    : kind == Stamp::OnDuty ? k.DAKOKU_JOBAN(meisaiId, value)
                                            : k.DAKOKU_GEBAN(meisaiId, value);
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    // Brings the new time into the main list and lets the side lists follow the changed placement.
    A_REFRESHExecute();
}

// ---------------------------------------------------------------------------
// Other windows

void TF_kado_kakunin::A_EDITExecute()
{
    if (!hasRows()) return;
    // The record opens at the current placement; on a heading row the second key is empty and only
    // the record is named.
    const bool saved = TF_kansei_sub::openRecord(mainValue("KANSEI_ID").toString(), mainValue("MEISAI_ID").toString(),
                                                 QString(), MainLink::window());
    repaintLists();
    if (saved) A_REFRESHExecute();
}

void TF_kado_kakunin::A_D_KANSEIExecute()
{
    if (!hasRows()) return;
    const QString meisaiId = mainValue("MEISAI_ID").toString();
    const bool found = TF_d_kansei::Jump({.day = mainValue("MEISAI_DATE").toDateTime().date(),
                                          .caller = u"勤務予定表"_s,
                                          .kanseiId = mainValue("KANSEI_ID").toString(),
                                          .meisaiId = meisaiId});
    // A heading row has no placement to find, so the message appears only when a real placement
    // was looked for.
    if (!found && !meisaiId.isEmpty()) Msg::Error(jumpFailedText(), this);
}

void TF_kado_kakunin::A_GENBA_INFOExecute()
{
    // Without the right to open the site master this returns silently, whereas A_SYAIN_INFOExecute
    // tells the user.
    if (!MainLink::mayOpen(u"A_M_GENBA"_s) || !hasRows()) return;
    bool saved = false;
    {
        // The hourglass covers building and filling the dialog; NormalCursorWhileModal lifts it
        // for the time the user works in it.
        Hourglass wait;
        TF_genba_sub d(MainLink::window());
        d.SetGenbaId(mainValue("GENBA_ID").toString());
        d.SetGenbaCd(mainValue("GENBA_CD").toString());
        d.SetMode(EditDialog::Mode::Edit);
        {
            NormalCursorWhileModal plain;
            Msg::Exec(&d);
        }
        if (QWidget *w = MainLink::window()) w->update();
        repaintLists();
        // Carried out of the block because the dialog is destroyed at its end. The refresh then
        // runs after the dialog has gone, and only if something was saved.
        saved = d.CommitFlg();
    }
    if (saved) A_REFRESHExecute();
}

void TF_kado_kakunin::A_SYAIN_INFOExecute()
{
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) {
        Msg::Warning(noRightText(), this);
        return;
    }
    // Heading rows have no guard, so there is no master record to open for them.
    if (!hasRows() || mainValue("SYAIN_ID").isNull()) return;
    bool saved = false;
    {
        Hourglass wait;
        TF_syain_sub d(MainLink::window());
        d.SetSyainId(mainValue("SYAIN_ID").toString());
        d.SetSyainCd(mainValue("SYAIN_CD").toString());
        d.SetMode(EditDialog::Mode::Edit);
        {
            NormalCursorWhileModal plain;
            Msg::Exec(&d);
        }
        if (QWidget *w = MainLink::window()) w->update();
        repaintLists();
        saved = d.CommitFlg();
    }
    if (!saved) return;
    // The guards' lookup table is a copy of its own and would go on showing the old name or code,
    // so it is refreshed together with the board.
    if (DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive()) DM_db_lookup->CDS_T_SYAIN.refresh();
    A_REFRESHExecute();
}

void TF_kado_kakunin::A_SERCHExecute()
{
    if (!K().CDS_KADO_KAKUNIN.isActive()) return;
    // Puts the cell selection into the guard's name column, on the same row, before the search
    // opens, so that the rows it finds are marked at the name.
    if (const int c = RxDBGrid1->ColumnOf(u"SYAIN_NAME"_s); c >= 0 && hasRows())
        RxDBGrid1->setCurrentIndex(RxDBGrid1->model()->index(RxDBGrid1->currentIndex().row(), c));
    RxDBGrid1->setFocus();
    // One search dialog, made in the constructor, serves each call.
    Msg::Exec(F_kado_kakunin_search);
    repaintLists();
}

void TF_kado_kakunin::A_SETTINGExecute()
{
    // Takes up widths the user has dragged before A_COLUMN_ONOFFExecute sets them from
    // ColumnWidths; otherwise saving the options would undo them.
    A_WIDTH_PROPERTY_SETExecute();
    bool saved = false;
    {
        TF_kado_kakunin_option options(MainLink::window());
        Msg::Exec(&options);
        repaintLists();
        saved = options.CommitFlg;
    }
    if (!saved) return;
    // The columns are switched first and the lists loaded after, since the options affect both
    // which columns show and which rows the queries bring.
    A_COLUMN_ONOFFExecute();
    A_ALLExecute();
}

void TF_kado_kakunin::A_PRINTExecute()
{
    if (!control::links().kadoKakuninPrint) return;
    ds::ClientDataSet &main = K().CDS_KADO_KAKUNIN;
    const QVariant meisaiId = mainValue("MEISAI_ID");
    // Keeps the grid still while printing uses the same dataset. The guard returns to the
    // placement before it lets the grid follow again, so the user sees no jump. From a heading row
    // there is no MEISAI_ID to return to, and the record stays where printing left it.
    main.disableControls();
    const auto back = qScopeGuard([&] {
        if (main.isActive() && !meisaiId.isNull()) main.locate(u"MEISAI_ID"_s, meisaiId);
        main.enableControls();
    });
    Hourglass wait;
    control::links().kadoKakuninPrint();
}

void TF_kado_kakunin::A_CSV_OUTExecute() { MainLink::csvExport(windowTitle(), RxDBGrid1); }

void TF_kado_kakunin::A_EXCELExecute() { MainLink::excelExportVisible(RxDBGrid1); }

#include "moc_TF_kado_kakunin.cpp"
