#pragma once
#include "ui/GridWindow.h"
#include "KanseiBoard.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QSlider;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QVBoxLayout;
class TF_kado_kakunin_search;
class TMultiTitleRxDBGrid;

// "上番確認": the placement rows due to set out, go on duty and go off duty at
// the sites taking part, followed minute by minute, with the stamps of the
// three times. The main list (RxDBGrid1, DM_db_kansei->CDS_KADO_KAKUNIN,
// optionally a heading row per record), the set-out list (RxDBGrid3,
// CDS_SYUTSUDO_KAKUNIN) and the on-duty list (RxDBGrid2, CDS_JOBAN_KAKUNIN).
// The statements and rules are in control/KanseiBoard.h. Opened by the main
// window's A_KADO_KAKUNIN (control/Openers.cpp).
class TF_kado_kakunin : public GridWindow {
    Q_OBJECT
public:
    explicit TF_kado_kakunin(QWidget *parent = nullptr);
    ~TF_kado_kakunin() override;
    static TF_kado_kakunin *instance();

    QLabel *L_TIME;                 // the clock over the main list
    QSlider *TB_FONT = nullptr;
    QSplitter *Splitter;
    QWidget *P_LEFT, *P_RIGHT;
    TMultiTitleRxDBGrid *RxDBGrid1, *RxDBGrid2, *RxDBGrid3;
    QStatusBar *StatusBar1;
    QLabel *SB_PANEL1, *SB_PANEL2, *SB_PANEL3;
    QMenu *M_KADO_KAKUNIN, *PM_DAKOKU, *PM_MAIN, *PM_SYUTSUDO, *PM_JOBAN;
    QTimer *T_TIME;
    TF_kado_kakunin_search *F_kado_kakunin_search;

    QAction *A_DAKOKU, *A_SYUTSUDO, *A_JOBAN, *A_GEBAN, *A_EDIT, *A_SERCH, *A_REFRESH, *A_D_KANSEI,
        *A_GENBA_INFO, *A_SYAIN_INFO, *A_SETTING, *A_PRINT, *A_EXCEL, *A_CSV_OUT, *A_ALL;

    // The remembered widths, by their registry names.
    struct Widths {
        int TYUSHI_COL_WIDTH1 = 20, TYUSHI_COL_WIDTH2 = 20, TYUSHI_COL_WIDTH3 = 20;
        int YOTEI_SU_COL_WIDTH = 20, HAICHI_SU_COL_WIDTH = 20, FUSOKU_SU_COL_WIDTH = 20;
        int Y_SYUTSUDO_COL_WIDTH = 40, Y_JOBAN_COL_WIDTH = 40, Y_GEBAN_COL_WIDTH = 40;
    } ColumnWidths;
    bool ReadyFlg = false;
    bool ReloadFlg = false;

    void A_ALLExecute();
    void A_REFRESHExecute();
    void A_TYUSHI_COUNT_OPENExecute();
    void A_JOBAN_KAKUNIN_OPENExecute();
    void A_SYUTSUDO_KAKUNIN_OPENExecute();
    void A_COLUMN_ONOFFExecute();
    void A_WIDTH_PROPERTY_SETExecute();
    void A_GRID_COLOR_CHANGEExecute();
    void A_STAMPExecute(kansei::board::Stamp kind);
    void A_EDITExecute();
    void A_SERCHExecute();
    void A_D_KANSEIExecute();
    void A_GENBA_INFOExecute();
    void A_SYAIN_INFOExecute();
    void A_SETTINGExecute();
    void A_PRINTExecute();
    void A_CSV_OUTExecute();
    void A_EXCELExecute();
    void T_TIMETimer();
    void TB_FONTChange(int size);
    void FormActivate() override;
    // Double-click or Enter in a grid.
    void GridDblClick(TMultiTitleRxDBGrid *grid);

    // The clock text of a moment: "yyyy/mm/dd(ddd) h:mm".
    static QString clockText(const QDateTime &t);
    static QString jumpFailedText();   // "ジャンプに失敗しました。"
    static QString noRightText();      // "実行する権限がありません。"

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildFrame(QWidget *body, const QList<QWidget *> &headerRight);
    void buildGrids();
    void buildBars();
    void setUpGrid(TMultiTitleRxDBGrid *grid, const char *name, int number);
    void drawCells();
    void afterListChange();
    void followLists();
    void rowActionsSet();
    void gridEntered(TMultiTitleRxDBGrid *grid);
    void repaintLists();
    void readSettings();
    void writeSettings();
    bool hasRows() const;
    QVariant mainValue(const char *field) const;
    QDateTime now() const;

    kansei::board::Settings m_settings;
    QList<QAction *> m_rowActions;
};

extern QPointer<QWidget> F_kado_kakunin;
