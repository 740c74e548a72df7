/*
 * Shows the overtime check table in a grid and runs its commands. The period and terms come from
 * the condition dialog, zangyo::build fills m_table from them, copyToGrid moves the texts into
 * SG1, and paintCell colours the cells by the kinds and marks m_table holds. Painting reads the
 * grid and m_table side by side, so a change to the table has to be followed by copyToGrid. The
 * editing commands go through replaceable callbacks, and a save there rebuilds the table. The
 * condition dialog is a shared global which the constructor creates when absent and the destructor
 * deletes after storing its options.
 */
#include "TF_zangyo_kakunin.h"

#include "TDM_db_jisseki.h"
#include "TF_ap_jisseki.h"
#include "TF_zangyo_kakunin_search.h"
#include "TF_zangyo_kakunin_sql.h"
#include "ZangyoKakunin.h"

#include "control/CalendarGrid.h"
#include "control/Openers.h"
#include "control/TDM_db_kansei.h"
#include "core/TDM_db_lookup.h"
#include "masters/TF_syain_sub.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "platform/WinColor.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/ProgressRun.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_zangyo_kakunin;

namespace {

Registry options() { return Registry(MainLink::settingsKey(QStringLiteral("F_zangyo_kakunin"))); }

// Focus column of the entry window by the row's label.
int focusColumn(int blockRow)
{
    // Only three of the four rows of a block have a column to go to; the sum row is calculated and
    // falls to -1.
    switch (blockRow) {
    case zangyo::Basic: return 13;
    case zangyo::Extra: return 15;
    case zangyo::Beyond60: return 16;
    default: return -1;
    }
}

}

