// The control sheet: layout, the site query, the grid fill and painting,
// reloading, and the actions on a day cell.
#include "TF_kanseihyo.h"

#include "TF_ap_kansei.h"
#include "CalendarGrid.h"
#include "CalendarGridSettings.h"
#include "KanseiRules.h"
#include "MonthlyControlLink.h"
#include "Openers.h"
#include "Links.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kansei_select.h"
#include "TF_kansei_sub.h"
#include "TF_kanseihyo_serch.h"
#include "TF_kanseihyo_sql.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_genba_sub.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/SaveTexts.h"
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
#include <QRegularExpression>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows sites as rows and days as columns, with placement text in each cell and totals at the
// right and bottom edges. The condition window supplies period and filters; A_EXECSQLExecute opens
// the site dataset, sizes the grid, then fills titles, cells and totals in that order. loadDays
// keeps the database rows in m_days, CELL_SET turns one day into text and tallies, and paintCell
// colours from those tallies. Grid, tally arrays and m_genbaIds share row and column numbers, so
// they must be resized together. Cell actions first move the site dataset to the current row, then
// work on its day and refresh what changed.
QPointer<QWidget> F_kanseihyo;
QPointer<TF_kanseihyo_sql> F_kanseihyo_sql;
QPointer<TF_kanseihyo_serch> F_kanseihyo_serch;

namespace {

// Dereferences the module without a check, so code that may run after the module is gone, such as
// the destructor or the refresh flag, tests DM_db_kansei first.
TDM_db_kansei &K() { return *DM_db_kansei; }
QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
// Written as the heading of the last column and the title of the last row. paintCell also compares
// cell text with it to decide on centred drawing, so all three places must use this one constant.
const QString Totals = QStringLiteral("合　　計");
// Separates the lines inside one cell's text; fitTexts and paintCell both split on it.
const QString CrLf = QStringLiteral("\r\n");

// A date column can arrive as a plain date or as a date with time. Both are reduced to a QDate,
// because the day is a hash key in m_days and in the guidance counts.
QDate dateOf(const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); }

}

TF_kanseihyo *TF_kanseihyo::instance() { return qobject_cast<TF_kanseihyo *>(F_kanseihyo.data()); }

QString TF_kanseihyo::confirmedDeleteText() { return u"配置確定データは削除できません。"_s; }
QString TF_kanseihyo::resultsDeleteText() { return u"実績入力済みなので削除できません。"_s; }
QString TF_kanseihyo::shortQuestionText() { return u"隊員数が足りません。確定しますか？"_s; }
QString TF_kanseihyo::undoConfirmText() { return u"確定を取り消しますか？"_s; }

QString TF_kanseihyo::dayText(const QDate &day)
{
    // The weekday word follows in brackets, so a Saturday ends in "(土)". The period label and the
    // delete question both use this form.
    return day.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(') + kanseihyo::weekdayWord(day) + QLatin1Char(')');
}

TF_kanseihyo::TF_kanseihyo(QWidget *parent) : GridWindow(parent)
{
    // Only the first window takes the global pointer, and the destructor clears it only if it
    // still points to that same window. The word for a site is fetched here because buildFrame
    // puts it into captions and hints.
    if (!F_kanseihyo) F_kanseihyo = this;
    m_word = siteWordOrDefault();
    if (!F_kanseihyo_sql) F_kanseihyo_sql = new TF_kanseihyo_sql(MainLink::window());
    if (!F_kanseihyo_serch) F_kanseihyo_serch = new TF_kanseihyo_serch(MainLink::window());

    SG1 = new CalendarGrid;
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setToolTip(u"セルダブルクリックで配置実行"_s);
    SG1->SetColCount(33);
    SG1->SetRowCount(50);
    SG1->SetFixed(2, 2);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    // The search window works directly on this grid, so both have to exist by this point.
    F_kanseihyo_serch->SetGrid(SG1);
    Settings = new CalendarGridSettings(
        SG1,
        {.windowName = QStringLiteral("F_kanseihyo"),
         // 150, not 120: a guard's name and times ("山田　大輔 8:00-17:00") whole in our fonts.
         .width = {.min = 32, .max = 600, .design = 34, .fallback = 150},
         .height = {.min = 32, .max = 600, .design = 32, .fallback = 62},
         .font = {.min = 6, .max = 12, .design = 9, .fallback = 9},
         .sizedColumns = [this] { return qMakePair(2, SG1->ColCount() - 2); },
         .sizedRows = [this] { return qMakePair(2, SG1->RowCount() - 1); }},
        this);

    // The period label and Settings must exist before buildFrame, which puts the label and the
    // settings' bars into the header and takes the framed grid as its body.
    L_KIKAN = periodLabel();
    buildFrame(Settings->framed());
    setFocusProxy(SG1);

    connect(SG1, &CalendarGrid::cellSelected, this, &TF_kanseihyo::cellSelected);
    connect(SG1, &CalendarGrid::otherButtonPressed, this, &TF_kanseihyo::otherButton);
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] {
        if (A_EDIT->isEnabled()) A_EDITExecute();
    });
    // Enter on a cell with text edits it, on an empty cell it starts a new placement. The enabled
    // state is asked each time, so the totals row and column, where ACTION_SET turns both actions
    // off, do nothing.
    connect(SG1, &CalendarGrid::enterPressed, this, [this] {
        if (!SG1->Cell(SG1->Col(), SG1->Row()).isEmpty()) {
            if (A_EDIT->isEnabled()) A_EDITExecute();
        } else if (A_INSERT->isEnabled()) {
            A_INSERTExecute();
        }
    });
    useGridMenu(SG1);

    MKanseiFlg = false;
    TodayDate = MainLink::today();
    Settings->Load();
    // Needs the actions that buildFrame created, so it comes last.
    ACTION_SET(SG1->Col(), SG1->Row());
}

TF_kanseihyo::~TF_kanseihyo()
{
    // The condition and search windows belong to the main window, not to this one, so they are
    // deleted here by hand. The QPointers then turn null, and a later sheet creates new ones.
    delete F_kanseihyo_serch.data();
    delete F_kanseihyo_sql.data();
    // The datasets live in the shared module and outlast this window; they are closed here so that
    // the sheet's data does not stay open behind it. At shutdown the module may already be gone.
    if (DM_db_kansei)
        for (ds::ClientDataSet *d : {&K().CDS_KANSEIHYO_GENBA, &K().CDS_K_KANSEI, &K().CDS_K_KANSEI_MEISAI}) d->close();
    Settings->Save();
    if (F_kanseihyo == this) F_kanseihyo = nullptr;
}

int TF_kanseihyo::SG1Cols() const { return SG1->ColCount(); }
int TF_kanseihyo::SG1Rows() const { return SG1->RowCount(); }

// ---------------------------------------------------------------------------
// Building

