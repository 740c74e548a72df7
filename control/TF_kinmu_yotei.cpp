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
#include "core/fb/FbQuery.h"
#include "masters/TF_syain_sub.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/SaveTexts.h"
#include "ui/CaptionPanel.h"
#include "ui/DateText.h"
#include "ui/FieldBehaviour.h"
#include "ui/KanaTabBar.h"
#include "ui/Later.h"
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

QPointer<QWidget> F_kinmu_yotei;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }
QString L(const char *name) { return QString::fromLatin1(name); }
TDM_db_kansei &K() { return *DM_db_kansei; }
ds::ClientDataSet &guards() { return K().CDS_YOTEI_SYAIN; }
QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
const char *const WeekColumns[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

}

QString TF_kinmu_yotei::dateErrorText() { return S("日付が異常です。"); }

TF_kinmu_yotei *TF_kinmu_yotei::instance() { return qobject_cast<TF_kinmu_yotei *>(F_kinmu_yotei.data()); }

TF_kinmu_yotei::TF_kinmu_yotei(QWidget *parent) : GridWindow(parent)
{
    if (!F_kinmu_yotei) F_kinmu_yotei = this;
    if (!F_kinmu_yotei_sql) F_kinmu_yotei_sql = new TF_kinmu_yotei_sql(MainLink::window());

    // Left: the period and the guards.
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(L("L_KIKAN"));
    L_KIKAN->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; padding: 3px 6px; }"));
    TC_KANA = KanaTabBar::create();
    TC_KANA->setObjectName(L("TC_KANA"));
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(L("RxDBGrid1"));
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->verticalHeader()->hide();
    RxDBGrid1->SetColumns({{.fieldName = L("SYAIN_CD"), .title = S("コードNo"), .width = 80,
                            .titleAlignment = Qt::AlignCenter, .alignment = Qt::AlignCenter},
                           {.fieldName = L("SYAIN_NAME"), .title = S("隊員"), .width = 120,
                            .titleAlignment = Qt::AlignCenter}});
    if (DM_db_kansei) RxDBGrid1->SetDataSet(&guards());
    MainLink::gridSetup(RxDBGrid1, L("F_kinmu_yotei"));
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
    L_KINMU->setObjectName(L("L_KINMU"));
    L_KYUJITSU = new QLabel;
    L_KYUJITSU->setObjectName(L("L_KYUJITSU"));
    for (QLabel *l : {L_KINMU, L_KYUJITSU}) l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 3px 8px; }"));
    SG1 = new CalendarGrid;
    SG1->setObjectName(L("SG1"));
    SG1->SetColCount(7);
    SG1->SetRowCount(7);
    SG1->SetFixed(0, 1);
    SG1->SetRowHeight(0, 17);
    SG1->setToolTip(S("カレンダーダブルクリックで予定切替"));
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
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

    Timer1 = new QTimer(this);
    Timer1->setObjectName(L("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] {
        LoadMonth();
        ACTION_SET();
    });
    if (DM_db_kansei)
        connect(&guards(), &ds::ClientDataSet::currentChanged, this, [this] {
            if (!m_busy) Timer1->start();
        });
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        if (!m_searched) return;
        const QString kept = CurrentSyainId();
        requeryKeeping(kept);
    });
    connect(SG1, &CalendarGrid::cellSelected, this, [this] { ACTION_SET(); });
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] { A_EDITExecute(); });
    connect(SG1, &CalendarGrid::enterPressed, this, [this] { A_EDITExecute(); });
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        if (r >= 1) SG1->SetCurrent(c, r);
    });
    useGridMenu(SG1);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { A_SYAIN_INFOExecute(); });
    // Title clicks sort as the list windows do: first descending, then turned round.
    connect(RxDBGrid1, &TMultiTitleRxDBGrid::TitleBtnClick, this, [this](int, const QString &field) {
        if (!DM_db_kansei || !guards().isActive() || field.isEmpty()) return;
        m_sortDescending = !m_sortDescending;
        const QString kept = CurrentSyainId();
        m_busy = true;
        guards().disableControls();
        RxDBGrid1->SortBy(field == L("SYAIN_NAME") ? L("SYAIN_NAME_KANA") : field, L("SYAIN_ID"), m_sortDescending);
        guards().locate(L("SYAIN_ID"), kept);
        guards().enableControls();
        m_busy = false;
    });
    // A caller raises its flag only while the main window's action runs: take
    // the arrival there too, in case the activation comes later or not at all.
    if (QAction *open = MainLink::action(L("A_KINMU_YOTEI")))
        connect(open, &QAction::triggered, this, [this] {
            if (shown() && !m_arrived) arrive();
        });

    const MainSettings &m = MainLink::settings();
    BaseDate = m.SampleFlg ? m.SampleDate : QDate::currentDate();
    Year = BaseDate.year();
    Month = BaseDate.month();
    L_KIKAN->setText(S("【") + QString::number(Year) + S("年") + QString::number(Month) + S("月度】"));
    LoadMonth();
    SelectDay(BaseDate.day());
    ACTION_SET();
}

