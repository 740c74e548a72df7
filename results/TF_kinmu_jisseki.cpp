/*
 * Shows a read-only grid of hours or amounts per day, built from the settings of a separate
 * condition dialog that this window creates and deletes. A command first runs the dialog, then
 * A_EXECSQLExecute turns its settings into a query, has the kinmu functions fill m_table from the
 * database, and copyToGrid carries the result into the grid. Painting reads only the grid's cells,
 * while titles and column widths follow the mode stored in m_table, so changing the dialog has no
 * effect on the display until the next build.
 */
#include "TF_kinmu_jisseki.h"

#include "KinmuJisseki.h"
#include "TDM_db_jisseki.h"
#include "TF_ap_jisseki.h"
#include "TF_kinmu_jisseki_sql.h"

#include "control/CalendarGrid.h"
#include "control/TDM_db_kansei.h"
#include "core/dataset/DataSetError.h"
#include "platform/FontMap.h"
#include "platform/WinColor.h"
#include "ui/MainLink.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/ProgressRun.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <optional>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_kinmu_jisseki;

namespace {
}

TF_kinmu_jisseki::TF_kinmu_jisseki(QWidget *parent)
    : CheckGridWindow(parent)
{
    // Only the first instance registers itself; the destructor clears the pointer only if it still
    // names this window.
    if (!F_kinmu_jisseki) F_kinmu_jisseki = this;
    // The bare new is not lost: the dialog's constructor stores itself in F_kinmu_jisseki_sql, and
    // the destructor here deletes it through that pointer.
    if (!F_kinmu_jisseki_sql) new TF_kinmu_jisseki_sql(MainLink::window());

    const auto name = [](const char *n) { return QString::fromLatin1(n); };
    GridWindowDeclaration d;
    d.formName = QStringLiteral("F_kinmu_jisseki");
    d.word = u"勤務実績表"_s;
    d.actions = {
        {&A_SQL, name("A_SQL"), u"抽出"_s, u"勤務実績表の作成条件を指定します。"_s, Qt::Key_F5, [this] { A_SQLExecute(); }},
        {&A_CSV_OUT, name("A_CSV_OUT"), u"テキストファイル出力"_s, u"表示している一覧をテキストファイルに書き出します。"_s, {},
         [this] { ExportGrid(false); }},
        {&A_EXCEL, name("A_EXCEL"), u"Excel出力"_s, u"表示している一覧をExcelに書き出します。"_s, Qt::Key_F8,
         [this] { ExportGrid(true); }},
        {&A_PRINT, name("A_PRINT"), u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10, [this] { A_PRINTExecute(); }},
        {&A_EXECSQL, name("A_EXECSQL"), {}, {}, {}, [this] { A_EXECSQLExecute(); }},
    };
    d.toolBar = {{name("A_SQL"), u"抽出 ［F5］"_s}, {},
                 {name("A_EXCEL"), u"Excel [F8]"_s}, {name("A_PRINT"), u"印刷 [F10]"_s}, {},
                 {name("A_CLOSE"), u"閉じる ［F12］"_s}};
    d.menu = {name("A_SQL"), name("-"), name("A_CSV_OUT"), name("A_EXCEL"), name("A_PRINT"), name("-"), name("A_CLOSE")};
    // The flag lives in the data module, so both lambdas allow for the module being absent; it
    // then counts as not raised.
    d.refreshFlag = {.raised = [] { return DM_db_kansei && DM_db_kansei->KINMU_JISSEKI_FLG; },
                     .lower = [] {
                         if (DM_db_kansei) DM_db_kansei->SetKINMU_JISSEKI_FLG(false);
                     }};
    d.firstShow = [this] { A_SQLExecute(); };
    buildFrame(std::move(d));
    // There is nothing to export or print until A_SQLExecute has seen a build succeed.
    A_EXCEL->setEnabled(false);
    A_PRINT->setEnabled(false);

    SG1->SetDefaultColWidth(35);
    SG1->SetDefaultRowHeight(21);
    SG1->drawCell = [this](QPainter &p, int c, int r, const QRect &rect) { paintCell(p, c, r, rect); };
}

TF_kinmu_jisseki::~TF_kinmu_jisseki()
{
    // The data module may already be gone when the window is destroyed, so its datasets are closed
    // only while it exists.
    if (DM_db_jisseki) {
        DM_db_jisseki->CDS_KINMU_JISSEKI.close();
        DM_db_jisseki->CDS_KINMU_MIDASHI.close();
    }
    // Deleting a null pointer does nothing, so this also holds when the dialog went first with its
    // parent, the main window.
    delete F_kinmu_jisseki_sql.data();
    if (F_kinmu_jisseki == this) F_kinmu_jisseki = nullptr;
}