void TF_kanseihyo::buildFrame(QWidget *body)
{
    // Declares the actions with their captions, keys and handlers, and the menus, tool bar and
    // status panels that refer to them by name; build then creates them all and fills the member
    // pointers. A name in a menu or tool bar list must therefore match one declared here or one
    // the base window supplies.
    const QString &W = m_word;
    GridWindowDeclaration d;
    d.formName = u"F_kanseihyo"_s;
    d.word = u"管制表"_s;
    d.titleName = u"LMDSimplePanel1"_s;
    d.menuName = u"M_KANSEIHYO"_s;
    d.clientSize = {1100, 700};
    d.mnemonicShortcuts = true;
    d.actions = {
        {&A_HAICHI, u"A_HAICHI"_s, u"配置"_s, u"配置メニューを表示します。"_s, Qt::Key_F1,
         [this] {
             // The focus goes to the grid first, so the menu acts on a cell that is shown as
             // selected; paintCell uses the selection colour only while the grid has focus.
             SG1->setFocus();
             if (QToolButton *b = toolButton(u"A_HAICHI"_s)) b->showMenu();
         }},
        {&A_INSERT, u"A_INSERT"_s, u"追加"_s, u"選択している日に配置します。"_s, {}, [this] { A_INSERTExecute(); }},
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"選択している日の配置データを編集します。"_s, {}, [this] { A_EDITExecute(); }},
        {&A_DELETE, u"A_DELETE"_s, u"削除"_s, u"選択している配置データを削除します。"_s, {}, [this] { A_DELETEExecute(); }},
        {&A_KAKUTEI, u"A_KAKUTEI"_s, u"配置確定"_s, {}, {}, [this] { A_KAKUTEIExecute(); }},
        {&A_ZENKAI, u"A_ZENKAI"_s, u"前回の配置複写"_s, u"前回の隊員配置を複写します。"_s, Qt::Key_F2,
         [this] { A_ZENKAIExecute(); }},
        {&A_SQL, u"A_SQL"_s, u"抽出"_s, u"管制表の作成条件を指定します。"_s, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_D_KANSEI, u"A_D_KANSEI"_s, u"日次管制(&D)"_s, u"日次管制画面を表示します。"_s, {}, [this] { A_D_KANSEIExecute(); }},
        {&A_M_KANSEI, u"A_M_KANSEI"_s, u"月次管制(&M)"_s, u"月次管制画面を表示します。"_s, {}, [this] { A_M_KANSEIExecute(); }},
        {&A_JISSEKI, u"A_JISSEKI"_s, u"実績入力(J)"_s, u"実績の入力を行います。"_s, {}, [this] { A_JISSEKIExecute(); }},
        {&A_SERCH, u"A_SERCH"_s, u"検索(&F)"_s, u"管制表から検索します。"_s, QKeySequence(Qt::CTRL | Qt::Key_F),
         [this] { A_SERCHExecute(); }},
        {&A_GENBA_INFO, u"A_GENBA_INFO"_s, W + u"(&G)"_s, W + u"の登録画面を表示します"_s, {},
         [this] { A_GENBA_INFOExecute(); }},
        {&A_CUST_INFO, u"A_CUST_INFO"_s, u"契約先(&C)"_s, u"顧客の登録画面を表示します。"_s, {},
         [this] { A_CUST_INFOExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        // The print waits for the control-area report writer.
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10,
         [] { TF_ap_kansei::Run({.printName = u"管制表"_s, .action = &TF_ap_kansei::A_KANSEIHYOExecute}); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [this] { A_CSV_OUTExecute(); }},
    };
    // The drop-down menu includes A_ZENKAI, but the main menu's submenu does not, because the main
    // menu lists that action on its own right after the submenu.
    d.subMenus = {{&PM_HAICHI, u"PM_HAICHI"_s, {},
                   {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"A_ZENKAI"_s, u"-"_s, u"A_KAKUTEI"_s}},
                  {nullptr, u"M_HAICHI"_s, u"配置"_s, {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"A_KAKUTEI"_s}}};
    d.toolBar = {{u"A_HAICHI"_s, u"配置 ［F1］"_s}, {},
                 {u"A_SQL"_s, u"抽出 ［F5］"_s}, {},
                 {u"A_D_KANSEI"_s, u"日次管制(&D)"_s}, {u"A_M_KANSEI"_s, u"月次管制(&M)"_s},
                 {u"A_JISSEKI"_s, u"実績入力(J)"_s}, {},
                 {u"A_SERCH"_s, u"検索(&F)"_s}, {},
                 {u"A_GENBA_INFO"_s, W + u"(&G)"_s}, {u"A_CUST_INFO"_s, u"契約先(&C)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"M_HAICHI"_s, u"A_ZENKAI"_s, u"-"_s, u"A_SQL"_s, u"-"_s, u"A_D_KANSEI"_s, u"A_M_KANSEI"_s,
              u"A_JISSEKI"_s, u"-"_s, u"A_SERCH"_s, u"A_GENBA_INFO"_s, u"A_CUST_INFO"_s, u"-"_s,
              u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"A_ZENKAI"_s, u"-"_s, u"A_KAKUTEI"_s, u"-"_s,
                  u"A_D_KANSEI"_s, u"A_M_KANSEI"_s, u"-"_s, u"A_JISSEKI"_s, u"-"_s, u"A_GENBA_INFO"_s,
                  u"A_CUST_INFO"_s};
    d.statusPanels = {{&SB_PANEL0, {}, 100}, {&SB_PANEL1, u"SB_PANEL1"_s, 400},
                      {&SB_PANEL2, {}, 0, u"セルダブルクリックで配置実行"_s}};
    d.headerTools = {L_KIKAN};
    d.headerRight = {Settings->bars()};
    // Other windows ask for a reload by raising KANSEIHYO_FLG in the module; the base window reads
    // and lowers it through these two functions. Both test the module because they can be called
    // when it no longer exists.
    d.refreshFlag = {.raised = [this] { return DM_db_kansei && K().KANSEIHYO_FLG; },
                     .lower = [this] {
                         if (DM_db_kansei) K().SetKANSEIHYO_FLG(false);
                     }};
    d.currentCell = SG1->keptCell();
    // The first showing goes straight to the condition window, so the grid stays blank until the
    // user accepts some conditions.
    d.firstShow = [this] { A_SQLExecute(); };
    build(std::move(d), body);
    A_PRINT->setEnabled(false);
    M_KANSEIHYO = WindowMenu;
    PM_GRID = GridMenu;
    SB_SHITA = StatusBar;
    // Hangs the menu on the tool button; the F1 handler opens it through that button, so it must
    // be attached after build has made the tool bar.
    dropDown(u"A_HAICHI"_s, PM_HAICHI);
}

QList<QAction *> TF_kanseihyo::cellActions() const
{
    return {A_D_KANSEI, A_SERCH, A_INSERT, A_EDIT, A_DELETE, A_KAKUTEI, A_JISSEKI,
            A_GENBA_INFO, A_CUST_INFO, A_M_KANSEI, A_EXCEL, A_ZENKAI};
}

// ---------------------------------------------------------------------------
// Showing, activation, reloading

void TF_kanseihyo::FormShow()
{
    // A reload asked for earlier is dropped, since the sheet is being set up from nothing here.
    if (DM_db_kansei) K().SetKANSEIHYO_FLG(false);
    L_KIKAN->clear();
    // Shows an empty sheet with day headings before any extraction. 33 columns are two title
    // columns, 30 days and the totals column.
    GRID_INIT(33, 50);
    StartDate = F_kanseihyo_sql->StartDate();
    EndDate = F_kanseihyo_sql->EndDate();
    CELL_ARRAY_INIT(34, 50);
    DAY_TITLE_SET();
    ACTION_SET(SG1->Col(), SG1->Row());
}

void TF_kanseihyo::refresh()
{
    // Editing stays off while the sheet is read again; the ACTION_SET at the end of the extraction
    // decides it anew for the current cell.
    A_EDIT->setEnabled(false);
    A_EXECSQLExecute();
}

void TF_kanseihyo::A_SQLExecute()
{
    // The condition window is kept between calls, so an OkFlg left from an earlier use has to be
    // cleared, or a cancelled dialog would run the query again.
    F_kanseihyo_sql->OkFlg = false;
    F_kanseihyo_sql->Execute();
    update();
    if (!F_kanseihyo_sql->OkFlg) return;
    A_EXECSQLExecute();
}

void TF_kanseihyo::A_SERCHExecute()
{
    Msg::Exec(F_kanseihyo_serch);
    update();
}

// ---------------------------------------------------------------------------
// Extraction and the grid fill

kanseihyo::CellOptions TF_kanseihyo::cellOptions() const
{
    // Read from the condition window at each call, whereas ViewSyainSu is the value taken at the
    // last extraction.
    return {.records = F_kanseihyo_sql->CB_YOTEI->isChecked(),
            .times = F_kanseihyo_sql->CB_JIKAN->isChecked(),
            .remarks = F_kanseihyo_sql->CB_BIKOU->isChecked(),
            .guardLines = ViewSyainSu,
            .siteWord = m_word};
}

void TF_kanseihyo::A_EXECSQLExecute()
{
    // The period is copied into the sheet at this point and stays fixed until the next extraction.
    // Every column-to-day conversion counts from this StartDate, so changing it without rebuilding
    // the grid would shift all the days.
    StartDate = F_kanseihyo_sql->StartDate();
    EndDate = F_kanseihyo_sql->EndDate();
    ViewSyainSu = F_kanseihyo_sql->ViewSyainSu();
    ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
    // The old result is closed before the command text and its parameters are replaced. The text
    // has to be set first, as the parameters belong to it.
    g.close();
    Hourglass wait;
    const bool outside = F_kanseihyo_sql->CB_GAI->isChecked();
    const SqlConditions conditions = F_kanseihyo_sql->Conditions();
    g.setCommandText(kanseihyo::siteQuery(conditions, outside, MainLink::settings().SortByKey()));
    conditions.bindTo(g);
    // With CB_GAI ticked the period is not bound; the same flag went into siteQuery, so the text
    // and the parameters have to change together.
    if (!outside) {
        const QVariantMap period = kanseihyo::periodParams(StartDate, EndDate);
        for (auto it = period.begin(); it != period.end(); ++it) g.setParam(it.key(), it.value());
    }
    g.open();
    m_siteCount = g.recordCount();
    // Two title columns, the days and a totals column: 1 to 30 April gives 29 + 4 = 33. A reversed
    // period leaves no days, hence 3 columns. Rows follow the same pattern, so 10 sites give 13
    // rows and no sites give 3.
    const int cols = StartDate <= EndDate ? int(StartDate.daysTo(EndDate)) + 4 : 3;
    const int rows = m_siteCount > 0 ? m_siteCount + 3 : 3;
    GRID_INIT(cols, rows);
    DAY_TITLE_SET();
    CELL_ARRAY_INIT(cols, rows);
    if (m_siteCount > 0) {
        // Order matters: GENBA_TITLE_SET stores each row's site key, which CELL_ALL_SET needs to
        // find the row's days, and fitTexts measures the finished texts.
        GENBA_TITLE_SET();
        CELL_ALL_SET();
        fitTexts();
    }
    // DAY_TITLE_SET has already moved the current cell to today's column if today is in the
    // period, so that column is kept. Otherwise the first day column is chosen. In both cases the
    // row becomes the first one under the headings.
    const bool todayShown = StartDate <= TodayDate && TodayDate <= EndDate;
    SG1->SetCurrent(todayShown ? SG1->Col() : 2, 2);
    ACTION_SET(SG1->Col(), SG1->Row());
    SB_PANEL1->setText(QString::number(m_siteCount) + u"件"_s);
    L_KIKAN->setText(dayText(StartDate) + u"～"_s + dayText(EndDate));
}

void TF_kanseihyo::GRID_INIT(int cols, int rows)
{
    SG1->ClearCells();
    SG1->SetColCount(cols);
    SG1->SetRowCount(rows);
    SG1->SetDefaultColWidth(Settings->ColWidth());
    SG1->SetDefaultRowHeight(Settings->RowHeight());
    SG1->SetRowHeight(0, 15);
    SG1->SetRowHeight(1, 18);
    // The last row and last column are always the totals, whatever the size. In a grid of 3 rows
    // this is the row directly under the headings.
    SG1->SetRowHeight(rows - 1, 65);
    SG1->SetColWidth(0, 137);
    SG1->SetColWidth(1, 175);
    SG1->SetColWidth(cols - 1, 100);
}

// The clients' and sites' titles and the records' headings (times, head
// count and marks; the remark after them may stay cut) are read whole: their
// columns at least as wide as those lines.
void TF_kanseihyo::fitTexts()
{
    // Measured with the same font that paintCell draws with; a different one would make the
    // computed widths wrong.
    const QFontMetrics fm(cellFont());
    // Matches the start of a record heading such as "8:00-17:00 3人". Guard lines and remarks do
    // not match, so a long one cannot widen the day columns.
    static const QRegularExpression heading(QStringLiteral("^\\d{1,2}:\\d{2}-\\d{1,2}:\\d{2} \\d+人"));
    const int lastCol = SG1->ColCount() - 1, lastRow = SG1->RowCount() - 1;
    // The widest line of a column's cells (of the day columns: of their headings).
    const auto widest = [&](int c) {
        int w = 0;
        for (int r = 2; r < lastRow; ++r) {
            for (QString line : SG1->Cell(c, r).split(CrLf)) {
                if (c >= 2) {
                    if (!heading.match(line).hasMatch()) continue;
                    // Cuts the bracketed remark, so "8:00-17:00 3人 [memo]" is measured only up to
                    // "3人".
                    const qsizetype remark = line.indexOf(u" ["_s);
                    if (remark > 0) line.truncate(remark);
                }
                w = std::max(w, fm.horizontalAdvance(line));
            }
        }
        // Adds 2 pixels on each side, the left one matching the offset at which paintCell starts a
        // line. A column with nothing to measure gives 0 and so keeps its width.
        return w ? w + 2 + 2 : 0;
    };
    for (int c : {0, 1})
        if (widest(c) > SG1->ColWidth(c)) SG1->SetColWidth(c, widest(c));
    // The days keep one width.
    int days = 0;
    // Takes the widest heading over all day columns and gives it to each of them. Columns only
    // grow here; GRID_INIT puts them back to the user's setting at the next extraction.
    for (int c = 2; c < lastCol; ++c) days = std::max(days, widest(c));
    for (int c = 2; c < lastCol; ++c)
        if (days > SG1->ColWidth(c)) SG1->SetColWidth(c, days);
}

QFont TF_kanseihyo::cellFont() const
{
    // The point size comes from the user's setting and replaces the 12 given to the font map.
    QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 12);
    f.setPointSize(Settings->FontSize());
    return f;
}

void TF_kanseihyo::CELL_ARRAY_INIT(int cols, int rows)
{
    // Starts with zeroed tallies and hours and no site keys, one slot per grid cell, addressed
    // through index(). m_cols and m_rows are the limits that the accessors and setters check, so
    // call this whenever the grid gets a new size. The keys of the heading and totals rows stay
    // empty.
    m_cols = cols;
    m_rows = rows;
    m_tally = QList<std::array<int, 5>>(cols * rows, std::array<int, 5>{0, 0, 0, 0, 0});
    m_hours = QList<double>(cols * rows, 0.0);
    m_genbaIds = QStringList(rows);
}

int TF_kanseihyo::Tally(int col, int row, int i) const
{
    // Slots: 0 the day-off mark, 1 planned, 2 placed, 3 shortage, 4 results entered. A position
    // outside the arrays gives 0, so painting needs no checks of its own.
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows || i < 0 || i > 4) return 0;
    return m_tally.at(index(col, row))[i];
}