TF_kinmu_yotei::~TF_kinmu_yotei()
{
    delete F_kinmu_yotei_sql.data();
    if (DM_db_kansei)
        for (ds::ClientDataSet *d : {&K().CDS_YOTEI_SYAIN, &K().SQLQ_YOTEI}) d->close();
    if (F_kinmu_yotei == this) F_kinmu_yotei = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_kinmu_yotei::buildFrame(QWidget *body)
{
    GridWindowDeclaration d;
    d.formName = L("F_kinmu_yotei");
    d.word = S("休日予定表");
    d.titleName = L("LMDSimplePanel1");
    d.menuName = L("M_YOTEI");
    d.clientSize = {1000, 680};
    d.actions = {
        {&A_ZENGETSU, L("A_ZENGETSU"), S("前月"), S("前月を表示します。"), {}, [this] { MoveMonth(-1); }},
        {&A_YOKUGETSU, L("A_YOKUGETSU"), S("翌月"), S("翌月を表示します。"), {}, [this] { MoveMonth(1); }},
        {&A_READ, L("A_READ"), S("休日読込"), S("隊員の休日（曜日）を読み込みます。"), Qt::Key_F1, [this] { A_READExecute(); }},
        {&A_EDIT, L("A_EDIT"), S("予定切替"), S("選択している日の予定を切り替えます。"), Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_SQL, L("A_SQL"), S("抽出"), S("休日予定表の作成条件を指定します。"), Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_D_KANSEI, L("A_D_KANSEI"), S("日次管制(&D)"), S("日次管制画面を表示します。"), {}, [this] { A_D_KANSEIExecute(); }},
        {&A_SYAIN_INFO, L("A_SYAIN_INFO"), S("隊員(&T)"), S("隊員の登録画面を表示します。"), {},
         [this] { A_SYAIN_INFOExecute(); }},
        {&A_CSV_OUT, L("A_CSV_OUT"), S("テキストファイル出力"), {}, {}, [this] { A_CSV_OUTExecute(); }},
        {&A_EXCEL, L("A_EXCEL"), S("Excel出力"), S("表示している一覧をExcelに書き出します。"), Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_PRINT, L("A_PRINT"), S("印刷"), S("印刷プレビューを表示します。"), Qt::Key_F10,
         [] { TF_ap_kansei::Run(S("休日予定表"), QStringLiteral("A_KINMU_YOTEI")); }},
        {&A_EXECSQL, L("A_EXECSQL"), {}, {}, {}, [this] { A_EXECSQLExecute(); }},
    };
    d.actions += shift::markActions({&A_NON, &A_KYUJITSU, &A_KYUJITSU_FUKA, &A_YUKYU, &A_AM, &A_PM},
                                    [this](const QString &mark) { MarkExecute(mark); });
    d.toolBar = {{L("A_ZENGETSU"), S("前月(&P)")}, {L("A_YOKUGETSU"), S("翌月(&N)")}, {},
                 {L("A_READ"), S("休日読込 ［F1］")}, {L("A_EDIT"), S("予定切替 ［F2］")}, {},
                 {L("A_SQL"), S("抽出 ［F5］")}, {},
                 {L("A_D_KANSEI"), S("日次管制(&D)")}, {L("A_SYAIN_INFO"), S("隊員(&T)")}, {},
                 {L("A_EXCEL"), S("Excel [F8]")}, {L("A_PRINT"), S("印刷 [F10]")}, {},
                 {L("A_CLOSE"), S("閉じる ［F12］")}};
    d.menu = {L("A_ZENGETSU"), L("A_YOKUGETSU"), L("-"), L("A_READ"), L("A_EDIT"), L("-"), L("A_SQL"), L("-"),
              L("A_D_KANSEI"), L("A_SYAIN_INFO"), L("-"), L("A_CSV_OUT"), L("A_EXCEL"), L("A_PRINT"), L("-"),
              L("A_CLOSE")};
    d.gridMenu = {L("A_NON"), L("A_KYUJITSU"), L("A_KYUJITSU_FUKA"), L("A_YUKYU"), L("A_AM"), L("A_PM")};
    d.gridMenuName = L("PM_CAL");
    d.statusPanels = {{&SB_COUNT, L("SB_COUNT"), 120}, {&SB_HINT, {}, 0, S("カレンダーダブルクリックで予定切替")}};
    build(std::move(d), body);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SB_COUNT->setAlignment(Qt::AlignCenter);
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
    if (arrive()) return;
    FirstShowFlg = true;
    Later::run(this, 250, [this] {
        if (!FirstShowFlg) return;
        FirstShowFlg = false;
        A_SQLExecute();
    });
}

void TF_kinmu_yotei::FormActivate()
{
    if (!DM_db_kansei) return;
    Hints::setShowHint(this, MainLink::settings().ShowHints());
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    if (arrive()) return;
    if (m_searched && guards().isActive() && MainLink::settings().RefreshAutomatically())
        requeryKeeping(CurrentSyainId());
}

bool TF_kinmu_yotei::arrive()
{
    if (!DM_db_kansei) return false;
    if (TF_shift *shift = TF_shift::instance(); shift && shift->KinmuYoteiFlg) {
        const ds::ClientDataSet &g = K().CDS_SHIFT_SYAIN;
        const QString guard = g.isActive() && !g.isEmpty() ? g.fieldByName(L("SYAIN_ID")).asString() : QString();
        arriveAt(shift->SelectDate, guard);
        return true;
    }
    if (TF_d_kansei *daily = TF_d_kansei::instance(); daily && daily->KinmuYoteiFlg) {
        const ds::ClientDataSet &rows = K().CDS_D_KANSEI_MEISAI;
        const QString guard = rows.isActive() && !rows.isEmpty() ? rows.fieldByName(L("SYAIN_ID")).asString() : QString();
        const QString category = daily->CB_G_SYOZOKU->currentText();
        if (!category.isEmpty() && category != S("<すべて>") && DM_db_lookup) {
            const QString code =
                DM_db_lookup->CDS_T_G_SYOZOKU.lookup(L("SYOZOKU_NAME"), category, L("SYOZOKU_CD")).toString();
            F_kinmu_yotei_sql->SetUsed(TF_kinmu_yotei_sql::RowGSyozoku, true);
            F_kinmu_yotei_sql->row(TF_kinmu_yotei_sql::RowGSyozoku).edit->setText(code);
        }
        QDate day = DateText::parse(daily->E_DATE->text());
        if (!day.isValid()) day = K().D_KANSEI_DATE.date();
        arriveAt(day, guard);
        return true;
    }
    return false;
}

void TF_kinmu_yotei::arriveAt(const QDate &day, const QString &syainId)
{
    FirstShowFlg = false;
    m_arrived = true;
    const auto done = qScopeGuard([this] { QTimer::singleShot(0, this, [this] { m_arrived = false; }); });
    if (!day.isValid()) return;
    F_kinmu_yotei_sql->SetYearMonth(day.year(), day.month());
    {
        Hourglass wait;
        requeryKeeping(syainId);
    }
    SelectDay(day.day());
    SG1->setFocus();
    enableMonthActions();
    K().SetD_KANSEI_CALLER(TF_d_kansei::menuCaller());
    ACTION_SET();
}

void TF_kinmu_yotei::requeryKeeping(const QString &syainId)
{
    if (!A_EXECSQLExecute()) return;
    m_busy = true;
    if (!syainId.isEmpty()) guards().locate(L("SYAIN_ID"), syainId);
    m_busy = false;
    Timer1->stop();
    LoadMonth();
    ACTION_SET();
}

void TF_kinmu_yotei::enableMonthActions()
{
    m_searched = true;
    for (QAction *a : {A_ZENGETSU, A_YOKUGETSU, A_EXCEL, A_PRINT}) a->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Guard query and the month

void TF_kinmu_yotei::A_SQLExecute()
{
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
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    Timer1->stop();
    g.close();
    QStringList kana;
    QVariantMap kanaParams;
    KanaTabBar::addCondition(kana, kanaParams, L("S.SYAIN_NAME_KANA"), TC_KANA);
    const SqlConditions conditions = F_kinmu_yotei_sql->Conditions();
    g.setCommandText(yotei::guardQuery(conditions, kana.join(QStringLiteral(" AND ")), MainLink::settings().SortByKey()));
    conditions.bindTo(g);
    for (auto it = kanaParams.begin(); it != kanaParams.end(); ++it) g.setParam(it.key(), it.value());
    g.setParam(L("S_DATE"), midnight(first));
    g.open();
    g.first();
    L_KIKAN->setText(S("【") + QString::number(Year) + S("年") + QString::number(Month) + S("月度】"));
    SB_COUNT->setText(QLocale(QLocale::English).toString(g.recordCount()) + S(" 件"));
    if (!QFile::exists(RxDBGrid1->LayoutFile())) MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, L("SYAIN_NAME"));
    return true;
}

QString TF_kinmu_yotei::CurrentSyainId() const
{
    if (!DM_db_kansei) return {};
    const ds::ClientDataSet &g = K().CDS_YOTEI_SYAIN;
    return g.isActive() && !g.isEmpty() ? g.fieldByName(L("SYAIN_ID")).asString() : QString();
}

int TF_kinmu_yotei::SelectedDay() const { return SG1->Row() >= 1 ? Layout.dayAt(SG1->Col(), SG1->Row()) : 0; }

QDate TF_kinmu_yotei::SelectedDate() const
{
    const int day = SelectedDay();
    return day > 0 ? QDate(Year, Month, day) : QDate();
}

QString TF_kinmu_yotei::MarkOf(int day) const { return m_days.value(day).mark; }

void TF_kinmu_yotei::SelectDay(int day)
{
    const auto [c, r] = Layout.cellOf(day);
    if (c >= 0) SG1->SetCurrent(c, r);
}

void TF_kinmu_yotei::LoadMonth()
{
    const int col = SG1->Col(), row = SG1->Row();
    Layout = yotei::monthLayout(Year, Month);
    m_days.clear();
    SG1->ClearCells();
    SG1->SetRowCount(Layout.weeks + 1);
    const QStringList week = {S("日"), S("月"), S("火"), S("水"), S("木"), S("金"), S("土")};
    for (int c = 0; c < 7; ++c) SG1->SetCell(c, 0, week.at(c));
    SizeCells();
    const QString guard = CurrentSyainId();
    const QDate first(Year, Month, 1);
    QHash<QString, int> counts;
    if (!guard.isEmpty() && first.isValid()) {
        const auto open = [&](ds::ClientDataSet &d) {
            d.close();
            d.setParam(L("SYAIN_ID"), guard);
            d.setParam(L("S_DATE"), midnight(first));
            d.setParam(L("E_DATE"), midnight(QDate(Year, Month, first.daysInMonth())));
            d.open();
        };
        ds::ClientDataSet &marks = K().SQLQ_YOTEI;
        open(marks);
        for (marks.first(); !marks.eof(); marks.next())
            m_days[marks.fieldByName(L("YOTEI_DATE")).asDateTime().date().day()].mark =
                marks.fieldByName(L("YOTEI")).asString();
        ds::ClientDataSet &placed = K().SQLQ_YOTEI_GENBA;
        open(placed);
        for (placed.first(); !placed.eof(); placed.next()) {
            const auto v = [&placed](const char *f) { return placed.fieldByName(L(f)).value(); };
            m_days[v("MEISAI_DATE").toDateTime().date().day()].placements
                << yotei::DayPlacement{.CUST_NAME = v("CUST_NAME").toString(),
                                       .GENBA_NAME = v("GENBA_NAME").toString(),
                                       .JOBAN = v("JOBAN"),
                                       .GEBAN = v("GEBAN"),
                                       .cancelled = v("TYUSHI_FLG").toString() == S("中止")};
        }
        placed.close();
        ds::ClientDataSet &count = K().SQLQ_YOTEI_COUNT;
        open(count);
        for (count.first(); !count.eof(); count.next())
            counts[count.fieldByName(L("YOTEI")).asString()] += count.fieldByName(L("SU")).value().toInt();
        count.close();
    }
    for (int r = 1; r <= Layout.weeks; ++r)
        for (int c = 0; c < 7; ++c)
            if (const int day = Layout.dayAt(c, r); day > 0)
                SG1->SetCell(c, r, yotei::cellText(day, m_days.value(day).mark, m_days.value(day).placements));
    if (col < 7 && row >= 1 && row <= Layout.weeks) SG1->SetCurrent(col, row);
    else if (col < 7) SG1->SetCurrent(col, qMin(qMax(row, 1), Layout.weeks));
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
    for (int c = 0; c < 7; ++c) SG1->SetColWidth(c, qMax(w, 20));
    for (int r = 1; r < SG1->RowCount(); ++r) SG1->SetRowHeight(r, qMax(h, 20));
    SG1->SetRowHeight(0, 17);
}

bool TF_kinmu_yotei::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == SG1) {
        if (e->type() == QEvent::Resize) SizeCells();
        else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) ACTION_SET();
    }
    return QWidget::eventFilter(watched, e);
}

