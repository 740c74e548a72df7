#pragma once
#include "ui/FocusWatch.h"
#include "ui/GridWindow.h"
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TMultiTitleRxDBGrid;
namespace ds { class ClientDataSet; }

// "日次管制": the control records of one working day (DM_db_kansei's
// CDS_D_KANSEI), the placement rows of the record under the cursor
// (CDS_D_KANSEI_MEISAI) and those of the same site on another day
// (CDS_HAICHI_ZENKAI), with the record and placement operations.
//
// Opened by the main window's A_D_KANSEI (control/Openers.cpp), which sets
// DM_db_kansei->D_KANSEI_DATE to today only when it creates the window.
// Other windows jump in through Jump(). Each operation checks what the
// window shows (locks, confirmation, results, the guard's state), asks, calls
// one write of DM_db_kansei and refreshes with the cursor back on the record
// and row concerned; a failed write shows "登録エラーが発生しました。".
class TF_d_kansei : public GridWindow {
    Q_OBJECT
public:
    explicit TF_d_kansei(QWidget *parent = nullptr);
    ~TF_d_kansei() override;

    // The jump of another window into the daily control at a day, on a record
    // (by KANSEI_ID, else the first of the site GENBA_ID) and row. The caller
    // is the jumping window's caption ("勤務割表"). The window is opened
    // through the main window's A_D_KANSEI when it does not exist (nothing
    // when that action is disabled). False when the record or the row given
    // was not found.
    struct JumpTarget {
        QDate day;
        QString caller;
        QString kanseiId;
        QString genbaId;
        QString meisaiId;
    };
    static bool Jump(const JumpTarget &target);
    // The open window (nullptr when none).
    static TF_d_kansei *instance();

    // ---- Window
    // ToolBar1: date, links, settings, files, close
    QToolBar *ToolBar2;                 // records
    QToolBar *ToolBar3;                 // placement rows
    QToolBar *ToolBar4;                 // rows of another day
    QLineEdit *E_DATE;
    QComboBox *CB_KANSEIKAN, *CB_C_SYOZOKU, *CB_G_SYOZOKU;
    TMultiTitleRxDBGrid *RxDBGrid1;     // records
    TMultiTitleRxDBGrid *RxDBGrid2;     // placement rows
    TMultiTitleRxDBGrid *RxDBGrid3;     // rows of another day
    QWidget *P_TOTAL;
    QLineEdit *E_SUM_YOTEI_SU, *E_SUM_HAICHI_SU, *E_SUM_FUSOKU_SU;
    QLabel *L_MEISAI_DATE;              // the other day, "yyyy/mm/dd(ddd)"
    QLabel *L_NO_HAICHI;                // "の配置" after it, shown with a day only
    QStatusBar *StatusBar1;
    QLabel *SB_PANEL1, *SB_PANEL2, *SB_PANEL3;
    QMenu *M_D_KANSEI;                  // "日次管制(&A)"
    QMenu *PM_GENBA, *PM_SYAIN, *PM_ZENKAI, *PM_FILTER, *PM_ADD, *PM_PRINT;

    // ---- Actions
    QAction *A_TODAY, *A_YESTERDAY, *A_TOMORROW, *A_CALENDER;
    QAction *A_GENBA_OPEN, *A_CB_READ, *A_ACTION_CONTROL;
    QAction *A_FILTER, *A_FILTER_ALL, *A_FILTER_MI, *A_FILTER_MIKAKUTEI, *A_FILTER_TYUSHI;
    QAction *A_GENBA_POPUP, *A_GENBA_INSERT, *A_GENBA_COPY, *A_IMPORT;
    QAction *A_LOAD, *A_DELETE, *A_KAKUTEI, *A_TYUSHI;
    QAction *A_SYAIN_INSERT, *A_SYAIN_EDIT, *A_SYAIN_DELETE;
    QAction *A_HAICHI_ZENKAI, *A_HAICHI_JIKAI, *A_HAICHI_TYOKUZEN, *A_SYAIN_COPY_ALL, *A_SYAIN_COPY1;
    QAction *A_SERCH;
    QAction *A_M_KANSEI, *A_JISSEKI, *A_KINMU_YOTEI, *A_KYOIKU_J, *A_SHIDO_K, *A_SHIDO_J;
    QAction *A_CUST_INFO, *A_GENBA_INFO, *A_SYAIN_INFO, *A_SETTING;
    QAction *A_PRINT, *A_P_KADOHYO, *A_P_KADOHYO2, *A_P_D_KANSEI, *A_CSV_HAICHI, *A_CSV_OUT, *A_EXCEL;

    // ---- State
    QString TitleSortOrder;             // "昇順" / "降順"; empty at creation
    bool MKanseiFlg = false, ShidoKFlg = false, ShidoJFlg = false, KyoikuJFlg = false, KinmuYoteiFlg = false;

    // ---- Loading, filters, sorting, enabling
    void A_GENBA_OPENExecute();
    void A_CB_READExecute();
    void A_ACTION_CONTROLExecute();
    void A_TODAYExecute();
    void A_YESTERDAYExecute();
    void A_TOMORROWExecute();
    void A_CALENDERExecute();
    void A_FILTER_ALLExecute();
    void A_FILTER_MIExecute();
    void A_FILTER_MIKAKUTEIExecute();
    void A_FILTER_TYUSHIExecute();
    void TitleBtnClick(const QString &fieldName);
    // Activation: a refresh in place, or the day loaded anew (first
    // activation after showing, or a jump).
    void FormActivate() override;