TF_zangyo_kakunin::TF_zangyo_kakunin(QWidget *parent)
    : CheckGridWindow(parent)
{
    if (!F_zangyo_kakunin) F_zangyo_kakunin = this;
    // Needed before the stored options are applied further down. Its parent is the main window and
    // not this one, so the destructor has to delete it by hand.
    if (!F_zangyo_kakunin_sql) new TF_zangyo_kakunin_sql(MainLink::window());

    GridWindowDeclaration d;
    d.formName = QStringLiteral("F_zangyo_kakunin");
    d.word = u"時間外労働確認表"_s;
    d.actions = {
        {&A_EDIT, u"A_EDIT"_s, u"編集"_s, u"選択している隊員の実績を編集します。"_s, Qt::Key_F2, [this] { A_EDITExecute(); }},
        {&A_SQL, u"A_SQL"_s, u"抽出"_s, u"時間外労働確認表の作成条件を指定します。"_s, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_SYAIN_INFO, u"A_SYAIN_INFO"_s, u"隊員(&T)"_s, u"隊員の登録画面を表示します。"_s, {},
         [this] { A_SYAIN_INFOExecute(); }},
        {&A_CSV_OUT, u"A_CSV_OUT"_s, u"テキストファイル出力"_s, u"表示している一覧をテキストファイルに書き出します。"_s, {},
         [this] { ExportGrid(false); }},
        {&A_EXCEL, u"A_EXCEL"_s, u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { ExportGrid(true); }},
        {&A_PRINT, u"A_PRINT"_s, u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10, [this] { A_PRINTExecute(); }},
        {&A_SERCH, u"A_SERCH"_s, u"検索(&F)"_s, u"隊員を検索します。"_s, QKeySequence(Qt::CTRL | Qt::Key_F),
         [this] { A_SERCHExecute(); }},
        {&A_EXECSQL, u"A_EXECSQL"_s, {}, {}, {}, [this] { A_EXECSQLExecute(); }},
    };
    d.toolBar = {{u"A_EDIT"_s, u"編集 ［F2］"_s}, {},
                 {u"A_SQL"_s, u"抽出 ［F5］"_s}, {},
                 {u"A_SERCH"_s, u"検索(&F)"_s}, {u"A_SYAIN_INFO"_s, u"隊員(&T)"_s}, {},
                 {u"A_EXCEL"_s, u"Excel [F8]"_s}, {u"A_PRINT"_s, u"印刷 [F10]"_s}, {},
                 {u"A_CLOSE"_s, u"閉じる ［F12］"_s}};
    d.menu = {u"A_EDIT"_s, u"-"_s, u"A_SQL"_s, u"-"_s, u"A_SERCH"_s, u"A_SYAIN_INFO"_s, u"-"_s,
              u"A_CSV_OUT"_s, u"A_EXCEL"_s, u"A_PRINT"_s, u"-"_s, u"A_CLOSE"_s};
    d.gridMenu = {u"A_EDIT"_s, u"A_SYAIN_INFO"_s};
    // Both lambdas look for the data module at each call. Without it the flag counts as not raised
    // and lowering does nothing.
    d.refreshFlag = {.raised = [] { return DM_db_kansei && DM_db_kansei->ZANGYO_KAKUNIN_FLG; },
                     .lower = [] {
                         if (DM_db_kansei) DM_db_kansei->SetZANGYO_KAKUNIN_FLG(false);
                     }};
    d.firstShow = [this] { A_SQLExecute(); };
    // The declaration is moved away and must not be read after this. The action members were
    // passed by their addresses, so they are used only below this call.
    buildFrame(std::move(d));
    PM_GRID = GridMenu;
    // Nothing is listed yet; A_EXECSQLExecute enables these four once the table holds a guard.
    for (QAction *a : {A_EDIT, A_SYAIN_INFO, A_EXCEL, A_PRINT}) a->setEnabled(false);

    // The cell width right of the period.
    TB_YOKO = new QSlider(Qt::Horizontal);
    TB_YOKO->setObjectName(QStringLiteral("TB_YOKO"));
    TB_YOKO->setRange(20, 100);
    TB_YOKO->setFixedWidth(150);
    TB_YOKO->setToolTip(u"セルの幅を変更します。"_s);
    // The slider takes no focus, so the grid keeps it while the width changes; paintCell shows the
    // current cell only when the grid has focus.
    TB_YOKO->setFocusPolicy(Qt::NoFocus);
    HeaderLayout->addWidget(new QLabel(u"幅"_s));
    HeaderLayout->addWidget(TB_YOKO);

    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
    // The commands work on the grid's current row, so the pressed cell becomes current first. Rows
    // 0 and 1 are headings and column 0 holds the guard, hence the limits.
    connect(SG1, &CalendarGrid::otherButtonPressed, this, [this](int c, int r) {
        if (r >= 2 && c >= 1) SG1->SetCurrent(c, r);
    });
    connect(SG1, &CalendarGrid::cellDoubleClicked, this, [this](int, int r) {
        if (r >= 2) A_EDIT->trigger();
    });
    connect(SG1, &CalendarGrid::enterPressed, A_EDIT, &QAction::trigger);
    // Connected before the stored width is set below, so that setting it already runs
    // setColumnWidths.
    connect(TB_YOKO, &QSlider::valueChanged, this, &TF_zangyo_kakunin::setColumnWidths);

    Search = new TF_zangyo_kakunin_search(SG1, this);

    // Stored options, each read on its own.
    const Registry reg = options();
    // A stored index outside the list is pulled to its nearest end: 9 becomes 7 and -1 becomes 0.
    // With nothing stored, the last of the eight entries is taken.
    Conditions()->CB_SYUKEIBI->setCurrentIndex(qBound(0, reg.ReadInteger(u"SYUKEIBI"_s, 7), 7));
    Conditions()->CB_FORMAT->setCurrentIndex(qBound(0, reg.ReadInteger(u"TimeFormat"_s, 0), 1));
    // The slider's own range limits the stored value, so a stored 150 becomes 100.
    TB_YOKO->setValue(reg.ReadInteger(u"ColWidth"_s, 40));

    // Returns whether the dialog committed, which is what makes A_SYAIN_INFOExecute rebuild the
    // table. After a commit the open guard lookup table is read again, so that later lookups give
    // the saved values.
    openGuard = [this](const QString &syainId) {
        TF_syain_sub d(MainLink::window());
        d.SetSyainId(syainId);
        if (DM_db_lookup)
            d.SetSyainCd(DM_db_lookup->CDS_T_SYAIN.lookup(u"SYAIN_ID"_s, syainId, u"SYAIN_CD"_s).toString());
        d.SetMode(EditDialog::Mode::Edit);
        Msg::Exec(&d);
        if (DM_db_lookup && d.CommitFlg() && DM_db_lookup->CDS_T_SYAIN.isActive())
            DM_db_lookup->CDS_T_SYAIN.refresh();
        return d.CommitFlg();
    };
}

