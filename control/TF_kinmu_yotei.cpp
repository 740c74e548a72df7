// The holiday schedule: the guard list, the month calendar of the selected
// guard, the marks, the weekday read, the month moves, the jumps and arrivals.
#include "TF_kinmu_yotei.h"
#include "ShiftCells.h"

#include "TF_ap_kansei.h"
#include "CalendarGrid.h"
#include "Openers.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kinmu_yotei_sql.h"
#include "TF_shift.h"

#include "core/TDM_db_lookup.h"
#include "core/dataset/ControlsFrozen.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_syain_sub.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/SaveTexts.h"
#include "ui/CaptionPanel.h"
#include "ui/DateText.h"
#include "ui/FieldBehaviour.h"
#include "ui/KanaTabBar.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_kinmu_yotei;

namespace {

// Dereferences the data module pointer without a test, so DM_db_kansei must be set before a data
// set is used through K() or guards().
TDM_db_kansei &K() { return *DM_db_kansei; }
ds::ClientDataSet &guards() { return K().CDS_YOTEI_SYAIN; }
QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// Index 0 is Sunday, the same order as the calendar columns. A_READExecute copies these fields by
// index into the weekday array, so the order matters.
const char *const WeekColumns[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

}

QString TF_kinmu_yotei::dateErrorText() { return u"日付が異常です。"_s; }

TF_kinmu_yotei *TF_kinmu_yotei::instance() { return qobject_cast<TF_kinmu_yotei *>(F_kinmu_yotei.data()); }

TF_kinmu_yotei::TF_kinmu_yotei(QWidget *parent) : GridWindow(parent)
{
    if (!F_kinmu_yotei) F_kinmu_yotei = this;
    // The condition dialog is a child of the main window, not of this one, so the destructor has
    // to delete it explicitly.
    if (!F_kinmu_yotei_sql) F_kinmu_yotei_sql = new TF_kinmu_yotei_sql(MainLink::window());

    // Left: the period and the guards.
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(u"L_KIKAN"_s);
    L_KIKAN->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; padding: 3px 6px; }"));
    TC_KANA = KanaTabBar::create();
    TC_KANA->setObjectName(u"TC_KANA"_s);
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->verticalHeader()->hide();
    RxDBGrid1->SetColumns({{.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 80,
                            .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter},
                           {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 120,
                            .titleAlignment = Qt::AlignCenter}});
    if (DM_db_kansei) RxDBGrid1->SetDataSet(&guards());
    MainLink::gridSetup(RxDBGrid1, u"F_kinmu_yotei"_s);
    auto *left = new QWidget;
    auto *ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(0);
    ll->addWidget(L_KIKAN);
    ll->addWidget(TC_KANA);
    ll->addWidget(RxDBGrid1, 1);
    left->setMinimumWidth(240);