double TF_kanseihyo::Hours(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows) return 0;
    return m_hours.at(index(col, row));
}

void TF_kanseihyo::DAY_TITLE_SET()
{
    int c = 2;
    // An invalid start date ends the loop at once, and a period longer than the grid stops at its
    // last column. The totals heading is written after the days, so it replaces a day that reached
    // that column.
    for (QDate d = StartDate; d.isValid() && d <= EndDate; d = d.addDays(1), ++c) {
        if (c >= SG1->ColCount()) break;
        SG1->SetCell(c, 0, QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()));
        SG1->SetCell(c, 1, kanseihyo::weekdayWord(d));
        // Also moves the current cell to today's column; A_EXECSQLExecute relies on this when it
        // places the cursor.
        if (d == TodayDate) SG1->SetCurrent(c, SG1->Row());
    }
    SG1->SetCell(SG1->ColCount() - 1, 0, Totals);
    SG1->SetCell(SG1->ColCount() - 1, 1, QString());
}

void TF_kanseihyo::GENBA_TITLE_SET()
{
    ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
    const auto v = [&g](const char *f) { return g.fieldByName(QString::fromLatin1(f)).value(); };
    {
        // Keeps bound controls from following the walk through the dataset. The walk ends back on
        // the first record while they are still frozen.
        const ds::ControlsFrozen frozen(g);
        g.first();
        QString previous;
        bool firstRow = true;
        for (int r = 2; !g.eof(); g.next(), ++r) {
            const QString cust = v("CUST_ID").toString();
            // The client's title goes only into the first row of a run of the same client; the
            // rows below stay empty, and paintCell reads that to draw the line between clients.
            // firstRow is needed because previous starts empty, so a first site without a client
            // key would otherwise get no title.
            if (firstRow || cust != previous)
                SG1->SetCell(0, r, kanseihyo::clientTitle(v("CUST_CD").toString(), v("CUST_NAME").toString()));
            firstRow = false;
            previous = cust;
            SG1->SetCell(1, r, kanseihyo::siteTitle({.GENBA_CD = v("GENBA_CD").toString(),
                                                     .GENBA_NAME = v("GENBA_NAME").toString(),
                                                     .TOKUTEI_FLG = v("TOKUTEI_FLG").toString(),
                                                     .START_DATE = v("START_DATE"),
                                                     .END_DATE = v("END_DATE"),
                                                     .START_TIME = v("START_TIME"),
                                                     .END_TIME = v("END_TIME"),
                                                     .HITSUYO_SU = v("HITSUYO_SU")}));
            // The key that ties this grid row to its site. Dataset record n, counted from 0,
            // stands in row n + 2, and CELL_ALL_SET counts rows in the same way.
            if (r < m_genbaIds.size()) m_genbaIds[r] = v("GENBA_ID").toString();
        }
        g.first();
    }
    SG1->SetCell(1, SG1->RowCount() - 1, Totals);
}