TF_zangyo_kakunin::~TF_zangyo_kakunin()
{
    // These datasets belong to the data module and would stay open after the window is gone.
    if (DM_db_jisseki) {
        DM_db_jisseki->CDS_KINMU_JISSEKI.close();
        DM_db_jisseki->CDS_KINMU_MIDASHI.close();
    }
    // The options are read from the dialog's combo boxes, so they have to be written before the
    // dialog is deleted below.
    Registry reg = options();
    if (F_zangyo_kakunin_sql) {
        reg.WriteInteger(u"SYUKEIBI"_s, F_zangyo_kakunin_sql->CB_SYUKEIBI->currentIndex());
        reg.WriteInteger(u"TimeFormat"_s, F_zangyo_kakunin_sql->CB_FORMAT->currentIndex());
    }
    reg.WriteInteger(u"ColWidth"_s, TB_YOKO->value());
    delete F_zangyo_kakunin_sql.data();
    if (F_zangyo_kakunin == this) F_zangyo_kakunin = nullptr;
}

TF_zangyo_kakunin_sql *TF_zangyo_kakunin::Conditions() const { return F_zangyo_kakunin_sql; }

// ---------------------------------------------------------------------------
// Showing, activation, reloading

void TF_zangyo_kakunin::FormShow()
{
    if (DM_db_kansei) DM_db_kansei->SetZANGYO_KAKUNIN_FLG(false);
    L_KIKAN->clear();
    TF_zangyo_kakunin_sql *c = Conditions();
    const QDate from = c->StartDate(), to = c->EndDate();
    // Lays the table out for the dialog's present period without calling zangyo::build, so the
    // grid has its shape before the first build.
    m_table.resetShown(from, to, zangyo::weeklyDay(from, c->CB_SYUKEIBI->currentIndex()));
    copyToGrid();
}

void TF_zangyo_kakunin::refresh()
{
    A_EXECSQLExecute();
    // Has to follow the build, which sets the print action by whether guards were found; here it
    // is enabled whatever the build gave.
    A_PRINT->setEnabled(true);
}

// ---------------------------------------------------------------------------
// The table

void TF_zangyo_kakunin::A_SQLExecute()
{
    TF_zangyo_kakunin_sql *c = Conditions();
    // Leaving the dialog without accepting keeps the table that is on screen.
    if (!c->Execute()) return;
    A_EXECSQLExecute();
}