    // Right: the counters and the calendar.
    L_KINMU = new QLabel;
    L_KINMU->setObjectName(u"L_KINMU"_s);
    L_KYUJITSU = new QLabel;
    L_KYUJITSU->setObjectName(u"L_KYUJITSU"_s);
    for (QLabel *l : {L_KINMU, L_KYUJITSU}) l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 3px 8px; }"));
    SG1 = new CalendarGrid;
    SG1->setObjectName(u"SG1"_s);
    // Seven weekday columns, and a title row above up to six weeks. LoadMonth cuts the rows down
    // to the weeks the month needs.
    SG1->SetColCount(7);
    SG1->SetRowCount(7);
    SG1->SetFixed(0, 1);
    SG1->SetRowHeight(0, 17);
    SG1->setToolTip(u"カレンダーダブルクリックで予定切替"_s);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    // The filter catches the resizes and focus changes of the calendar, see eventFilter.
    SG1->installEventFilter(this);
    // The cells follow the pane: no scrolling.
    SG1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *right = new QWidget;
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    auto *counters = new QHBoxLayout;
    counters->addWidget(L_KINMU);
    counters->addWidget(L_KYUJITSU);
    counters->addStretch(1);
    rl->addLayout(counters);
    rl->addWidget(SG1, 1);

    auto *split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 740});

    buildFrame(split);

    MonthTimer = new QTimer(this);
    MonthTimer->setObjectName(u"MonthTimer"_s);
    // A restart of the running timer begins the 200 ms anew, so moving quickly through the guard
    // list loads the month once, after the last move, instead of querying for each guard passed.
    MonthTimer->setSingleShot(true);
    MonthTimer->setInterval(200);
    connect(MonthTimer, &QTimer::timeout, this, [this] {
        LoadMonth();
        ACTION_SET();
    });
    if (DM_db_kansei)
        connect(&guards(), &ds::ClientDataSet::currentChanged, this, [this] {
            // Sorting, querying and the weekday read move the current record themselves. They
            // raise m_busy so that those moves do not start a month load.
            if (!m_busy) MonthTimer->start();
        });
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        // Before the first confirmed search there is no list to narrow, so a tab change has no
        // effect yet. The next query reads the tab itself.
        if (!m_searched) return;
        const QString kept = CurrentSyainId();
        requeryKeeping(kept);
    });
    connect(SG1, &CalendarGrid::cellSelected, this, [this] { ACTION_SET(); });
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] { A_EDITExecute(); });
    connect(SG1, &CalendarGrid::enterPressed, this, [this] { A_EDITExecute(); });
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        // The menu's marks act on the current cell, so the pressed cell is made current first. Row
        // 0 holds the weekday titles and cannot be chosen.
        if (r >= 1) SG1->SetCurrent(c, r);
    });
    useGridMenu(SG1);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { A_SYAIN_INFOExecute(); });
    // Title clicks sort as the list windows do: first descending, then turned round.
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        if (!DM_db_kansei || !guards().isActive() || field.isEmpty()) return;
        // One flag serves both columns, so a click on the other title turns the direction as well.
        m_sortDescending = !m_sortDescending;
        const QString kept = CurrentSyainId();
        m_busy = true;
        {
            const ds::ControlsFrozen frozen(guards());
            // Names are sorted by their kana field, because the order of kanji does not follow the
            // reading.
            RxDBGrid1->SortBy(field == u"SYAIN_NAME"_s ? u"SYAIN_NAME_KANA"_s : field, u"SYAIN_ID"_s, m_sortDescending);
            // Puts the same guard back as the current record while m_busy is still set; the
            // calendar already shows that guard and needs no reload.
            guards().locate(u"SYAIN_ID"_s, kept);
        }
        m_busy = false;
    });
    // A caller raises its flag only while the main window's action runs: take
    // the arrival there too, in case the activation comes later or not at all.
    if (QAction *open = MainLink::action(u"A_KINMU_YOTEI"_s))
        connect(open, &QAction::triggered, this, [this] {
            // If activation has already taken the arrival, m_arrived is still set in this round of
            // events and the queries are not run twice.
            if (shown() && !m_arrived) arrive();
        });

    BaseDate = MainLink::today();
    Year = BaseDate.year();
    Month = BaseDate.month();
    L_KIKAN->setText(u"【"_s + QString::number(Year) + u"年"_s + QString::number(Month) + u"月度】"_s);
    LoadMonth();
    // Must follow LoadMonth, which builds the Layout that SelectDay looks the day up in.
    SelectDay(BaseDate.day());
    ACTION_SET();
}