void TF_kanseihyo::loadDays(const QString &genbaId, const QDate &from, const QDate &to)
{
    // The site condition on the table alias given (nothing for every site).
    const auto site = [&genbaId](const char *alias) {
        // An empty site key means every site, so the condition is left out, and bindAll then
        // leaves out the parameter too.
        return genbaId.isEmpty() ? QString() : QStringLiteral(" AND %1.GENBA_ID = :GENBA_ID").arg(QLatin1String(alias));
    };
    const auto bindAll = [&](fb::Query &q) {
        q.bind(QStringLiteral("S_DATE"), QDateTime(from, QTime(0, 0)));
        q.bind(QStringLiteral("E_DATE"), QDateTime(to, QTime(0, 0)));
        if (!genbaId.isEmpty()) q.bind(QStringLiteral("GENBA_ID"), genbaId);
    };
    // Old data must go before reading, because the loops below append and would otherwise double
    // the records. A call for one site removes only the days of the span and leaves the rest of
    // m_days in place.
    if (genbaId.isEmpty()) m_days.clear();
    else
        for (QDate d = from; d <= to; d = d.addDays(1)) m_days[genbaId].remove(d);
    fb::Connection &db = K().connection();
    // Guidance plans per site and day, read once for the span.
    QHash<QString, QHash<QDate, int>> guidance;
    {
        // The end is open at the next midnight, so a plan at 14:00 on the last day still counts. A
        // plain comparison with the end date would lose it.
        fb::Query q(db, QStringLiteral("SELECT S.GENBA_ID, S.SHIDO_DATE FROM T_SHIDO_K S"
                                       " WHERE S.SHIDO_DATE >= :S_DATE AND S.SHIDO_DATE < :E_DATE + 1")
                            + site("S"));
        bindAll(q);
        // Counted before the records are read, since each record takes its number from here.
        q.exec();
        while (q.next()) ++guidance[q.value(0).toString()][dateOf(q.value(1))];
    }
    {
        fb::Query q(db, QStringLiteral("SELECT K.GENBA_ID, K.KANSEI_DATE, K.KANSEI_ID, K.YOTEI_SU, K.HAICHI_SU,"
                                       " K.TYUSHI_FLG, K.JOBAN, K.GEBAN, K.K_KAKUTEI_FLG, K.BIKOU FROM T_KANSEI K"
                                       " WHERE K.KANSEI_DATE BETWEEN :S_DATE AND :E_DATE")
                            + site("K")
                            + QStringLiteral(" ORDER BY K.GENBA_ID, K.KANSEI_DATE, K.KANSEI_ID"));
        bindAll(q);
        q.exec();
        while (q.next()) {
            kanseihyo::Record k;
            const QString g = q.value(0).toString();
            const QDate d = dateOf(q.value(1));
            k.KANSEI_ID = q.value(2).toString();
            k.YOTEI_SU = q.value(3).toInt();
            k.HAICHI_SU = q.value(4).toInt();
            k.TYUSHI_FLG = q.value(5).toString();
            k.JOBAN = q.value(6);
            k.GEBAN = q.value(7);
            k.K_KAKUTEI_FLG = q.value(8).toString();
            k.BIKOU = q.value(9).toString();
            // The counts go in as read, so a null reaches headcounts as null, while YOTEI_SU and
            // HAICHI_SU in the record turn a null into 0.
            k.FUSOKU_SU = kansei::headcounts(k.TYUSHI_FLG == kansei::Cancelled, q.value(3), q.value(4), QVariant(), true)
                              .FUSOKU_SU.toInt();
            k.JIKAN = kansei::spanHours(k.JOBAN, k.GEBAN).toDouble();
            // The count belongs to the site and day, so every record of that day carries the same
            // number; adding it up over the records would count plans twice. A day without plans
            // gives 0.
            k.guidance = guidance.value(g).value(d);
            m_days[g][d].records << k;
        }
    }
    {
        // The outer join keeps a placement row that has no matching guard; its name is then empty.
        // SORT_ID fixes the order of the guards in the cell.
        fb::Query q(db, QStringLiteral("SELECT M.GENBA_ID, M.MEISAI_DATE, M.KANSEI_ID, S.SYAIN_NAME, M.MINARAI_FLG,"
                                       " M.TYUSHI_FLG, M.JOBAN, M.GEBAN, M.BIKOU, M.S_PATTERN_ID, M.K_PATTERN_ID"
                                       " FROM T_KANSEI_MEISAI M LEFT OUTER JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID"
                                       " WHERE M.MEISAI_DATE BETWEEN :S_DATE AND :E_DATE")
                            + site("M")
                            + QStringLiteral(" ORDER BY M.GENBA_ID, M.MEISAI_DATE, M.SORT_ID"));
        bindAll(q);
        q.exec();
        while (q.next()) {
            kanseihyo::Row m;
            m.KANSEI_ID = q.value(2).toString();
            m.SYAIN_NAME = q.value(3).toString();
            m.MINARAI_FLG = q.value(4).toString();
            m.TYUSHI_FLG = q.value(5).toString();
            m.JOBAN = q.value(6);
            m.GEBAN = q.value(7);
            m.BIKOU = q.value(8).toString();
            // True only when both pattern keys are filled in; null and empty text both count as
            // missing.
            m.patterns = !q.value(9).isNull() && !q.value(9).toString().isEmpty() && !q.value(10).isNull()
                         && !q.value(10).toString().isEmpty();
            m_days[q.value(0).toString()][dateOf(q.value(1))].rows << m;
        }
    }
}

