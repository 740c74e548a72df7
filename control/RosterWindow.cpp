// The duty roster windows: layout, the build with its progress, painting,
// the keys of the grid, the jumps, the exports and the reload.
#include "RosterWindow.h"

#include "TF_ap_kansei.h"
#include "CalendarGrid.h"
#include "HeadcountBuild.h"
#include "Openers.h"
#include "RosterConditions.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_d_kansei_syain_serch.h"
#include "TF_kansei_sub.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "ui/WindowSetting.h"
#include "platform/WinColor.h"
#include "ui/ActionButton.h"
#include "ui/CaptionPanel.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <optional>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
// The time columns have this one width when shown; the slider changes the name columns alone.
const int TimeWidth = 77;
// "時刻を表示" of each roster window.
WindowSetting<bool> rosterTimeShown(const QString &formName)
{
    return {.window = formName, .name = u"Time"_s, .fallback = true};
}

}

// The order of the steps matters: the first day column and the dialog come first, the grid must
// exist before buildFrame hands it to the base, and the signals use actions and sliders that
// buildFrame makes. The saved widths come last because they are written into those sliders.
RosterWindow::RosterWindow(RosterWindowDeclaration decl, QWidget *parent)
    : GridWindow(parent), m_decl(std::move(decl))
{
    m_first = roster::firstDayColumn(m_decl.kind);
    m_dialog = m_decl.dialog();

    SG1 = new CalendarGrid;
    SG1->setObjectName(u"SG1"_s);
    SG1->setToolTip(u"セルダブルクリックで配置呼び出し"_s);
    // The headcount has two heading rows, the other kinds one; the same difference returns
    // wherever the first body row is chosen.
    SG1->SetFixed(m_first, headcount() ? 2 : 1);
    SG1->SetDefaultRowHeight(m_decl.kind == roster::Kind::BySite ? 21 : 48);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    SG1->installEventFilter(this);

    buildFrame();

    connect(SG1, &CalendarGrid::cellSelected, this, &RosterWindow::ACTION_ENABLE);
    // The method is called directly and not through the action, so the enabled state has to be
    // tested here. In a headcount A_EDIT stays disabled and a double click does nothing.
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] {
        if (A_EDIT->isEnabled()) A_EDITExecute();
    });
    connect(SG1, &CalendarGrid::enterPressed, this, [this] {
        if (A_EDIT->isEnabled()) A_EDITExecute();
    });
    // The pressed cell becomes the current one first, so the commands of the grid menu work on the
    // cell under the pointer. Headings and fixed columns are left out and keep the old selection.
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        if (r < 1 || c < m_first) return;
        SG1->SetCurrent(c, r);
        ACTION_ENABLE(c, r);
    });
    useGridMenu(SG1);

    // FormCreate.
    BaseDate = MainLink::today();
    // The dispatch table starts with 120-pixel columns and 78-pixel rows.
    Registry reg(MainLink::settingsKey(m_decl.formName));
    // The optional tells a missing value from a stored one. A stored number outside 35 to 600 is
    // brought into range by the slider itself.
    const std::optional<int> w = reg.TryReadInteger(u"ColWidth"_s);
    if (w) TB_YOKO->setValue(*w);
    else if (m_decl.kind == roster::Kind::ByVehicle) TB_YOKO->setValue(120);
    if (TB_TATE) TB_TATE->setValue(reg.TryReadInteger(u"RowHeight"_s).value_or(78));
    // setChecked does not emit clicked, so no column changes here; showTable applies the state
    // when it fills the grid.
    CB_TIME->setChecked(rosterTimeShown(m_decl.formName).read());
}

RosterWindow::~RosterWindow()
{
    // The dialog can be a child of the main window and would then outlive this one. The QPointer
    // is null when it has gone already, and deleting null does nothing.
    delete m_dialog.data();
    // The data module may be missing when the window closes. All six data sets are closed whatever
    // the kind of this roster.
    if (DM_db_kansei) {
        TDM_db_kansei &k = *DM_db_kansei;
        for (ds::ClientDataSet *d : {&k.CDS_KINMUWARI_GENBA, &k.CDS_KINMUWARI, &k.CDS_KINMUWARI_SYAIN, &k.CDS_KINMUWARI2,
                                     &k.CDS_HAISYA_SYARYO, &k.CDS_HAISYA})
            d->close();
    }
    Registry reg(MainLink::settingsKey(m_decl.formName));
    // The child widgets still live in the destructor's body, so their values can be read here.
    reg.WriteInteger(u"ColWidth"_s, TB_YOKO->value());
    if (TB_TATE) reg.WriteInteger(u"RowHeight"_s, TB_TATE->value());
    rosterTimeShown(m_decl.formName).write(CB_TIME->isChecked());
}