bool TF_zangyo_kakunin::A_EXECSQLExecute()
{
    TF_zangyo_kakunin_sql *c = Conditions();
    zangyo::Query q;
    q.start = c->StartDate();
    q.end = c->EndDate();
    // Checked before m_table is touched, so a date that does not convert leaves the shown table
    // whole.
    if (!q.start.isValid() || !q.end.isValid()) {
        Msg::Warning(ConditionDialog::dateErrorText(), this);
        return false;
    }
    q.terms = c->Terms();
    q.syukeibiIndex = c->CB_SYUKEIBI->currentIndex();
    q.format = c->CB_FORMAT->currentText();
    q.byKey = MainLink::settings().SortByKey();
    // Both ends count: 1 to 30 April is 29 days apart and gives 30. A start after the end gives 0
    // instead of a negative length.
    const int days = q.start <= q.end ? int(q.start.daysTo(q.end)) + 1 : 0;

    bool finished = true;
    // Created by the first progress call, so a build that fails or ends before it shows no
    // progress window and disables nothing.
    std::optional<ProgressRun> progress;
    QWidget *main = MainLink::window();
    QString failure;
    bool stopped = false;
    {
        Hourglass hourglass;
        try {
            // The callback gets a count starting at 0 and passes it on plus one, so the first call
            // reports 1. Its return value tells the build whether to go on, which is how a cancel
            // gets through.
            finished = zangyo::build(m_table, *DM_db_jisseki, q, [&](int done) {
                if (!progress) {
                    if (main) main->setEnabled(false);
                    setEnabled(false);
                    progress.emplace(main ? main : this, u"時間外労働確認表作成中"_s, days);
                    // Enabled by hand, so that it can still be used while the two windows behind
                    // it are disabled.
                    progress->window()->setEnabled(true);
                }
                return progress->advance(done + 1);
            });
        } catch (...) {
            stopped = true;
            failure = caughtErrorText();
        }
        // Every exit: both windows enabled, the progress closed.
        if (progress) progress->close();
        if (main) main->setEnabled(true);
        setEnabled(true);
    }
    // Reached after the hourglass has gone out of scope and the windows are enabled again, so the
    // message comes up over usable windows.
    if (stopped) {
        // The failed build may have changed m_table already. Copying it keeps the grid's size in
        // step with the table paintCell reads.
        copyToGrid();
        // A failure with an empty text ends without a message.
        if (!failure.isEmpty()) Msg::Error(failure, this);
        return false;
    }
    SG1->setFocus();
    copyToGrid();
    L_KIKAN->setText(periodText(q.start, q.end));
    const bool any = !m_table.guards().isEmpty();
    for (QAction *a : {A_EDIT, A_SYAIN_INFO, A_EXCEL, A_PRINT}) a->setEnabled(any);
    // The table is fresh now, so a pending refresh is settled. The failure path returns earlier
    // and leaves the flag as it was.
    if (DM_db_kansei) DM_db_kansei->SetZANGYO_KAKUNIN_FLG(false);
    // A cancelled build gets here as well: what it produced is shown, but the result is false.
    return finished;
}

void TF_zangyo_kakunin::copyToGrid()
{
    // Taken before the resize, so the current cell can be put back afterwards, limited to the new
    // last column and row.
    const int col = SG1->Col(), row = SG1->Row();
    SG1->SetColCount(m_table.colCount());
    SG1->SetRowCount(m_table.rowCount());
    SG1->ClearCells();
    for (int r = 0; r < m_table.rowCount(); ++r)
        for (int c = 0; c < m_table.colCount(); ++c) SG1->SetCell(c, r, m_table.cell(c, r));
    SG1->SetRowHeight(0, 14 + 4);
    SG1->SetRowHeight(1, 18 + 2);
    for (int r = 2; r < m_table.rowCount(); ++r) SG1->SetRowHeight(r, 21);
    SG1->SetColWidth(0, 120);
    SG1->SetColWidth(1, 60);
    setColumnWidths();
    SG1->SetCurrent(qMin(col, SG1->ColCount() - 1), qMin(row, SG1->RowCount() - 1));
    SG1->viewport()->update();
}

void TF_zangyo_kakunin::setColumnWidths()
{
    for (int c = 2; c < SG1->ColCount(); ++c) SG1->SetColWidth(c, TB_YOKO->value());
    // The last column keeps at least 50 pixels: a slider at 20 gives 50 here, and one at 80 gives
    // 80.
    SG1->SetColWidth(SG1->ColCount() - 1, qMax(TB_YOKO->value(), 50));
}

