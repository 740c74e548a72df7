#pragma once
#include "ui/GridWindow.h"
#include "ShiftCells.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class CalendarGrid;
class CalendarGridSettings;
class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TF_shift_sql;
class TF_shift_search;
class TF_shift_insert;

// "シフト表": the guards (rows) by the days of a period (columns) with each
// guard's placements of the day and his day-off mark, placement counts per
// guard and per day. Opened by the main window's A_SHIFT
// (control/Openers.cpp), which creates the condition dialog F_shift_sql first.
class TF_shift : public GridWindow {
    Q_OBJECT
public:
    explicit TF_shift(QWidget *parent = nullptr);
    ~TF_shift() override;
    static TF_shift *instance();

    QLabel *L_KIKAN;
    CalendarGrid *SG1;
    CalendarGridSettings *Settings;
    QStatusBar *SB_SHITA;
    QLabel *SB_PANEL0, *SB_PANEL1, *SB_PANEL2;
    QMenu *M_SHIFT, *PM_GRID, *PM_KYUJITSU;

    QAction *A_INSERT, *A_EDIT, *A_DELETE, *A_SQL, *A_KYUJITSU_SETTEI, *A_NON, *A_KYUJITSU, *A_KYUJITSU_FUKA,
        *A_YUKYU, *A_AM, *A_PM, *A_KINMU_YOTEI, *A_D_KANSEI, *A_M_KANSEI, *A_SERCH, *A_SYAIN_INFO, *A_CSV_OUT,
        *A_EXCEL, *A_PRINT, *A_EXECSQL;

    QDate StartDate, EndDate, TodayDate, SelectDate;
    bool MKanseiFlg = false;
    bool KinmuYoteiFlg = false;

    // Per cell: the placement count and the results, cancel and confirm flags; the day-off mark.
    int Count(int col, int row) const;
    bool Flag(int col, int row, int i) const;   // 0 results, 1 cancel, 2 confirm
    QString Mark(int col, int row) const;
    QString RowSyainId(int row) const { return row >= 0 && row < m_syainIds.size() ? m_syainIds.at(row) : QString(); }

    void A_SQLExecute();
    // Runs the guard query and rebuilds the table; false when the period is no date.
    bool A_EXECSQLExecute();
    void GRID_INIT(int cols, int rows);
    void DAY_TITLE_SET();
    void CELL_ALL_SET();
    void CELL_SET(int col, int row);
    void ROW_TOTAL_SET(int row);
    void COL_TOTAL_SET(int col);
    void ACTION_SET(int col, int row);
    // The table built again after a write elsewhere.
    void refresh() override;
    void A_CSV_OUTExecute();
    void A_EXCELExecute();

    // Cell actions on the guard of the current row and the day of the current column.
    void A_INSERTExecute();
    void A_EDITExecute();
    void A_DELETEExecute();
    // The day-off mark of the cell: one of the five marks, or "" for none.
    void MarkExecute(const QString &mark);
    void A_D_KANSEIExecute();
    void A_M_KANSEIExecute();
    void A_SERCHExecute();
    void A_SYAIN_INFOExecute();
    void A_KINMU_YOTEIExecute();
    // Enter and a double-click: edit a cell with placements, else place.
    void CellEnter();
    // The day of a column.
    QDate DayOf(int col) const { return StartDate.addDays(col - 1); }

    // What the monthly control reads while MKanseiFlg is up: the site of the
    // chosen placement and the day.
    struct MonthlyTarget {
        QString GENBA_ID, GENBA_CD;
        QDate day;
    };
    static std::optional<MonthlyTarget> monthlyTarget();

    // The display settings of the window.
    shift::CellOptions cellOptions() const;

protected:
    void FormShow() override;

private:
    void buildFrame(QWidget *body);
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    void loadPeriod();
    int index(int c, int r) const { return r * m_cols + c; }
    // The cell's guard current in CDS_SHIFT_SYAIN; false when the cell is no
    // guard's day (the totals column too when allowed).
    bool cellGuard(bool totalsColumn = false);
    // The guard's placement of the day current in CDS_SHIFT_MEISAI: None when
    // he has none, Cancelled when the chooser was closed without a choice.
    enum class Choice { None, Chosen, Cancelled };
    Choice choosePlacement();
    // Re-reads the current cell's day of its guard and rebuilds the cell and totals.
    void refreshCell();
    // A_EXECSQL with the current cell kept as far as it still exists.
    void rebuildKeepingCell();

    struct CellState {
        int count = 0;
        std::array<bool, 3> flags{false, false, false};
        QString mark;
    };
    int m_cols = 0, m_rows = 0;
    int m_guards = 0;
    bool m_listed = false;
    QList<CellState> m_cells;
    QStringList m_syainIds;
    // Placements and marks of the listed guards, by guard and day.
    QHash<QString, QHash<QDate, QList<shift::Placement>>> m_placements;
    QHash<QString, QHash<QDate, QString>> m_marks;
};

extern QPointer<QWidget> F_shift;
extern QPointer<TF_shift_sql> F_shift_sql;
