#pragma once
#include "ui/GridWindow.h"
#include "MonthlyCells.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class CalendarGrid;
class CalendarGridSettings;
class CaptionPanel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
namespace fb { class Connection; }

// "月次管制": one site's control records of a calendar month as a wall
// calendar (weekday columns, week rows), the actions on a day, bulk placement
// over a range of days and the site's saved placement patterns. Opened by
// the main window's A_M_KANSEI (control/Openers.cpp); other windows open it on
// a site and day through kansei::openMonthlyControl (MonthlyControlLink.h).
// The window only reads; writes go through the control edit window and the
// operations of DM_db_kansei.
class TF_m_kansei : public GridWindow {
    Q_OBJECT
public:
    explicit TF_m_kansei(QWidget *parent = nullptr);
    ~TF_m_kansei() override;
    static TF_m_kansei *instance();

    // ---- Window
    QLabel *L_KIKAN;
    QCheckBox *CB_ALL_OUTPUT_FLG;
    CalendarGridSettings *Settings;
    CaptionPanel *P_GENBA, *P_CUST;
    QLineEdit *E_GENBA_CD, *E_GENBA_NAME, *E_CUST_NAME;
    QToolButton *BT_GENBA;
    CalendarGrid *SG1;
    QStatusBar *SB_SHITA;
    QLabel *SB_PANEL0, *SB_PANEL1, *SB_PANEL2;
    QMenu *M_M_KANSEI, *PM_EDIT, *PM_HAICHI;

    // ---- Actions
    QAction *A_ZENGETSU, *A_YOKUGETSU, *A_HAICHI, *A_INSERT, *A_EDIT, *A_DELETE, *A_KAKUTEI, *A_IKKATSU,
        *A_D_KANSEI, *A_JISSEKI, *A_GENBA_INFO, *A_CUST_INFO, *A_GENBA_LIST, *A_EXCEL, *A_PRINT, *A_CSV_OUT;

    // ---- State
    QString GenbaId;
    QStringList WeekMarks;          // SUN .. SAT of the site
    int CalYear = 0, CalMonth = 0;
    QDate StartDate, EndDate, TodayDate;
    int FirstCol = 0;
    bool GenbaListFlg = true;
    bool AllOutputFlg = false;

    // One entry per grid cell (7 by 7; row 0 holds no day).
    struct CellData {
        int day = 0;
        int shortage = 0;
        int results = 0;
    };
    const CellData &M_KANSEI_CELL_DATA(int col, int row) const;
    // The cell showing day d of the month ((-1, -1) when none).
    QPoint cellOfDay(int day) const;

    // ---- Operations
    void A_CAL_INI();
    void A_MEISAI_OPEN();
    void DAY_CELL_SET(int day);
    void A_SU_COUNT();
    void ACTION_SET();
    // The site of the code field read again (clears the calendar).
    void GENBA_READ();
    // Leaving the code field: the month loaded and the site's actions set.
    void E_GENBA_CDExit();
    // A jump of another window: the month of day for the site, day current.
    void JumpTo(const QString &genbaId, const QDate &day);

    // ---- Actions
    void A_ZENGETSUExecute();
    void A_YOKUGETSUExecute();
    void A_GENBA_LISTExecute();
    void A_INSERTExecute();
    void A_EDITExecute();
    void A_DELETEExecute();
    void A_KAKUTEIExecute();
    void A_IKKATSUExecute();
    void A_D_KANSEIExecute();
    void A_JISSEKIExecute();
    void A_GENBA_INFOExecute();
    void A_CUST_INFOExecute();
    void A_EXCELExecute();
    void A_CSV_OUTExecute();
    void CB_ALL_OUTPUT_FLGClick();

    // The day of the current cell (invalid outside the month).
    QDate SelectedDate() const;
    QString siteWord() const { return m_word; }

    // The placement guards of the window (control/PlacementGuards.h).
    static bool S_LOCK_CHK(fb::Connection &db, const QString &GENBA_ID, const QDateTime &day);
    static bool K_LOCK_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day);
    static bool TAISYOKU_CHK(fb::Connection &db, const QString &SYAIN_ID, const QDateTime &day);

protected:
    void FormShow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildFrame(QWidget *body);
    QWidget *buildSiteStrip();
    void paintCell(QPainter &p, int c, int r, const QRect &rect);
    void siteActionsOff();
    void readMonth();
    // The day's records: its only one, the chooser's, "" for none; nothing
    // when the chooser was closed without a choice.
    std::optional<QString> chooseRecord(const QDate &day);
    const monthly::Record *record(int day, const QString &kanseiId) const;
    void refreshDay(int day);
    bool dayActionReady() const;
    int index(int c, int r) const { return r * 7 + c; }

    QString m_word;
    std::array<CellData, 49> m_cells{};
    QMap<int, QList<monthly::Record>> m_records;
    QMap<int, QList<monthly::Row>> m_rows;
    QHash<int, int> m_guidance;
    bool m_codeFocused = false;
};

extern QPointer<QWidget> F_m_kansei;
