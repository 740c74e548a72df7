/*
 * Runs the totals windows: asks for conditions, lets the subclass open its rows, computes each row
 * under a progress window, and shows the sums below the grid. The totals namespace holds the parts
 * the subclasses share, namely the SQL terms from the conditions, the calculation of one site and
 * the writing of a row. Amounts are added as integers in ten-thousandths and divided when written.
 * A run starts from the dialog, from a drill-down or from an automatic refresh, and each goes
 * through RunTotals. m_repaint holds back redrawing during a run, and m_busy keeps a refresh from
 * starting inside one.
 */
#include "TotalsWindow.h"

#include "TotalsConditionDialog.h"

#include "core/TDM_db_lookup.h"
#include "reports/TDM_db_syukei.h"
#include "ui/ActionButton.h"
#include "ui/CaptionPanel.h"
#include "ui/Later.h"
#include "ui/MainLink.h"
#include "ui/MainSettings.h"
#include "ui/ProgressRun.h"
#include "ui/TF_progress.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cfenv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace totals {

// Percentage of profit in net, or null when net is 0. A profit of 1 on a net of 3 gives 33.3333.
// Both arguments carry the same scale, so it cancels out.
QVariant rate(qint64 profit, qint64 net)
{
    if (net == 0) return {};
    const double percent = double(profit) / double(net) * 100.0;
    // Nearest 0.0001, ties to even (the default rounding mode).
    const int mode = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and put back for the rest of the program.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(percent * 10000.0) / 10000.0;
    std::fesetround(mode);
    // A tiny rate is treated like none: 1 on 10,000,000 is 0.00001 percent, rounds to 0 and gives
    // null.
    if (rounded == 0) return {};
    return rounded;
}

QString periodLabel(const TotalsConditionDialog &d)
{
    if (!d.used(1)) return {};
    return u"【"_s + d.E_S_Y->text() + u"年"_s + d.E_S_M->text() + u"月～"_s + d.E_E_Y->text() + u"年"_s
           + d.E_E_M->text() + u"月】"_s;
}

namespace {

// Describes how one condition row becomes an SQL term. Rows with a null copy compare the typed
// text itself; the others first translate a code into its key.
struct TotalsTermRow {
    int number;
    const char *column, *param;
    LookupCopy TDM_db_lookup::*copy;   // code rows: where the code's key is found
    const char *codeField, *keyField;
    const char *emptyIs, *emptyIsNot;         // an empty value with である / でない
};

// Columns are written with the aliases G, B and C. Rows 8 and 9 therefore need a statement that
// joins B and C. Row 6 is missing because siteTerms handles it apart.
const TotalsTermRow totalsTermRows[] = {
    {2, "G.SYOZOKU_ID", "SYOZOKU_ID", &TDM_db_lookup::CDS_T_C_SYOZOKU, "SYOZOKU_CD", "SYOZOKU_ID",
     "G.SYOZOKU_ID IS NULL", "G.SYOZOKU_ID IS NOT NULL"},
    {3, "G.CUST_ID", "CUST_ID", &TDM_db_lookup::CDS_T_CUSTMOR, "CUST_CD", "CUST_ID", "G.CUST_ID IS NULL",
     "G.CUST_ID IS NOT NULL"},
    {4, "G.BASYO_ID", "BASYO_ID", &TDM_db_lookup::CDS_T_BASYO, "BASYO_CD", "BASYO_ID", "G.BASYO_ID IS NULL",
     "G.BASYO_ID IS NOT NULL"},
    {5, "G.G_SYOZOKU_ID", "G_SYOZOKU_ID", &TDM_db_lookup::CDS_T_G_SYOZOKU, "SYOZOKU_CD", "SYOZOKU_ID",
     "G.G_SYOZOKU_ID IS NULL", "G.G_SYOZOKU_ID IS NOT NULL"},
    {7, "G.KANSEIKAN", "KANSEIKAN", nullptr, nullptr, nullptr, "G.KANSEIKAN = ''",
     "(G.KANSEIKAN IS NOT NULL AND G.KANSEIKAN <> '')"},
    {8, "B.TANTO", "B_TANTO", nullptr, nullptr, nullptr, "B.TANTO = ''", "B.TANTO <> ''"},
    {9, "C.TANTO", "C_TANTO", nullptr, nullptr, nullptr, "C.TANTO = ''", "C.TANTO <> ''"},
};

}

