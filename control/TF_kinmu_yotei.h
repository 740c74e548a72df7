#pragma once
#include "ui/GridWindow.h"
#include "HolidaySchedule.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QWidget>

class CalendarGrid;
class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class QVBoxLayout;
class TMultiTitleRxDBGrid;

// "休日予定表": the guards chosen by the conditions (DM_db_kansei's
// CDS_YOTEI_SYAIN) and, for the guard selected, his month as a calendar with
// each day's mark and placements. Marks are written at once (YOTEI_CHANGE,
// YOTEI_DELETE for none). Opened by the main window's A_KINMU_YOTEI
// (control/Openers.cpp); the shift table and the daily control open it on
// their guard and day through their KinmuYoteiFlg.
class TF_kinmu_yotei : public GridWindow {
    Q_OBJECT
public:
    explicit TF_kinmu_yotei(QWidget *parent = nullptr);
    ~TF_kinmu_yotei() override;
    static TF_kinmu_yotei *instance();

    QLabel *L_KIKAN, *L_KINMU, *L_KYUJITSU;
    QTabBar *TC_KANA;
    TMultiTitleRxDBGrid *RxDBGrid1;
    CalendarGrid *SG1;
    QStatusBar *SB_SHITA;
    QLabel *SB_COUNT, *SB_HINT;
    QMenu *M_YOTEI, *PM_CAL;
    QTimer *MonthTimer;   // the month of the guard who became current, a moment later

    QAction *A_ZENGETSU, *A_YOKUGETSU, *A_READ, *A_EDIT, *A_SQL, *A_D_KANSEI, *A_SYAIN_INFO, *A_CSV_OUT, *A_EXCEL,
        *A_PRINT, *A_NON, *A_KYUJITSU, *A_KYUJITSU_FUKA, *A_YUKYU, *A_AM, *A_PM, *A_EXECSQL;

    int Year = 0, Month = 0;
    QDate BaseDate;
    yotei::MonthLayout Layout;
    yotei::Counters Counters;

    // The shown guard's key ("" without one) and the selected day (0: none).
    QString CurrentSyainId() const;
    int SelectedDay() const;
    QDate SelectedDate() const;
    // The mark of a day of the shown month ("" when none).
    QString MarkOf(int day) const;
    // Selects a day's cell.
    void SelectDay(int day);

    void A_SQLExecute();
    // The guard query from the conditions; false (with "日付が異常です。") when
    // the year and month make no date.
    bool A_EXECSQLExecute();
    // The shown guard's month into the calendar and the counters.
    void LoadMonth();
    // The selected day's mark ("" for none).
    void MarkExecute(const QString &mark);
    void A_EDITExecute();
    void A_READExecute();
    void MoveMonth(int delta);
    void A_D_KANSEIExecute();
    void A_SYAIN_INFOExecute();
    void A_CSV_OUTExecute();
    void A_EXCELExecute();
    // Arrivals from the shift table and the daily control, else the refresh.
    void FormActivate() override;
    void ACTION_SET();
    void SizeCells();

    static QString dateErrorText();   // "日付が異常です。"

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildFrame(QWidget *body);
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    // The caller's guard and day, or false when no caller's flag is up.
    bool arrive();
    void arriveAt(const QDate &day, const QString &syainId);
    void requeryKeeping(const QString &syainId);
    void enableMonthActions();

    struct DayData {
        QString mark;
        QList<yotei::DayPlacement> placements;
    };
    QHash<int, DayData> m_days;
    bool m_busy = false;       // a query or the weekday read runs: no guard timer
    bool m_searched = false;
    bool m_sortDescending = false;
    bool m_arrived = false;    // an arrival ran in this pass of the event loop
};

extern QPointer<QWidget> F_kinmu_yotei;
