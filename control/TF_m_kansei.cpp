// The monthly control: layout, the site strip, the calendar fill and
// painting, month navigation and the actions on a day.
#include "TF_m_kansei.h"

#include "TF_ap_kansei.h"
#include "CalendarGrid.h"
#include "CalendarPaint.h"
#include "CalendarGridSettings.h"
#include "KanseiRules.h"
#include "MonthlyControlLink.h"
#include "Openers.h"
#include "PlacementGuards.h"
#include "Links.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei.h"
#include "TF_kansei_select.h"
#include "TF_kansei_sub.h"
#include "TF_kanseihyo.h"

#include "core/TDM_db_delete.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_genba_sub.h"
#include "platform/FontMap.h"
#include "platform/ImeMode.h"
#include "ui/SaveTexts.h"
#include "ui/ActionButton.h"
#include "ui/CaptionPanel.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"
#include "ui/WindowSetting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The first control window built; instance() casts it back to its class and gives null when there
// is none.
QPointer<QWidget> F_m_kansei;

namespace {

// Dereferences DM_db_kansei without a test, so the data module must exist when this is called.
TDM_db_kansei &K() { return *DM_db_kansei; }
QColor setting(int MainSettings::*member) { return MainLink::settings().Color(member); }
const QString CrLf = QStringLiteral("\r\n");
// "全行出力".
const WindowSetting<bool> mKanseiAllOutput{
    .window = QStringLiteral("F_m_kansei"), .name = QStringLiteral("ALL_OUTPUT_FLG"), .fallback = true};
const char *const WeekColumns[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Accepts a date column as well as a timestamp column; of the latter the time is dropped.
QDate dateOf(const QVariant &v) { return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date(); }
QDateTime midnight(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// An empty string counts as no value, like null.
bool has(const QVariant &v) { return !v.isNull() && !v.toString().isEmpty(); }

}

TF_m_kansei *TF_m_kansei::instance() { return qobject_cast<TF_m_kansei *>(F_m_kansei.data()); }

bool TF_m_kansei::S_LOCK_CHK(fb::Connection &db, const QString &GENBA_ID, const QDateTime &day)
{
    return placement::S_LOCK_CHK(db, GENBA_ID, day);
}
bool TF_m_kansei::K_LOCK_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day)
{
    return placement::K_LOCK_CHK(db, SYAIN_ID, day);
}
bool TF_m_kansei::TAISYOKU_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day)
{
    return placement::TAISYOKU_CHK(db, SYAIN_ID, day);
}

// The order of the steps matters. Settings works on SG1, buildFrame needs the grid as its body,
// and buildSiteStrip creates L_KIKAN, which is filled further down. The month, TodayDate and
// GenbaListFlg must be set before A_CAL_INI, which lays out that month and selects today while the
// flag is on.
TF_m_kansei::TF_m_kansei(QWidget *parent) : GridWindow(parent)
{
    if (!F_m_kansei) F_m_kansei = this;
    m_word = siteWordOrDefault();

    SG1 = new CalendarGrid;
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setToolTip(u"セルダブルクリックで配置実行"_s);
    SG1->SetColCount(7);
    SG1->SetRowCount(2);
    SG1->SetFixed(0, 1);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    // The settings size columns 0 to 6 and the rows from 1 on; row 0 holds the weekday titles and
    // keeps its own height. The last row is asked for at the time of use, because the number of
    // weeks changes with the month.
    Settings = new CalendarGridSettings(
        SG1,
        {.windowName = QStringLiteral("F_m_kansei"),
         .width = {.min = 32, .max = 600, .design = 34, .fallback = 120},
         .height = {.min = 32, .max = 600, .design = 32, .fallback = 62},
         .font = {.min = 6, .max = 12, .design = 9, .fallback = 9},
         .sizedColumns = [] { return qMakePair(0, 6); },
         .sizedRows = [this] { return qMakePair(1, SG1->RowCount() - 1); }},
        this);
    // paintCell reads the font size at each call, so a repaint is enough.
    connect(Settings, &CalendarGridSettings::fontChanged, SG1->viewport(), [this] { SG1->viewport()->update(); });

    auto *options = new QWidget;
    auto *ol = new QHBoxLayout(options);
    ol->setContentsMargins(6, 0, 4, 0);
    CB_ALL_OUTPUT_FLG = new QCheckBox(u"すべて出力(&A)"_s);
    CB_ALL_OUTPUT_FLG->setObjectName(QStringLiteral("CB_ALL_OUTPUT_FLG"));
    CB_ALL_OUTPUT_FLG->setToolTip(u"セルにすべてのデータを出力します。"_s);
    connect(CB_ALL_OUTPUT_FLG, &QCheckBox::clicked, this, &TF_m_kansei::CB_ALL_OUTPUT_FLGClick);
    ol->addWidget(CB_ALL_OUTPUT_FLG);
    ol->addStretch(1);
    ol->addWidget(Settings->bars());

    // No rulers here: the grid stands alone.
    Settings->framed()->setParent(this);
    Settings->framed()->hide();
    buildFrame(SG1);
    addAboveBody(options);
    addAboveBody(buildSiteStrip());
    SG1->show();

    connect(SG1, &CalendarGrid::cellSelected, this, [this] { ACTION_SET(); });
    // Another mouse button also moves the selection, so that the grid's menu acts on the day under
    // the pointer. The title row cannot be selected this way.
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        if (r >= 1) SG1->SetCurrent(c, r);
        ACTION_SET();
    });
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this] {
        if (A_EDIT->isEnabled()) A_EDITExecute();
    });
    connect(SG1, &CalendarGrid::enterPressed, this, [this] {
        if (A_EDIT->isEnabled()) A_EDITExecute();
    });
    useGridMenu(SG1);

    // Display settings, then the flag of all lines ("False" turns it off).
    Settings->Load();
    {
        AllOutputFlg = mKanseiAllOutput.read();
        CB_ALL_OUTPUT_FLG->setChecked(AllOutputFlg);
    }
    TodayDate = MainLink::today();
    CalYear = TodayDate.year();
    CalMonth = TodayDate.month();
    StartDate = QDate(CalYear, CalMonth, 1);
    EndDate = QDate(CalYear, CalMonth, StartDate.daysInMonth());
    L_KIKAN->setText(monthly::periodText(CalYear, CalMonth));
    // The flag has two effects: the first show opens the site picker, and A_CAL_INI selects today.
    // FormShow and JumpTo turn it off when the site comes from an opener.
    GenbaListFlg = true;
    A_CAL_INI();
    ACTION_SET();
}