// Turns the used rows into terms and bound parameters. Values never enter the SQL text. The caller
// must bind every returned parameter, as TF_tanto_syukei::computeRow does, and use the same dialog
// state for text and values.
SqlConditions siteTerms(const TotalsConditionDialog &d)
{
    SqlConditions out;
    for (const TotalsTermRow &t : totalsTermRows) {
        // Row 6 is slotted in when the loop reaches entry 7, which keeps the terms in row order.
        // It stands before the hasRow test so that it also works in a dialog that has row 6 but no
        // row 7.
        if (t.number == 7 && d.used(6)) {
            out.terms << u"G.END_FLG = :END_FLG"_s;
            out.params.insert(u"END_FLG"_s, d.CB(6)->currentText());
        }
        if (!d.hasRow(t.number) || !d.used(t.number)) continue;
        const QString op = d.CB(t.number)->currentText();
        const bool is = op == ConditionOp::Is;
        if (!is && op != ConditionOp::IsNot) continue;
        const QString value = d.Edit(t.number)->text();
        // An empty box asks for sites with or without any value, so a fixed test replaces the
        // comparison and nothing is bound.
        if (value.isEmpty()) {
            out.terms << QString::fromLatin1(is ? t.emptyIs : t.emptyIsNot);
            continue;
        }
        QString bound = value;
        if (t.copy) {
            ds::ClientDataSet *copy = DM_db_lookup ? &(DM_db_lookup->*t.copy) : nullptr;
            bound = copy && copy->isActive()
                        ? copy->lookup(QString::fromLatin1(t.codeField), value, QString::fromLatin1(t.keyField)).toString()
                        : QString();
            // A code that is not found, or a lookup copy that is not open, is bound as key 0, so
            // the condition stays in the query instead of silently dropping out.
            if (bound.isEmpty()) bound = u"0"_s;
        }
        const QString param = QString::fromLatin1(t.param);
        // In SQL a NULL column satisfies neither = nor <>, so sites with no value are left out by
        // both operators here.
        out.terms << QString::fromLatin1(t.column) + (is ? u" = :"_s : u" <> :"_s) + param;
        out.params.insert(param, bound);
    }
    return out;
}

// Computes one site in the shared data module and adds its months to s. The module holds one site
// at a time, so the id and period must be set before the calculations. Returns false with s
// untouched when the site has no period.
bool addSite(TDM_db_syukei &m, const TotalsConditionDialog &d, const QString &genbaId, Sums &s)
{
    m.SetGenbaId(genbaId);
    if (d.used(1)) {
        const QDate start = d.startDate(), end = d.endDate();
        m.SetStartDate(start);
        m.SetEndDate(end);
        m.SetStartYear(start.year());
        m.SetStartMonth(start.month());
        m.SetEndYear(end.year());
        m.SetEndMonth(end.month());
    } else {
        m.CALC_KIKAN();
    }
    // Tested after both branches, because without a period condition CALC_KIKAN has to settle the
    // dates first.
    if (m.StartDate() == TDM_db_syukei::noPeriodDate()) return false;
    m.ARRAY_INI();
    m.SEIKYU_CALC();
    m.KYUYO_CALC();
    m.RIEKI_CALC();
    // Starts at 1, so element 0 does not enter the sums; the second bound keeps the index inside
    // the array whatever MonthCount says.
    for (int i = 1; i < m.MonthCount() && i < int(m.SyukeiArray.size()); ++i) {
        const SyukeiRow &row = m.SyukeiArray[size_t(i)];
        s.b += row[syukei::Seikyu];
        s.d += row[syukei::SeikyuNebiki];
        s.c += row[syukei::GBetto];
        s.p += row[syukei::Kyuyo];
        s.r += row[syukei::Rieki];
    }
    return true;
}

void putSums(ds::ClientDataSet &row, const Sums &s)
{
    // Writes to the dataset's current row, so the caller must not have moved it. A sum of
    // 12,345,000 is stored as 1234.5.
    row.edit();
    row[u"SEIKYU"_s].setValue(s.b / 10000.0);
    row[u"SEIKYU_NEBIKI"_s].setValue(s.d / 10000.0);
    // Cost is two sums together, the pay and the separate GBetto amount, whereas the rate below is
    // taken on billing plus discount.
    row[u"KYUYO"_s].setValue((s.p + s.c) / 10000.0);
    row[u"RIEKI"_s].setValue(s.r / 10000.0);
    row[u"RIEKI_RITSU"_s].setValue(rate(s.r, s.b + s.d));
    row.post();
}

}