void TF_zangyo_kakunin::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    using zangyo::ColumnKind;
    const int last = SG1->ColCount() - 1;
    const ColumnKind kind = m_table.kind(c);
    const bool heading = r < 2, fixedCol = c < 2;
    // Rows 0 and 1 lie outside the blocks of four, so blockRow is asked only from row 2 on.
    const bool sumRow = r >= 2 && zangyo::Table::blockRow(r) == zangyo::Sum;
    const QString mark = m_table.mark(c, r);
    QColor back;
    // The first case that fits wins: the focused current cell, then headings and totals, then week
    // columns, then the limit marks, and last the basic row of a day. A mark therefore colours a
    // cell only where no earlier case applies.
    if (c == SG1->Col() && r == SG1->Row() && SG1->hasFocus()) back = setting(&MainSettings::SelectGridColor);
    else if (heading || fixedCol || sumRow || kind == ColumnKind::Running || kind == ColumnKind::Total)
        back = setting(&MainSettings::GridColor);
    else if (kind == ColumnKind::Week) back = QColor(227, 234, 251);
    else if (mark == u"日"_s || mark == u"週"_s || mark == u"月"_s) back = Qt::yellow;
    else if (mark == u"外"_s) back = Qt::red;
    else if (kind == ColumnKind::Day && zangyo::Table::blockRow(r) == zangyo::Basic)
        back = setting(&MainSettings::LockColor);
    else back = palette().color(QPalette::Base);
    p.fillRect(rect, back);
    p.setFont(FontMap::font(u"ＭＳ Ｐゴシック"_s, 12));
    QColor pen = palette().color(QPalette::Text);
    const QString text = SG1->Cell(c, r);
    if (heading) {
        // Both heading rows take their colour from the weekday in row 1, so the text above it
        // matches.
        const QString w = SG1->Cell(c, 1);
        if (w == u"土"_s) pen = QColor(0, 0, 0xFF);
        else if (w == u"日"_s) pen = QColor(0xFF, 0, 0);
        p.setPen(pen);
        p.drawText(rect, Qt::AlignCenter, text);
    } else if (c == 0) {
        p.setPen(pen);
        p.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else if (c == 1) {
        p.setPen(pen);
        p.drawText(rect, Qt::AlignCenter, text);
    } else {
        if (m_table.holiday(c, r)) pen = QColor(0xFF, 0, 0);
        p.setPen(pen);
        p.drawText(rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    const QColor strong = WinColor::toQColor(MainLink::settings().CaptionPanelColor);
    // The thin lines come first and the strong ones are drawn over them at the edges of blocks and
    // totals. In the other order the thin lines would cut through the strong ones.
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setPen(strong);
    if (r == 0) p.drawLine(rect.topLeft(), rect.topRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
    if ((c == 0 && r >= 2) || c == 1 || c == last - 1 || c == last) p.drawLine(rect.topRight(), rect.bottomRight());
    if (r == 1 || sumRow || r == SG1->RowCount() - 1) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    // Drawn last so that no grid line covers the border of the current cell.
    if (c == SG1->Col() && r == SG1->Row() && SG1->hasFocus() && !heading) {
        p.setPen(setting(&MainSettings::SelectGridBorderColor));
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// Commands

void TF_zangyo_kakunin::A_EDITExecute()
{
    const int r = SG1->Row(), c = SG1->Col();
    const QString syainId = m_table.rowSyainId(r);
    // A row without a guard gives an empty id, and nothing is opened for it.
    if (syainId.isEmpty() || !openEntry) return;
    results::GuardResults request;
    request.syainId = syainId;
    // The period of the table shown, whatever the dialog holds now.
    request.start = m_table.start();
    request.end = m_table.end();
    // Set for a day column only; from a week, running or total column the entry opens without a
    // day chosen here.
    if (m_table.kind(c) == zangyo::ColumnKind::Day) request.day = QDateTime(m_table.columnDate(c), QTime(0, 0));
    request.focusCol = focusColumn(zangyo::Table::blockRow(r));
    const bool saved = openEntry(request);
    activateWindow();
    setFocus();
    // Rebuilt with the dialog's current values, which may differ from the period that was just
    // edited.
    if (saved) A_EXECSQLExecute();
}

void TF_zangyo_kakunin::A_SYAIN_INFOExecute()
{
    const QString syainId = m_table.rowSyainId(SG1->Row());
    if (syainId.isEmpty()) return;
    // The right is asked under the main window's own action name, so this shortcut opens the guard
    // screen only for users who may open it from there.
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) {
        Msg::Warning(u"実行する権限がありません。"_s, this);
        return;
    }
    if (openGuard && openGuard(syainId)) A_EXECSQLExecute();
}

void TF_zangyo_kakunin::A_SERCHExecute()
{
    Msg::Exec(Search);
    // The found cell is highlighted only while the grid has focus.
    SG1->setFocus();
}

void TF_zangyo_kakunin::A_PRINTExecute()
{
    TF_ap_jisseki::Run({.printName = u"時間外労働確認表"_s, .action = &TF_ap_jisseki::A_ZANGYO_KAKUNINExecute});
}

#include "moc_TF_zangyo_kakunin.cpp"