// Collects what the kind needs into one declaration, lets the base build the window from it, then
// adds the strip of controls. Commands, tool bar and menus differ by kind, but the members for the
// common actions are filled for every kind, so later code can use those without a null test.
void RosterWindow::buildFrame()
{
    const bool vehicles = m_decl.kind == roster::Kind::ByVehicle;
    GridWindowDeclaration d;
    d.formName = m_decl.formName;
    d.word = m_decl.caption;
    d.titleName = u"LMDSimplePanel1"_s;
    d.menuName = u"M_KINMUWARI"_s;
    d.clientSize = {1100, 700};
    const QString sqlHint = vehicles ? u"配車表の作成条件を指定します。"_s
                            : headcount() ? u"人数表の作成条件を指定します。"_s
                                          : u"勤務割表の作成条件を指定します。"_s;
    // Each entry carries the address of a member, which is filled by build; before that call these
    // pointers must not be used.
    d.actions = {
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"選択している日の配置データを編集します。"_s, Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_SQL, u"A_SQL"_s, u"抽出"_s, sqlHint, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_D_KANSEI, u"A_D_KANSEI"_s, u"日次管制(&D)"_s, u"日次管制画面を表示します。"_s, {}, [this] { A_D_KANSEIExecute(); }},
        {&A_M_KANSEI, u"A_M_KANSEI"_s, u"月次管制(&M)"_s, u"月次管制画面を表示します。"_s, {}, [this] { A_M_KANSEIExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10, [this] { A_PRINTExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [this] { A_CSV_OUTExecute(); }},
        {&A_EXECSQL, u"A_EXECSQL"_s, {}, {}, {}, [this] { A_EXECSQLExecute(); }},
    };
    // By vehicle the dispatch list stands where the control links stand by site.
    QStringList cellCommands;
    if (vehicles) {
        // This pointer stays null for the other kinds, and later code tests it to recognize the
        // dispatch table.
        d.actions.append({&A_HAISYA_ICHIRAN, u"A_HAISYA_ICHIRAN"_s, u"配車一覧"_s, u"選択している日の配車一覧を表示します。"_s,
                          Qt::Key_F6, {}});
        cellCommands = {u"A_EDIT"_s, u"A_HAISYA_ICHIRAN"_s};
    } else if (!headcount()) {
        cellCommands = {u"A_EDIT"_s, u"A_D_KANSEI"_s, u"A_M_KANSEI"_s};
    }
    if (!headcount()) d.toolBar = {{u"A_EDIT"_s, u"編集 ［F2］"_s}};
    d.toolBar += {{u"A_SQL"_s, u"抽出 ［F5］"_s}, {}};
    if (vehicles) {
        d.toolBar += {{u"A_HAISYA_ICHIRAN"_s, u"配車一覧 ［F6］"_s}, {}};
    } else if (!headcount()) {
        d.toolBar += {{u"A_D_KANSEI"_s, u"日次管制(&D)"_s}, {u"A_M_KANSEI"_s, u"月次管制(&M)"_s}, {}};
    }
    d.toolBar += {{u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {}, {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = QStringList{u"A_SQL"_s, u"-"_s} + cellCommands
             + QStringList{u"-"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = cellCommands;
    d.gridMenuName = u"PM_EDIT"_s;
    d.statusPanels = {{nullptr, {}, 100},
                      {nullptr, {}, 400, headcount() ? QString() : u"セルダブルクリックで配置呼び出し"_s},
                      {nullptr, {}, 50}};
    d.refreshFlag = {.raised = [this] { return flag(); }, .lower = [this] { lowerFlag(); }};
    d.currentCell = SG1->keptCell();
    // The first show leads straight to the condition dialog; when it is cancelled no build runs.
    d.firstShow = [this] { A_SQLExecute(); };
    // The declaration is moved away and not read again. The menus and the status bar taken over
    // below exist from this call on.
    build(std::move(d), SG1);
    M_MENU = WindowMenu;
    M_MENU->setTitle(m_decl.menuCaption);
    PM_EDIT = GridMenu;
    SB_SHITA = StatusBar;
    // Without a grid menu from the base, an empty one owned by this window keeps PM_EDIT usable
    // without a null test.
    if (!GridMenu) {
        PM_EDIT = new QMenu(this);
        PM_EDIT->setObjectName(u"PM_EDIT"_s);
    }
    // Commands the kind does not have keep no shortcut.
    if (vehicles) for (QAction *a : {A_D_KANSEI, A_M_KANSEI}) removeAction(a);
    // removeAction takes the action off the window but does not delete it, so the pointers stay
    // valid for the calls below.
    if (headcount()) for (QAction *a : {A_EDIT, A_D_KANSEI, A_M_KANSEI}) removeAction(a);
    // Nothing can be edited, jumped to, exported or printed before a build; A_EXECSQLExecute and
    // ACTION_ENABLE switch these on.
    for (QAction *a : {A_EDIT, A_D_KANSEI, A_M_KANSEI, A_EXCEL, A_PRINT}) a->setEnabled(false);
    if (A_HAISYA_ICHIRAN) A_HAISYA_ICHIRAN->setEnabled(false);

    // The strip above the grid: the times label, the time columns and the cell width.
    auto *strip = new QFrame;
    strip->setFixedHeight(26);
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    L_KIKAN->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; padding-left: 4px; }"));
    CB_TIME = new QCheckBox(u"時間を表示(&T)"_s);
    CB_TIME->setObjectName(u"CB_TIME"_s);
    CB_TIME->setChecked(true);
    // The check box and the sliders refuse the focus, so the arrow keys stay with the grid after a
    // click on them.
    CB_TIME->setFocusPolicy(Qt::NoFocus);
    connect(CB_TIME, &QCheckBox::clicked, this, &RosterWindow::CB_TIMEClick);
    TB_YOKO = new QSlider(Qt::Horizontal);
    TB_YOKO->setObjectName(u"TB_YOKO"_s);
    TB_YOKO->setToolTip(u"セルの幅を変更します。"_s);
    TB_YOKO->setRange(35, 600);
    TB_YOKO->setValue(35);
    TB_YOKO->setFixedWidth(160);
    TB_YOKO->setFocusPolicy(Qt::NoFocus);
    // Connected after the range is set, since raising the minimum to 35 already changes the value
    // and would call the handler during setup.
    connect(TB_YOKO, &QSlider::valueChanged, this, &RosterWindow::TB_YOKOChange);
    if (m_decl.kind == roster::Kind::ByVehicle) {
        TB_TATE = new QSlider(Qt::Horizontal);
        TB_TATE->setObjectName(u"TB_TATE"_s);
        TB_TATE->setToolTip(u"セルの高さを変更します。"_s);
        TB_TATE->setRange(32, 600);
        TB_TATE->setValue(32);
        TB_TATE->setFixedWidth(160);
        TB_TATE->setFocusPolicy(Qt::NoFocus);
        connect(TB_TATE, &QSlider::valueChanged, this, &RosterWindow::TB_TATEChange);
    }
    auto *sl = new QHBoxLayout(strip);
    sl->setContentsMargins(4, 2, 8, 2);
    sl->addWidget(L_KIKAN);
    sl->addStretch(1);
    sl->addWidget(CB_TIME);
    CB_TIME->setVisible(!headcount());
    TB_YOKO->setVisible(!headcount());
    sl->addSpacing(12);
    sl->addWidget(TB_YOKO);
    if (TB_TATE) {
        sl->addSpacing(8);
        sl->addWidget(TB_TATE);
    }

    addAboveBody(strip);
    setFocusProxy(SG1);
}

// ---------------------------------------------------------------------------
// Showing, activation, reloading

RosterConditions *RosterWindow::dialog() const { return m_dialog.data(); }

// The declaration names which flag of the shared data module belongs to this window. Without a
// module or a declared flag the answer is false, so no reload is asked for.
bool RosterWindow::flag() const { return DM_db_kansei && m_decl.refreshFlag && DM_db_kansei->*m_decl.refreshFlag; }

void RosterWindow::lowerFlag()
{
    if (DM_db_kansei && m_decl.refreshFlag) DM_db_kansei->*m_decl.refreshFlag = false;
}

void RosterWindow::blankGrid()
{
    // Before the first build: the dialog's period over 50 empty rows.
    roster::Table t;
    // A day takes two columns, so 31 days need 62: 64 leaves two fixed columns by site, 63 leaves
    // one by guard or vehicle. The headcount has one column a day: 2 + 31 + 1 for the totals = 34.
    t.resize(m_decl.kind == roster::Kind::BySite ? 64 : headcount() ? 34 : 63, 50);
    const QDate from = m_dialog ? m_dialog->StartDate() : QDate(), to = m_dialog ? m_dialog->EndDate() : QDate();
    if (headcount()) {
        headcount::headings(t, from, to);
        showTable(t);
        m_from = from;
        return;
    }
    int col = m_first;
    // Headings go over the name columns only. A period longer than the table is cut at its last
    // column, and an invalid date leaves the headings blank.
    if (from.isValid() && to.isValid())
        for (QDate d = from; d <= to && col < t.cols; d = d.addDays(1), col += 2) t.setText(col, 0, roster::dayHeading(d));
    showTable(t);
    // ColumnDate counts from m_from, so it must change together with the table shown.
    m_from = from;
}

void RosterWindow::FormShow()
{
    // A flag raised before this showing is dropped; a later write raises it again.
    lowerFlag();
    L_KIKAN->clear();
    blankGrid();
    MKanseiFlg = false;
}

void RosterWindow::refresh()
{
    // Builds with the values the dialog holds now, without showing it. After a failed build the
    // old grid stands, so the commands keep their state too.
    if (A_EXECSQLExecute()) ACTION_ENABLE(SG1->Col(), SG1->Row());
}

void RosterWindow::A_SQLExecute()
{
    if (!m_dialog) return;
    // Lowered beforehand so that an outcome of an earlier run cannot start a build. On cancel the
    // method ends with the grid and the commands as they were.
    m_dialog->CommitFlg = false;
    m_dialog->Execute();
    update();
    if (!m_dialog->CommitFlg) return;
    if (!A_EXECSQLExecute()) return;
    ACTION_ENABLE(SG1->Col(), SG1->Row());
    update();
}

// ---------------------------------------------------------------------------
// The build

bool RosterWindow::A_EXECSQLExecute()
{
    // Checks the dates, gathers the request, builds into a local table under the progress dialog,
    // then shows it and enables the commands. False means no dialog or module, a date that does
    // not convert, or an exception; a build that finds nothing still returns true.
    if (!m_dialog || !DM_db_kansei) return false;
    const QDate from = m_dialog->StartDate(), to = m_dialog->EndDate();
    if (!from.isValid() || !to.isValid()) {
        Msg::Error(RosterConditions::dateErrorText(), this);
        return false;
    }
    // Missing callbacks have fixed meanings: no placedOnly counts as true, no guardsInCells as
    // false, and a dialog without radio buttons asks for the site times.
    roster::Request rq{.from = from, .to = to, .conditions = m_dialog->Filters(),
                       .siteTimes = !m_dialog->RB_GENBA || m_dialog->RB_GENBA->isChecked(), .byKey = MainLink::settings().SortByKey(),
                       .placedOnly = !m_decl.placedOnly || m_decl.placedOnly(),
                       .guardsInCells = m_decl.guardsInCells && m_decl.guardsInCells()};
    if (!m_dialog->RB_GENBA) rq.siteTimes = true;

    // The days are filled with the main window and this one disabled, under a progress dialog.
    QWidget *main = MainLink::window();
    // Both ends count: from the 1st to the 7th daysTo gives 6, plus 1 makes 7. A reversed period
    // gives 0.
    const int days = from <= to ? int(from.daysTo(to) + 1) : 0;
    std::optional<ProgressRun> run;
    QPointer<TF_progress> progress;
    // The destructor enables the windows on every way out, also when an exception passes. It holds
    // a reference to the pointer, so it sees a progress window opened later; being declared after
    // run and progress, it is destroyed before them.
    struct Restore {
        RosterWindow *w;
        QWidget *main;
        QPointer<TF_progress> &progress;
        ~Restore()
        {
            if (main) main->setEnabled(true);
            w->setEnabled(true);
            if (progress) progress->close();
        }
    } restore{this, main, progress};
    roster::Progress steps;
    steps.beforeDay = [&](int day) {
        // The progress dialog opens at the first day and not earlier, so a build that calls no day
        // disables nothing and shows no dialog.
        if (!progress && day == 0) {
            if (main) main->setEnabled(false);
            setEnabled(false);
            run.emplace(nullptr, m_decl.progressCaption, days);
            progress = run->window();
            progress->PB_NOW->setValue(0);
        }
        // Lets the click on the cancel button arrive during the build. The windows are disabled
        // meanwhile, so the user cannot start a second build from them. The pointer is tested
        // again afterwards because handling events may have destroyed the progress window.
        QCoreApplication::processEvents();
        if (cancelBefore && cancelBefore(day)) return false;
        return !(progress && progress->CancelFlg());
    };
    steps.afterDay = [&](int) {
        if (!progress) return;
        progress->SetCount(progress->Count() + 1);
        progress->PB_NOW->setValue(progress->Count());
        // Paints at once, since no event loop runs until the next day is begun.
        progress->repaint();
    };
    Hourglass wait;
    const bool placed = m_decl.countPlaced && m_decl.countPlaced();
    roster::Table t;
    try {
        // The result goes into a local table; m_table and the grid are touched only after the
        // build has returned.
        t = headcount() ? headcount::build(rq, placed, *DM_db_kansei, steps)
                        : roster::build(m_decl.kind, rq, *DM_db_kansei, BaseDate, steps);
    } catch (...) {
        // A database error ends the build; the grid keeps what it showed.
        if (progress) progress->close();
        // The exception is not passed as an argument, so this call belongs inside the handler,
        // where it is still the current one.
        showCaughtError(this);
        return false;
    }
    showTable(t);
    m_from = from;
    SG1->SetCurrent(t.selectedCol, headcount() ? 2 : 1);
    // The headcount prints after any search; the others once something was found.
    if (headcount()) A_PRINT->setEnabled(true);
    // An empty result is a success too: its table is shown, and the caller goes on to set the cell
    // commands.
    if (t.blocks == 0) return true;   // label and exports keep their state
    if (headcount()) {
        L_KIKAN->setText(placed ? u"【配置済人数】"_s : u"【予定人数】"_s);
        A_EXCEL->setEnabled(true);
        SG1->viewport()->update();
        return true;
    }
    if (A_HAISYA_ICHIRAN) {
        A_EXCEL->setEnabled(true);
        A_PRINT->setEnabled(true);
        // The command works through the main window's action of the same name, so without that
        // action it stays disabled.
        A_HAISYA_ICHIRAN->setEnabled(MainLink::action(u"A_HAISYA_ICHIRAN"_s) != nullptr);
        SG1->viewport()->update();
        return true;
    }
    L_KIKAN->setText(rq.siteTimes ? u"【"_s + siteWordOrDefault() + u"の開始・終了時刻】"_s
                                  : u"【隊員の上番・下番時刻】"_s);
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(true);
    SG1->viewport()->update();
    return true;
}

// Keeps a copy of the table, because the grid receives only texts while the placement ids of a
// cell are read from m_table. The cells are cleared before the new size is set, then the heights,
// widths and texts follow.
void RosterWindow::showTable(const roster::Table &t)
{
    m_table = t;
    const bool bySite = m_decl.kind == roster::Kind::BySite;
    SG1->ClearCells();
    SG1->SetColCount(t.cols);
    SG1->SetRowCount(t.rows);
    SG1->SetDefaultRowHeight(TB_TATE ? TB_TATE->value() : bySite ? 21 : 48);
    SG1->SetRowHeight(0, 34);
    // The totals row is taller except by site. With a single row the last one is the heading,
    // which must keep its 34.
    if (!bySite && t.rows > 1) SG1->SetRowHeight(t.rows - 1, 38);
    SG1->SetColWidth(0, m_decl.kind == roster::Kind::ByGuard ? 110 : 140);
    if (bySite) SG1->SetColWidth(1, 160);
    // The texts lie row by row: with 64 columns, column 3 of row 2 is entry 2 * 64 + 3 = 131.
    // Empty texts can be skipped because the grid was cleared.
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c)
            if (const QString &s = t.texts.at(r * t.cols + c); !s.isEmpty()) SG1->SetCell(c, r, s);
    if (headcount()) {
        SG1->SetDefaultColWidth(45);
        SG1->SetDefaultRowHeight(21);
        SG1->SetRowHeight(0, 15);
        SG1->SetRowHeight(1, 18);
        SG1->SetColWidth(0, 140);
        SG1->SetColWidth(1, 160);
        SG1->SetColWidth(t.cols - 1, 55);
        return;
    }
    // The number of columns may have changed, so the slider's width and the check box's state are
    // applied to the new columns.
    TB_YOKOChange();
    CB_TIMEClick();
}

// Days alternate name and time from m_first on: with m_first 2, columns 2, 4, 6 are names and 3,
// 5, 7 times. Fixed columns are neither. The headcount has no such pairs.
bool RosterWindow::isNameColumn(int c) const { return c >= m_first && (c - m_first) % 2 == 0; }
bool RosterWindow::isTimeColumn(int c) const { return c > m_first && (c - m_first) % 2 == 1; }

void RosterWindow::TB_YOKOChange()
{
    if (headcount()) return;
    for (int c = m_first; c < SG1->ColCount(); c += 2) SG1->SetColWidth(c, TB_YOKO->value());
}

void RosterWindow::TB_TATEChange()
{
    if (!TB_TATE) return;
    // The heading and the totals row keep their own heights.
    for (int r = 1; r < SG1->RowCount() - 1; ++r) SG1->SetRowHeight(r, TB_TATE->value());
    SG1->viewport()->update();
}

QDate RosterWindow::ColumnDate(int col) const
{
    if (col < m_first || !m_from.isValid()) return {};
    // The whole division gives both columns of a day the same date: with m_first 2, columns 6 and
    // 7 both give 2, the third day. Columns beyond the period are not rejected.
    return m_from.addDays((col - m_first) / 2);
}

void RosterWindow::CB_TIMEClick()
{
    if (headcount()) return;
    // Hidden time columns take no room.
    for (int c = m_first + 1; c < SG1->ColCount(); c += 2) SG1->SetColWidth(c, CB_TIME->isChecked() ? TimeWidth : 0);
    // showTable calls this as well, so a rebuild in a window that is not active must not pull the
    // focus to itself.
    if (isActiveWindow() && isVisible()) SG1->setFocus();
}

// Called with the grid's current cell after each selection and successful build. For the headcount
// it changes nothing, so the cell commands stay as buildFrame left them, disabled.
void RosterWindow::ACTION_ENABLE(int col, int row)
{
    if (headcount()) return;
    if (A_HAISYA_ICHIRAN) {
        // Every row of the vehicles but the totals row; an empty cell opens nothing.
        A_EDIT->setEnabled(m_table.blocks > 0 && row >= 1 && row < m_table.rows - 1 && col >= m_first);
        return;
    }
    // Asks the table and not the grid's text, since a cell can show text without standing for a
    // placement.
    const bool on = roster::cellHasPlacement(m_table, col, row);
    for (QAction *a : {A_EDIT, A_D_KANSEI, A_M_KANSEI}) a->setEnabled(on);
}

bool RosterWindow::eventFilter(QObject *o, QEvent *e)
{
    // With the times hidden the arrows step from name column to name column.
    if (o == SG1 && e->type() == QEvent::KeyPress && !CB_TIME->isChecked() && !headcount()) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int c = SG1->Col();
        // At the last name column the key is still swallowed; passed on, it could move the cursor
        // into the hidden time column beside it.
        if (k->key() == Qt::Key_Right && isNameColumn(c)) {
            if (c + 2 < SG1->ColCount()) SG1->SetCurrent(c + 2, SG1->Row());
            return true;
        }
        // On the first name column the key goes on to the grid, which handles the step itself.
        if (k->key() == Qt::Key_Left && isNameColumn(c) && c > m_first) {
            SG1->SetCurrent(c - 2, SG1->Row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// Painting

void RosterWindow::paintCount(QPainter &p, int c, int r, const QRect &rect)
{
    const int lastCol = SG1->ColCount() - 1, lastRow = SG1->RowCount() - 1;
    const bool heading = r < 2;
    const QString text = SG1->Cell(c, r);
    // Headings, the two name columns, the last column and the last row share one background; what
    // lies between holds the daily numbers.
    const bool shaded = heading || c < 2 || c == lastCol || r == lastRow;
    p.fillRect(rect, shaded ? setting(&MainSettings::GridColor) : palette().color(QPalette::Base));
    QFont f = font();
    f.setPointSize(9);
    p.setFont(f);
    QColor pen = palette().color(QPalette::Text);
    if (heading) {
        // The weekday is read from row 1 for both heading rows, so the cell above it gets the same
        // colour.
        const QString day = SG1->Cell(c, 1);
        if (day == u"土"_s) pen = QColor(0, 0, 0xFF);
        else if (day == u"日"_s) pen = QColor(0xFF, 0, 0);
    }
    p.setPen(pen);
    const QRect inner = rect.adjusted(0, 2, 0, 0);
    // The totals label is recognized by its exact text, wide spaces included, so it must stay
    // equal to what the build writes.
    if (heading || text == u"合　　計"_s) p.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, text);
    else if (c < 2) p.drawText(inner.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    else p.drawText(inner.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignTop, text);

    const QColor dark = WinColor::toQColor(MainLink::settings().CaptionPanelColor);
    const QColor light = palette().color(QPalette::Mid);
    const auto bottom = [&](const QColor &col) {
        p.setPen(col);
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
    };
    const auto right = [&](const QColor &col) {
        p.setPen(col);
        p.drawLine(rect.topRight(), rect.bottomRight());
    };
    // Light lines are drawn first and dark ones over them on the same edge. With lastRow 10, rows
    // 2 to 8 get a light line and rows 9 and 10 a dark one; a row also gets a dark one when the
    // next row has a text in column 0, where a new block starts.
    if (r >= 2 && r <= lastRow - 2 && c >= 1) bottom(light);
    if (r == 1 || r >= lastRow - 1) bottom(dark);
    if (r + 1 <= lastRow && !SG1->Cell(0, r + 1).isEmpty() && r >= 1) bottom(dark);
    if (heading && c >= 2 && c <= lastCol - 2) right(light);
    // Column 0 has no right line in the heading rows, so the headings of the two name columns run
    // together.
    if (c == 1 || c == lastCol - 1 || c == lastCol || (c == 0 && r >= 2)) right(dark);
    p.setPen(dark);
    if (r == 0) p.drawLine(rect.topLeft(), rect.topRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
}

// Draws the background, then the text, then the lines and last the cursor's frame, each over what
// came before. Everything is worked out from the cell and its neighbours, so cells can be drawn in
// any order.
void RosterWindow::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    if (headcount()) {
        paintCount(p, c, r, rect);
        return;
    }
    // The dispatch table is drawn as the roster by guard (it has no marks).
    const bool byGuard = m_decl.kind != roster::Kind::BySite;
    const int lastCol = SG1->ColCount() - 1, lastRow = SG1->RowCount() - 1;
    const bool fixed = r == 0 || c < m_first;
    const bool current = c == SG1->Col() && r == SG1->Row();
    const QString text = SG1->Cell(c, r);
    const QString total = u"合　　計"_s;
    // A time cell takes the mark from the name cell to its left, so both halves of a marked day
    // are shaded alike. A time column lies right of m_first, so c - 1 is a day column too.
    const bool marked = m_decl.kind == roster::Kind::ByGuard && !fixed && (roster::startsWithMark(text)
                                               || (isTimeColumn(c) && roster::startsWithMark(SG1->Cell(c - 1, r))));
    QColor back = palette().color(QPalette::Base);
    // The order is the precedence: a fixed cell keeps its colour, the cursor wins over marks and
    // totals, and it shows only while the grid has the focus.
    if (fixed) back = setting(&MainSettings::GridColor);
    else if (current && SG1->hasFocus()) back = setting(&MainSettings::SelectGridColor);
    else if (r == lastRow || marked) back = setting(&MainSettings::GridColor);
    p.fillRect(rect, back);
    QFont f = font();
    f.setPointSize(9);
    p.setFont(f);

    QColor pen = palette().color(QPalette::Text);
    if (fixed) {
        if (text.endsWith(u"土"_s)) pen = QColor(0, 0, 0xFF);
        else if (text.endsWith(u"日"_s)) pen = QColor(0xFF, 0, 0);
    } else if (!(byGuard && r == lastRow)) {
        if (text == u"中止"_s || (m_decl.kind == roster::Kind::ByGuard && roster::redMark(text)))
            pen = QColor(0xFF, 0, 0);
    }
    p.setPen(pen);
    const QFontMetrics fm(f);
    if ((fixed && r == 0) || text == total) {
        p.drawText(rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    } else if (isTimeColumn(c) || (!byGuard && r == lastRow)) {
        // Centres a single line by its measured width: in a cell 77 wide, a text of 30 starts at 2
        // + 36 - 15 = 23 from the left. This drawText takes the baseline, so the ascent is added
        // to the top.
        const int x = rect.left() + 2 + (rect.width() - 4) / 2 - fm.horizontalAdvance(text) / 2;
        p.drawText(QPoint(x, rect.top() + (byGuard ? 0 : 2) + fm.ascent()), text);
    } else {
        int y = rect.top() + 2;
        // Each line of the cell is drawn on its own baseline. The loop stops when the next line
        // would start below the cell; one that starts inside may still reach over the edge.
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            p.drawText(QPoint(rect.left() + 4, y + fm.ascent()), line);
            y += fm.height();
            if (y > rect.bottom()) break;
        }
    }

    // Frames and group lines.
    p.setPen(WinColor::toQColor(MainLink::settings().CaptionPanelColor));
    const auto bottom = [&] { p.drawLine(rect.bottomLeft(), rect.bottomRight()); };
    const auto right = [&] { p.drawLine(rect.topRight(), rect.bottomRight()); };
    if (r == 0) p.drawLine(rect.topLeft(), rect.topRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
    if (c == lastCol) right();
    if (r == 0 || r == lastRow || r == lastRow - 1) bottom();
    // A line under this row separates groups and depends on the next row: a text in column 0
    // starts a new guard, vehicle or site, and by site the other columns look at column 1 instead.
    // The last two rows have had their lines above.
    if (r + 1 < lastRow) {
        if (byGuard || c == 0) {
            if (!SG1->Cell(0, r + 1).isEmpty()) bottom();
        } else if (!SG1->Cell(1, r + 1).isEmpty()) {
            bottom();
        }
    }
    // With times shown only the time column closes the day, so name and time read as one cell;
    // with times hidden each name column needs the line itself.
    const bool times = CB_TIME->isChecked();
    if (c == 0) {
        if (byGuard || (r >= 1 && r < lastRow)) right();
    } else if (!times || isTimeColumn(c) || (!byGuard && c == 1)) {
        right();
    }
    if (current && r >= 1 && c >= m_first && SG1->hasFocus()) {
        p.setPen(setting(&MainSettings::SelectGridBorderColor));
        // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle's size,
        // so it is made smaller by 1 and 2 to leave the cell's bottom line visible.
        p.drawRect(rect.adjusted(0, 0, -1, -2));
    }
}

// ---------------------------------------------------------------------------
// Jumps and exports

void RosterWindow::A_EDITExecute()
{
    const int c = SG1->Col(), r = SG1->Row();
    const QString kansei = CellKanseiId(c, r), meisai = CellMeisaiId(c, r);
    // By vehicle the command is enabled on empty cells as well, so a cell without both ids ends
    // here.
    if (meisai.isEmpty() || kansei.isEmpty()) return;
    const bool dispatch = m_decl.kind == roster::Kind::ByVehicle;
    // The detail id goes into one of two places: the second argument for duty rosters, the third
    // for the dispatch table, with the other left empty.
    const bool saved = TF_kansei_sub::openRecord(kansei, dispatch ? QString() : meisai, dispatch ? meisai : QString(),
                                                 MainLink::window());
    update();
    // Without a save nothing is reloaded, and the grid stays as it is.
    if (saved) reloadSoon();
}

void RosterWindow::A_D_KANSEIExecute()
{
    if (!MainLink::mayOpen(u"A_D_KANSEI"_s) || !DM_db_kansei) return;
    const int c = SG1->Col(), r = SG1->Row();
    const QString kansei = CellKanseiId(c, r), meisai = CellMeisaiId(c, r);
    if (meisai.isEmpty() || kansei.isEmpty()) return;
    Hourglass wait;
    QDate day;
    {
        // The day comes from the stored record and not from the column's date. The inner block
        // ends the query before the jump opens another window.
        fb::Query q(DM_db_kansei->connection(), u"SELECT KANSEI_DATE FROM T_KANSEI WHERE KANSEI_ID = :KANSEI_ID"_s);
        q.bind(u"KANSEI_ID"_s, kansei);
        q.exec();
        if (q.next()) day = q.value(0).toDateTime().date();
    }
    // A record not found leaves the day invalid; Jump is then not called, and the same message
    // covers both cases.
    if (!day.isValid() || !TF_d_kansei::Jump({.day = day, .caller = m_decl.caption, .kanseiId = kansei, .meisaiId = meisai}))
        Msg::Error(TF_d_kansei_syain_serch::jumpFailedText(), MainLink::window());
}

void RosterWindow::A_M_KANSEIExecute()
{
    if (!MainLink::mayOpen(u"A_M_KANSEI"_s)) return;
    const int c = SG1->Col(), r = SG1->Row();
    const QString kansei = CellKanseiId(c, r);
    if (kansei.isEmpty() || CellMeisaiId(c, r).isEmpty()) return;
    Hourglass wait;
    MKanseiFlg = true;
    // Lowers the flag when the method ends, also if opening the monthly control throws.
    struct Lower {
        bool &f;
        ~Lower() { f = false; }
    } lower{MKanseiFlg};
    control::openMonthlyControlAt(kansei);
}

void RosterWindow::A_CSV_OUTExecute()
{
    control::exportGridCsv(*SG1, windowTitle());
}

void RosterWindow::A_PRINTExecute()
{
    // The method can be called without going through the action, so it tests the enabled state
    // that the build sets.
    if (!A_PRINT->isEnabled()) return;
    // Pairs each kind with its print name and the method that prints it. There is no default
    // branch, so a new kind prints nothing until it gets a case here.
    switch (m_decl.kind) {
    case roster::Kind::BySite: TF_ap_kansei::Run({.printName = u"勤務割表"_s, .action = &TF_ap_kansei::A_KINMUWARIExecute}); break;
    case roster::Kind::ByGuard: TF_ap_kansei::Run({.printName = u"隊員別勤務割表"_s, .action = &TF_ap_kansei::A_KINMUWARI2Execute}); break;
    case roster::Kind::Headcount: TF_ap_kansei::Run({.printName = u"人数表"_s, .action = &TF_ap_kansei::A_KINMU_NINZUExecute}); break;
    case roster::Kind::ByVehicle: TF_ap_kansei::Run({.printName = u"配車表"_s, .action = &TF_ap_kansei::A_HAISYAExecute}); break;
    }
}

void RosterWindow::A_EXCELExecute()
{
    control::exportGridExcel(*SG1);
}

#include "moc_RosterWindow.cpp"