const TF_kanseihyo::Day &TF_kanseihyo::dayOf(int col, int row) const
{
    // A day without data yields one shared empty object, so a lookup never adds entries to m_days.
    // The first day is column 2, hence col - 2. The returned reference points into m_days and must
    // not be kept over a call of loadDays.
    static const Day none;
    const auto site = m_days.constFind(RowGenbaId(row));
    if (site == m_days.constEnd()) return none;
    const auto day = site->constFind(StartDate.addDays(col - 2));
    return day == site->constEnd() ? none : *day;
}

void TF_kanseihyo::CELL_ALL_SET()
{
    ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
    if (g.recordCount() == 0) return;
    // Reads the whole period for all sites at once; the cells below are then filled from memory
    // and not with queries of their own.
    if (StartDate <= EndDate) loadDays(QString(), StartDate, EndDate);
    else m_days.clear();
    const auto v = [&g](const char *f) { return g.fieldByName(QString::fromLatin1(f)).value(); };
    const ds::ControlsFrozen frozen(g);
    g.first();
    for (int r = 2; !g.eof(); g.next(), ++r) {
        QStringList marks;
        // The site's weekday marks, Sunday first. dayOff judges them together with the site's
        // start and end dates, so the order of this list matters.
        for (const char *w : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}) marks << v(w).toString();
        const QVariant from = v("START_DATE"), to = v("END_DATE");
        int c = 2;
        for (QDate d = StartDate; d <= EndDate; d = d.addDays(1), ++c) {
            // Slot 0 is set only here. CELL_SET leaves it alone, so the mark survives when a
            // single cell is refreshed later.
            if (kanseihyo::dayOff(marks, from, to, d) && index(c, r) < m_tally.size()) m_tally[index(c, r)][0] = 1;
            CELL_SET(c, r);
        }
        ROW_TOTAL_SET(r);
    }
    g.first();
    // Runs after all row totals and includes the totals column, so the bottom right corner becomes
    // the sum of the row totals.
    for (int c = 2; c <= SG1->ColCount() - 1; ++c) COL_TOTAL_SET(c);
}

void TF_kanseihyo::CELL_SET(int col, int row)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows) return;
    // Works only from what loadDays last put into m_days. After a change in the database, loadDays
    // must run first or the old text is written again.
    const Day &day = dayOf(col, row);
    const kanseihyo::Cell cell = kanseihyo::dayCell(day.records, day.rows, cellOptions());
    std::array<int, 5> &t = m_tally[index(col, row)];
    t[1] = cell.planned;
    t[2] = cell.placed;
    t[3] = cell.shortage;
    t[4] = cell.results ? 1 : 0;
    m_hours[index(col, row)] = cell.hours;
    SG1->SetCell(col, row, cell.text);
}