TF_kinmu_yotei::~TF_kinmu_yotei()
{
    // The dialog may already be gone with the main window. The QPointer is then null, and deleting
    // null does nothing.
    delete F_kinmu_yotei_sql.data();
    if (DM_db_kansei)
        for (ds::ClientDataSet *d : {&K().CDS_YOTEI_SYAIN, &K().SQLQ_YOTEI}) d->close();
    // Clears the global pointer just when it refers to this window, as the constructor does not
    // take it over from an existing one.
    if (F_kinmu_yotei == this) F_kinmu_yotei = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_kinmu_yotei::buildFrame(QWidget *body)
{
    // The whole frame is described as data and handed to build, which sets the action, panel and
    // menu members through the addresses given here. The members must not be used before build has
    // returned.
    GridWindowDeclaration d;
    d.formName = u"F_kinmu_yotei"_s;
    d.word = u"休日予定表"_s;
    d.titleName = u"LMDSimplePanel1"_s;
    d.menuName = u"M_YOTEI"_s;
    d.clientSize = {1000, 680};
    d.actions = {
        {&A_ZENGETSU, u"A_ZENGETSU"_s, u"前月"_s, u"前月を表示します。"_s, {}, [this] { MoveMonth(-1); }},
        {&A_YOKUGETSU, u"A_YOKUGETSU"_s, u"翌月"_s, u"翌月を表示します。"_s, {}, [this] { MoveMonth(1); }},
        {&A_READ, u"A_READ"_s, u"休日読込"_s, u"隊員の休日（曜日）を読み込みます。"_s, Qt::Key_F1, [this] { A_READExecute(); }},
        {&A_EDIT, u"A_EDIT"_s, u"予定切替"_s, u"選択している日の予定を切り替えます。"_s, Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_SQL, u"A_SQL"_s, u"抽出"_s, u"休日予定表の作成条件を指定します。"_s, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_D_KANSEI, u"A_D_KANSEI"_s, u"日次管制(&D)"_s, u"日次管制画面を表示します。"_s, {}, [this] { A_D_KANSEIExecute(); }},
        {&A_SYAIN_INFO, u"A_SYAIN_INFO"_s, u"隊員(&T)"_s, u"隊員の登録画面を表示します。"_s, {},
         [this] { A_SYAIN_INFOExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [this] { A_CSV_OUTExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10,
         [] { TF_ap_kansei::Run({.printName = u"休日予定表"_s, .action = &TF_ap_kansei::A_KINMU_YOTEIExecute}); }},
        {&A_EXECSQL, u"A_EXECSQL"_s, {}, {}, {}, [this] { A_EXECSQLExecute(); }},
    };
    // The six mark actions share one handler and differ in the mark they pass to it. They have to
    // be in the list before build, since gridMenu refers to them by name.
    d.actions += shift::markActions({&A_NON, &A_KYUJITSU, &A_KYUJITSU_FUKA, &A_YUKYU, &A_AM, &A_PM},
                                    [this](const QString &mark) { MarkExecute(mark); });
    d.toolBar = {{u"A_ZENGETSU"_s, u"前月(&P)"_s}, {u"A_YOKUGETSU"_s, u"翌月(&N)"_s}, {},
                 {u"A_READ"_s, u"休日読込 ［F1］"_s}, {u"A_EDIT"_s, u"予定切替 ［F2］"_s}, {},
                 {u"A_SQL"_s, u"抽出 ［F5］"_s}, {},
                 {u"A_D_KANSEI"_s, u"日次管制(&D)"_s}, {u"A_SYAIN_INFO"_s, u"隊員(&T)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"A_ZENGETSU"_s, u"A_YOKUGETSU"_s, u"-"_s, u"A_READ"_s, u"A_EDIT"_s, u"-"_s, u"A_SQL"_s, u"-"_s,
              u"A_D_KANSEI"_s, u"A_SYAIN_INFO"_s, u"-"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s,
              u"A_CLOSE"_s};
    d.gridMenu = {u"A_NON"_s, u"A_KYUJITSU"_s, u"A_KYUJITSU_FUKA"_s, u"A_YUKYU"_s, u"A_AM"_s, u"A_PM"_s};
    d.gridMenuName = u"PM_CAL"_s;
    d.statusPanels = {{&SB_COUNT, u"SB_COUNT"_s, 120}, {&SB_HINT, {}, 0, u"カレンダーダブルクリックで予定切替"_s}};
    // On a first showing without an arrival the user is asked for the conditions. arriveAt clears
    // FirstShowFlg to leave this dialog out.
    d.firstShow = [this] { A_SQLExecute(); };
    build(std::move(d), body);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SB_COUNT->setAlignment(Qt::AlignCenter);
    // These work on a searched month, so they stay off until enableMonthActions is called after a
    // confirmed search or an arrival.
    for (QAction *a : {A_ZENGETSU, A_YOKUGETSU, A_PRINT, A_EXCEL}) a->setEnabled(false);
    M_YOTEI = WindowMenu;
    PM_CAL = GridMenu;
    SB_SHITA = StatusBar;
}

// ---------------------------------------------------------------------------
// Showing, activation, arrivals

void TF_kinmu_yotei::FormShow()
{
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    SizeCells();
    // Arrived from the shift table or the daily control: no dialog.
    arrive();
}

void TF_kinmu_yotei::FormActivate()
{
    if (!DM_db_kansei) return;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    setEnabled(false);
    // The guard enables the window again on each way out, including the early returns below.
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    // An arrival has already queried the guards, so the automatic refresh would repeat that work.
    if (arrive()) return;
    // The list is read again with the current guard kept, provided a search has been made, the
    // list is open and the settings ask for it.
    if (m_searched && guards().isActive() && MainLink::settings().RefreshAutomatically())
        requeryKeeping(CurrentSyainId());
}

// Looks for a window that has raised its KinmuYoteiFlg, the shift table before the daily control,
// and takes the day and guard from it. The flags are read here but not lowered. True means a
// caller was found, even if its day turned out invalid.
bool TF_kinmu_yotei::arrive()
{
    if (!DM_db_kansei) return false;
    if (TF_shift *shift = TF_shift::instance(); shift && shift->KinmuYoteiFlg) {
        const ds::ClientDataSet &g = K().CDS_SHIFT_SYAIN;
        // A closed or empty list gives an empty id. requeryKeeping then skips the locate and the
        // query's first guard stays current.
        const QString guard = g.isActive() && !g.isEmpty() ? g.fieldByName(u"SYAIN_ID"_s).asString() : QString();
        arriveAt(shift->SelectDate, guard);
        return true;
    }
    if (TF_d_kansei *daily = TF_d_kansei::instance(); daily && daily->KinmuYoteiFlg) {
        const ds::ClientDataSet &rows = K().CDS_D_KANSEI_MEISAI;
        const QString guard = rows.isActive() && !rows.isEmpty() ? rows.fieldByName(u"SYAIN_ID"_s).asString() : QString();
        const QString category = daily->CB_G_SYOZOKU->currentText();
        // A category chosen in the daily control narrows the guard list too. The entry for all
        // categories is no real category and sets no condition.
        if (!category.isEmpty() && category != u"<すべて>"_s && DM_db_lookup) {
            // The daily control's box shows names while the condition row takes a code, so the
            // name is translated through the lookup table.
            const QString code =
                DM_db_lookup->CDS_T_G_SYOZOKU.lookup(u"SYOZOKU_NAME"_s, category, u"SYOZOKU_CD"_s).toString();
            F_kinmu_yotei_sql->SetUsed(TF_kinmu_yotei_sql::RowGSyozoku, true);
            F_kinmu_yotei_sql->row(TF_kinmu_yotei_sql::RowGSyozoku).edit->setText(code);
        }
        QDate day = DateText::parse(daily->E_DATE->text());
        // The date box may hold text that is not a date; the day kept in the data module is used
        // instead.
        if (!day.isValid()) day = K().D_KANSEI_DATE.date();
        arriveAt(day, guard);
        return true;
    }
    return false;
}

void TF_kinmu_yotei::arriveAt(const QDate &day, const QString &syainId)
{
    // The calendar is filled from the caller's day, so the condition dialog of the first showing
    // must not appear.
    FirstShowFlg = false;
    m_arrived = true;
    // The flag is lowered from the event loop, after the triggers and activations of the current
    // event have run. Setting this up before the date test makes sure it also falls when the day
    // is invalid.
    const auto done = qScopeGuard([this] { QTimer::singleShot(0, this, [this] { m_arrived = false; }); });
    if (!day.isValid()) return;
    // The query takes its month from the dialog, so the dialog must be set before requeryKeeping
    // runs.
    F_kinmu_yotei_sql->SetYearMonth(day.year(), day.month());
    {
        Hourglass wait;
        requeryKeeping(syainId);
    }
    // The day is chosen after the requery, since the month load has just rebuilt the layout and
    // the cells.
    SelectDay(day.day());
    // The focus comes before ACTION_SET, which enables the day actions just while the calendar has
    // it.
    SG1->setFocus();
    enableMonthActions();
    K().SetD_KANSEI_CALLER(TF_d_kansei::menuCaller());
    ACTION_SET();
}

// Runs the guard query, returns to the given guard and loads the month at once instead of through
// the timer. An empty id leaves the first guard current. If the period is invalid the old list and
// calendar stay as they are.
void TF_kinmu_yotei::requeryKeeping(const QString &syainId)
{
    if (!A_EXECSQLExecute()) return;
    m_busy = true;
    if (!syainId.isEmpty()) guards().locate(u"SYAIN_ID"_s, syainId);
    m_busy = false;
    // A load still waiting from an earlier move in the list would repeat the one that follows.
    MonthTimer->stop();
    LoadMonth();
    ACTION_SET();
}

void TF_kinmu_yotei::enableMonthActions()
{
    // From here on a tab change and the refresh on activation may run the query again.
    m_searched = true;
    for (QAction *a : {A_ZENGETSU, A_YOKUGETSU, A_EXCEL, A_PRINT}) a->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Guard query and the month

void TF_kinmu_yotei::A_SQLExecute()
{
    // The dialog is kept between showings, so an OK from last time has to be cleared or closing it
    // would count as a confirmation.
    F_kinmu_yotei_sql->OkFlg = false;
    F_kinmu_yotei_sql->Execute();
    update();
    if (!F_kinmu_yotei_sql->OkFlg) return;
    {
        Hourglass wait;
        requeryKeeping(QString());
    }
    enableMonthActions();
    ACTION_SET();
}

// Fills the guard list for the month set in the condition dialog. Year and Month are taken over
// here, so a caller that wants another month sets it in the dialog first. It returns false for an
// invalid date before anything is changed. The calendar is not loaded; requeryKeeping does that.
bool TF_kinmu_yotei::A_EXECSQLExecute()
{
    const QDate first = F_kinmu_yotei_sql->FirstDay();
    if (!first.isValid()) {
        Msg::Error(dateErrorText(), this);
        return false;
    }
    Year = first.year();
    Month = first.month();
    ds::ClientDataSet &g = guards();
    // Closing and opening the list changes the current record, which must not start a month load
    // on a half-finished list.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    MonthTimer->stop();
    g.close();
    QStringList kana;
    QVariantMap kanaParams;
    // The kana tab adds its condition as SQL text with its own parameters, apart from those of the
    // dialog.
    KanaTabBar::addCondition(kana, kanaParams, u"S.SYAIN_NAME_KANA"_s, TC_KANA);
    const SqlConditions conditions = F_kinmu_yotei_sql->Conditions();
    g.setCommandText(yotei::guardQuery(conditions, kana.join(QStringLiteral(" AND ")), MainLink::settings().SortByKey()));
    // The values are bound after the command text is set, since the parameters they fill are those
    // named in the new statement.
    conditions.bindTo(g);
    for (auto it = kanaParams.begin(); it != kanaParams.end(); ++it) g.setParam(it.key(), it.value());
    g.setParam(u"S_DATE"_s, midnight(first));
    g.open();
    g.first();
    L_KIKAN->setText(u"【"_s + QString::number(Year) + u"年"_s + QString::number(Month) + u"月度】"_s);
    SB_COUNT->setText(QLocale(QLocale::English).toString(g.recordCount()) + u" 件"_s);
    // Column widths are worked out while no layout file exists, so widths the user has saved are
    // left alone.
    if (!QFile::exists(RxDBGrid1->LayoutFile())) MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"SYAIN_NAME"_s);
    return true;
}

QString TF_kinmu_yotei::CurrentSyainId() const
{
    if (!DM_db_kansei) return {};
    const ds::ClientDataSet &g = K().CDS_YOTEI_SYAIN;
    return g.isActive() && !g.isEmpty() ? g.fieldByName(u"SYAIN_ID"_s).asString() : QString();
}

// 0 stands for no day: the title row gives it directly, and callers treat a blank cell of the
// month grid the same way.
int TF_kinmu_yotei::SelectedDay() const { return SG1->Row() >= 1 ? Layout.dayAt(SG1->Col(), SG1->Row()) : 0; }

QDate TF_kinmu_yotei::SelectedDate() const
{
    const int day = SelectedDay();
    return day > 0 ? QDate(Year, Month, day) : QDate();
}

// value() returns a default entry for a day without data and does not insert one, so an unmarked
// day gives an empty string.
QString TF_kinmu_yotei::MarkOf(int day) const { return m_days.value(day).mark; }

void TF_kinmu_yotei::SelectDay(int day)
{
    const auto [c, r] = Layout.cellOf(day);
    // A negative column means the layout has no cell for the day; the selection then stays where
    // it is.
    if (c >= 0) SG1->SetCurrent(c, r);
}

// Rebuilds the calendar for the current guard: layout and titles first, then marks, placements and
// counts from three queries, and at the end the cell texts and counters. Without a guard the
// queries are skipped and a bare month with its day numbers remains.
void TF_kinmu_yotei::LoadMonth()
{
    // Remembered before the grid is cleared and its row count changed, to restore the selection
    // further down.
    const int col = SG1->Col(), row = SG1->Row();
    Layout = yotei::monthLayout(Year, Month);
    m_days.clear();
    SG1->ClearCells();
    SG1->SetRowCount(Layout.weeks + 1);
    const QStringList week = {u"日"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s};
    for (int c = 0; c < 7; ++c) SG1->SetCell(c, 0, week.at(c));
    // The row height has to be set again, as the number of weeks may have changed.
    SizeCells();
    const QString guard = CurrentSyainId();
    const QDate first(Year, Month, 1);
    QHash<QString, int> counts;
    if (!guard.isEmpty() && first.isValid()) {
        // The three queries take the same parameters: the guard and the first and last day of the
        // month. For February 2024 that is the 1st and the 29th, both at 0:00.
        const auto open = [&](ds::ClientDataSet &d) {
            d.close();
            d.setParam(u"SYAIN_ID"_s, guard);
            d.setParam(u"S_DATE"_s, midnight(first));
            d.setParam(u"E_DATE"_s, midnight(QDate(Year, Month, first.daysInMonth())));
            d.open();
        };
        ds::ClientDataSet &marks = K().SQLQ_YOTEI;
        open(marks);
        // The day number alone is enough as key because the query covers a single month. Should a
        // day have two rows, the later one wins.
        for (marks.first(); !marks.eof(); marks.next())
            m_days[marks.fieldByName(u"YOTEI_DATE"_s).asDateTime().date().day()].mark =
                marks.fieldByName(u"YOTEI"_s).asString();
        ds::ClientDataSet &placed = K().SQLQ_YOTEI_GENBA;
        open(placed);
        for (placed.first(); !placed.eof(); placed.next()) {
            const auto v = [&placed](const char *f) { return placed.fieldByName(QString::fromLatin1(f)).value(); };
            // A guard can be placed more than once on a day, so placements are appended in the
            // order of the query.
            m_days[v("MEISAI_DATE").toDateTime().date().day()].placements
                << yotei::DayPlacement{.CUST_NAME = v("CUST_NAME").toString(),
                                       .GENBA_NAME = v("GENBA_NAME").toString(),
                                       .JOBAN = v("JOBAN"),
                                       .GEBAN = v("GEBAN"),
                                       .cancelled = v("TYUSHI_FLG").toString() == u"中止"_s};
        }
        placed.close();
        ds::ClientDataSet &count = K().SQLQ_YOTEI_COUNT;
        open(count);
        // Rows with the same mark are added up, so the result does not depend on one row per mark.
        for (count.first(); !count.eof(); count.next())
            counts[count.fieldByName(u"YOTEI"_s).asString()] += count.fieldByName(u"SU"_s).value().toInt();
        count.close();
    }
    // Cells before the first and after the last day are skipped and stay blank from ClearCells.
    for (int r = 1; r <= Layout.weeks; ++r)
        for (int c = 0; c < 7; ++c)
            if (const int day = Layout.dayAt(c, r); day > 0)
                SG1->SetCell(c, r, yotei::cellText(day, m_days.value(day).mark, m_days.value(day).placements));
    // A row that no longer exists is drawn back into the month: row 6 in a month of 5 weeks
    // becomes 5, and row 0 becomes 1, the first week.
    if (col < 7 && row >= 1 && row <= Layout.weeks) SG1->SetCurrent(col, row);
    else if (col < 7) SG1->SetCurrent(col, qMin(qMax(row, 1), Layout.weeks));
    // Without a guard the counters are blanked, so the numbers of the previous guard do not
    // remain.
    if (guard.isEmpty() || !first.isValid()) {
        Counters = {};
        L_KINMU->clear();
        L_KYUJITSU->clear();
    } else {
        Counters = yotei::counters(first.daysInMonth(), counts);
        L_KINMU->setText(yotei::availableText(Counters));
        L_KYUJITSU->setText(yotei::daysOffText(Counters));
    }
    SG1->viewport()->update();
}

void TF_kinmu_yotei::SizeCells()
{
    const int h = yotei::rowHeight(SG1->height()), w = yotei::colWidth(SG1->width());
    // The lower limit of 20 pixels keeps the cells from vanishing in a very small pane; the title
    // row keeps its fixed 17.
    for (int c = 0; c < 7; ++c) SG1->SetColWidth(c, qMax(w, 20));
    for (int r = 1; r < SG1->RowCount(); ++r) SG1->SetRowHeight(r, qMax(h, 20));
    SG1->SetRowHeight(0, 17);
}

bool TF_kinmu_yotei::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == SG1) {
        // Cell sizes are computed from the size of the calendar, so they are redone on each
        // resize. A focus change matters because the day actions depend on it.
        if (e->type() == QEvent::Resize) SizeCells();
        else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) ACTION_SET();
    }
    return QWidget::eventFilter(watched, e);
}

void TF_kinmu_yotei::ACTION_SET()
{
    // Two levels: the weekday read and the guard record need a guard in the list, while the day
    // actions also need the focus in the calendar. MarkExecute and A_D_KANSEIExecute test the same
    // focus again before they act.
    const bool listed = DM_db_kansei && guards().isActive() && !guards().isEmpty();
    for (QAction *a : {A_READ, A_SYAIN_INFO}) a->setEnabled(listed);
    const bool onCalendar = listed && SG1->hasFocus();
    for (QAction *a : {A_EDIT, A_D_KANSEI, A_NON, A_KYUJITSU, A_KYUJITSU_FUKA, A_YUKYU, A_AM, A_PM})
        a->setEnabled(onCalendar);
}

// ---------------------------------------------------------------------------
// Marks

void TF_kinmu_yotei::MarkExecute(const QString &mark)
{
    const QString guard = CurrentSyainId();
    const QDate day = SelectedDate();
    if (!SG1->hasFocus() || guard.isEmpty() || !day.isValid()) return;
    bool ok = false;
    {
        Hourglass wait;
        // An empty mark means no entry, so the stored row is deleted rather than written with an
        // empty value.
        ok = mark.isEmpty() ? K().YOTEI_DELETE(guard, midnight(day)) : K().YOTEI_CHANGE(guard, mark, midnight(day));
    }
    if (!ok) Msg::Error(SaveTexts::error(), this);
    // The month is read again after a failure too, so the calendar shows what is stored and not
    // what was tried.
    LoadMonth();
    SelectDay(day.day());
}

void TF_kinmu_yotei::A_EDITExecute()
{
    const int day = SelectedDay();
    if (!SG1->hasFocus() || CurrentSyainId().isEmpty() || day == 0) return;
    // The next mark depends on the one shown now, so repeated calls step the day through the
    // marks. When the next one is empty, MarkExecute deletes the entry.
    MarkExecute(yotei::nextMark(MarkOf(day)));
}

// Enters days off for the guards in the list from their weekday fields. It goes by the list as
// queried, so guards left out by the conditions or the kana tab are not touched.
void TF_kinmu_yotei::A_READExecute()
{
    ds::ClientDataSet &g = guards();
    if (!DM_db_kansei || !g.isActive() || g.isEmpty()) return;
    if (!Msg::Question(u"全隊員の休日を読み込みます。よろしいですか？"_s, this)) return;
    const QString kept = CurrentSyainId();
    const QDate first(Year, Month, 1);
    bool failed = false;
    {
        Hourglass wait;
        // The loop below walks through the whole list, and each step changes the current record.
        m_busy = true;
        {
            const ds::ControlsFrozen frozen(g);
            // Every guard's marked days of the month in one read.
            QHash<QString, QSet<int>> marked;
            {
                // The range covers all guards of the month, listed or not. A guard without rows
                // later gets an empty set from marked.value.
                fb::Query q(K().connection(), QStringLiteral("SELECT SYAIN_ID, YOTEI_DATE FROM T_YOTEI"
                                                             " WHERE YOTEI_DATE BETWEEN :S_DATE AND :E_DATE"));
                q.bind(u"S_DATE"_s, midnight(first));
                q.bind(u"E_DATE"_s, midnight(QDate(Year, Month, first.daysInMonth())));
                q.exec();
                while (q.next()) marked[q.value(0).toString()] << q.value(1).toDateTime().date().day();
            }
            // The first insert that fails ends the loop, and the guards after it are not
            // processed.
            for (g.first(); !g.eof() && !failed; g.next()) {
                const QString guard = g.fieldByName(u"SYAIN_ID"_s).asString();
                std::array<QString, 7> weekdays;
                for (int i = 0; i < 7; ++i) weekdays[i] = g.fieldByName(QString::fromLatin1(WeekColumns[i])).asString();
                QList<QDateTime> days;
                // The choice of days is made from the weekday fields together with the days
                // already marked for this guard.
                for (int day : yotei::weekdayReadDays(Year, Month, weekdays, marked.value(guard))) days << midnight(QDate(Year, Month, day));
                failed = !K().YOTEI_INSERT_DAYS(guard, u"休"_s, days);
            }
            // Goes back to the guard the user had selected before the controls are released, so
            // the walk does not show in the list.
            g.locate(u"SYAIN_ID"_s, kept);
        }
        m_busy = false;
        MonthTimer->stop();
    }
    // Comes after the block, so the hourglass is gone by the time the message waits for an answer.
    if (failed) Msg::Error(SaveTexts::error(), this);
    LoadMonth();
    ACTION_SET();
}

void TF_kinmu_yotei::MoveMonth(int delta)
{
    const QPair<int, int> to = delta < 0 ? yotei::previousMonth(Year, Month) : yotei::nextMonth(Year, Month);
    // The new month goes into the dialog, not into Year and Month, because the query reads it from
    // there. The year travels along for steps over the turn of the year, and the dialog shows the
    // same month when it is next opened.
    F_kinmu_yotei_sql->SetYearMonth(to.first, to.second);
    Hourglass wait;
    requeryKeeping(CurrentSyainId());
}

// ---------------------------------------------------------------------------
// Jumps and the guard record

void TF_kinmu_yotei::A_D_KANSEIExecute()
{
    const QString guard = CurrentSyainId();
    const QDate day = SelectedDate();
    if (!SG1->hasFocus() || guard.isEmpty() || !day.isValid()) return;
    if (!MainLink::mayOpen(u"A_D_KANSEI"_s)) return;
    QString kanseiId, meisaiId;
    {
        // One placement is enough as the target of the jump. With several on the day, the
        // statement sets no order among them.
        fb::Query q(K().connection(), QStringLiteral("SELECT FIRST 1 KANSEI_ID, MEISAI_ID FROM T_KANSEI_MEISAI"
                                                     " WHERE SYAIN_ID = :SYAIN_ID AND MEISAI_DATE = :MEISAI_DATE"));
        q.bind(u"SYAIN_ID"_s, guard);
        q.bind(u"MEISAI_DATE"_s, midnight(day));
        q.exec();
        // A day without a placement has nothing to jump to, and the action ends without a message.
        if (!q.next()) return;
        kanseiId = q.value(0).toString();
        meisaiId = q.value(1).toString();
    }
    bool found = false;
    {
        Hourglass wait;
        found = TF_d_kansei::Jump({.day = day, .caller = u"勤務予定表"_s, .kanseiId = kanseiId, .meisaiId = meisaiId});
    }
    // The message gets the daily control as its parent, since that is the window the jump leads
    // to.
    if (!found) Msg::Error(u"ジャンプに失敗しました。"_s, TF_d_kansei::instance());
}

void TF_kinmu_yotei::A_SYAIN_INFOExecute()
{
    ds::ClientDataSet &g = guards();
    if (!DM_db_kansei || !g.isActive() || g.isEmpty()) return;
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) {
        Msg::Warning(u"実行する権限がありません。"_s, this);
        return;
    }
    // Copied out now, because the list is queried again after the edit and needs the id to find
    // the guard.
    const QString id = g.fieldByName(u"SYAIN_ID"_s).asString();
    bool saved = false;
    {
        Hourglass wait;
        TF_syain_sub d(MainLink::window());
        d.SetSyainId(id);
        d.SetSyainCd(g.fieldByName(u"SYAIN_CD"_s).asString());
        d.SetMode(EditDialog::Mode::Edit);
        {
            // The hourglass covers the loading of the record, but the user needs the normal cursor
            // while working in the dialog.
            NormalCursorWhileModal normal;
            Msg::Exec(&d);
        }
        // Taken before the block ends and the dialog is destroyed.
        saved = d.CommitFlg();
    }
    update();
    if (!saved) return;
    // The guard lookup table holds its own copy of the names, so it is refreshed before the list
    // and calendar are read again.
    if (DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive()) DM_db_lookup->CDS_T_SYAIN.refresh();
    requeryKeeping(id);
}

