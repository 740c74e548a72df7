/*
 * Shows one site's profit ledger: a card of the site's fields beside two tabs, the months grid and
 * the guards grid. A run fills datasets owned by DM_db_syukei; the grids are bound to two of them,
 * while showCard copies CDS_GENBA into the card after each run. The condition dialog, a drill-down
 * and the automatic refresh all compute through computeBusy, which holds BusyFlg and turns an
 * error into false. The conditions are read from F_sql, so a drill-down first writes its own into
 * that dialog. A_EXCEL and A_PRINT start disabled and are released after a successful run.
 */
#include "TF_genba_daityo.h"

#include "IssuedChoice.h"
#include "TF_genba_daityo_shiki.h"
#include "TF_genba_daityo_sql.h"

#include "core/TDM_db_m.h"
#include "core/dataset/ControlsFrozen.h"
#include "platform/FontMap.h"
#include "reports/TDM_db_syukei.h"
#include "ui/CaptionPanel.h"
#include "ui/FramedGridDelegate.h"
#include "ui/Later.h"
#include "ui/MainHelpers.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_genba_daityo;
// Shared by all ledgers and not cleared after use: whether it applies is asked of active() at each
// show and activation.
TF_genba_daityo::DrillDown TF_genba_daityo::drillDown;
// May stay empty, so enablePrints and A_PRINTExecute both test it before use.
std::function<void(TF_genba_daityo &)> TF_genba_daityo::printLedger;

namespace {

// The first text is both the field name in CDS_GENBA and the key in Days, the second the label in
// UTF-8. The array's order is the order of the boxes on the card.
const char *const daityoDays[][2] = {{"SUN", "日"}, {"MON", "月"}, {"TUE", "火"}, {"WED", "水"},
                                     {"THU", "木"}, {"FRI", "金"}, {"SAT", "土"}};

// A width of 0 leaves the box free to fill its column.
QLineEdit *daityoBox(const QString &field, int width = 0)
{
    auto *e = new QLineEdit;
    e->setObjectName(u"DBE_"_s + field);
    e->setReadOnly(true);
    if (width) e->setFixedWidth(width);
    return e;
}

CaptionPanel *daityoCaption(const QString &text)
{
    auto *c = new CaptionPanel(text);
    c->setFixedSize(80, 22);
    return c;
}

}

// Falls back to a fixed word while DM_db_m does not exist. The window reads it when it is built,
// so a later change of the word appears in the next ledger opened.
QString TF_genba_daityo::siteWord() { return DM_db_m ? DM_db_m->siteWord() : u"業務"_s; }