void TF_kanseihyo::ROW_TOTAL_SET(int row)
{
    const int last = SG1->ColCount() - 1;
    if (row < 0 || row >= m_rows || last >= m_cols) return;
    std::array<int, 5> sum{0, 0, 0, 0, 0};
    double hours = 0;
    // Adds up the stored tallies, not the cell texts, so the row's cells must be set first. Days
    // of 3 and 4 planned guards give 7. Slots 0 and 4 are left out, as a day-off mark or a results
    // flag has no meaning in a total.
    for (int c = 2; c <= last - 1; ++c) {
        for (int i = 1; i <= 3; ++i) sum[i] += Tally(c, row, i);
        hours += Hours(c, row);
    }
    std::array<int, 5> &t = m_tally[index(last, row)];
    t[1] = sum[1];
    t[2] = sum[2];
    t[3] = sum[3];
    m_hours[index(last, row)] = hours;
    SG1->SetCell(last, row, kanseihyo::totalsText(hours, sum[1], sum[2], sum[3]));
}

void TF_kanseihyo::COL_TOTAL_SET(int col)
{
    const int last = SG1->RowCount() - 1;
    if (col < 0 || col >= m_cols || last >= m_rows) return;
    std::array<int, 5> sum{0, 0, 0, 0, 0};
    double hours = 0;
    // The totals row itself is not added in. For the last column the values summed are the row
    // totals, so those must be up to date.
    for (int r = 2; r <= last - 1; ++r) {
        for (int i = 1; i <= 3; ++i) sum[i] += Tally(col, r, i);
        hours += Hours(col, r);
    }
    std::array<int, 5> &t = m_tally[index(col, last)];
    t[1] = sum[1];
    t[2] = sum[2];
    t[3] = sum[3];
    m_hours[index(col, last)] = hours;
    SG1->SetCell(col, last, kanseihyo::totalsText(hours, sum[1], sum[2], sum[3]));
}

void TF_kanseihyo::ACTION_SET(int col, int row)
{
    const bool sites = m_siteCount > 0;
    // Without sites the grid has only headings and a totals row, so no cell action has anything to
    // work on.
    if (!sites) {
        for (QAction *a : cellActions()) a->setEnabled(false);
        return;
    }
    const bool totalsCol = col == SG1->ColCount() - 1, totalsRow = row == SG1->RowCount() - 1;
    const bool dayCell = !totalsCol && !totalsRow;
    const bool text = !SG1->Cell(col, row).isEmpty();
    A_SERCH->setEnabled(true);
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(true);
    // The daily control needs only a day, so it is offered on the totals row too.
    A_D_KANSEI->setEnabled(!totalsCol);
    A_INSERT->setEnabled(dayCell);
    for (QAction *a : {A_EDIT, A_DELETE, A_KAKUTEI}) a->setEnabled(dayCell && text);
    // These need only a site, so they are also offered in the totals column, but not on the totals
    // row.
    for (QAction *a : {A_JISSEKI, A_GENBA_INFO, A_CUST_INFO}) a->setEnabled(!totalsRow);
    A_M_KANSEI->setEnabled(dayCell && MainLink::mayOpen(QStringLiteral("A_M_KANSEI")));
    A_ZENKAI->setEnabled(dayCell);
}

void TF_kanseihyo::cellSelected(int c, int r) { ACTION_SET(c, r); }

void TF_kanseihyo::otherButton(int c, int r)
{
    // A press with another button selects the cell before the menu acts on it. The date row and
    // the title columns are ignored; the weekday row leads to the first row below it, so a press
    // on column 5, row 1 selects column 5, row 2.
    if (r == 0 || c < 2) return;
    SG1->SetCurrent(c, std::max(r, 2));
}

// ---------------------------------------------------------------------------
// Painting