TF_m_kansei::~TF_m_kansei()
{
    // The data module can be gone before this window, so it is tested before its data sets are
    // closed.
    if (DM_db_kansei) {
        K().CDS_M_KANSEI.close();
        K().CDS_M_KANSEI_MEISAI.close();
    }
    Settings->Save();
    mKanseiAllOutput.write(AllOutputFlg);
    if (F_m_kansei == this) F_m_kansei = nullptr;
}

// ---------------------------------------------------------------------------
// Building

void TF_m_kansei::buildFrame(QWidget *body)
{
    const QString &W = m_word;
    GridWindowDeclaration d;
    d.formName = u"F_m_kansei"_s;
    d.word = u"月次管制"_s;
    d.titleName = u"LMDSimplePanel1"_s;
    d.menuName = u"M_M_KANSEI"_s;
    d.clientSize = {1008, 554};
    d.mnemonicShortcuts = true;
    d.actions = {
        {&A_ZENGETSU, u"A_ZENGETSU"_s, u"前月"_s, u"前月の管制を表示します。"_s, {}, [this] { A_ZENGETSUExecute(); }},
        {&A_YOKUGETSU, u"A_YOKUGETSU"_s, u"翌月"_s, u"翌月の管制を表示します。"_s, {}, [this] { A_YOKUGETSUExecute(); }},
        {&A_HAICHI, u"A_HAICHI"_s, u"配置"_s, u"配置メニューを表示します。"_s, Qt::Key_F1,
         [this] {
             SG1->setFocus();
             if (QToolButton *b = toolButton(u"A_HAICHI"_s)) b->showMenu();
         }},
        {&A_INSERT, u"A_INSERT"_s, u"追加"_s, u"選択している日に配置します。"_s, {}, [this] { A_INSERTExecute(); }},
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"選択している日の配置データを編集します。"_s, Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_DELETE, u"A_DELETE"_s, u"削除"_s, u"選択している配置データを削除します。"_s, {}, [this] { A_DELETEExecute(); }},
        {&A_KAKUTEI, u"A_KAKUTEI"_s, u"配置確定"_s, {}, Qt::Key_F5, [this] { A_KAKUTEIExecute(); }},
        {&A_IKKATSU, u"A_IKKATSU"_s, u"一括配置"_s, u"隊員を一括配置します。"_s, {}, [this] { A_IKKATSUExecute(); }},
        {&A_D_KANSEI, u"A_D_KANSEI"_s, u"日次管制(&D)"_s, u"日次管制画面を表示します。"_s, {}, [this] { A_D_KANSEIExecute(); }},
        {&A_JISSEKI, u"A_JISSEKI"_s, u"実績入力(&J)"_s, u"実績の入力を行います。"_s, {}, [this] { A_JISSEKIExecute(); }},
        {&A_GENBA_INFO, u"A_GENBA_INFO"_s, W + u"(&G)"_s, W + u"の登録画面を表示します"_s, {},
         [this] { A_GENBA_INFOExecute(); }},
        {&A_CUST_INFO, u"A_CUST_INFO"_s, u"契約先(&C)"_s, u"契約先の登録画面を表示します。"_s, {},
         [this] { A_CUST_INFOExecute(); }},
        {&A_GENBA_LIST, u"A_GENBA_LIST"_s, {}, {}, Qt::Key_F4, [this] { A_GENBA_LISTExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { A_EXCELExecute(); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10,
         [] { TF_ap_kansei::Run({.printName = u"月次稼働表"_s, .action = &TF_ap_kansei::A_M_KANSEIExecute}); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, {}, {}, [this] { A_CSV_OUTExecute(); }},
    };
    d.subMenus = {{&PM_HAICHI, u"PM_HAICHI"_s, {},
                   {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"A_IKKATSU"_s, u"-"_s, u"A_KAKUTEI"_s}},
                  {nullptr, u"M_HAICHI"_s, u"配置"_s,
                   {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"A_IKKATSU"_s, u"A_KAKUTEI"_s}}};
    d.toolBar = {{u"A_ZENGETSU"_s, u"前月(&P)"_s}, {u"A_YOKUGETSU"_s, u"翌月(&N)"_s}, {},
                 {u"A_HAICHI"_s, u"配置 ［F1］"_s}, {},
                 {u"A_D_KANSEI"_s, u"日次管制(&D)"_s}, {u"A_JISSEKI"_s, u"実績入力(&J)"_s}, {},
                 {u"A_GENBA_INFO"_s, W + u"(&G)"_s}, {u"A_CUST_INFO"_s, u"契約先(&C)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"A_ZENGETSU"_s, u"A_YOKUGETSU"_s, u"-"_s, u"M_HAICHI"_s, u"-"_s, u"A_D_KANSEI"_s, u"A_JISSEKI"_s, u"-"_s,
              u"A_GENBA_INFO"_s, u"A_CUST_INFO"_s, u"-"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s,
              u"A_CLOSE"_s};
    d.gridMenu = {u"A_INSERT"_s, u"A_EDIT"_s, u"A_DELETE"_s, u"-"_s, u"A_KAKUTEI"_s, u"-"_s, u"A_D_KANSEI"_s};
    d.gridMenuName = u"PM_EDIT"_s;
    d.statusPanels = {{&SB_PANEL0, {}, 100}, {&SB_PANEL1, u"SB_PANEL1"_s, 400},
                      {&SB_PANEL2, {}, 0, u"セルダブルクリックで配置実行"_s}};
    // The flag is cleared after the picker returns, not before: choosing a site there rebuilds the
    // calendar through A_CAL_INI, which still has to select today.
    d.firstShow = [this] {
        if (!GenbaListFlg) return;
        A_GENBA_LISTExecute();
        GenbaListFlg = false;
    };
    build(std::move(d), body);
    A_ZENGETSU->setShortcuts({QKeySequence(QStringLiteral("Alt+P"))});
    A_YOKUGETSU->setShortcuts({QKeySequence(QStringLiteral("Alt+N"))});
    // These wait until a site code has been entered and left; E_GENBA_CDExit, A_MEISAI_OPEN and
    // A_SU_COUNT turn them on, ACTION_SET the daily control.
    for (QAction *a : {A_ZENGETSU, A_YOKUGETSU, A_JISSEKI, A_GENBA_INFO, A_D_KANSEI, A_CUST_INFO, A_EXCEL, A_PRINT})
        a->setEnabled(false);
    // No site yet.
    A_IKKATSU->setEnabled(false);
    // Reached through the tool bar and the grid's menu.
    subMenu(u"M_HAICHI"_s)->menuAction()->setEnabled(false);
    M_M_KANSEI = WindowMenu;
    PM_EDIT = GridMenu;
    SB_SHITA = StatusBar;
    dropDown(u"A_HAICHI"_s, PM_HAICHI);
}

QWidget *TF_m_kansei::buildSiteStrip()
{
    auto *strip = new QWidget;
    auto *l = new QHBoxLayout(strip);
    l->setContentsMargins(4, 3, 8, 3);
    l->setSpacing(2);
    P_GENBA = new CaptionPanel(m_word);
    P_GENBA->setObjectName(QStringLiteral("LMDSimplePanel2"));
    P_GENBA->setFixedSize(70, 22);
    E_GENBA_CD = new QLineEdit;
    E_GENBA_CD->setObjectName(QStringLiteral("E_GENBA_CD"));
    E_GENBA_CD->setMaxLength(10);
    E_GENBA_CD->setFixedWidth(90);
    E_GENBA_CD->setToolTip(m_word + u"のコード番号を入力します。"_s);
    Ime::setMode(E_GENBA_CD, ImeMode::Close);
    // eventFilter needs the focus and Enter events of this field to know when the entry of a code
    // begins and ends.
    E_GENBA_CD->installEventFilter(this);
    // textEdited is emitted for typing but not for setText, so the correction does not call this
    // handler again. setText moves the cursor to the end, hence the saved position: typing b
    // between A and C gives AbC with the cursor at 2, then ABC with the cursor again at 2.
    connect(E_GENBA_CD, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int at = E_GENBA_CD->cursorPosition();
            E_GENBA_CD->setText(t.toUpper());
            E_GENBA_CD->setCursorPosition(at);
        }
    });
    // textChanged is emitted for typing and for setText alike, so a code from the picker or a jump
    // is looked up here too. The calendar is emptied first, which keeps the entries of the former
    // site from standing beside the new code; A_MEISAI_OPEN fills it again when the field is left.
    connect(E_GENBA_CD, &QLineEdit::textChanged, this, [this] {
        A_CAL_INI();
        GENBA_READ();
    });
    BT_GENBA = new QToolButton;
    BT_GENBA->setObjectName(QStringLiteral("BT_GENBA"));
    BT_GENBA->setText(QStringLiteral("..."));
    // A click on the button does not take the focus from the code field by itself, so leaving the
    // field stays under the control of A_GENBA_LISTExecute.
    BT_GENBA->setFocusPolicy(Qt::NoFocus);
    connect(BT_GENBA, &QToolButton::clicked, this, &TF_m_kansei::A_GENBA_LISTExecute);
    E_GENBA_NAME = new QLineEdit;
    E_GENBA_NAME->setObjectName(QStringLiteral("E_GENBA_NAME"));
    E_GENBA_NAME->setReadOnly(true);
    E_GENBA_NAME->setFocusPolicy(Qt::NoFocus);
    E_GENBA_NAME->setMinimumWidth(260);
    P_CUST = new CaptionPanel(u"契約先"_s);
    P_CUST->setObjectName(QStringLiteral("LMDSimplePanel3"));
    P_CUST->setFixedSize(70, 22);
    E_CUST_NAME = new QLineEdit;
    E_CUST_NAME->setObjectName(QStringLiteral("E_CUST_NAME"));
    E_CUST_NAME->setReadOnly(true);
    E_CUST_NAME->setFocusPolicy(Qt::NoFocus);
    E_CUST_NAME->setMinimumWidth(220);
    const QString readOnly = QStringLiteral("QLineEdit { background: %1; }").arg(MainLink::readOnlyColour().name());
    E_GENBA_NAME->setStyleSheet(readOnly);
    E_CUST_NAME->setStyleSheet(readOnly);
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    QFont kf = FontMap::font(u"ＭＳ Ｐゴシック"_s, 14);
    kf.setBold(true);
    L_KIKAN->setFont(kf);
    L_KIKAN->setStyleSheet(QStringLiteral("QLabel { color: navy; }"));
    l->addWidget(P_GENBA);
    l->addWidget(E_GENBA_CD);
    l->addWidget(BT_GENBA);
    l->addWidget(E_GENBA_NAME, 2);
    l->addSpacing(6);
    l->addWidget(P_CUST);
    l->addWidget(E_CUST_NAME, 2);
    l->addStretch(1);
    l->addWidget(L_KIKAN);
    return strip;
}

// ---------------------------------------------------------------------------
// Showing and activation

void TF_m_kansei::FormShow()
{
    SG1->setFocus();
    // Opened by a jump, the site comes from the opener: no picker.
    if (!kansei::pendingMonthlyJump().genbaId.isEmpty()) GenbaListFlg = false;
}

// Follows the code field from entry to exit. FocusIn sets m_codeFocused and switches the site's
// actions off while the code is unsettled; FocusOut runs E_GENBA_CDExit once and clears the flag.
// Methods that load the month themselves clear the flag beforehand, so that the later loss of
// focus does not load it a second time.
bool TF_m_kansei::eventFilter(QObject *o, QEvent *e)
{
    if (o == E_GENBA_CD) {
        if (e->type() == QEvent::FocusIn) {
            m_codeFocused = true;
            E_GENBA_CD->setStyleSheet(
                QStringLiteral("QLineEdit { background: %1; }").arg(setting(&MainSettings::EnterColor).name()));
            Ime::apply(E_GENBA_CD, ImeMode::Close);
            siteActionsOff();
        } else if (e->type() == QEvent::FocusOut) {
            if (m_codeFocused) {
                // Cleared before the call, because E_GENBA_CDExit itself moves the focus to the
                // grid.
                m_codeFocused = false;
                E_GENBA_CDExit();
            }
        } else if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // A code without a site name is unknown, so the picker opens for it. Otherwise the
                // move to the grid causes the FocusOut that loads the month; an empty code takes
                // this way too.
                if (!E_GENBA_CD->text().isEmpty() && E_GENBA_NAME->text().isEmpty()) A_GENBA_LISTExecute();
                else SG1->setFocus();
                // Enter is used up here and does not reach the line edit.
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void TF_m_kansei::keyPressEvent(QKeyEvent *e)
{
    // Up and Down move between the controls outside the grid.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !(e->modifiers() & Qt::AltModifier)
        && focusWidget() != SG1) {
        // True moves forward for Down, false backward for Up. The grid is excepted because it
        // needs the arrows to move between days, and Alt combinations are left to their own
        // handling.
        focusNextPrevChild(e->key() == Qt::Key_Down);
        return;
    }
    QWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// Site

void TF_m_kansei::siteActionsOff()
{
    // E_GENBA_CDExit, together with the A_MEISAI_OPEN it calls, decides which of these come back.
    for (QAction *a : {A_ZENGETSU, A_YOKUGETSU, A_HAICHI, A_JISSEKI, A_GENBA_INFO, A_CUST_INFO, A_INSERT, A_EDIT,
                       A_DELETE, A_IKKATSU, A_KAKUTEI, A_D_KANSEI})
        a->setEnabled(false);
}

// Looks up the site by the exact code and takes over its id, name, customer and weekday marks. The
// results are gathered in locals that start empty, so an empty or unknown code clears the former
// site completely. An empty E_GENBA_NAME is what the other methods take as "no site".
void TF_m_kansei::GENBA_READ()
{
    QString id, name, cust;
    QStringList marks(7);
    if (DM_db_kansei && !E_GENBA_CD->text().isEmpty()) {
        fb::Query q(K().connection(), QStringLiteral("SELECT CUST_ID, GENBA_ID, GENBA_NAME, SUN, MON, TUE, WED, THU, FRI,"
                                                     " SAT FROM T_GENBA WHERE GENBA_CD = :GENBA_CD"));
        q.bind(QStringLiteral("GENBA_CD"), E_GENBA_CD->text());
        q.exec();
        if (q.next()) {
            cust = q.value(0).toString();
            id = q.value(1).toString();
            name = q.value(2).toString();
            // Columns 3 to 9 of the query are SUN to SAT, so marks[0] is Sunday and the index
            // equals the grid column that paintCell asks for.
            for (int i = 0; i < 7; ++i) marks[i] = q.value(3 + i).toString();
        }
    }
    GenbaId = id;
    WeekMarks = marks;
    E_GENBA_NAME->setText(name);
    QString custName;
    // The customer's name comes from the lookup data set, if that is open; otherwise the field
    // stays empty.
    if (!cust.isEmpty() && DM_db_lookup && DM_db_lookup->CDS_T_CUSTMOR.isActive()) {
        ds::ClientDataSet &c = DM_db_lookup->CDS_T_CUSTMOR;
        if (c.locate(QStringLiteral("CUST_ID"), cust)) custName = c.fieldByName(QStringLiteral("CUST_NAME")).asString();
    }
    E_CUST_NAME->setText(custName);
    // An empty id is passed on as well, so the data module does not keep the former site.
    if (DM_db_kansei) K().SetM_KANSEI_GENBA_ID(GenbaId);
}

// Ends the entry of a code. The month is loaded even without a site, which leaves a calendar of
// bare days. The actions that need a site follow the name, while changing the month and the
// outputs are allowed either way.
void TF_m_kansei::E_GENBA_CDExit()
{
    E_GENBA_CD->setStyleSheet(QString());
    A_MEISAI_OPEN();
    const bool site = !E_GENBA_NAME->text().isEmpty();
    for (QAction *a : {A_GENBA_INFO, A_CUST_INFO, A_IKKATSU}) a->setEnabled(site);
    for (QAction *a : {A_HAICHI, A_ZENGETSU, A_YOKUGETSU, A_EXCEL, A_PRINT}) a->setEnabled(true);
}

// Opens the picker with the typed code and turns the chosen id back into a site code. Cancelling
// changes nothing. Writing the code into the field runs GENBA_READ through textChanged; the month
// is loaded afterwards by leaving the field.
void TF_m_kansei::A_GENBA_LISTExecute()
{
    const QString code = E_GENBA_CD->text().toUpper();
    QString chosen;
    bool picked = false;
    {
        // The inner block ends the normal cursor and destroys the picker before the month is
        // loaded.
        NormalCursorWhileModal normal;
        TF_genba_list p(MainLink::window());
        const PickerDialog::Pick pick = p.PickForCode(code);
        picked = pick.chosen;
        if (picked && DM_db_kansei) {
            fb::Query q(K().connection(), QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
            q.bind(QStringLiteral("GENBA_ID"), pick.key);
            q.exec();
            if (q.next()) chosen = q.value(0).toString();
        }
    }
    update();
    if (!picked) return;
    E_GENBA_CD->setText(chosen);
    // With the focus in the code field, moving it to the grid runs E_GENBA_CDExit through
    // eventFilter. Without it no FocusOut would come, so the exit is called directly, with
    // m_codeFocused cleared so that it cannot run twice.
    if (E_GENBA_CD->hasFocus()) {
        SG1->setFocus();
    } else {
        m_codeFocused = false;
        E_GENBA_CDExit();
        SG1->setFocus();
    }
}

// Shows the month of a given day for a given site and selects that day. An invalid day changes
// nothing, while an unknown site id leaves the code empty and the calendar without entries.
void TF_m_kansei::JumpTo(const QString &genbaId, const QDate &day)
{
    if (!DM_db_kansei || !day.isValid()) return;
    Hourglass wait;
    // Neither the picker nor the selection of today may override the site and day of the jump.
    GenbaListFlg = false;
    CalYear = day.year();
    CalMonth = day.month();
    StartDate = QDate(CalYear, CalMonth, 1);
    EndDate = QDate(CalYear, CalMonth, StartDate.daysInMonth());
    QString code;
    {
        fb::Query q(K().connection(), QStringLiteral("SELECT GENBA_CD FROM T_GENBA WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), genbaId);
        q.exec();
        if (q.next()) code = q.value(0).toString();
    }
    // The month is loaded below; a FocusOut from the code field must not start E_GENBA_CDExit as
    // well.
    m_codeFocused = false;
    // setText emits no textChanged when the text stays the same, so in that case the site is read
    // here.
    if (E_GENBA_CD->text() == code) GENBA_READ();
    else E_GENBA_CD->setText(code);
    A_MEISAI_OPEN();
    // Looked up after A_MEISAI_OPEN, which lays out the cells anew and restores the former
    // selection.
    const QPoint at = cellOfDay(day.day());
    if (at.x() >= 0) SG1->SetCurrent(at.x(), at.y());
    const bool site = !E_GENBA_NAME->text().isEmpty();
    for (QAction *a : {A_GENBA_INFO, A_CUST_INFO, A_IKKATSU}) a->setEnabled(site);
    for (QAction *a : {A_HAICHI, A_EXCEL, A_PRINT}) a->setEnabled(true);
    ACTION_SET();
    SG1->setFocus();
}

// ---------------------------------------------------------------------------
// Calendar

const TF_m_kansei::CellData &TF_m_kansei::M_KANSEI_CELL_DATA(int col, int row) const
{
    // Positions outside 0 to 6 give this empty cell, so callers may pass the grid's current
    // position unchecked. It is static because a reference to it is returned.
    static const CellData none;
    if (col < 0 || col > 6 || row < 0 || row > 6) return none;
    return m_cells[index(col, row)];
}

// Searches the week rows, 1 to 6, and gives (-1, -1) for a day that the current month does not
// have. Callers test x before using the result.
QPoint TF_m_kansei::cellOfDay(int day) const
{
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (m_cells[index(c, r)].day == day) return {c, r};
    return {-1, -1};
}

QDate TF_m_kansei::SelectedDate() const
{
    // A blank cell before the first or after the last day has no day number, so the result is an
    // invalid date, which the day actions test for.
    const int d = M_KANSEI_CELL_DATA(SG1->Col(), SG1->Row()).day;
    return d > 0 ? QDate(CalYear, CalMonth, d) : QDate();
}

// Lays out the bare month: weekday titles, day numbers and the day of each cell. Earlier texts,
// shades and the number of rows are dropped, so DAY_CELL_SET has to follow where entries are to be
// seen, and a caller that wants to keep the selection must save it first.
void TF_m_kansei::A_CAL_INI()
{
    m_cells.fill(CellData{});
    SG1->ClearCells();
    SG1->SetRowCount(2);
    SG1->SetRowHeight(0, 18);
    SG1->SetRowHeight(1, Settings->RowHeight());
    for (int c = 0; c < 7; ++c) {
        SG1->SetColWidth(c, Settings->ColWidth());
        // 2 January 2011 was a Sunday, so adding 0 to 6 days gives the titles from Sunday to
        // Saturday.
        SG1->SetCell(c, 0, kanseihyo::weekdayWord(QDate(2011, 1, 2).addDays(c)));
    }
    FirstCol = monthly::firstColumn(CalYear, CalMonth);
    const int last = QDate(CalYear, CalMonth, 1).daysInMonth();
    for (int d = 1; d <= last; ++d) {
        const QPoint at = monthly::cellOf(FirstCol, d);
        // Rows are added as the days reach them. A February of 28 days starting on a Sunday needs
        // four week rows; a month of 31 days starting on a Saturday needs 6 + 31 = 37 cells and so
        // six.
        if (at.y() >= SG1->RowCount()) {
            SG1->SetRowCount(at.y() + 1);
            SG1->SetRowHeight(at.y(), Settings->RowHeight());
        }
        SG1->SetCell(at.x(), at.y(), QString::number(d));
        m_cells[index(at.x(), at.y())].day = d;
        // Today is selected until the first site has been settled; after that the user's selection
        // counts.
        if (GenbaListFlg && QDate(CalYear, CalMonth, d) == TodayDate) SG1->SetCurrent(at.x(), at.y());
    }
    SG1->viewport()->update();
}

// Loads the month of the current site into three maps keyed by day of the month: duty records,
// placement rows and the number of guidance entries. The key is unambiguous because StartDate and
// EndDate span one month. The maps are emptied first, which also ends the validity of pointers
// obtained from record().
void TF_m_kansei::readMonth()
{
    m_records.clear();
    m_rows.clear();
    m_guidance.clear();
    if (!DM_db_kansei) return;
    ds::ClientDataSet &k = K().CDS_M_KANSEI, &m = K().CDS_M_KANSEI_MEISAI;
    for (ds::ClientDataSet *d : {&k, &m}) {
        // Closed and opened again so that the new parameters are used. Controls are disabled while
        // the loops below step through the records; the enableControls calls after the loops must
        // match them.
        d->close();
        d->setParam(QStringLiteral("GENBA_ID"), GenbaId);
        d->setParam(QStringLiteral("S_DATE"), midnight(StartDate));
        d->setParam(QStringLiteral("E_DATE"), midnight(EndDate));
        d->open();
        d->disableControls();
    }
    const auto v = [](ds::ClientDataSet &d, const char *f) { return d.fieldByName(QString::fromLatin1(f)).value(); };
    for (k.first(); !k.eof(); k.next()) {
        monthly::Record r;
        r.KANSEI_ID = v(k, "KANSEI_ID").toString();
        r.YOTEI_SU = v(k, "YOTEI_SU").toInt();
        r.FUSOKU_SU = v(k, "FUSOKU_SU").toInt();
        r.TYUSHI_FLG = v(k, "TYUSHI_FLG").toString();
        r.K_KAKUTEI_FLG = v(k, "K_KAKUTEI_FLG").toString();
        r.BIKOU = v(k, "BIKOU").toString();
        r.JOBAN = v(k, "JOBAN");
        r.GEBAN = v(k, "GEBAN");
        r.S_SUMI_FLG = v(k, "S_SUMI_FLG");
        // A day can have several records, hence a list per day; chooseRecord asks which one is
        // meant.
        m_records[dateOf(v(k, "KANSEI_DATE")).day()] << r;
    }
    for (m.first(); !m.eof(); m.next()) {
        monthly::Row r;
        r.KANSEI_ID = v(m, "KANSEI_ID").toString();
        r.SYAIN_NAME = v(m, "SYAIN_NAME").toString();
        r.MINARAI_FLG = v(m, "MINARAI_FLG").toString();
        r.TYUSHI_FLG = v(m, "TYUSHI_FLG").toString();
        r.JOBAN = v(m, "JOBAN");
        r.GEBAN = v(m, "GEBAN");
        r.BIKOU = v(m, "BIKOU").toString();
        // Set when both pattern ids are present; one alone does not count.
        r.patterns = has(v(m, "S_PATTERN_ID")) && has(v(m, "K_PATTERN_ID"));
        m_rows[dateOf(v(m, "MEISAI_DATE")).day()] << r;
    }
    for (ds::ClientDataSet *d : {&k, &m}) {
        d->first();
        d->enableControls();
    }
    // The upper bound is the day after EndDate and excluded, so an entry with a time on the last
    // day still counts: for April that is before 1 May, 0:00.
    fb::Query q(K().connection(), QStringLiteral("SELECT SHIDO_DATE FROM T_SHIDO_K WHERE GENBA_ID = :GENBA_ID"
                                                 " AND SHIDO_DATE >= :S_DATE AND SHIDO_DATE < :E_DATE"));
    q.bind(QStringLiteral("GENBA_ID"), GenbaId);
    q.bind(QStringLiteral("S_DATE"), midnight(StartDate));
    q.bind(QStringLiteral("E_DATE"), midnight(EndDate.addDays(1)));
    q.exec();
    while (q.next()) ++m_guidance[dateOf(q.value(0)).day()];
}

// Reloads the month and redraws the calendar. readMonth comes first because DAY_CELL_SET builds
// its texts from the maps, and A_CAL_INI comes before DAY_CELL_SET because that finds its cell by
// the day numbers set there.
void TF_m_kansei::A_MEISAI_OPEN()
{
    Hourglass wait;
    // Saved before A_CAL_INI cuts the grid down to two rows.
    const int col = SG1->Col(), row = SG1->Row();
    L_KIKAN->setText(monthly::periodText(CalYear, CalMonth));
    readMonth();
    A_CAL_INI();
    for (int d = 1; d <= StartDate.daysInMonth(); ++d) DAY_CELL_SET(d);
    // The same cell is selected again, not the same date. A shorter month limits the row: row 6 of
    // a six-week month becomes row 5 in a five-week one.
    SG1->SetCurrent(col, std::min(row, SG1->RowCount() - 1));
    A_SU_COUNT();
    A_ZENGETSU->setEnabled(true);
    A_YOKUGETSU->setEnabled(true);
    ACTION_SET();
    SG1->setFocus();
}

// Rewrites the text and the shading values of one day from the maps; it reads nothing from the
// database. A day without records gets empty lists, and a day outside the month is skipped.
void TF_m_kansei::DAY_CELL_SET(int day)
{
    const QPoint at = cellOfDay(day);
    if (at.x() < 0) return;
    const monthly::DayCell cell = monthly::dayCell(day, m_records.value(day), m_rows.value(day), AllOutputFlg,
                                                   m_word, m_guidance.value(day));
    CellData &e = m_cells[index(at.x(), at.y())];
    e.shortage = cell.shortage;
    e.results = cell.results ? 1 : 0;
    SG1->SetCell(at.x(), at.y(), cell.text);
}

// Sums up the month for the status bar straight from the tables, not from the maps. Cancelled
// placements are counted from the rows in T_KANSEI_MEISAI, since the sums over T_KANSEI do not
// give them.
void TF_m_kansei::A_SU_COUNT()
{
    if (!DM_db_kansei) return;
    Hourglass wait;
    qint64 planned = 0, placed = 0, cancelled = 0;
    {
        fb::Query q(K().connection(), QStringLiteral("SELECT SUM(YOTEI_SU), SUM(HAICHI_SU) FROM T_KANSEI"
                                                     " WHERE GENBA_ID = :GENBA_ID AND KANSEI_DATE BETWEEN :S_DATE AND :E_DATE"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.bind(QStringLiteral("S_DATE"), midnight(StartDate));
        q.bind(QStringLiteral("E_DATE"), midnight(EndDate));
        q.exec();
        // For a site without records the sums are null, which toLongLong turns into 0.
        if (q.next()) {
            planned = q.value(0).toLongLong();
            placed = q.value(1).toLongLong();
        }
    }
    {
        fb::Query q(K().connection(), QStringLiteral("SELECT COUNT(*) FROM T_KANSEI_MEISAI WHERE GENBA_ID = :GENBA_ID"
                                                     " AND MEISAI_DATE BETWEEN :S_DATE AND :E_DATE AND TYUSHI_FLG = :TYUSHI"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.bind(QStringLiteral("S_DATE"), midnight(StartDate));
        q.bind(QStringLiteral("E_DATE"), midnight(EndDate));
        q.bind(QStringLiteral("TYUSHI"), kansei::Cancelled);
        q.exec();
        if (q.next()) cancelled = q.value(0).toLongLong();
    }
    SB_PANEL1->setText(monthly::countsText(planned, placed, cancelled));
    // Entering results needs at least one placement and a registered handler to open the window.
    A_JISSEKI->setEnabled(placed != 0 && bool(control::links().openSiteResults));
}

// A day action needs a known site, a row below the titles and a cell with text. Days of the month
// always have their number as text, so an empty cell is one outside the month.
bool TF_m_kansei::dayActionReady() const
{
    return !E_GENBA_NAME->text().isEmpty() && SG1->Row() >= 1 && !SG1->Cell(SG1->Col(), SG1->Row()).isEmpty();
}

// Must run after each change of site, selection or calendar, because the state depends on all
// three.
void TF_m_kansei::ACTION_SET()
{
    const bool on = dayActionReady();
    for (QAction *a : {A_INSERT, A_EDIT, A_DELETE, A_KAKUTEI}) a->setEnabled(on);
    A_D_KANSEI->setEnabled(on);
}

void TF_m_kansei::A_ZENGETSUExecute()
{
    const QDate d = monthly::previousMonth(CalYear, CalMonth);
    CalYear = d.year();
    CalMonth = d.month();
    // The date is used as the lower bound of the month as it stands, so previousMonth has to give
    // the first day. EndDate follows from the length of the month: 29 for February 2024.
    StartDate = d;
    EndDate = QDate(CalYear, CalMonth, d.daysInMonth());
    A_MEISAI_OPEN();
}

void TF_m_kansei::A_YOKUGETSUExecute()
{
    const QDate d = monthly::nextMonth(CalYear, CalMonth);
    CalYear = d.year();
    CalMonth = d.month();
    StartDate = d;
    EndDate = QDate(CalYear, CalMonth, d.daysInMonth());
    A_MEISAI_OPEN();
}

void TF_m_kansei::CB_ALL_OUTPUT_FLGClick()
{
    // Ignores the box until the window is visible. The constructor's setChecked emits no clicked
    // signal and does not come here.
    if (!isVisible()) return;
    AllOutputFlg = CB_ALL_OUTPUT_FLG->isChecked();
    // The texts of the whole month depend on the flag, so the month is built anew.
    A_MEISAI_OPEN();
}

// ---------------------------------------------------------------------------
// Painting

void TF_m_kansei::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    // Draws one cell completely, background first, then the text lines, then the frames, which
    // would be covered if they were drawn before the fill. CalendarGrid calls this through
    // drawCell.
    const QString text = SG1->Cell(c, r);
    QFont f = FontMap::font(u"ＭＳ Ｐゴシック"_s, 12);
    f.setPointSize(Settings->FontSize());
    p.setFont(f);
    const QFontMetrics fm(f);
    if (r == 0) {
        calendarpaint::titleCell(p, rect, text);
    } else {
        const CellData &e = M_KANSEI_CELL_DATA(c, r);
        // The selected day is highlighted while the grid has the focus and shows its ordinary
        // shade otherwise.
        const bool selected = c == SG1->Col() && r == SG1->Row() && SG1->hasFocus();
        QColor back;
        // monthly::shadeOf settles which state wins; here the result is merely turned into a
        // colour of the settings or the palette.
        switch (monthly::shadeOf(selected, e.results == 1, e.shortage, WeekMarks.value(c), !text.isEmpty())) {
        case kanseihyo::Shade::Selected: back = setting(&MainSettings::SelectGridColor); break;
        case kanseihyo::Shade::Results: back = setting(&MainSettings::JissekiSumiColor); break;
        case kanseihyo::Shade::Grid: back = setting(&MainSettings::GridColor); break;
        case kanseihyo::Shade::Mark: back = setting(&MainSettings::MarkColor); break;
        case kanseihyo::Shade::Plain: back = palette().color(QPalette::Base); break;
        }
        p.fillRect(rect, back);
        QColor ink = palette().color(QPalette::Text);
        // The ink follows the marks in the text itself: red for a cancellation, blue for a
        // confirmation. A cell with both is red. The spaces are part of the search, full-width in
        // the first and half-width in the second.
        if (text.contains(u"　中止"_s)) ink = QColor(0xFF, 0, 0);
        else if (text.contains(u" 確定"_s)) ink = QColor(0, 0, 0xFF);
        p.setPen(ink);
        int y = rect.top() + 2;
        // Lines are drawn until the next one would start below the cell. In a cell 62 high with
        // lines of 15 they start at 2, 17, 32 and 47; the next, at 62, is past the bottom at 61.
        // The fourth line is drawn and the rest left out.
        for (const QString &line : text.split(CrLf)) {
            p.drawText(QPoint(rect.left() + 4, y + fm.ascent()), line);
            y += fm.height();
            if (y > rect.bottom()) break;
        }
    }
    calendarpaint::frames(p, *SG1, c, r, rect);
}

// ---------------------------------------------------------------------------
// Day actions

const monthly::Record *TF_m_kansei::record(int day, const QString &kanseiId) const
{
    // Searches the stored list and not a copy, because a pointer into it is returned. That pointer
    // is valid until the next readMonth.
    const auto it = m_records.constFind(day);
    if (it == m_records.constEnd()) return nullptr;
    for (const monthly::Record &k : *it)
        if (k.KANSEI_ID == kanseiId) return &k;
    return nullptr;
}

// Finds the record a day action applies to: an empty id without records, the single one without
// asking, otherwise the user's choice. Callers stop on a missing value and on an empty id alike.
std::optional<QString> TF_m_kansei::chooseRecord(const QDate &day)
{
    const QList<monthly::Record> records = m_records.value(day.day());
    if (records.isEmpty()) return QString();
    if (records.size() == 1) return records.first().KANSEI_ID;
    NormalCursorWhileModal normal;
    return TF_kansei_select::Choose(GenbaId, day, this);
}

// Brings one day up to date after a change. The maps are read anew for the month, but a single
// cell is rewritten and A_CAL_INI is not run, so the selection stays where it is.
void TF_m_kansei::refreshDay(int day)
{
    readMonth();
    DAY_CELL_SET(day);
    A_SU_COUNT();
    SG1->viewport()->update();
    ACTION_SET();
}

// Opens the form for a new record on the selected day, with the customer, the needed number and
// the times taken from the site. A locked site is refused before the form appears.
void TF_m_kansei::A_INSERTExecute()
{
    if (!dayActionReady()) return;
    const QDate d = SelectedDate();
    if (!d.isValid()) return;
    if (S_LOCK_CHK(K().connection(), GenbaId, midnight(d))) {
        Msg::Warning(u"この"_s + m_word + u"はロックされています。"_s + CrLf + u"ロックを解除しないと追加できません。"_s, this);
        return;
    }
    QString cust;
    // These stay null if the site has no row or no value; the needed number is then passed as 0.
    QVariant needed, start, end;
    {
        fb::Query q(K().connection(), QStringLiteral("SELECT CUST_ID, HITSUYO_SU, START_TIME, END_TIME FROM T_GENBA"
                                                     " WHERE GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.exec();
        if (q.next()) {
            cust = q.value(0).toString();
            needed = q.value(1);
            start = q.value(2);
            end = q.value(3);
        }
    }
    bool saved = false;
    {
        // The normal cursor is limited to the time the form is open.
        NormalCursorWhileModal normal;
        saved = TF_kansei_sub::openNew(GenbaId, cust, midnight(d), start.toDateTime(), end.toDateTime(),
                                       needed.toInt(), MainLink::window());
    }
    update();
    if (saved) refreshDay(d.day());
}

void TF_m_kansei::A_EDITExecute()
{
    if (!dayActionReady()) return;
    const QDate d = SelectedDate();
    if (!d.isValid()) return;
    // A day without a record has nothing to edit, so a double-click or Enter there starts a new
    // one.
    if (m_records.value(d.day()).isEmpty()) {
        A_INSERTExecute();
        return;
    }
    const std::optional<QString> id = chooseRecord(d);
    if (!id || id->isEmpty()) return;
    bool saved = false;
    {
        NormalCursorWhileModal normal;
        saved = TF_kansei_sub::openRecord(*id, {}, {}, MainLink::window());
    }
    update();
    if (saved) refreshDay(d.day());
}

// Deletes one record after a chain of checks: the billing mark, the confirmation, then existing
// results. The question comes last, so the user is not asked about a record that would be refused
// anyway.
void TF_m_kansei::A_DELETEExecute()
{
    if (!dayActionReady()) return;
    const QDate d = SelectedDate();
    if (!d.isValid() || m_records.value(d.day()).isEmpty()) return;
    const std::optional<QString> id = chooseRecord(d);
    if (!id || id->isEmpty()) return;
    // The id comes from a choice, so the record is looked up again for its marks; if the loaded
    // month no longer has it, nothing is done.
    const monthly::Record *k = record(d.day(), *id);
    if (!k) return;
    fb::Connection &db = K().connection();
    if (placement::billingMarked(db, k->S_SUMI_FLG)) {
        Msg::Warning(u"このデータはロックされています。\r\nロックを解除しないと削除できません。"_s, this);
        update();
        return;
    }
    if (!k->K_KAKUTEI_FLG.isEmpty()) {
        Msg::Error(TF_kanseihyo::confirmedDeleteText(), this);
        update();
        return;
    }
    if (DM_db_delete && DM_db_delete->CHK_KANSEI_DELETE(*id)) {
        Msg::Error(TF_kanseihyo::resultsDeleteText(), this);
        update();
        return;
    }
    if (!Msg::Question(TF_kanseihyo::dayText(d) + u" のデータを削除してよろしいですか？"_s, this)) {
        update();
        return;
    }
    if (!K().KANSEI_DELETE(*id)) {
        Msg::Error(SaveTexts::error(), this);
        update();
        return;
    }
    refreshDay(d.day());
}

// Switches the confirmation of a record: an unconfirmed one is confirmed, a confirmed one is
// released after a question. A shortage of guards asks once more, but when confirming only.
void TF_m_kansei::A_KAKUTEIExecute()
{
    if (!dayActionReady()) return;
    const QDate d = SelectedDate();
    if (!d.isValid()) return;
    // Marks set meanwhile elsewhere are seen by the checks.
    readMonth();
    if (m_records.value(d.day()).isEmpty()) return;
    const std::optional<QString> id = chooseRecord(d);
    if (!id || id->isEmpty()) return;
    // Taken after the readMonth above, which would have made an earlier pointer invalid; it must
    // not be used past the readMonth below.
    const monthly::Record *k = record(d.day(), *id);
    if (!k) return;
    if (placement::billingMarked(K().connection(), k->S_SUMI_FLG)) {
        Msg::Warning(u"このデータはロックされています。\r\nロックを解除しないと編集できません。"_s, this);
        update();
        return;
    }
    // Kept as a value: it chooses the question and tells KANSEI_KAKUTEI which state the record
    // had.
    const bool confirmed = !k->K_KAKUTEI_FLG.isEmpty();
    if (confirmed) {
        if (!Msg::Question(TF_kanseihyo::undoConfirmText(), this)) {
            update();
            return;
        }
    } else if (k->FUSOKU_SU > 0 && !Msg::Question(TF_kanseihyo::shortQuestionText(), this)) {
        update();
        return;
    }
    bool ok = false;
    {
        Hourglass wait;
        ok = K().KANSEI_KAKUTEI(*id, confirmed);
    }
    if (!ok) {
        Msg::Error(SaveTexts::error(), this);
        update();
        return;
    }
    // The mark is part of the cell's text, so the month is read again before the cell is
    // rewritten.
    readMonth();
    DAY_CELL_SET(d.day());
    SG1->viewport()->update();
    K().FLG_MODIFY();
}

void TF_m_kansei::A_D_KANSEIExecute()
{
    // Tests the cell and not the site, since the daily control opens for a date. The right to open
    // it is checked before anything is shown.
    if (SG1->Row() < 1 || SG1->Cell(SG1->Col(), SG1->Row()).isEmpty()) return;
    if (!MainLink::mayOpen(QStringLiteral("A_D_KANSEI"))) return;
    const QDate d = SelectedDate();
    if (!d.isValid()) return;
    Hourglass wait;
    TF_d_kansei::Jump({.day = d, .caller = u"月次管制"_s, .genbaId = GenbaId});
}

void TF_m_kansei::A_JISSEKIExecute()
{
    // openSiteResults is a link set elsewhere and may be empty, so it is tested before the call.
    // The results are entered for the whole month shown, with no single record given.
    if (!MainLink::mayOpen(QStringLiteral("A_JISSEKI_GENBA")) || GenbaId.isEmpty() || !control::links().openSiteResults)
        return;
    const bool saved = control::links().openSiteResults({.genbaId = GenbaId, .start = midnight(StartDate),
                                                         .end = midnight(EndDate), .kanseiId = QString()});
    update();
    if (saved) {
        A_CAL_INI();
        GENBA_READ();
    }
}

void TF_m_kansei::A_GENBA_INFOExecute()
{
    if (E_GENBA_NAME->text().isEmpty()) return;
    // Reports whether the form saved; a cancelled form leaves the calendar as it is.
    const bool saved = TF_genba_sub::open(GenbaId, E_GENBA_CD->text(), {}, {}, MainLink::window());
    update();
    if (saved) {
        A_CAL_INI();
        // The name, the customer and the weekday marks may have changed, so the site is read again
        // under the same code.
        GENBA_READ();
    }
}

void TF_m_kansei::A_CUST_INFOExecute()
{
    if (E_CUST_NAME->text().isEmpty()) return;
    QString custId, custCd;
    {
        // GENBA_READ does not keep the customer's id, so it is read here from the site. The outer
        // join still gives the id when T_CUSTMOR has no matching row; the code is then empty.
        fb::Query q(K().connection(), QStringLiteral("SELECT G.CUST_ID, C.CUST_CD FROM T_GENBA G LEFT OUTER JOIN"
                                                     " T_CUSTMOR C ON G.CUST_ID = C.CUST_ID WHERE G.GENBA_ID = :GENBA_ID"));
        q.bind(QStringLiteral("GENBA_ID"), GenbaId);
        q.exec();
        if (q.next()) {
            custId = q.value(0).toString();
            custCd = q.value(1).toString();
        }
    }
    const bool saved = TF_custmor_sub::open(custId, custCd, MainLink::window());
    update();
    if (saved) {
        A_CAL_INI();
        GENBA_READ();
    }
}

void TF_m_kansei::A_CSV_OUTExecute()
{
    // The grid is handed over with the texts last set by DAY_CELL_SET, and the window title goes
    // with it.
    control::exportGridCsv(*SG1, windowTitle());
}

void TF_m_kansei::A_EXCELExecute()
{
    control::exportGridExcel(*SG1);
}

#include "moc_TF_m_kansei.cpp"