void TF_kinmu_yotei::ACTION_SET()
{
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
        ok = mark.isEmpty() ? K().YOTEI_DELETE(guard, midnight(day)) : K().YOTEI_CHANGE(guard, mark, midnight(day));
    }
    if (!ok) Msg::Error(SaveTexts::error(), this);
    LoadMonth();
    SelectDay(day.day());
}

void TF_kinmu_yotei::A_EDITExecute()
{
    const int day = SelectedDay();
    if (!SG1->hasFocus() || CurrentSyainId().isEmpty() || day == 0) return;
    MarkExecute(yotei::nextMark(MarkOf(day)));
}

void TF_kinmu_yotei::A_READExecute()
{
    ds::ClientDataSet &g = guards();
    if (!DM_db_kansei || !g.isActive() || g.isEmpty()) return;
    if (!Msg::Question(S("全隊員の休日を読み込みます。よろしいですか？"), this)) return;
    const QString kept = CurrentSyainId();
    const QDate first(Year, Month, 1);
    bool failed = false;
    {
        Hourglass wait;
        m_busy = true;
        g.disableControls();
        // Every guard's marked days of the month in one read.
        QHash<QString, QSet<int>> marked;
        {
            fb::Query q(K().connection(), QStringLiteral("SELECT SYAIN_ID, YOTEI_DATE FROM T_YOTEI"
                                                         " WHERE YOTEI_DATE BETWEEN :S_DATE AND :E_DATE"));
            q.bind(L("S_DATE"), midnight(first));
            q.bind(L("E_DATE"), midnight(QDate(Year, Month, first.daysInMonth())));
            q.exec();
            while (q.next()) marked[q.value(0).toString()] << q.value(1).toDateTime().date().day();
        }
        for (g.first(); !g.eof() && !failed; g.next()) {
            const QString guard = g.fieldByName(L("SYAIN_ID")).asString();
            std::array<QString, 7> weekdays;
            for (int i = 0; i < 7; ++i) weekdays[i] = g.fieldByName(L(WeekColumns[i])).asString();
            QList<QDateTime> days;
            for (int day : yotei::weekdayReadDays(Year, Month, weekdays, marked.value(guard))) days << midnight(QDate(Year, Month, day));
            failed = !K().YOTEI_INSERT_DAYS(guard, S("休"), days);
        }
        g.locate(L("SYAIN_ID"), kept);
        g.enableControls();
        m_busy = false;
        Timer1->stop();
    }
    if (failed) Msg::Error(SaveTexts::error(), this);
    LoadMonth();
    ACTION_SET();
}