TF_genba_daityo::TF_genba_daityo(QWidget *parent) : GridWindow(parent)
{
    // The first ledger keeps the global pointer; being a QPointer, it turns null by itself when
    // that window is destroyed.
    if (!F_genba_daityo) F_genba_daityo = this;
    const QString word = siteWord();
    // The condition dialog first, owned by the main window, freed with the ledger.
    F_sql = new TF_genba_daityo_sql(MainLink::window());

    // These two actions are made by hand because they are not part of the declaration below, so
    // they get no button or menu entry from it.
    A_EXECSQL = new QAction(this);
    A_EXECSQL->setObjectName(u"A_EXECSQL"_s);
    connect(A_EXECSQL, &QAction::triggered, this, [this] { A_EXECSQLExecute(); });
    A_SYAIN_OPEN = new QAction(this);
    A_SYAIN_OPEN->setObjectName(u"A_SYAIN_OPEN"_s);
    connect(A_SYAIN_OPEN, &QAction::triggered, this, [this] { A_SYAIN_OPENExecute(); });

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(u"PageControl1"_s);
    RxDBGrid1 = new TMultiTitleRxDBGrid;
    RxDBGrid1->setObjectName(u"RxDBGrid1"_s);
    RxDBGrid2 = new TMultiTitleRxDBGrid;
    RxDBGrid2->setObjectName(u"RxDBGrid2"_s);
    PageControl1->addTab(RxDBGrid1, u"売上高(&S)"_s);
    PageControl1->addTab(RxDBGrid2, u"従事した隊員(&T)"_s);
    PageControl1->widget(0)->setObjectName(u"TS_SEIKYU"_s);

    auto *body = new QWidget;
    auto *split = new QHBoxLayout(body);
    split->setContentsMargins(4, 4, 4, 4);
    split->addWidget(buildCard());
    split->addWidget(PageControl1, 1);

    GridWindowDeclaration d;
    d.formName = u"F_genba_daityo"_s;
    d.word = word + u"台帳"_s;
    d.deleteOnClose = true;
    d.actions = {
        {&A_SQL, u"A_SQL"_s, u"抽出"_s, u"表示する"_s + word + u"を選択します。"_s, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_SHIKI, u"A_SHIKI"_s, u"計算式"_s, u"計算式を表示します。"_s, Qt::Key_F7, [this] { A_SHIKIExecute(); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { ExportGrid(true); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10, [this] { A_PRINTExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, QString(), {}, [this] { ExportGrid(false); }},
    };
    d.toolBar = {{u"A_SQL"_s, u"抽出 ［F5］"_s}, {u"A_SHIKI"_s, u"計算式 ［F7］"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"A_SQL"_s, u"-"_s, u"A_SHIKI"_s, u"-"_s, u"A_PRINT"_s, u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"A_SHIKI"_s};
    d.firstShow = [this] { A_SQLExecute(); };
    // The declaration carries the addresses of the action members, which are null until build has
    // run. Anything that touches A_EXCEL or A_PRINT therefore has to come after this call.
    build(std::move(d), body);
    useGridMenu(RxDBGrid1);
    useGridMenu(RxDBGrid2);
    A_EXCEL->setEnabled(false);
    A_PRINT->setEnabled(false);

    // The data module must exist before a ledger is built: the grids are bound to its datasets
    // here, before any of them has been opened for this window.
    TDM_db_syukei &m = *DM_db_syukei;
    setUpGrid(RxDBGrid1,
              {{.fieldName = u"TSUKI"_s, .title = u"月"_s, .width = 60, .titleAlignment = Qt::AlignCenter,
                .alignment = Qt::AlignCenter},
               {.fieldName = u"S_NINKU"_s, .title = u"人工売上"_s, .width = 70},
               {.fieldName = u"S_BETTO"_s, .title = u"資機材売上"_s, .width = 70},
               {.fieldName = u"SEIKYU"_s, .title = u"請求金額"_s, .width = 70},
               {.fieldName = u"SEIKYU_NEBIKI"_s, .title = u"請求値引"_s, .width = 70},
               {.fieldName = u"KYUYO"_s, .title = u"給与"_s, .width = 70},
               {.fieldName = u"G_BETTO"_s, .title = u"資機材原価"_s, .width = 70},
               {.fieldName = u"GENKA"_s, .title = u"原価"_s, .width = 70},
               {.fieldName = u"RIEKI"_s, .title = u"粗利益"_s, .width = 70}},
              &m.CDS_DAITYO_TMP, u"F_genba_daityo1"_s);
    setUpGrid(RxDBGrid2,
              {{.fieldName = u"SYAIN_CD"_s, .title = u"コードNo"_s, .width = 80, .titleAlignment = Qt::AlignCenter},
               {.fieldName = u"SYAIN_NAME"_s, .title = u"隊員"_s, .width = 120},
               {.fieldName = u"SYOZOKU_NAME"_s, .title = u"所属"_s, .width = 90},
               {.fieldName = u"S_DATE"_s, .title = u"開始日"_s, .width = 85},
               {.fieldName = u"E_DATE"_s, .title = u"終了日"_s, .width = 85},
               {.fieldName = u"NISSU"_s, .title = u"日数"_s, .width = 50},
               {.fieldName = u"KYUYO"_s, .title = u"給与"_s, .width = 75}},
              &m.CDS_GENBA_SYAIN, u"F_genba_daityo2"_s);
    // Sorting by title is connected for the guards alone; the months keep the order the
    // computation gives them.
    connect(RxDBGrid2, &TMultiTitleRxDBGrid::TitleBtnClick, this,
            [this](int, const QString &field) { TitleBtnClick(field); });
    // Ctrl+Delete does nothing here.
    for (QWidget *g : {static_cast<QWidget *>(RxDBGrid1), static_cast<QWidget *>(RxDBGrid2)})
        g->addAction([g] {
            // An action without a handler takes the key before the grid can act on it. The widget
            // context limits it to the focused grid, so the same shortcut on both grids is not
            // ambiguous.
            auto *a = new QAction(g);
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
            a->setShortcutContext(Qt::WidgetShortcut);
            return a;
        }());
    resize(1000, 640);
}

TF_genba_daityo::~TF_genba_daityo()
{
    // The datasets outlive the window. Closing them keeps the next ledger from starting with this
    // site's rows and from passing the isActive test in FormActivate. The module itself may
    // already be gone when the program ends.
    if (DM_db_syukei) {
        DM_db_syukei->CDS_GENBA.close();
        DM_db_syukei->CDS_GENBA_SYAIN.close();
        DM_db_syukei->CDS_DAITYO_TMP.close();
    }
    delete F_sql;
}

// Builds the card row by row; the local lambdas share the running row number. Each box is filed in
// Card under its field name, and showCard fills whatever it finds there, so a new field needs just
// one more line here.
QWidget *TF_genba_daityo::buildCard()
{
    auto *card = new QWidget;
    card->setObjectName(u"P_CARD"_s);
    card->setFixedWidth(360);
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    int row = 0;

    L_END_FLG = new QLabel;
    L_END_FLG->setObjectName(u"DBT_END_FLG"_s);
    QFont big = L_END_FLG->font();
    // A font set in points reports a pixel size of -1, so the size grows in the unit the font
    // uses: 12 px becomes 20 px, 9 pt becomes 15 pt.
    if (big.pixelSize() > 0) big.setPixelSize(big.pixelSize() + 8);
    else big.setPointSizeF(big.pointSizeF() + 6);
    big.setBold(true);
    L_END_FLG->setFont(big);
    L_TOKUTEI = new QLabel(u"要有資格者"_s);
    L_TOKUTEI->setObjectName(u"L_TOKUTEI"_s);
    L_TOKUTEI->setFont(big);
    L_TOKUTEI->setStyleSheet(u"color: green;"_s);
    L_TOKUTEI->hide();
    auto *top = new QHBoxLayout;
    top->addWidget(L_END_FLG);
    top->addSpacing(12);
    top->addWidget(L_TOKUTEI);
    top->addStretch(1);
    grid->addLayout(top, row++, 0, 1, 2);

    // The caption and its widget take the same row, and the number advances with the second of
    // them. The caption is returned for the caller that needs its text.
    auto line = [&](const QString &caption, QWidget *w) {
        auto *c = daityoCaption(caption);
        grid->addWidget(c, row, 0);
        grid->addWidget(w, row++, 1);
        return c;
    };
    auto box = [this](const char *field, int width = 0) {
        QLineEdit *e = daityoBox(QString::fromLatin1(field), width);
        Card.insert(QString::fromLatin1(field), e);
        return e;
    };
    // With a null second field the text in the middle becomes a unit behind a single box, as for
    // the planned head count.
    auto pair = [&](const char *a, const QString &between, const char *b, int width) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(box(a, width));
        h->addWidget(new QLabel(between));
        if (b) h->addWidget(box(b, width));
        h->addStretch(1);
        return w;
    };
    line(u"コードNo"_s, box("GENBA_CD", 90));
    auto *nameCaption = line(siteWord(), box("GENBA_NAME"));
    L_GENBA_NAME = new QLabel;   // the caption's text, kept for the tests
    L_GENBA_NAME->setText(nameCaption->text());
    L_GENBA_NAME->hide();
    line(u"契約先"_s, box("CUST_NAME"));
    line(u"請求先"_s, box("BASYO_NAME"));
    line(u"業務区分"_s, box("G_SYOZOKU_NAME"));
    line(u"警備内容"_s, box("GENBA_WORK"));
    line(u"勤務地　〒"_s, box("YUBIN", 90));
    line(u"都道府県"_s, box("ADDRESS1", 120));
    line(u"市区町村"_s, box("ADDRESS2"));
    line(u"町域"_s, box("ADDRESS3"));
    line(u"番地"_s, box("ADDRESS4"));
    line(u"ビル名等"_s, box("ADDRESS5"));
    line(u"契約期間"_s, pair("START_DATE", u"～"_s, "END_DATE", 90));
    line(u"勤務時間"_s, pair("START_TIME", u"～"_s, "END_TIME", 60));
    line(u"予定人数"_s, pair("HITSUYO_SU", u"人/回"_s, nullptr, 50));
    auto *days = new QWidget;
    auto *dl = new QHBoxLayout(days);
    dl->setContentsMargins(0, 0, 0, 0);
    for (const auto &day : daityoDays) {
        auto *c = new QCheckBox(QString::fromUtf8(day[1]));
        c->setObjectName(u"DBC_"_s + QLatin1String(day[0]));
        // Disabled for the user, yet showCard can still tick it by setChecked.
        c->setEnabled(false);
        Days.insert(QString::fromLatin1(day[0]), c);
        dl->addWidget(c);
    }
    dl->addStretch(1);
    line(u"基本稼働曜日"_s, days);
    line(u"管制担当者"_s, box("KANSEIKAN"));
    DBM_BIKOU = new QPlainTextEdit;
    DBM_BIKOU->setObjectName(u"DBM_BIKOU"_s);
    DBM_BIKOU->setReadOnly(true);
    auto *c = daityoCaption(u"備考"_s);
    grid->addWidget(c, row, 0, Qt::AlignTop);
    grid->addWidget(DBM_BIKOU, row++, 1);
    // The number has already moved past the remarks, so row - 1 is their row. It takes the spare
    // height and the rows above stay compact.
    grid->setRowStretch(row - 1, 1);
    return card;
}

// Gives both grids the same look and behaviour. The layout name differs per grid, so their column
// layouts are kept apart.
void TF_genba_daityo::setUpGrid(TMultiTitleRxDBGrid *grid, const QList<GridColumn> &columns, ds::ClientDataSet *data,
                                const QString &layoutName)
{
    grid->setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    grid->SetTitleHeight(18);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->SetColumns(columns);
    grid->SetDataSet(data);
    MainLink::gridSetup(grid, layoutName);
    // Alternate rows in GridColor, the current row of the focused grid in
    // SelectGridColor inside a frame.
    auto *delegate = new FramedGridDelegate(grid);
    delegate->cellColors = [this, grid](const QModelIndex &index, bool, GridCellColors &colors) {
        // Without the validity check an empty current index would be compared by its row of -1.
        const bool current = grid->currentIndex().isValid() && grid->currentIndex().row() == index.row();
        colors.text = grid->palette().color(QPalette::WindowText);
        // Rows count from 0, so the second, fourth and so on are shaded. The selection colour is
        // set afterwards and wins on a shaded row.
        if (index.row() % 2 == 1) colors.background = grid->GridColor();
        // focusWidget() names the child that has, or last had, the focus within this window, so
        // the highlight stays while a dialog is in front.
        if (current && focusWidget() == grid) colors.background = grid->SelectGridColor();
    };
    delegate->borderColor = MainLink::settings().Color(&MainSettings::SelectGridBorderColor);
    delegate->framed = [this, grid] { return focusWidget() == grid; };
    grid->setItemDelegate(delegate);
}

// False both when no opener has installed the hook and when the installed one is not drilling at
// the moment.
bool TF_genba_daityo::drillingDown() const { return drillDown.active && drillDown.active(); }

void TF_genba_daityo::FormShow()
{
    // The width adjustment is for a grid without a saved layout file; otherwise it would override
    // the widths the user left.
    if (RxDBGrid1->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid1->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid1, u"TSUKI"_s);
    if (RxDBGrid2->LayoutFile().isEmpty() || !QFileInfo::exists(RxDBGrid2->LayoutFile()))
        MainHelpers::GRID_COLWIDTH_CONTROL(RxDBGrid2, u"SYAIN_NAME"_s);
    // Opened by a drill-down: the opener's site, no dialog.
    if (drillingDown()) FirstShowFlg = false;
}

void TF_genba_daityo::FormActivate()
{
    if (drillingDown()) {
        // Repeated from FormShow because a ledger that is already open can be activated for a
        // drill-down without being shown again.
        FirstShowFlg = false;
        // The conditions go into the dialog itself, since the computation reads them there and the
        // next F5 then starts from the same site. A missing hook means an empty code, or issued
        // documents only.
        F_sql->E_GENBA_CD->setText(drillDown.genbaCd ? drillDown.genbaCd() : QString());
        F_sql->GB_TAISYO->setIssuedOnly(drillDown.sumiOnly ? drillDown.sumiOnly() : true);
        if (computeBusy()) enablePrints();
    } else if (!BusyFlg && DM_db_syukei->CDS_DAITYO_TMP.isActive() && MainLink::settings().RefreshAutomatically()) {
        // The refresh waits 200 ms so that the activation can finish first. BusyFlg is tested
        // again when the time is up, because another run may have begun in between.
        Later::run(this, 200, [this] {
            if (!BusyFlg) computeBusy();
        });
    }
    setEnabled(true);
}

// The local guard lowers the flag on every way out, including an exception. While it is up,
// FormActivate starts no refresh, which matters when a message box shown during the run returns
// the focus here.
bool TF_genba_daityo::computeBusy()
{
    struct Busy {
        bool &flag;
        explicit Busy(bool &f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(BusyFlg);
    return attempt([this] { A_EXECSQLExecute(); }, this);
}

void TF_genba_daityo::A_SQLExecute()
{
    // The dialog is reused, so the flag of an earlier confirmation must go first; otherwise a
    // cancel would compute again.
    F_sql->SetCommitFlg(false);
    Msg::Exec(F_sql);
    // Paints the area the dialog covered right away, as the computation that follows keeps the
    // event loop from doing it.
    repaint();
    // A cancel skips the computation and leaves the ledger on screen as it was. After a failure
    // the commands are not released.
    if (!F_sql->CommitFlg() || !computeBusy()) return;
    enablePrints();
}

void TF_genba_daityo::enablePrints()
{
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(bool(printLedger));
}

// Runs the computation with the months grid frozen, so its rows appear in one step at the end. The
// frozen state and the wait cursor end with the scope, also on an error.
void TF_genba_daityo::A_EXECSQLExecute()
{
    Hourglass wait;
    TDM_db_syukei &m = *DM_db_syukei;
    const ds::ControlsFrozen frozen(m.CDS_DAITYO_TMP);
    try {
        m.GENBA_DAITYO_OPEN(F_sql->GenbaCd(), F_sql->SumiOnly());
    } catch (...) {
        // The card is refreshed on failure too, so it shows what CDS_GENBA holds now and not the
        // site of the previous run. The error then goes on to the caller.
        showCard();
        throw;
    }
    showCard();
}

void TF_genba_daityo::A_SYAIN_OPENExecute()
{
    DM_db_syukei->GENBA_SYAIN_OPEN();
}

void TF_genba_daityo::showCard()
{
    ds::ClientDataSet &c = DM_db_syukei->CDS_GENBA;
    // With no site every text comes back empty, which clears the boxes, the ticks and the remarks
    // left from the site before. A field the dataset lacks is treated the same way.
    const bool has = c.isActive() && !c.isEmpty();
    auto text = [&c, has](const QString &field) {
        if (!has) return QString();
        ds::Field *f = c.findField(field);
        return f ? f->displayText() : QString();
    };
    for (auto it = Card.begin(); it != Card.end(); ++it) it.value()->setText(text(it.key()));
    // A day not worked holds "×": only "○" ticks its box.
    for (auto it = Days.begin(); it != Days.end(); ++it) it.value()->setChecked(text(it.key()) == u"○"_s);
    DBM_BIKOU->setPlainText(text(u"BIKOU"_s));
    const QString endFlg = text(u"END_FLG"_s);
    L_END_FLG->setText(endFlg);
    // Red marks a contract in force; any other state is green.
    L_END_FLG->setStyleSheet(endFlg == u"契約期間中"_s ? u"color: red;"_s : u"color: green;"_s);
    L_TOKUTEI->setVisible(text(u"TOKUTEI_FLG"_s) == u"要資格"_s);
}

void TF_genba_daityo::A_SHIKIExecute()
{
    // The global pointer is set for as long as the modal dialog runs and reset once it is deleted.
    F_genba_daityo_shiki = new TF_genba_daityo_shiki(MainLink::window());
    Msg::Exec(F_genba_daityo_shiki);
    delete F_genba_daityo_shiki;
    F_genba_daityo_shiki = nullptr;
}

void TF_genba_daityo::A_PRINTExecute()
{
    TDM_db_syukei &m = *DM_db_syukei;
    if (!m.CDS_DAITYO_TMP.isActive()) return;
    // The print may move the cursors of both datasets, so the current keys are kept as text. An
    // empty key means there was no row to return to.
    const QString month = m.CDS_DAITYO_TMP.isEmpty() ? QString() : m.CDS_DAITYO_TMP[u"SEIKYU_ID"_s].asString();
    const QString guard = m.CDS_GENBA_SYAIN.isActive() && !m.CDS_GENBA_SYAIN.isEmpty()
                              ? m.CDS_GENBA_SYAIN[u"SYAIN_ID"_s].asString() : QString();
    // Both freezes last until the end of the method, so the rows are found again before the grids
    // show anything: the user does not see the print walk through the data.
    const ds::ControlsFrozen months(m.CDS_DAITYO_TMP);
    const ds::ControlsFrozen guards(m.CDS_GENBA_SYAIN);
    Hourglass wait;
    if (printLedger) printLedger(*this);
    if (!month.isEmpty()) m.CDS_DAITYO_TMP.locate(u"SEIKYU_ID"_s, month, 1);
    if (!guard.isEmpty()) m.CDS_GENBA_SYAIN.locate(u"SYAIN_ID"_s, guard, 1);
}

void TF_genba_daityo::ExportGrid(bool excel)
{
    // The choice follows the tab: index 0 is the months, the other the guards.
    TMultiTitleRxDBGrid *grid = PageControl1->currentIndex() == 0 ? RxDBGrid1 : RxDBGrid2;
    if (excel) MainLink::excelExport(grid);
    else MainLink::csvExport(windowTitle(), grid);
}

void TF_genba_daityo::TitleBtnClick(const QString &fieldName)
{
    ds::ClientDataSet &g = DM_db_syukei->CDS_GENBA_SYAIN;
    if (!g.isActive() || fieldName.isEmpty()) return;
    // The first click sorts descending; each later one reverses the last.
    const bool descending = TitleSortOrder != u"昇順"_s;
    // TitleSortOrder holds the direction of the next click, not of the one just done. Empty at
    // first, it gives descending and stores "昇順"; the second click sorts ascending and stores
    // "降順"; the third is descending again. The columns share it, so a click on another title
    // continues the alternation.
    TitleSortOrder = descending ? u"昇順"_s : u"降順"_s;
    RxDBGrid2->SortBy(fieldName, u"SYAIN_ID"_s, descending);
}

void TF_genba_daityo::closeEvent(QCloseEvent *e)
{
    // The grids save their layouts themselves; closing is always allowed.
    GridWindow::closeEvent(e);
    e->accept();
}

#include "moc_TF_genba_daityo.cpp"