    // ---- Record and placement operations
    // The site list and the past-day list, with this window's conditions.
    void A_GENBA_INSERTExecute();
    void A_GENBA_COPYExecute();
    // The manual entry grid; the day reloaded after an import.
    void A_IMPORTExecute();
    void A_LOADExecute();
    void A_KAKUTEIExecute();
    void A_TYUSHIExecute();
    void A_DELETEExecute();
    void A_SYAIN_INSERTExecute();
    void A_SYAIN_EDITExecute();
    void A_SYAIN_DELETEExecute();
    void A_HAICHI_ZENKAIExecute();
    void A_HAICHI_JIKAIExecute();
    void A_HAICHI_TYOKUZENExecute();
    void A_SYAIN_COPY1Execute();
    void A_SYAIN_COPY_ALLExecute();
    // The shown records and rows read again, the cursors kept.
    void refreshShown();
    // The guard checks on the shown day.
    bool TAISYOKU_CHK(const QString &SYAIN_ID);
    bool K_LOCK_CHK(const QString &SYAIN_ID);
    bool YOTEI_CHK(const QString &SYAIN_ID);

    // ---- Prints, files and links to other windows
    // The work sheet with or without remarks, with training and guidance, the
    // placement list: through the control area's report writer.
    void A_P_KADOHYOExecute();
    void A_P_KADOHYO2Execute();
    void A_P_D_KANSEIExecute();
    // The placement CSV of the shown records; the focused grid as text or workbook.
    void A_CSV_HAICHIExecute();
    void A_CSV_OUTExecute();
    void A_EXCELExecute();
    // The monthly control of the record's site, the holiday schedule of the
    // row's guard, the training and guidance lists of the day: their flag is
    // raised while the main window's action shows them.
    void A_M_KANSEIExecute();
    void A_KINMU_YOTEIExecute();
    void A_KYOIKU_JExecute();
    void A_SHIDO_JExecute();
    void A_SHIDO_KExecute();
    // The results entry of the record's site for the billing period of the day.
    void A_JISSEKIExecute();
    void A_CUST_INFOExecute();
    void A_GENBA_INFOExecute();
    void A_SYAIN_INFOExecute();
    void A_SERCHExecute();
    void A_SETTINGExecute();

    // The company's word for a site.
    QString siteWord() const { return m_word; }
    // The totals panel is shown (the P_TOTAL setting).
    bool totalsShown() const;
    void setTotalsShown(bool on);
    // Loads of the day so far (A_GENBA_OPEN runs that reached the database).
    int loadCount() const { return m_loads; }

    // The day in the date field (invalid when it holds none).
    QDateTime shownDay() const;
    // The record filter in force as the status bar tells it ("" for all records).
    QString filterText() const;
    static QString menuCaller();        // "メニュー"

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildFrame(QWidget *body);
    void buildGrids();
    QWidget *buildConditionBar();
    QWidget *buildTotals();
    void setUpGrid(TMultiTitleRxDBGrid *grid, const char *name, int number);
    void readSettings();
    void writeSettings();
    void dateTextChanged();
    void stepDay(int days);
    void applyFilter(QAction *chosen, const QString &status, bool (*accept)(ds::ClientDataSet &));
    void showOtherDay();
    void updateScrollBars();
    void focusChanged(QWidget *old, QWidget *now);

    // Helpers of the prints and links.
    void printFrame(const QString &printName, const QString &action);
    void openLinked(bool &flag, const char *mainAction);
    TMultiTitleRxDBGrid *focusedGrid() const;
    template <class Dialog> void masterDialog(Dialog &dialog, ds::ClientDataSet *refreshed, TMultiTitleRxDBGrid *rowGrid);

    // Helpers of the operations.
    bool hasRecord() const;
    bool hasRow() const;
    QVariant recordValue(const char *field) const;
    bool recordBillingLocked() const;
    bool recordConfirmed() const;
    // Refresh and relocate: the records refreshed and the cursor back on the
    // record (its rows reload at once).
    void refreshRecords(const QString &kanseiId);
    void reopenOtherDay(const QDateTime &day);
    bool placementAllowed(const QString &lockText, const QString &confirmedText);
    // The double-booking dialog lets the guard be placed (no other placement that day, or "配置").
    bool doubleBookingAllows(const QString &syainId);
    // One copied guard written after the last row; false when the write failed.
    bool copyGuard(int &haichiSu, int &sortId);
    int lastSortId() const;
    void fillFromList(class KanseiSiteList &list);
    // The parent of messages shown while the window is disabled.
    QWidget *msgParent();

    QString m_word;
    bool m_loadedAtShow = false;
    int m_loads = 0;
    QToolButton *m_filterButton = nullptr;
    // Actions of later windows: never enabled here.
    QList<QAction *> m_later;
    QString m_sortDescending;            // the descending fields of the title sort
    FocusWatch m_focusWatch;
};

// The open daily control (a TF_d_kansei), empty while none is open.
extern QPointer<QWidget> F_d_kansei;