void TF_kinmu_yotei::MoveMonth(int delta)
{
    const QPair<int, int> to = delta < 0 ? yotei::previousMonth(Year, Month) : yotei::nextMonth(Year, Month);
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
    if (!MainLink::mayOpen(L("A_D_KANSEI"))) return;
    QString kanseiId, meisaiId;
    {
        fb::Query q(K().connection(), QStringLiteral("SELECT FIRST 1 KANSEI_ID, MEISAI_ID FROM T_KANSEI_MEISAI"
                                                     " WHERE SYAIN_ID = :SYAIN_ID AND MEISAI_DATE = :MEISAI_DATE"));
        q.bind(L("SYAIN_ID"), guard);
        q.bind(L("MEISAI_DATE"), midnight(day));
        q.exec();
        if (!q.next()) return;
        kanseiId = q.value(0).toString();
        meisaiId = q.value(1).toString();
    }
    bool found = false;
    {
        Hourglass wait;
        found = TF_d_kansei::Jump({.day = day, .caller = S("勤務予定表"), .kanseiId = kanseiId, .meisaiId = meisaiId});
    }
    if (!found) Msg::Error(S("ジャンプに失敗しました。"), TF_d_kansei::instance());
}

void TF_kinmu_yotei::A_SYAIN_INFOExecute()
{
    ds::ClientDataSet &g = guards();
    if (!DM_db_kansei || !g.isActive() || g.isEmpty()) return;
    if (!MainLink::mayOpen(L("A_M_SYAIN"))) {
        Msg::Warning(S("実行する権限がありません。"), this);
        return;
    }
    const QString id = g.fieldByName(L("SYAIN_ID")).asString();
    bool saved = false;
    {
        Hourglass wait;
        TF_syain_sub d(MainLink::window());
        d.SetSyainId(id);
        d.SetSyainCd(g.fieldByName(L("SYAIN_CD")).asString());
        d.SetMode(EditDialog::Mode::Edit);
        {
            NormalCursorWhileModal normal;
            Msg::Exec(&d);
        }
        saved = d.CommitFlg();
    }
    update();
    if (!saved) return;
    if (DM_db_lookup && DM_db_lookup->CDS_T_SYAIN.isActive()) DM_db_lookup->CDS_T_SYAIN.refresh();
    requeryKeeping(id);
}

