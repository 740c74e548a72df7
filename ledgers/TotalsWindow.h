#pragma once
#include "ui/ConditionSql.h"
#include "ui/ListWindow.h"

#include <QPointer>

class QLineEdit;
class TotalsConditionDialog;
class TDM_db_syukei;
namespace ds { class ClientDataSet; }

namespace totals {
// Billing, discount, extra-item cost, pay and profit of one or more sites,
// in ten-thousandths of a yen.
struct Sums {
    qint64 b = 0, d = 0, c = 0, p = 0, r = 0;
};
// The profit rate R / (B + D) × 100 rounded to 0.0001, ties to even; null
// when B + D or the rate is 0.
QVariant rate(qint64 profit, qint64 net);
// "【2015年4月～2016年3月】" from the period boxes; empty when row 1 is unused.
QString periodLabel(const TotalsConditionDialog &d);
// The site conditions of rows 2 to 9 that the dialog has and uses, with their
// parameters (an unknown code binds "0"). Columns of T_GENBA G, T_BASYO B
// and T_CUSTMOR C.
SqlConditions siteTerms(const TotalsConditionDialog &d);
// One site through the engine over the dialog's months (or its own period
// when row 1 is unused), added to s: false when it has no period.
bool addSite(TDM_db_syukei &m, const TotalsConditionDialog &d, const QString &genbaId, Sums &s);
// The row's figures from the sums (rate null when not computed).
void putSums(ds::ClientDataSet &row, const Sums &s);
}

// The frame of the site totals and the totals per person in charge: two
// grids (a fixed one and a scrolling one) over the totals dataset, the
// period label, the four sums under the grids, the condition dialog made
// with the window (shown 250 ms after the first showing), the engine run
// under the progress window with its cancel, the rebuild 200 ms after an
// activation under AutoRefresh, and the drill-down of A_LOAD.
class TotalsWindow : public ListWindow {
    Q_OBJECT
public:
    TotalsWindow(ListWindowDeclaration decl, TotalsConditionDialog *dialog, QWidget *parent = nullptr);
    ~TotalsWindow() override;

    TotalsConditionDialog *Dialog() const { return m_dialog; }
    QAction *A_SQL, *A_PRINT, *A_EXECSQL, *A_GRID_WIDTH_CONTROL;
    QLabel *L_KIKAN;
    QLineEdit *DBE_SUM_SEIKYU, *DBE_SUM_SEIKYU_NEBIKI, *DBE_SUM_KYUYO, *DBE_SUM_RIEKI;

    bool RepaintFlg() const { return m_repaint; }
    QString TitleSortOrder() const { return SortKind(); }
    int FixedColCount() const { return m_fixedColCount; }
    bool BusyFlg() const { return m_busy; }
    bool DrillDownFlg() const { return m_drillDown; }
    bool PrintedFlg() const { return m_printed; }
    void SetRepaintFlg(bool v) { m_repaint = v; }
    void SetBusyFlg(bool v) { m_busy = v; }
    void SetDrillDownFlg(bool v) { m_drillDown = v; }
    void SetPrintedFlg(bool v) { m_printed = v; }

    // Condition dialog, then the totals.
    void A_SQLExecute();
    // The totals with the dialog's conditions (the progress window's cancel
    // keeps the rows done).
    void A_EXECSQLExecute();
    // The print: the writer set by the ledger prints (disabled without it).
    void A_PRINTExecute();
    // The totals under BusyFlg; an error is shown.
    void RunTotals();
    void FormActivate() override;
    void RecordCountCheck() override;
    // Whether the activation of the last drill-down into this window ran.
    bool DrillDownTaken() const { return m_drillTaken; }
    void SetDrillDownTaken(bool v) { m_drillTaken = v; }

    // The columns 請求金額, 請求値引, 原価, 粗利益 and 利益率.
    static QList<GridColumn> amountColumns();

    // The print of each kind of totals window, set by the report writer.
    std::function<void(TotalsWindow &)> print;

protected:
    // The rows of the run (the dataset opened); false: none, after the message.
    virtual bool openRows() = 0;
    // The figures of the current row; false when cancelled.
    virtual bool computeRow(const std::function<bool()> &cancelled) = 0;
    // The name fields of the row of pay that no site could take.
    virtual void nameUnallocated(ds::ClientDataSet &row) = 0;
    // The hints of A_SQL and A_LOAD and the caption of A_LOAD.
    void describeCommands(const QString &sqlHint, const QString &loadCaption, const QString &loadHint);
    // The drill-down of A_LOAD.
    virtual void drillDown() = 0;
    // Another window is drilling into this one (it shows no dialog then and
    // takes its conditions with takeDrillDown() at activation).
    virtual bool drilledInto() const { return false; }
    virtual void takeDrillDown() {}

    bool OpenEditor(const QString &key, const QString &code, QString *savedKey) override;
    void FormShow() override;
    void refresh() override {}

private:
    TotalsConditionDialog *m_dialog;
    bool m_drillTaken = false;
    bool m_repaint = true, m_busy = false, m_drillDown = false, m_printed = false;
    int m_fixedColCount = 0;
};
