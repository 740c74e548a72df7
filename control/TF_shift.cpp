// The shift table: layout, the guard query, the grid fill and painting,
// the enabling of the actions and the reload after writes elsewhere.
#include "TF_shift.h"

#include "TF_ap_kansei.h"
#include "CalendarGrid.h"
#include "CalendarGridSettings.h"
#include "KanseihyoCells.h"
#include "Openers.h"
#include "TDM_db_kansei.h"
#include "TF_shift_insert.h"
#include "TF_shift_search.h"
#include "TF_shift_sql.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/ActionButton.h"
#include "ui/CaptionPanel.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_shift;
QPointer<TF_shift_sql> F_shift_sql;

namespace {

// Dereferences without a check, so code that can run while the data module is gone, such as the
// destructor and the refresh flag, tests DM_db_kansei first.
TDM_db_kansei &K() { return *DM_db_kansei; }
QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
// Accepts a plain date as well as a date with time and drops the time, so that the result can
// serve as the day key of the period maps.
QDate dateOf(const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); }
QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(') + kanseihyo::weekdayWord(d) + QLatin1Char(')');
}

}

TF_shift *TF_shift::instance() { return qobject_cast<TF_shift *>(F_shift.data()); }

TF_shift::TF_shift(QWidget *parent) : GridWindow(parent)
{
    if (!F_shift) F_shift = this;
    // The three dialogs hang on the main window and are made only when their pointers are empty.
    // The search dialog receives this window's grid further down, so the grid must exist by then.
    if (!F_shift_search) F_shift_search = new TF_shift_search(MainLink::window());
    if (!F_shift_insert) F_shift_insert = new TF_shift_insert(MainLink::window());
    if (!F_shift_sql) F_shift_sql = new TF_shift_sql(MainLink::window());

    SG1 = new CalendarGrid;
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setToolTip(u"セルダブルクリックで配置実行"_s);
    SG1->SetColCount(32);
    SG1->SetRowCount(50);
    // Column 0 holds the guards and rows 0 and 1 the date and weekday. Day cells therefore start
    // at column 1, row 2.
    SG1->SetFixed(1, 2);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    // The user's sizes apply to the days and guards, from column 1 and row 2 up to the one before
    // the last. Headings and totals keep the fixed sizes of GRID_INIT.
    Settings = new CalendarGridSettings(
        SG1,
        {.windowName = QStringLiteral("F_shift"),
         .width = {.min = 32, .max = 600, .design = 34, .fallback = 34},
         .height = {.min = 18, .max = 600, .design = 32, .fallback = 32},
         .font = {.min = 6, .max = 12, .design = 9, .fallback = 9},
         .sizedColumns = [this] { return qMakePair(1, SG1->ColCount() - 2); },
         .sizedRows = [this] { return qMakePair(2, SG1->RowCount() - 2); }},
        this);

    L_KIKAN = periodLabel();
    buildFrame(Settings->framed());
    setFocusProxy(SG1);

    connect(SG1, &CalendarGrid::cellSelected, this, &TF_shift::ACTION_SET);
    // Another mouse button makes the cell under it current first, so that the grid menu acts on
    // that cell. Headings are left out.
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        if (r >= 2 && c >= 1) SG1->SetCurrent(c, r);
    });
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] { CellEnter(); });
    connect(SG1, &CalendarGrid::enterPressed, this, [this] { CellEnter(); });
    useGridMenu(SG1);
    F_shift_search->SetGrid(SG1);

    MKanseiFlg = KinmuYoteiFlg = false;
    TodayDate = MainLink::today();
    Settings->Load();
    // Nothing has been listed yet, so this puts the actions in their state for a table without
    // guards.
    ACTION_SET(SG1->Col(), SG1->Row());
}