// ---------------------------------------------------------------------------
// Drawing and exports

void TF_kinmu_yotei::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    const QString text = SG1->Cell(c, r);
    const QFont f = FontMap::font(S("ＭＳ Ｐゴシック"), 9);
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
        const QString mark = MarkOf(day);
        QColor back = palette().color(QPalette::Base);
        switch (yotei::background(mark, c == SG1->Col() && r == SG1->Row() && SG1->hasFocus())) {
        case yotei::Background::Selected: back = setting(&MainSettings::SelectGridColor); break;
        case yotei::Background::MarkColor: back = setting(&MainSettings::MarkColor); break;
        case yotei::Background::GridColor: back = setting(&MainSettings::GridColor); break;
        case yotei::Background::Window: break;
        }
        p.fillRect(rect, back);
        p.setPen(text.contains(S(" 中止")) ? QColor(0xFF, 0, 0) : palette().color(QPalette::Text));
        p.drawText(rect.adjusted(4, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    p.setPen(WinColor::toQColor(MainLink::settings().CaptionPanelColor));
    if (r == 0) {
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (r == SG1->RowCount() - 1) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
    if (c == 6) p.drawLine(rect.topRight(), rect.bottomRight());
    if (c == SG1->Col() && r == SG1->Row() && r >= 1) {
        p.setPen(setting(&MainSettings::SelectGridBorderColor));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TF_kinmu_yotei::A_CSV_OUTExecute()
{
    control::exportGridCsv(*SG1, windowTitle());
}

void TF_kinmu_yotei::A_EXCELExecute()
{
    control::exportGridExcel(*SG1);
}