void TF_kanseihyo::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    const int lastCol = SG1->ColCount() - 1, lastRow = SG1->RowCount() - 1;
    const bool fixed = r < 2 || c < 2;
    const QString text = SG1->Cell(c, r);
    const QColor window = palette().color(QPalette::Base), ink = palette().color(QPalette::Text);
    QColor back;
    if (fixed) {
        back = setting(&MainSettings::GridColor);
    } else {
        // The selected colour needs the focus, while the border drawn at the end does not, so the
        // current cell can still be found when another control is active.
        const bool selected = c == SG1->Col() && r == SG1->Row() && SG1->hasFocus();
        switch (kanseihyo::shadeOf(selected, Tally(c, r, 4) == 1, Tally(c, r, 3), c == lastCol || r == lastRow,
                                   Tally(c, r, 0) == 1)) {
        case kanseihyo::Shade::Selected: back = setting(&MainSettings::SelectGridColor); break;
        case kanseihyo::Shade::Results: back = setting(&MainSettings::JissekiSumiColor); break;
        case kanseihyo::Shade::Plain: back = window; break;
        case kanseihyo::Shade::Grid: back = setting(&MainSettings::GridColor); break;
        case kanseihyo::Shade::Mark: back = setting(&MainSettings::MarkColor); break;
        }
    }
    p.fillRect(rect, back);
    const QFont f = cellFont();
    p.setFont(f);
    QColor pen = ink;
    if (!fixed) {
        // The colour comes from words in the cell's text: cancelled is red and is tested first, so
        // it wins over the blue of confirmed. The leading space belongs to the search word, so the
        // text built for the cell has to keep it.
        if (text.contains(u" 中止"_s)) pen = QColor(0xFF, 0, 0);
        else if (text.contains(u" 確定"_s)) pen = QColor(0, 0, 0xFF);
    } else if (r < 2) {
        // Both heading rows look at the weekday in row 1, so the date above takes the same colour:
        // Saturday blue, Sunday red.
        const QString w = SG1->Cell(c, 1);
        if (w == u"土"_s) pen = QColor(0, 0, 0xFF);
        else if (w == u"日"_s) pen = QColor(0xFF, 0, 0);
    }
    p.setPen(pen);
    if ((r < 2 && c >= 2) || text == Totals) {
        p.drawText(rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    } else {
        QStringList lines = text.split(CrLf);
        const QFontMetrics fm(f);
        int y = rect.top() + 2;
        for (const QString &line : lines) {
            // In the title columns a line that does not fit whole is left out.
            if (c < 2 && y + fm.height() > rect.bottom() + 1) break;
            p.drawText(QPoint(rect.left() + 2, y + fm.ascent()), line);
            y += fm.height();
            // A day cell may show its last line cut off at the bottom; drawing stops once the next
            // line would begin below the cell.
            if (y > rect.bottom()) break;
        }
    }
    // Edges over the grid's own lines.
    const QColor strong = WinColor::toQColor(MainLink::settings().CaptionPanelColor);
    const QColor weak = palette().color(QPalette::Mid);
    const auto hLine = [&](int y, const QColor &col) {
        p.setPen(col);
        p.drawLine(rect.left(), y, rect.right(), y);
    };
    const auto vLine = [&](int x, const QColor &col) {
        p.setPen(col);
        p.drawLine(x, rect.top(), x, rect.bottom());
    };
    if (r == 0) hLine(rect.top(), strong);
    if (c == 0) vLine(rect.left(), strong);
    // A client title in the next row means that another client starts there. The totals row is
    // left out of the test, as its upper edge gets a strong line anyway.
    const bool newClient = r >= 2 && r + 1 <= lastRow - 1 && !SG1->Cell(0, r + 1).isEmpty();
    // Weak lines between sites begin at column 1, so the client column has no line inside a
    // client's run and reads as one block.
    if (r == 1 || r == lastRow - 1 || r == lastRow || newClient) hLine(rect.bottom(), strong);
    else if (r >= 2 && c >= 1) hLine(rect.bottom(), weak);
    if (c == 1 || c == lastCol - 1 || c == lastCol || (c == 0 && r >= 2)) vLine(rect.right(), strong);
    else if (c >= 2 && r < 2) vLine(rect.right(), weak);
    if (c == SG1->Col() && r == SG1->Row() && !fixed) {
        p.setPen(setting(&MainSettings::SelectGridBorderColor));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// Cell actions

QDate TF_kanseihyo::currentDay() const { return StartDate.addDays(SG1->Col() - 2); }

bool TF_kanseihyo::siteFound()
{
    // Besides the check, it moves the site dataset to the current row's site. Callers read fields
    // such as GENBA_ID or START_TIME from that record directly afterwards, so they must not leave
    // this call out.
    const QString site = RowGenbaId(SG1->Row());
    ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
    return m_siteCount > 0 && !site.isEmpty() && g.isActive() && g.locate(QStringLiteral("GENBA_ID"), site);
}

const kanseihyo::Record *TF_kanseihyo::record(const QString &kanseiId) const
{
    // Searches only the current cell's day as last loaded. The pointer leads into m_days and must
    // not be used after the next loadDays.
    for (const kanseihyo::Record &k : dayOf(SG1->Col(), SG1->Row()).records)
        if (k.KANSEI_ID == kanseiId) return &k;
    return nullptr;
}

std::optional<QString> TF_kanseihyo::chooseRecord()
{
    const QDate d = currentDay();
    // Reads the day again first, so the choice and the later checks use the present records and
    // not those of the last extraction.
    loadDays(RowGenbaId(SG1->Row()), d, d);
    const QList<kanseihyo::Record> &records = dayOf(SG1->Col(), SG1->Row()).records;
    // An empty key means that the day has no records. No value at all can only come from the
    // selection window, so callers must test the two cases separately.
    if (records.isEmpty()) return QString();
    if (records.size() == 1) return records.first().KANSEI_ID;
    NormalCursorWhileModal normal;
    return TF_kansei_select::Choose(RowGenbaId(SG1->Row()), d, this);
}

void TF_kanseihyo::refreshCell()
{
    // Brings one changed cell up to date without a new extraction. The column and row totals
    // follow the cell, and the totals row is summed last because the corner needs the new column
    // total. ACTION_SET is needed because the cell may have gained or lost its text.
    const int c = SG1->Col(), r = SG1->Row();
    const QDate d = currentDay();
    loadDays(RowGenbaId(r), d, d);
    CELL_SET(c, r);
    COL_TOTAL_SET(c);
    ROW_TOTAL_SET(r);
    ROW_TOTAL_SET(SG1->RowCount() - 1);
    ACTION_SET(c, r);
}

void TF_kanseihyo::A_INSERTExecute()
{
    // siteFound comes last because it moves the dataset; the new record then takes its times and
    // head count from the site's own values.
    if (!isSiteRow(SG1->Row()) || !isDayColumn(SG1->Col()) || !siteFound()) return;
    ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
    const auto v = [&g](const char *f) { return g.fieldByName(QString::fromLatin1(f)).value(); };
    const QDate d = currentDay();
    loadDays(RowGenbaId(SG1->Row()), d, d);
    const bool saved = TF_kansei_sub::openNew(v("GENBA_ID").toString(), v("CUST_ID").toString(),
                                              QDateTime(d, QTime(0, 0)), v("START_TIME").toDateTime(),
                                              v("END_TIME").toDateTime(), v("HITSUYO_SU").toInt(), MainLink::window());
    if (!saved) return;
    update();
    refreshCell();
}

void TF_kanseihyo::A_EDITExecute()
{
    if (!isSiteRow(SG1->Row()) || !isDayColumn(SG1->Col()) || !siteFound()) return;
    if (SG1->Cell(SG1->Col(), SG1->Row()).isEmpty()) {
        A_INSERTExecute();
        return;
    }
    const std::optional<QString> id = chooseRecord();
    if (!id) return;
    // The cell showed text, but the reload found no record any more, so a new placement is opened
    // instead.
    if (id->isEmpty()) {
        A_INSERTExecute();
        return;
    }
    if (!TF_kansei_sub::openRecord(*id, {}, {}, MainLink::window())) return;
    update();
    refreshCell();
}

void TF_kanseihyo::A_DELETEExecute()
{
    if (!isSiteRow(SG1->Row()) || !isDayColumn(SG1->Col()) || SG1->Cell(SG1->Col(), SG1->Row()).isEmpty()
        || !siteFound())
        return;
    const std::optional<QString> id = chooseRecord();
    if (!id) return;
    const kanseihyo::Record *k = record(*id);
    // The confirmation mark was read again by chooseRecord just before, so a confirmation made
    // elsewhere since the extraction also stops the deletion.
    if (k && !k->K_KAKUTEI_FLG.isEmpty()) {
        Msg::Error(confirmedDeleteText(), this);
        return;
    }
    // Asked before the question, so the user does not confirm a deletion that would then be
    // refused.
    if (DM_db_delete && DM_db_delete->CHK_KANSEI_DELETE(*id)) {
        Msg::Error(resultsDeleteText(), this);
        return;
    }
    if (!Msg::Question(dayText(currentDay()) + u" のデータを削除してよろしいですか？"_s, this, Msg::No)) return;
    if (!K().KANSEI_DELETE(*id)) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    refreshCell();
}

void TF_kanseihyo::A_KAKUTEIExecute()
{
    if (!isSiteRow(SG1->Row()) || !isDayColumn(SG1->Col()) || SG1->Cell(SG1->Col(), SG1->Row()).isEmpty()) return;
    const std::optional<QString> id = chooseRecord();
    if (!id || id->isEmpty()) return;
    const kanseihyo::Record *k = record(*id);
    if (!k) return;
    bool ok = false;
    // One action works in both directions: a confirmed record is offered for undoing, any other
    // one is confirmed. The second argument of KANSEI_KAKUTEI is true for undoing.
    if (!k->K_KAKUTEI_FLG.isEmpty()) {
        if (!Msg::Question(undoConfirmText(), this)) return;
        ok = K().KANSEI_KAKUTEI(*id, true);
    } else {
        // A shortage does not forbid confirming; it only asks first. With nobody missing, the
        // record is confirmed without a question.
        if (k->FUSOKU_SU > 0 && !Msg::Question(shortQuestionText(), this)) return;
        ok = K().KANSEI_KAKUTEI(*id, false);
    }
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        return;
    }
    const QDate d = currentDay();
    loadDays(RowGenbaId(SG1->Row()), d, d);
    // Only the cell is written again, from the day just reloaded; the totals are left as they
    // stand.
    CELL_SET(SG1->Col(), SG1->Row());
}

void TF_kanseihyo::A_ZENKAIExecute()
{
    if (!isSiteRow(SG1->Row()) || !isDayColumn(SG1->Col()) || !siteFound()) return;
    // The copy goes only into an empty cell, so it is never added to placements already shown.
    if (!SG1->Cell(SG1->Col(), SG1->Row()).isEmpty()) return;
    ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
    const auto v = [&g](const char *f) { return g.fieldByName(QString::fromLatin1(f)).value(); };
    const QDate d = currentDay();
    bool written = false;
    {
        TF_kansei_sub sub(MainLink::window());
        // Drives the edit window from code, without running it as a dialog. All values must be set
        // before A_DATA_OPEN is triggered, the copy needs the opened data, and DATA_COMMIT then
        // writes it. If nothing was written, CANCEL_SUB drops the pending changes before the
        // window is destroyed at the end of the block.
        sub.SetKanseiId(QString());
        sub.SetGenbaId(v("GENBA_ID").toString());
        sub.SetCustId(v("CUST_ID").toString());
        sub.SetKanseiDate(QDateTime(d, QTime(0, 0)));
        sub.SetJoban(v("START_TIME").toDateTime());
        sub.SetGeban(v("END_TIME").toDateTime());
        sub.SetYoteiSu(v("HITSUYO_SU").toInt());
        sub.SetMode(EditDialog::Mode::New);
        sub.A_DATA_OPEN->trigger();
        sub.A_ZENKAI->trigger();
        written = sub.DATA_COMMIT();
        if (!written) sub.CANCEL_SUB();
    }
    if (!written) return;
    update();
    refreshCell();
}

void TF_kanseihyo::A_D_KANSEIExecute()
{
    // The right is tested here because ACTION_SET enables this action without asking for it.
    if (!MainLink::mayOpen(QStringLiteral("A_D_KANSEI"))) return;
    if (SG1->Col() == SG1->ColCount() - 1 || m_siteCount == 0) return;
    Hourglass wait;
    TF_d_kansei::Jump({.day = currentDay(), .caller = u"管制表"_s, .genbaId = RowGenbaId(SG1->Row())});
}

void TF_kanseihyo::A_M_KANSEIExecute()
{
    if (!isSiteRow(SG1->Row()) || !isDayColumn(SG1->Col()) || !siteFound()) return;
    SelectDate = currentDay();
    // The flag is up only while the monthly control is being opened, and SelectDate must be set
    // before that.
    MKanseiFlg = true;
    kansei::openMonthlyControl({.genbaId = RowGenbaId(SG1->Row()), .day = SelectDate});
    MKanseiFlg = false;
}

void TF_kanseihyo::A_JISSEKIExecute()
{
    // Does nothing while no results window has been linked in.
    if (!MainLink::mayOpen(QStringLiteral("A_JISSEKI_GENBA")) || !control::links().openSiteResults) return;
    if (m_siteCount == 0 || !isSiteRow(SG1->Row())) return;
    const QString site = RowGenbaId(SG1->Row());
    if (site.isEmpty()) return;
    Hourglass wait;
    // The site's first record of the day becomes the entry's current one.
    QString kanseiId;
    // In the totals column there is no day, so the key stays empty and the entry opens for the
    // whole shown period without a chosen record. The same happens on a day that has no record.
    if (isDayColumn(SG1->Col())) {
        fb::Query q(K().connection(), QStringLiteral("SELECT FIRST 1 KANSEI_ID FROM T_KANSEI"
                                                     " WHERE GENBA_ID = :GENBA_ID AND KANSEI_DATE = :KANSEI_DATE"
                                                     " ORDER BY KANSEI_ID"));
        q.bind(QStringLiteral("GENBA_ID"), site);
        q.bind(QStringLiteral("KANSEI_DATE"), QDateTime(currentDay(), QTime(0, 0)));
        q.exec();
        if (q.next()) kanseiId = q.value(0).toString();
    }
    const bool saved = control::links().openSiteResults({.genbaId = site,
                                                         .start = QDateTime(StartDate, QTime(0, 0)),
                                                         .end = QDateTime(EndDate, QTime(0, 0)),
                                                         .kanseiId = kanseiId});
    update();
    if (!saved) return;
    // Saved results can touch more days than the current one, as the entry covers the whole
    // period, so the sheet is read again and not just one cell.
    reloadSoon();
}

void TF_kanseihyo::A_GENBA_INFOExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_GENBA"))) return;
    if (m_siteCount == 0 || SG1->Row() == SG1->RowCount() - 1) return;
    const QString site = RowGenbaId(SG1->Row());
    if (site.isEmpty()) return;
    QString code;
    {
        // The code is read fresh from the database by the row's key. The block ends the query
        // before the window opens.
        fb::Query q(K().connection(), QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), site);
        q.exec();
        if (q.next()) code = q.value(0).toString();
    }
    const bool saved = TF_genba_sub::open(site, code, {}, {}, MainLink::window());
    update();
    if (saved) reloadSoon();
}