namespace {

QLineEdit *totalsSumBox(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(u"DBE_"_s + QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedSize(100, 22);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, MainLink::readOnlyColour());
    box->setPalette(p);
    return box;
}

}

TotalsWindow::TotalsWindow(ListWindowDeclaration decl, TotalsConditionDialog *dialog, QWidget *parent)
    : ListWindow(std::move(decl), parent), m_dialog(dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Columns declared by the subclass stay fixed; the amount columns are declared as scrolling
    // ones.
    m_fixedColCount = int(declaration().columns.size());
    declareFirstShow([this] { A_SQLExecute(); });
    dropCommand(A_INSERT);
    dropCommand(A_DELETE);
    dropCommand(A_ALL);
    dropCommand(A_CD_FORMAT);
    A_SQL = addListAction(u"抽出"_s, QString(), Qt::Key_F5);
    A_SQL->setObjectName(u"A_SQL"_s);
    A_PRINT = addListAction(u"印刷"_s, u"印刷プレビューを表示します。"_s, Qt::Key_F10);
    A_PRINT->setObjectName(u"A_PRINT"_s);
    connect(A_SQL, &QAction::triggered, this, [this] { A_SQLExecute(); });
    connect(A_PRINT, &QAction::triggered, this, [this] { A_PRINTExecute(); });
    A_EXECSQL = new QAction(this);
    A_EXECSQL->setObjectName(u"A_EXECSQL"_s);
    // Runs the totals with the conditions as they stand, without the dialog.
    connect(A_EXECSQL, &QAction::triggered, this, [this] { RunTotals(); });
    A_GRID_WIDTH_CONTROL = new QAction(this);
    A_GRID_WIDTH_CONTROL->setObjectName(u"A_GRID_WIDTH_CONTROL"_s);
    QStyle *st = style();
    addToolButton(A_SQL, u"抽出 ［F5］"_s, st->standardIcon(QStyle::SP_FileDialogContentsView), A_EXCEL);
    addToolButton(A_PRINT, u"印刷 [F10]"_s, st->standardIcon(QStyle::SP_DialogSaveButton), A_CLOSE);
    // Menu: A_LOAD, A_SQL, A_PRINT, A_CSV_OUT, A_EXCEL, A_CLOSE.
    M_LIST->insertAction(A_CSV_OUT, A_SQL);
    M_LIST->insertAction(A_CSV_OUT, A_PRINT);
    // There is nothing to export or print until a run has taken place; A_SQLExecute and
    // FormActivate enable both.
    A_EXCEL->setEnabled(false);
    A_PRINT->setEnabled(false);

    // The period label above the grids.
    L_KIKAN = periodLabel();
    auto *strip = new QWidget;
    strip->setObjectName(u"P_KIKAN"_s);
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(6, 2, 6, 2);
    h->addWidget(L_KIKAN);
    h->addStretch(1);
    addAboveGrid(strip);

    // The four sums under the grids.
    auto *sums = new QWidget;
    sums->setObjectName(u"P_TOTAL"_s);
    auto *sl = new QHBoxLayout(sums);
    sl->setContentsMargins(4, 2, 4, 2);
    sl->setSpacing(2);
    sl->addStretch(1);
    struct {
        QLineEdit **slot;
        const char *field, *caption;
    } boxes[] = {{&DBE_SUM_SEIKYU, "SUM_SEIKYU", "請求金額"},
                 {&DBE_SUM_SEIKYU_NEBIKI, "SUM_SEIKYU_NEBIKI", "請求値引"},
                 {&DBE_SUM_KYUYO, "SUM_KYUYO", "原価"},
                 {&DBE_SUM_RIEKI, "SUM_RIEKI", "粗利益"}};
    for (const auto &b : boxes) {
        auto *caption = new CaptionPanel(QString::fromUtf8(b.caption));
        caption->setFixedSize(70, 22);
        *b.slot = totalsSumBox(b.field);
        sl->addSpacing(4);
        sl->addWidget(caption);
        sl->addWidget(*b.slot);
    }
    // Placed directly above SB_SHITA in the window's layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(v->indexOf(SB_SHITA), sums);
    ds::ClientDataSet &l = list();
    auto show = [this] {
        // A run changes the dataset many times, and skipping those signals avoids formatting the
        // sums for each one. The run's clean-up raises the flag before moving to the first row, so
        // the final state can be shown.
        if (!m_repaint) return;
        ds::ClientDataSet &l = list();
        const bool on = l.isActive();
        struct {
            QLineEdit *box;
            const char *field;
        } shown[] = {{DBE_SUM_SEIKYU, "SUM_SEIKYU"}, {DBE_SUM_SEIKYU_NEBIKI, "SUM_SEIKYU_NEBIKI"},
                     {DBE_SUM_KYUYO, "SUM_KYUYO"}, {DBE_SUM_RIEKI, "SUM_RIEKI"}};
        for (const auto &s : shown)
            s.box->setText(on ? l.fieldByName(QString::fromLatin1(s.field)).displayText() : QString());
    };
    connect(&l, &ds::ClientDataSet::reset, this, show);
    connect(&l, &ds::ClientDataSet::rowChanged, this, show);
    // The grids follow the data only while RepaintFlg is set.
    connect(&l, &ds::ClientDataSet::currentChanged, this, [this] {
        if (m_repaint) {
            RxDBGrid1->viewport()->update();
            if (RxDBGrid2) RxDBGrid2->viewport()->update();
        }
    });
    RecordCountCheck();
}