// ---------------------------------------------------------------------------
// Drawing and exports

void TF_kinmu_yotei::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    const QString text = SG1->Cell(c, r);
    const QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 9);
    p.setFont(f);
    if (r == 0) {
        QLinearGradient g(rect.topLeft(), rect.bottomLeft());
        g.setColorAt(0, setting(&MainSettings::TitleFromColor));
        g.setColorAt(1, setting(&MainSettings::TitleColor));
        p.fillRect(rect, g);
        p.setPen(setting(&MainSettings::TitleFontColor));
        p.drawText(rect.adjusted(0, 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    } else {
        const int day = Layout.dayAt(c, r);
        // A blank cell has no entry in m_days, so its mark is empty.
        const QString mark = MarkOf(day);
        QColor back = palette().color(QPalette::Base);
        // The selection counts here just while the calendar has the focus; without it the cell
        // falls back to the colour for its mark.
        switch (yotei::background(mark, c == SG1->Col() && r == SG1->Row() && SG1->hasFocus())) {
        case yotei::Background::Selected: back = setting(&MainSettings::SelectGridColor); break;
        case yotei::Background::MarkColor: back = setting(&MainSettings::MarkColor); break;
        case yotei::Background::GridColor: back = setting(&MainSettings::GridColor); break;
        case yotei::Background::Window: break;
        }
        p.fillRect(rect, back);
        // The test is on the text of the whole cell, so one cancelled placement turns all lines of
        // the day red.
        p.setPen(text.contains(u" 中止"_s) ? QColor(0xFF, 0, 0) : palette().color(QPalette::Text));
        p.drawText(rect.adjusted(4, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // Title cells draw their top, right and bottom edges. Day cells add a line just at the left,
    // right and bottom border of the calendar.
    p.setPen(WinColor::toQColor(MainLink::settings().CaptionPanelColor));
    if (r == 0) {
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (r == SG1->RowCount() - 1) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
    if (c == 6) p.drawLine(rect.topRight(), rect.bottomRight());
    // The frame is drawn last so that the edge lines do not cover it. Unlike the background it
    // does not depend on the focus, so the chosen day stays visible while the guard list is in
    // use.
    if (c == SG1->Col() && r == SG1->Row() && r >= 1) {
        p.setPen(setting(&MainSettings::SelectGridBorderColor));
        // An outline drawn with a one pixel pen reaches one pixel past the rectangle to the right
        // and below: a width of 100 would cover 101. The reduction keeps it inside the cell.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TF_kinmu_yotei::A_CSV_OUTExecute()
{
    // What goes out is the calendar of the current guard, not the guard list; the same holds for
    // the Excel export.
    control::exportGridCsv(*SG1, windowTitle());
}

void TF_kinmu_yotei::A_EXCELExecute()
{
    control::exportGridExcel(*SG1);
}

#include "moc_TF_kinmu_yotei.cpp"