void TF_kanseihyo::A_CUST_INFOExecute()
{
    if (!MainLink::mayOpen(QStringLiteral("A_M_CUSTMOR"))) return;
    if (m_siteCount == 0 || SG1->Row() == SG1->RowCount() - 1) return;
    const QString site = RowGenbaId(SG1->Row());
    if (site.isEmpty()) return;
    QString custId, custCd;
    {
        // Finds the client through the site as it is stored now, so a client changed since the
        // extraction is the one opened. The outer join still returns the row when the client is
        // missing; its code is then empty.
        fb::Query q(K().connection(), QStringLiteral("SELECT G.CUST_ID, C.CUST_CD FROM T_GENBA G LEFT OUTER JOIN"
                                                     " T_CUSTMOR C ON G.CUST_ID = C.CUST_ID WHERE G.GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), site);
        q.exec();
        if (q.next()) {
            custId = q.value(0).toString();
            custCd = q.value(1).toString();
        }
    }
    const bool saved = TF_custmor_sub::open(custId, custCd, MainLink::window());
    update();
    if (saved) {
        ds::ClientDataSet &g = K().CDS_KANSEIHYO_GENBA;
        g.refresh();
        SG1->viewport()->update();
    }
}

void TF_kanseihyo::A_CSV_OUTExecute()
{
    control::exportGridCsv(*SG1, windowTitle());
}

void TF_kanseihyo::A_EXCELExecute()
{
    control::exportGridExcel(*SG1);
}

#include "moc_TF_kanseihyo.cpp"