QList<GridColumn> TotalsWindow::amountColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    return {{.fieldName = u"SEIKYU"_s, .title = u"請求金額"_s, .width = 80, .alignment = right},
            {.fieldName = u"SEIKYU_NEBIKI"_s, .title = u"請求値引"_s, .width = 80, .alignment = right},
            {.fieldName = u"KYUYO"_s, .title = u"原価"_s, .width = 80, .alignment = right},
            {.fieldName = u"RIEKI"_s, .title = u"粗利益"_s, .width = 80, .alignment = right},
            {.fieldName = u"RIEKI_RITSU"_s, .title = u"利益率"_s, .width = 70, .alignment = right}};
}

TotalsWindow::~TotalsWindow()
{
    // The dataset belongs to the data module and outlives the window, so it is closed here, unless
    // the module has already gone.
    if (DM_db_syukei) list().close();
    delete m_dialog;
}

void TotalsWindow::describeCommands(const QString &sqlHint, const QString &loadCaption, const QString &loadHint)
{
    A_SQL->setToolTip(sqlHint);
    A_SQL->setStatusTip(sqlHint);
    A_LOAD->setText(loadCaption);
    A_LOAD->setToolTip(loadHint);
    A_LOAD->setStatusTip(loadHint);
    if (QToolButton *b = toolButtonOf(A_LOAD)) {
        b->setText(loadCaption + u" ［F2］"_s);
        fitToolButton(b);
    }
}

void TotalsWindow::RecordCountCheck()
{
    ListWindow::RecordCountCheck();
    // The base may switch the command on again according to the rows, but computed rows cannot be
    // inserted by hand.
    A_INSERT->setEnabled(false);
}

void TotalsWindow::FormShow()
{
    ListWindow::FormShow();
    // Opened by a drill-down: the opener's conditions, no dialog.
    if (drilledInto()) FirstShowFlg = false;
}

void TotalsWindow::A_SQLExecute()
{
    // Cleared first so that an OK from an earlier showing does not count when the dialog is
    // cancelled this time. Cancelling leaves the present totals as they are.
    m_dialog->SetOkFlg(false);
    Msg::Exec(m_dialog);
    repaint();
    if (!m_dialog->OkFlg) return;
    RunTotals();
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(bool(print));
}

void TotalsWindow::RunTotals()
{
    Hourglass wait;
    m_busy = true;
    // The guard is set before the work starts, so the flag falls however the work ends.
    const auto idle = qScopeGuard([this] { m_busy = false; });
    attempt([this] { A_EXECSQLExecute(); }, this);
}