TF_shift::~TF_shift()
{
    // The dialogs belong to the main window and would outlive this one. Deleting them empties
    // their QPointers, so the next shift window creates new ones with fresh conditions.
    delete F_shift_search.data();
    delete F_shift_insert.data();
    delete F_shift_sql.data();
    if (DM_db_kansei)
        for (ds::ClientDataSet *d : {&K().CDS_SHIFT_SYAIN, &K().CDS_SHIFT_MEISAI}) d->close();
    // Settings is a child object and still exists here, as children are destroyed after this body
    // has run.
    Settings->Save();
    if (F_shift == this) F_shift = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_shift::buildFrame(QWidget *body)
{
    GridWindowDeclaration d;
    d.formName = u"F_shift"_s;
    d.word = u"シフト表"_s;
    d.titleName = u"LMDSimplePanel1"_s;
    d.menuName = u"M_SHIFT"_s;
    d.clientSize = {1100, 700};
    d.actions = {
        {&A_INSERT, u"A_INSERT"_s, u"追加"_s, u"選択している日に配置します。"_s, Qt::Key_F1, [this] { A_INSERTExecute(); }},
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"選択している日の配置データを編集します。"_s, Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_DELETE, u"A_DELETE"_s, u"削除"_s, u"選択している配置データを削除します。"_s, Qt::Key_F3,
         [this] { A_DELETEExecute(); }},
        {&A_SQL, u"A_SQL"_s, u"抽出"_s, u"シフト表の作成条件を指定します。"_s, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_KYUJITSU_SETTEI, u"A_KYUJITSU_SETTEI"_s, u"休日設定"_s, u"選択している隊員の休日を設定します。"_s, {},
         [this] {
             // The toolbar button is only a way to its menu of marks. The focus goes to the grid
             // first, so that the current cell is painted as selected while the menu is open.
             SG1->setFocus();
             if (QToolButton *b = toolButton(u"A_KYUJITSU_SETTEI"_s)) b->showMenu();
         }},
        {&A_KINMU_YOTEI, u"A_KINMU_YOTEI"_s, u"休日予定表"_s, u"選択している隊員の休日予定表を表示します。"_s, {},
         [this] { A_KINMU_YOTEIExecute(); }},
        {&A_D_KANSEI, u"A_D_KANSEI"_s, u"日次管制(&D)"_s, u"日次管制画面を表示します。"_s, {}, [this] { A_D_KANSEIExecute(); }},
        {&A_M_KANSEI, u"A_M_KANSEI"_s, u"月次管制(&M)"_s, u"月次管制画面を表示します。"_s, {}, [this] { A_M_KANSEIExecute(); }},
        {&A_SERCH, u"A_SERCH"_s, u"検索(&F)"_s, u"隊員を検索します。"_s, QKeySequence(Qt::CTRL | Qt::Key_F),
         [this] { A_SERCHExecute(); }},
        {&A_SYAIN_INFO, u"A_SYAIN_INFO"_s, u"隊員(&T)"_s, u"隊員の登録画面を表示します。"_s, {},
         [this] { A_SYAIN_INFOExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [this] { A_CSV_OUTExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10,
         [] { TF_ap_kansei::Run({.printName = u"シフト表"_s, .action = &TF_ap_kansei::A_SHIFTExecute}); }},
        {&A_EXECSQL, u"A_EXECSQL"_s, {}, {}, {}, [this] { A_EXECSQLExecute(); }},
    };
    // The mark actions share one handler, which receives the mark belonging to the action.
    d.actions += shift::markActions({&A_NON, &A_KYUJITSU, &A_KYUJITSU_FUKA, &A_YUKYU, &A_AM, &A_PM},
                                    [this](const QString &mark) { MarkExecute(mark); });
    d.subMenus = {{&PM_KYUJITSU, u"PM_KYUJITSU"_s, u"休日設定"_s,
                   {u"A_NON"_s, u"A_KYUJITSU"_s, u"A_KYUJITSU_FUKA"_s, u"A_YUKYU"_s, u"A_AM"_s, u"A_PM"_s, u"-"_s,
                    u"A_KINMU_YOTEI"_s}}};
    d.toolBar = {{u"A_INSERT"_s, u"追加 ［F1］"_s}, {u"A_EDIT"_s, u"編集 ［F2］"_s}, {u"A_DELETE"_s, u"削除 ［F3］"_s}, {},
                 {u"A_SQL"_s, u"抽出 ［F5］"_s}, {},
                 {u"A_KYUJITSU_SETTEI"_s, u"休日設定(&H)"_s}, {},
                 {u"A_D_KANSEI"_s, u"日次管制(&D)"_s}, {u"A_M_KANSEI"_s, u"月次管制(&M)"_s}, {},
                 {u"A_SERCH"_s, u"検索(&F)"_s}, {},
                 {u"A_SYAIN_INFO"_s, u"隊員(&T)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"A_SQL"_s, u"-"_s, u"PM_KYUJITSU"_s, u"-"_s,
              u"A_D_KANSEI"_s, u"A_M_KANSEI"_s, u"-"_s, u"A_SERCH"_s, u"A_SYAIN_INFO"_s, u"-"_s,
              u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"PM_KYUJITSU"_s, u"-"_s,
                  u"A_D_KANSEI"_s, u"A_M_KANSEI"_s, u"-"_s, u"A_SYAIN_INFO"_s};
    d.statusPanels = {{&SB_PANEL0, {}, 100}, {&SB_PANEL1, u"SB_PANEL1"_s, 400},
                      {&SB_PANEL2, {}, 0, u"セルダブルクリックで配置実行"_s}};
    d.headerTools = {L_KIKAN};
    d.headerRight = {Settings->bars()};
    d.refreshFlag = {.raised = [this] { return DM_db_kansei && K().SHIFT_FLG; },
                     .lower = [this] {
                         if (DM_db_kansei) K().SetSHIFT_FLG(false);
                     }};
    d.currentCell = SG1->keptCell();
    // The first showing asks for the conditions at once. If that dialog is cancelled, the empty
    // table laid out by FormShow stays.
    d.firstShow = [this] { A_SQLExecute(); };
    // The action, menu and status pointers named in the declaration are used only from here on,
    // once build() has taken it; the steps below depend on that.
    build(std::move(d), body);
    A_PRINT->setEnabled(false);
    M_SHIFT = WindowMenu;
    PM_GRID = GridMenu;
    SB_SHITA = StatusBar;
    dropDown(u"A_KYUJITSU_SETTEI"_s, PM_KYUJITSU);
}

// ---------------------------------------------------------------------------
// Showing, activation, reloading

void TF_shift::FormShow()
{
    // The flag is lowered first, since a change reported earlier needs no reload of a table that
    // is about to be laid out anew.
    if (DM_db_kansei) K().SetSHIFT_FLG(false);
    L_KIKAN->clear();
    StartDate = F_shift_sql->StartDate();
    EndDate = F_shift_sql->EndDate();
    // Room for every day of the dialog's period (a month of 31 days too).
    const int days = StartDate.isValid() && StartDate <= EndDate ? int(StartDate.daysTo(EndDate)) + 3 : 0;
    // At least 32 columns, more when the period needs them: the 1st to the 31st is 30 days apart,
    // plus 3 makes 33, for the guard column, 31 days and the total. An invalid or reversed period
    // counts as 0 and gets the 32.
    GRID_INIT(std::max(32, days), 50);
    DAY_TITLE_SET();
    ACTION_SET(SG1->Col(), SG1->Row());
}

// Runs the query again with what the condition dialog holds now, without showing it.
void TF_shift::refresh() { A_EXECSQLExecute(); }

void TF_shift::A_SQLExecute()
{
    // Reset before the dialog runs, so that a true left from an earlier use can't pass for a
    // confirmation when it is closed without OK.
    F_shift_sql->OkFlg = false;
    F_shift_sql->Execute();
    update();
    if (!F_shift_sql->OkFlg) return;
    A_EXECSQLExecute();
}

// ---------------------------------------------------------------------------
// The table

shift::CellOptions TF_shift::cellOptions() const
{
    // Read from the dialog each time a cell is set, so the check boxes act on the next filling and
    // not on cells already filled.
    return {.site = F_shift_sql->CB_GENBA->isChecked(),
            .client = F_shift_sql->CB_CUST->isChecked(),
            .times = F_shift_sql->CB_JIKAN->isChecked(),
            .other = F_shift_sql->CB_OTHER->isChecked()};
}

// Lists the guards who meet the conditions, then fills their days. The grid is sized from the
// guard count first, the headings and names follow, and the cells and totals come last because
// they rely on all of these.
bool TF_shift::A_EXECSQLExecute()
{
    const QDate from = F_shift_sql->StartDate(), to = F_shift_sql->EndDate();
    // Checked before anything is changed, so after a wrong date the table shown and its period
    // stay as they were.
    if (!from.isValid() || !to.isValid()) {
        Msg::Error(PeriodConditionDialog::dateErrorText(), this);
        return false;
    }
    StartDate = from;
    EndDate = to;
    ds::ClientDataSet &g = K().CDS_SHIFT_SYAIN;
    g.close();
    Hourglass wait;
    const SqlConditions conditions = F_shift_sql->Conditions();
    // The command text comes before the values, which are bound to the parameters named in it.
    g.setCommandText(shift::guardQuery(conditions, MainLink::settings().SortByKey()));
    conditions.bindTo(g);
    g.setParam(QStringLiteral("S_DATE"), QDateTime(StartDate, QTime(0, 0)));
    g.open();
    // Tells a query that has run from a table never filled; ACTION_SET treats both "not listed"
    // and "no guards" alike.
    m_listed = true;
    m_guards = g.recordCount();
    // A reversed period leaves 2 columns, guards and total, with no day between. The rows are the
    // guards plus two headings and the totals: 40 guards give 43 rows, guards in 2 to 41 and
    // totals in 42.
    const int cols = StartDate <= EndDate ? int(StartDate.daysTo(EndDate)) + 3 : 2;
    GRID_INIT(cols, m_guards + 3);
    DAY_TITLE_SET();
    // One entry per grid row, headings and totals included, so a grid row indexes the list
    // directly; rows without a guard keep an empty id.
    m_syainIds = QStringList(SG1->RowCount());
    if (m_guards > 0) {
        {
            const ds::ControlsFrozen frozen(g);
            g.first();
            // The dataset's order becomes the row order, starting below the two heading rows.
            for (int r = 2; !g.eof(); g.next(), ++r) {
                SG1->SetCell(0, r, g.fieldByName(u"SYAIN_CD"_s).asString() + u"　"_s
                                       + g.fieldByName(u"SYAIN_NAME"_s).asString());
                m_syainIds[r] = g.fieldByName(u"SYAIN_ID"_s).asString();
            }
            g.first();
        }
        SG1->SetCell(0, SG1->RowCount() - 1, u"回数　計"_s);
        CELL_ALL_SET();
    }
    const bool todayShown = StartDate <= TodayDate && TodayDate <= EndDate;
    // DAY_TITLE_SET has already moved to today's column if the period contains it; otherwise the
    // first column after the guards is taken. Row 2 exists even without guards, being the totals
    // row then.
    SG1->SetCurrent(todayShown ? SG1->Col() : 1, 2);
    ACTION_SET(SG1->Col(), SG1->Row());
    SB_PANEL1->setText(QString::number(m_guards) + u"件"_s);
    L_KIKAN->setText(dayText(StartDate) + u"～"_s + dayText(EndDate));
    return true;
}

// Empties the table and gives it a new size. The defaults are set first, then the sizes of the
// headings and totals that differ from them. Callers must fill in headings and cells again
// afterwards.
void TF_shift::GRID_INIT(int cols, int rows)
{
    SG1->ClearCells();
    SG1->SetColCount(cols);
    SG1->SetRowCount(rows);
    SG1->SetDefaultColWidth(Settings->ColWidth());
    SG1->SetDefaultRowHeight(Settings->RowHeight());
    SG1->SetRowHeight(0, 15);
    SG1->SetRowHeight(1, 18);
    SG1->SetRowHeight(rows - 1, 18);
    SG1->SetColWidth(0, 130);
    SG1->SetColWidth(cols - 1, 50);
    // These two are the bounds by which the cell accessors check their arguments, so they must
    // change together with m_cells. The new list also drops the counts, flags and marks of the
    // previous table.
    m_cols = cols;
    m_rows = rows;
    m_cells = QList<CellState>(cols * rows);
}

// Column c stands for StartDate plus c - 1 days, the same rule CELL_SET uses. The loop stops
// before the last column, which is kept for the totals, and moves the current cell to today's
// column on passing it, leaving the row alone.
void TF_shift::DAY_TITLE_SET()
{
    int c = 1;
    for (QDate d = StartDate; d.isValid() && d <= EndDate && c < SG1->ColCount() - 1; d = d.addDays(1), ++c) {
        SG1->SetCell(c, 0, QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()));
        SG1->SetCell(c, 1, kanseihyo::weekdayWord(d));
        if (d == TodayDate) SG1->SetCurrent(c, SG1->Row());
    }
    SG1->SetCell(SG1->ColCount() - 1, 0, u"回数"_s);
    SG1->SetCell(SG1->ColCount() - 1, 1, u"計"_s);
}

// The period's placements and marks of every guard: two queries, grouped in memory.
void TF_shift::loadPeriod()
{
    // Cleared before the check of the period, so that a reversed one leaves no data of the
    // previous listing behind.
    m_placements.clear();
    m_marks.clear();
    if (StartDate > EndDate) return;
    fb::Connection &db = K().connection();
    // Both ends are bound as midnight of their day, and BETWEEN includes them both.
    const auto bindPeriod = [this](fb::Query &q) {
        q.bind(QStringLiteral("S_DATE"), QDateTime(StartDate, QTime(0, 0)));
        q.bind(QStringLiteral("E_DATE"), QDateTime(EndDate, QTime(0, 0)));
    };
    {
        // The block ends this query before the next one starts. A guard has one mark per day in
        // the map: should several rows exist, the one read last stays.
        fb::Query q(db, QStringLiteral("SELECT SYAIN_ID, YOTEI_DATE, YOTEI FROM T_YOTEI"
                                       " WHERE YOTEI_DATE BETWEEN :S_DATE AND :E_DATE"));
        bindPeriod(q);
        q.exec();
        while (q.next()) m_marks[q.value(0).toString()][dateOf(q.value(1))] = q.value(2).toString();
    }
    // A placement needs its control record to appear, but a missing customer or site only leaves
    // those names empty. The sort order matters: placements of one guard and day are appended as
    // they come, so KANSEI_ID and SORT_ID decide their order in the cell.
    fb::Query q(db, QStringLiteral(
        "SELECT M.SYAIN_ID, M.MEISAI_DATE, G.GENBA_CD, G.GENBA_NAME, C.CUST_NAME, K.JOBAN, K.GEBAN, K.TYUSHI_FLG,"
        " K.K_KAKUTEI_FLG, M.MINARAI_FLG, M.BIKOU, M.S_PATTERN_ID, M.K_PATTERN_ID FROM T_KANSEI_MEISAI M"
        " JOIN T_KANSEI K ON M.KANSEI_ID = K.KANSEI_ID LEFT OUTER JOIN T_CUSTMOR C ON M.CUST_ID = C.CUST_ID"
        " LEFT OUTER JOIN T_GENBA G ON M.GENBA_ID = G.GENBA_ID WHERE M.MEISAI_DATE BETWEEN :S_DATE AND :E_DATE"
        " ORDER BY M.SYAIN_ID, M.MEISAI_DATE, M.KANSEI_ID, M.SORT_ID"));
    bindPeriod(q);
    q.exec();
    // An empty string counts as not set, just like null.
    const auto set = [](const QVariant &v) { return !v.isNull() && !v.toString().isEmpty(); };
    while (q.next()) {
        shift::Placement p;
        p.GENBA_CD = q.value(2).toString();
        p.GENBA_NAME = q.value(3).toString();
        p.CUST_NAME = q.value(4).toString();
        p.JOBAN = q.value(5);
        p.GEBAN = q.value(6);
        // The presence of a value decides, not the value itself: null means no, and anything else,
        // even 0, means yes. The next flag works the same way.
        p.cancelled = !q.value(7).isNull();
        p.confirmed = !q.value(8).isNull();
        p.MINARAI_FLG = q.value(9).toString();
        p.BIKOU = q.value(10).toString();
        // One of the two pattern ids is enough for the placement to count as having results.
        p.results = set(q.value(11)) || set(q.value(12));
        m_placements[q.value(0).toString()][dateOf(q.value(1))] << p;
    }
}

// Loads once, then works from memory. The order counts: cells, then row totals, then column
// totals, whose last column adds up the row totals. Rows totalling 3 and 5 thus give 8 in the
// bottom right corner.
void TF_shift::CELL_ALL_SET()
{
    loadPeriod();
    for (int r = 2; r <= SG1->RowCount() - 2; ++r) {
        for (int c = 1; c <= SG1->ColCount() - 2; ++c) CELL_SET(c, r);
        ROW_TOTAL_SET(r);
    }
    for (int c = 1; c <= SG1->ColCount() - 1; ++c) COL_TOTAL_SET(c);
}

// Builds one cell from the maps of loadPeriod without reading the database, so after a write the
// maps must be loaded again first. The totals are not touched; the caller sets those of the row
// and column.
void TF_shift::CELL_SET(int col, int row)
{
    if (col < 1 || row < 2 || col >= m_cols || row >= m_rows) return;
    const QString guard = RowSyainId(row);
    // In a period starting on the 1st, column 3 is the 3rd.
    const QDate d = StartDate.addDays(col - 1);
    const QString mark = m_marks.value(guard).value(d);
    const shift::Cell cell = shift::dayCell(m_placements.value(guard).value(d), mark, cellOptions());
    CellState &s = m_cells[index(col, row)];
    s.count = cell.count;
    // The positions are fixed for Flag(): 0 results, 1 cancelled, 2 confirmed. paintCell picks its
    // colours by them.
    s.flags = {cell.results, cell.cancelled, cell.confirmed};
    s.mark = mark;
    SG1->SetCell(col, row, cell.text);
}

// Adds the counts kept for the day cells, not the texts shown, and stores the sum as a count too,
// so that COL_TOTAL_SET can add up the total column like any other.
void TF_shift::ROW_TOTAL_SET(int row)
{
    const int last = SG1->ColCount() - 1;
    if (row < 0 || row >= m_rows) return;
    int sum = 0;
    for (int c = 1; c < last; ++c) sum += Count(c, row);
    m_cells[index(last, row)].count = sum;
    SG1->SetCell(last, row, QString::number(sum));
}

void TF_shift::COL_TOTAL_SET(int col)
{
    const int last = SG1->RowCount() - 1;
    if (col < 0 || col >= m_cols) return;
    int sum = 0;
    // Starts at row 2 and stops before the totals row, so a repeated call doesn't add the old
    // total in.
    for (int r = 2; r < last; ++r) sum += Count(col, r);
    m_cells[index(col, last)].count = sum;
    SG1->SetCell(col, last, QString::number(sum));
}

// Outside the table the count is 0, as Flag() gives false and Mark() an empty string, so painting
// and totals can ask for a cell without checking its position.
int TF_shift::Count(int col, int row) const
{
    return col >= 0 && row >= 0 && col < m_cols && row < m_rows ? m_cells.at(index(col, row)).count : 0;
}

bool TF_shift::Flag(int col, int row, int i) const
{
    return col >= 0 && row >= 0 && col < m_cols && row < m_rows && i >= 0 && i < 3 && m_cells.at(index(col, row)).flags[i];
}

QString TF_shift::Mark(int col, int row) const
{
    return col >= 0 && row >= 0 && col < m_cols && row < m_rows ? m_cells.at(index(col, row)).mark : QString();
}

// Sorts the position into one kind of spot and enables the actions listed for it. The first match
// wins: without guards nothing else counts, and the corner where both totals meet is taken as
// totals row.
void TF_shift::ACTION_SET(int col, int row)
{
    shift::Spot spot = shift::Spot::EmptyDay;
    if (!m_listed || m_guards == 0) spot = shift::Spot::NoGuards;
    else if (row == SG1->RowCount() - 1) spot = shift::Spot::TotalsRow;
    else if (col == SG1->ColCount() - 1) spot = shift::Spot::TotalsColumn;
    else if (!SG1->Cell(col, row).isEmpty()) spot = shift::Spot::DayWithText;
    // The list holds object names, so an action's name in buildFrame must match the one given
    // there. A_SQL is not among those switched here, which keeps the conditions reachable while
    // the table is empty.
    const QStringList on = shift::enabledActions(spot);
    for (QAction *a : {A_INSERT, A_EDIT, A_DELETE, A_SYAIN_INFO, A_M_KANSEI, A_D_KANSEI, A_NON, A_KYUJITSU,
                       A_KYUJITSU_FUKA, A_YUKYU, A_AM, A_PM, A_KINMU_YOTEI, A_SERCH, A_EXCEL})
        a->setEnabled(on.contains(a->objectName()));
    // Printing follows the Excel export, so that both are available for the same spots.
    A_PRINT->setEnabled(A_EXCEL->isEnabled());
}

// ---------------------------------------------------------------------------
// Painting

void TF_shift::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    // Paints in layers: background, text, grid lines, then the frame of the current cell, which
    // has to come last to lie over the lines.
    const int lastCol = SG1->ColCount() - 1, lastRow = SG1->RowCount() - 1;
    const bool heading = r < 2, guardCell = c == 0 && r >= 2;
    const bool totals = c == lastCol || r == lastRow;
    const QString text = SG1->Cell(c, r);
    QColor back;
    // The first match decides: headings, then the current cell, then results, then plain days.
    // Totals and days with a mark fall through to the heading colour. The current cell is filled
    // only while the grid has the focus; without it just the frame below shows the position.
    if (heading || guardCell) back = setting(&MainSettings::GridColor);
    else if (c == SG1->Col() && r == SG1->Row() && SG1->hasFocus()) back = setting(&MainSettings::SelectGridColor);
    else if (Flag(c, r, 0)) back = setting(&MainSettings::JissekiSumiColor);
    else if (!totals && Mark(c, r).isEmpty()) back = palette().color(QPalette::Base);
    else back = setting(&MainSettings::GridColor);
    p.fillRect(rect, back);
    QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 12);
    f.setPointSize(Settings->FontSize());
    p.setFont(f);
    QColor pen = palette().color(QPalette::Text);
    if (heading) {
        // The weekday is read from row 1 for both heading rows, so the date above a Saturday or
        // Sunday takes the same blue or red.
        const QString w = SG1->Cell(c, 1);
        if (w == u"土"_s) pen = QColor(0, 0, 0xFF);
        else if (w == u"日"_s) pen = QColor(0xFF, 0, 0);
    } else if (!guardCell) {
        // Cancelled is tested first, so a day that is both cancelled and confirmed appears red,
        // not blue.
        if (Flag(c, r, 1)) pen = QColor(0xFF, 0, 0);
        else if (Flag(c, r, 2)) pen = QColor(0, 0, 0xFF);
    }
    p.setPen(pen);
    const bool oneLine = (heading && c >= 1) || totals;
    if (oneLine) {
        p.drawText(rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    } else {
        const QFontMetrics fm(f);
        int y = rect.top() + 2;
        // Each line of the cell text is placed by its baseline, hence the ascent. Drawing ends
        // once the next line would start below the cell: at a height of 32 and lines of 12 they
        // start at 2, 14 and 26, and a fourth at 38 is dropped.
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            p.drawText(QPoint(rect.left() + 4, y + fm.ascent()), line);
            y += fm.height();
            if (y > rect.bottom()) break;
        }
    }
    const QColor strong = WinColor::toQColor(MainLink::settings().CaptionPanelColor);
    const QColor weak = palette().color(QPalette::Mid);
    p.setPen(strong);
    // Each cell draws its own right and bottom edges; top and left are drawn only in the first row
    // and column, so neighbours don't draw a border twice. The strong lines set off the headings
    // and the totals.
    if (r == 0) p.drawLine(rect.topLeft(), rect.topRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
    if (r == 1 || r == lastRow - 1 || r == lastRow) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (c == 0 || c == lastCol - 1 || c == lastCol) p.drawLine(rect.topRight(), rect.bottomRight());
    p.setPen(weak);
    // The limits leave out the edges already drawn strong, which the weak colour would otherwise
    // paint over.
    if (r >= 2 && r < lastRow - 1) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (heading && c >= 1 && c < lastCol - 1) p.drawLine(rect.topRight(), rect.bottomRight());
    if (c == SG1->Col() && r == SG1->Row() && !heading && c >= 1) {
        p.setPen(setting(&MainSettings::SelectGridBorderColor));
        // An outline one pixel wide reaches one pixel beyond the rectangle's width and height, so
        // it is shrunk to stay inside the cell.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// Exports

void TF_shift::A_CSV_OUTExecute()
{
    // Both exports are given the grid itself, not the dataset, so they start from the table as
    // filled; this one also passes the window title.
    control::exportGridCsv(*SG1, windowTitle());
}

void TF_shift::A_EXCELExecute()
{
    control::exportGridExcel(*SG1);
}

#include "moc_TF_shift.cpp"