TF_kinmu_jisseki_sql *TF_kinmu_jisseki::Conditions() const { return F_kinmu_jisseki_sql; }

// Gives the grid an empty table for the dialog's period without querying. The flag is lowered
// first, so a request raised before the window was shown does not stay pending.
void TF_kinmu_jisseki::FormShow()
{
    if (DM_db_kansei) DM_db_kansei->SetKINMU_JISSEKI_FLG(false);
    L_KIKAN->clear();
    m_table.resetShown(Conditions()->StartDate(), Conditions()->EndDate());
    copyToGrid();
}

void TF_kinmu_jisseki::refresh()
{
    if (A_EXECSQLExecute()) A_PRINT->setEnabled(true);
}

void TF_kinmu_jisseki::A_SQLExecute()
{
    TF_kinmu_jisseki_sql *c = Conditions();
    // Cleared before the dialog runs, so that an OK from an earlier run cannot start a build after
    // this one is cancelled.
    c->SetCommitFlg(false);
    c->Execute();
    update();
    if (!c->CommitFlg()) return;
    const bool built = A_EXECSQLExecute();
    update();
    // A failed build leaves both as they were; a cancelled one counts as built.
    if (!built) return;
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(true);
}

// Reads the dialog afresh on each call, builds m_table and copies it to the grid. Headings come
// first and the day values second, with the progress window appearing only once fill reports its
// first step. Errors are caught here and shown, so the caller only sees false.
bool TF_kinmu_jisseki::A_EXECSQLExecute()
{
    TF_kinmu_jisseki_sql *c = Conditions();
    kinmu::Query q;
    q.start = c->StartDate();
    q.end = c->EndDate();
    // Checked before m_table is touched, so a bad date leaves the previous grid standing.
    if (!q.start.isValid() || !q.end.isValid()) {
        Msg::Error(ConditionDialog::dateErrorText(), this);
        return false;
    }
    q.bySite = c->BySite();
    q.amounts = c->Amounts();
    q.terms = c->Filters();
    q.byKey = MainLink::settings().SortByKey();
    // Both ends count: the 1st to the 30th is 29 days apart, plus 1 makes 30. A start after the
    // end gives 0 instead of a negative length.
    const int days = q.start <= q.end ? int(q.start.daysTo(q.end)) + 1 : 0;

    std::optional<ProgressRun> progress;
    QWidget *main = MainLink::window();
    QString failure;
    bool stopped = false;
    {
        // The block ends the wait cursor before any error message below is opened.
        Hourglass hourglass;
        try {
            const bool found = kinmu::readHeadings(m_table, *DM_db_jisseki, q);
            ItemRowCount = m_table.itemRows();
            if (found) {
                L_KIKAN->setText(periodText(q.start, q.end));
                // Copied once before the values arrive, so the headings are already visible while
                // fill is running.
                copyToGrid();
                kinmu::fill(m_table, *DM_db_jisseki, q, [&](int done) {
                    // Created on the first callback, so a build that never reports a step neither
                    // disables the windows nor shows a progress window.
                    if (!progress) {
                        if (main) main->setEnabled(false);
                        setEnabled(false);
                        progress.emplace(main ? main : this, u"勤務実績表作成中"_s, days);
                        // Its parent has just been disabled, so the progress window is enabled
                        // explicitly to keep taking input.
                        progress->window()->setEnabled(true);
                    }
                    // done counts from 0, so the first callback reports step 1 of days. The result
                    // goes back to fill as the callback's answer.
                    return progress->advance(done + 1);
                });
            }
        } catch (...) {
            stopped = true;
            // The text has to be taken inside the handler, where the exception is still current.
            // It may be empty, in which case the failure is returned without a message.
            failure = caughtErrorText();
        }
        // Every exit: both windows enabled, the progress closed.
        if (progress) progress->close();
        if (main) main->setEnabled(true);
        setEnabled(true);
    }
    // Runs on success, on cancel and on error alike, so the grid matches whatever m_table now
    // holds.
    copyToGrid();
    if (stopped) {
        if (!failure.isEmpty()) Msg::Error(failure, this);
        return false;
    }
    return true;
}

QString TF_kinmu_jisseki::PrintTitle() const
{
    // The mode of the grid's last build, so an amounts grid prints on the amounts layout.
    return m_table.amounts() ? u"勤務実績表・金額"_s : u"勤務実績表・時間"_s;
}