void TotalsWindow::A_EXECSQLExecute()
{
    TDM_db_syukei &m = *DM_db_syukei;
    ds::ClientDataSet &l = list();
    // Lowered before the dataset is closed, so the old figures stay on screen until new ones are
    // there.
    m_repaint = false;
    m.SetSyukeiMode(u"一覧"_s);
    L_KIKAN->setText(totals::periodLabel(*m_dialog));
    l.close();
    m.SetSumiOnlyFlg(m_dialog->SumiOnly());
    if (!openRows()) {
        // The clean-up guard does not exist yet at this point, so the flag has to be raised by
        // hand.
        m_repaint = true;
        return;
    }
    QWidget *main = MainLink::window();
    // One step per row, and one more for the possible row of unallocated pay.
    ProgressRun run(main, {}, l.recordCount() + 1);
    // Guarded, because the progress window can disappear while processEvents runs; each later use
    // after that tests for null.
    const QPointer<TF_progress> progress = run.window();
    setEnabled(false);
    if (main) main->setEnabled(false);
    QCoreApplication::processEvents();
    progress->repaint();
    l.disableControls();
    // Runs on normal end, on cancel and on an exception. The main window is enabled before the
    // progress window closes.
    const auto cleanUp = qScopeGuard([this, main, progress, &l] {
        m_repaint = true;
        if (main) main->setEnabled(true);
        if (progress) progress->close();
        A_PRINT->setEnabled(bool(print));
        if (l.isActive()) l.first();
        l.enableControls();
        setEnabled(true);
        QCoreApplication::processEvents();
    });
    l.first();
    // Reset before the first row, since what has gathered here by the end of the loop becomes a
    // row of its own.
    m.SetZanKyuyo(0);
    auto cancelled = [progress] {
        // A progress window that has vanished counts as a cancel too.
        if (!progress || progress->CancelFlg()) {
            if (progress) progress->close();
            return true;
        }
        return false;
    };
    auto advance = [progress] {
        if (!progress) return;
        progress->SetCount(progress->Count() + 1);
        progress->PB_NOW->setValue(progress->Count());
    };
    for (; !l.eof(); l.next()) {
        if (cancelled()) return;
        QCoreApplication::processEvents();
        // computeRow must leave the dataset on the same row, or l.next() would skip or repeat one.
        // On a cancel the rows done so far remain, and the unallocated row is not added.
        if (!computeRow(cancelled)) return;
        advance();
    }
    // Pay without a site has no billing against it, so it is pure loss: 500,000 gives a cost of 50
    // and a profit of -50. The rate is not set.
    if (const qint64 zan = m.ZanKyuyo(); zan != 0) {
        l.append();
        nameUnallocated(l);
        l[u"SEIKYU"_s].setValue(0.0);
        l[u"SEIKYU_NEBIKI"_s].setValue(0.0);
        l[u"KYUYO"_s].setValue(zan / 10000.0);
        l[u"RIEKI"_s].setValue(-zan / 10000.0);
        l.post();
        advance();
    }
    A_LOAD->setEnabled(l.recordCount() > 0);
    Record_Count();
}

bool TotalsWindow::OpenEditor(const QString &, const QString &, QString *)
{
    // The flag is up just for the length of drillDown(), so the opened window must take over its
    // conditions within that call. Returning false reports that no editor changed anything here.
    m_drillDown = true;
    const auto lower = qScopeGuard([this] { m_drillDown = false; });
    drillDown();
    return false;
}

void TotalsWindow::FormActivate()
{
    if (drilledInto()) {
        // Conditions from the opener; the totals 200 ms later, without the dialog.
        FirstShowFlg = false;
        // Set before the conditions are taken, so that an opener testing DrillDownTaken does not
        // start the same drill-down again.
        m_drillTaken = true;
        takeDrillDown();
        Later::run(this, 200, [this] { RunTotals(); });
        A_PRINT->setEnabled(bool(print));
        A_EXCEL->setEnabled(true);
    } else if (!m_printed && !m_busy && list().isActive() && MainLink::settings().RefreshAutomatically())
        Later::run(this, 200, [this] {
            // Tested again because another run may have begun during the 200 ms.
            if (!m_busy) RunTotals();
        });
    setEnabled(true);
}

void TotalsWindow::A_PRINTExecute()
{
    if (!print) return;
    // Set before printing so that the window's next activation does not start an automatic
    // refresh.
    m_printed = true;
    PrintList([this] { print(*this); });
}

#include "moc_TotalsWindow.cpp"
