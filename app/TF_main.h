#pragma once
#include "ui/MainSettings.h"

#include "platform/ImeMode.h"
#include "ui/MainHelpers.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QFrame;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTableView;
class QTabWidget;
class TDM_keyhook;
class TMultiTitleRxDBGrid;

// The main window: MDI frame of every area window, holder of the settings
// (MainSettings) and of the actions A_<name> that open the area windows.
class TF_main : public QMainWindow, public MainSettings {
    Q_OBJECT
public:
    explicit TF_main(QWidget *parent = nullptr);
    ~TF_main() override;

    // Settings, placement, connections, upgrade, lookups, tab bar, hints.
    void FormCreate();
    // Set when the user chose to start the service check tool after a failed
    // local connection: the program ends without showing the window.
    bool QuitAtStart() const { return m_quitAtStart; }

    // The action of that name (nullptr when there is none).
    QAction *A(const QString &name) const { return m_actions.value(name); }
    const QHash<QString, QAction *> &Actions() const { return m_actions; }

    QMdiArea *MdiArea() const { return m_mdi; }
    QTabWidget *P_MENU = nullptr;   // area tab bar
    QFrame *B_MENU = nullptr;       // 1-pixel line shown instead of it
    QMenu *window1 = nullptr;       // window list

    // Opens an area window: creates it with create() on first use (as an MDI
    // child, maximised when no other child is open), otherwise brings the
    // open one forward. The action (and the graphical menu) is disabled
    // meanwhile. The window clears `global` itself by being deleted on close.
    void OpenAreaWindow(QAction *action, QPointer<QWidget> &global,
                        const std::function<QWidget *()> &create);
    QMdiSubWindow *AddChild(QWidget *w);
    // An area window and the action that opens it (for the rights of a user switch).
    void RegisterAreaWindow(QAction *action, QPointer<QWidget> *global) { m_areaWindows.append({action, global}); }
    // Closes every open area window whose action the current user may not use.
    void CloseWindowsNotAllowed();
    // A_CHILD_COUNT
    void A_CHILD_COUNT();
    // A_GENBA_NAME_SET with the company's word for "site".
    void GenbaNameSet(const QString &word);
    void ConnectDataModules();
    // The application's answer to a restore request of a later start.
    void RestoreApplication();

    // First activation: data selection, logon or company password, rights,
    // logon record, graphical menu. Does its work once, after FormCreate.
    void FormActivate();
    // Choice between the company's data and the demonstration data.
    void A_DATE_SELECT_UTIL();
    // Logon and user switch.
    void A_LOGON();
    // Applies the rights of ACCOUNT_ID: every governed action and the two
    // unlock rights are refused first, then each right row allows or refuses.
    void A_ACTION_CONTROL();
    // Enables every governed action (backup and restore only for the
    // company's data).
    void A_ENABLED();
    // Disables every governed action.
    void A_DISABLED();
    // The logged-on account was deleted: nobody is logged on and every
    // governed action stays refused until the next logon.
    void CurrentAccountDeleted();
    // The graphical main menu.
    void A_MENU();
    // Automatic backup at shutdown.
    void A_AUTO_BACKUP();
    // The database administrator password (of the login setting) matches:
    // only a non-empty password ever does.
    static bool AdminPasswordMatches(const QString &typed);
    // The current account's name in the lookup copy ("" when none).
    QString CurrentAccountName() const;
    // Pause before the business connection closes at shutdown (ms).
    int ClosePauseMs = 500;

    // Home and support pages (settings; only http and https are opened).
    QString HomePage, SupportPage;
    static bool IsWebAddress(const QString &url);
    // Opens a document of the program folder ("マニュアル.pdf"); names a missing one.
    void OpenProgramFile(const QString &relative);

    // Helpers for every area (ui/MainHelpers).
    static ImeMode GetImeMode(const QWidget *control) { return MainHelpers::GetImeMode(control); }
    static void Imeset(QWidget *window, ImeMode mode) { MainHelpers::Imeset(window, mode); }
    static void GRID_COLWIDTH_CONTROL(QTableView *grid, const QString &field) { MainHelpers::GRID_COLWIDTH_CONTROL(grid, field); }
    static QString GetDateStr(const QString &text) { return MainHelpers::GetDateStr(text); }
    static QString GetTimeStr(const QString &text) { return MainHelpers::GetTimeStr(text); }
    using WinVer = MainHelpers::WinVer;
    static WinVer GetWinVer() { return MainHelpers::GetWinVer(); }
    static QString GetMyDocFolderPath() { return MainHelpers::GetMyDocFolderPath(); }
    static QString GetProductVersion() { return MainHelpers::GetProductVersion(); }
    static bool XLS_OPENED_CHK(const QString &path) { return MainHelpers::XLS_OPENED_CHK(path); }

    // ---- Grids: setup and CSV / Excel export (TF_main_export.cpp) ----------
    // Gives a window's grid the colours of the settings and its layout file
    // "<name>.grd" in GRIDPass: loaded now when it exists, saved when the
    // window closes while GridSave is "True".
    void GridSetup(TMultiTitleRxDBGrid *grid, const QString &layoutName);
    // Text file of a data grid (the window's caption as the file name stem),
    // of a fixed and a scrolling grid over the same dataset, of a string grid
    // (a table whose model holds every cell, title rows included).
    void CSV_EXPORT(const QString &stem, TMultiTitleRxDBGrid *grid);
    void CSV_EXPORT_FIX(const QString &stem, TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2);
    void CSV_EXPORT2(const QString &stem, QTableView *grid);
    // Workbook of the same, opened with the desktop's default program;
    // _VISIBLE keeps only the shown columns.
    void EXCEL_EXPORT(TMultiTitleRxDBGrid *grid);
    void EXCEL_EXPORT_FIX(TMultiTitleRxDBGrid *grid1, TMultiTitleRxDBGrid *grid2);
    void EXCEL_EXPORT2(QTableView *grid);
    void EXCEL_EXPORT_VISIBLE(TMultiTitleRxDBGrid *grid);
    // Opens a written workbook; Shell::OpenFile unless replaced (tests).
    static std::function<bool(const QString &path)> OpenWorkbook;
    // Folder of the written workbooks (default: the temporary folder's "Ravomenda5").
    static QString WorkbookFolder;
    // ---- end of grids ------------------------------------------------------

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateTabBar();
    void SetMainLink();
    void ConnectAreaActions();
    // The creation road of the databases: connections, upgrade, lookups; a
    // failure is a start-up failure. sampleString: the demonstration data chosen.
    void StartDatabases(const QString &sampleString);
    void ConnectDatabases(const QString &sampleString);
    void ConnectionFailed(const QString &message, bool inUse = false);
    // The company database was refused (a restore replacing it or left
    // damaged): the message, then only the settings.
    void RestoreUnderway(const QString &text);
public:
    // Only the settings stay reachable until the next start.
    void OfferOnlySettings();
private:
    void UpdateWindowMenu();
    void TileWindows(Qt::Orientation o);
    void ArrangeIcons();
    void ConnectAccountActions();
    void ReadWebPages();
    bool CloseChildren();

    QHash<QString, QAction *> m_actions;
    QList<QPair<QAction *, QPointer<QWidget> *>> m_areaWindows;
    QMdiArea *m_mdi = nullptr;
    TDM_keyhook *DM_keyhook = nullptr;
    bool m_quitAtStart = false;
    bool m_connectAfterChoice = false;   // the databases wait for the data selection
};

extern TF_main *F_main;
