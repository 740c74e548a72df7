#pragma once
#include "ui/GridWindow.h"
#include "RosterBuild.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

class CalendarGrid;
class QAction;
class QCheckBox;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QSlider;
class QStatusBar;
class QTimer;
class QToolBar;
class QVBoxLayout;
class RosterConditions;
class TDM_db_kansei;

// What a duty roster window declares.
struct RosterWindowDeclaration {
    roster::Kind kind = roster::Kind::BySite;
    QString formName;       // "F_kinmuwari": object name and settings key
    QString caption;        // "勤務割表": also the daily control's caller
    QString menuCaption;    // "勤務割表(&A)"
    bool TDM_db_kansei::*refreshFlag = nullptr;
    // The condition dialog, made by the window when missing and freed with it.
    std::function<RosterConditions *()> dialog;
    // By guard: only guards with placements (CB_KADO); by vehicle: the guards in the cells (CB_SYAIN).
    std::function<bool()> placedOnly;
    std::function<bool()> guardsInCells;
    // Headcount: placed heads (RB_HAICHI), else planned ones.
    std::function<bool()> countPlaced;
    QString progressCaption = QStringLiteral("勤務割表作成中");
};

// A duty roster: the blocks of sites (guards) by the days of a period, each
// day a name column and a time column, drawn by the window; the jumps to the
// control edit window, the daily control and the monthly control on the
// cell's placement; exports; the reload after writes elsewhere.
class RosterWindow : public GridWindow {
    Q_OBJECT
public:
    ~RosterWindow() override;

    QLabel *L_KIKAN;
    QCheckBox *CB_TIME;          // "時間を表示(&T)"
    QSlider *TB_YOKO;            // width of the name columns
    QSlider *TB_TATE = nullptr;  // by vehicle: height of the body rows
    CalendarGrid *SG1;
    QStatusBar *SB_SHITA;
    QMenu *M_MENU, *PM_EDIT;
    QAction *A_EDIT, *A_SQL, *A_D_KANSEI, *A_M_KANSEI, *A_EXCEL, *A_PRINT, *A_CSV_OUT, *A_EXECSQL;
    // By vehicle: the dispatch list of the current column's day.
    QAction *A_HAISYA_ICHIRAN = nullptr;

    QDate BaseDate;
    // True only while A_M_KANSEI opens the monthly control.
    bool MKanseiFlg = false;

    // The placement shown in a cell (empty when none).
    QString CellKanseiId(int col, int row) const { return m_table.kanseiId(col, row); }
    QString CellMeisaiId(int col, int row) const { return m_table.meisaiId(col, row); }
    const roster::Table &table() const { return m_table; }
    const RosterWindowDeclaration &declaration() const { return m_decl; }

    void A_SQLExecute();
    // Builds the roster with the dialog's values; false when a date does not convert.
    bool A_EXECSQLExecute();
    void ACTION_ENABLE(int col, int row);
    void A_EDITExecute();
    void A_D_KANSEIExecute();
    void A_M_KANSEIExecute();
    void A_CSV_OUTExecute();
    void A_EXCELExecute();
    // The print of the grid as it shows.
    void A_PRINTExecute();
    // The build again (a write elsewhere raised the window's flag, an edit saved).
    void refresh() override;
    // Shows or hides the time columns as the check box says.
    void CB_TIMEClick();
    void TB_YOKOChange();
    void TB_TATEChange();
    // The day of a day column (invalid for the fixed columns).
    QDate ColumnDate(int col) const;

    // Cancels the next fill before the given day (tests of the progress).
    std::function<bool(int day)> cancelBefore;

protected:
    RosterWindow(RosterWindowDeclaration decl, QWidget *parent);
    void FormShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    RosterConditions *dialog() const;

private:
    void buildFrame();
    void showTable(const roster::Table &t);
    void blankGrid();
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    void paintCount(QPainter &p, int c, int r, const QRect &rect);
    bool headcount() const { return m_decl.kind == roster::Kind::Headcount; }
    bool isNameColumn(int c) const;
    bool isTimeColumn(int c) const;
    bool flag() const;
    void lowerFlag();

    RosterWindowDeclaration m_decl;
    QPointer<RosterConditions> m_dialog;
    roster::Table m_table;
    QDate m_from;
    int m_first = 2;
};