void TF_kinmu_jisseki::A_PRINTExecute()
{
    TF_ap_jisseki::Run({.printName = PrintTitle(), .action = &TF_ap_jisseki::A_KINMUJISSEKIExecute});
}

// Resizes the grid to m_table and copies each cell. Rows 0 and 1 are headings, columns 0 and 1
// describe the row, and the last column has its own width; the loops over r and c from 2 rely on
// this layout.
void TF_kinmu_jisseki::copyToGrid()
{
    const int cols = m_table.colCount(), rows = m_table.rowCount();
    SG1->SetColCount(cols);
    SG1->SetRowCount(rows);
    SG1->ClearCells();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) SG1->SetCell(c, r, m_table.cell(c, r));
    const bool amounts = m_table.amounts();
    // The names whole: the first column as wide as its widest line.
    const QFontMetrics names(cellFont());
    int widest = 0;
    for (int r = 2; r < rows; ++r) widest = std::max(widest, names.horizontalAdvance(m_table.cell(0, r)));
    // The two 4s are the margins left and right of the name; paintCell indents by the same 4. With
    // a widest name of 180 the column is 188; with 100 the minimum applies, 160 by site or 120 by
    // guard.
    SG1->SetColWidth(0, std::max(m_table.bySite() ? 160 : 120, widest + 4 + 4));
    SG1->SetColWidth(1, 70);
    for (int c = 2; c < cols - 1; ++c) SG1->SetColWidth(c, amounts ? 60 : 45);
    SG1->SetColWidth(cols - 1, amounts ? 80 : 55);
    SG1->SetRowHeight(0, 14 + 4);
    SG1->SetRowHeight(1, 18 + 2);
    for (int r = 2; r < rows; ++r) SG1->SetRowHeight(r, 21);
    SG1->viewport()->update();
}

QFont TF_kinmu_jisseki::cellFont() { return FontMap::font(u"ＭＳ Ｐゴシック"_s, 12); }

// Draws one cell completely: background, text, then borders. A row is recognised as a sum row by
// the text 計 in column 1, so changing that label in the table also changes shading and lines here.
void TF_kinmu_jisseki::paintCell(QPainter &p, int c, int r, const QRect &rect)
{
    const int lastCol = SG1->ColCount() - 1, lastRow = SG1->RowCount() - 1;
    const bool fixed = c < 2 || r < 2;
    const bool sumRow = r >= 2 && SG1->Cell(1, r) == u"計"_s;
    p.fillRect(rect, fixed || c == lastCol || r == lastRow || sumRow ? setting(&MainSettings::GridColor)
                                                                      : palette().color(QPalette::Base));
    p.setFont(cellFont());
    QColor pen = palette().color(QPalette::Text);
    if (r < 2) {
        // Both heading rows look at the weekday in row 1, so the cell above a 土 or 日 takes the
        // same blue or red.
        const QString w = SG1->Cell(c, 1);
        if (w == u"土"_s) pen = QColor(0, 0, 0xFF);
        else if (w == u"日"_s) pen = QColor(0xFF, 0, 0);
    }
    p.setPen(pen);
    const QString text = SG1->Cell(c, r);
    const QRect inner = rect.adjusted(0, 2, 0, 0);
    // Names are left-aligned, the other heading cells centred, and values right-aligned with 2
    // pixels kept free of the line.
    if (c == 0 && r >= 2) p.drawText(inner.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    else if (fixed) p.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, text);
    else p.drawText(inner.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignTop, text);
    // Thin lines first, the strong ones over them.
    p.setPen(palette().color(QPalette::Mid));
    if (r < 2 && c >= 2) p.drawLine(rect.topRight(), rect.bottomRight());
    if (r >= 2 && c >= 1) p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.setPen(WinColor::toQColor(MainLink::settings().CaptionPanelColor));
    if (r == 0) p.drawLine(rect.topLeft(), rect.topRight());
    if (c == 0) p.drawLine(rect.topLeft(), rect.bottomLeft());
    // Strong vertical lines close the name column below the headings, the second column, the last
    // day and the total, so the total stands in its own frame.
    if ((c == 0 && r >= 2) || c == 1 || c == lastCol - 1 || c == lastCol)
        p.drawLine(rect.topRight(), rect.bottomRight());
    if (r == 1 || sumRow || r == lastRow) p.drawLine(rect.bottomLeft(), rect.bottomRight());
}

#include "moc_TF_kinmu_jisseki.cpp"
