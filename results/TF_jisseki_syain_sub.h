#pragma once
#include "TDM_db_jisseki.h"
#include "TF_jisseki_syain_sub_option.h"

#include "ui/EditDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDateTime>
#include <QPointer>

class DBEdit;
class JissekiGrid;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class TF_k_kihon_kyu;

// "隊員別実績入力": the results of one guard over a period, every placement
// row of his whose day lies in it (any site), with the billing and pay
// columns, the per-job allowances of the rows and his per-day allowances,
// all edited in DM_db_jisseki's datasets (the field events compute as the
// user types) and saved together by JISSEKI_COMMIT.
//
// Calling protocol:
//     TF_jisseki_syain_sub d(MainLink::window());
//     d.SetSyainId(id); d.SetStartDate(from); d.SetEndDate(to);
//     d.SetKanseiId(k); d.SetMeisaiDate(day); d.SetFocusCol(16);   // optional
//     Msg::Exec(&d);
//     if (d.CommitFlg()) ...                                      // reload
//
// - "登録 ［F11］": DB_CONNECT_CHK, pending edits posted, JISSEKI_COMMIT; on
//   success CommitFlg is set and the window closes, a conflict keeps it open
//   with every edit.
// - "中止 ［F12］" asks only when something is pending; the close box always
//   asks "内容を保存しますか？" (Yes with a failed save keeps the window).
// - the five options and the sizes live in the registry under the window's
//   name; the option dialog ("設定(&C)") changes them.
class TF_jisseki_syain_sub : public EditDialog, public ResultEntryWindow {
    Q_OBJECT
public:
    explicit TF_jisseki_syain_sub(QWidget *parent = nullptr);
    ~TF_jisseki_syain_sub() override;

    void SetSyainId(const QString &v) { m_syainId = v; }
    void SetStartDate(const QDateTime &v) { m_start = v; }
    void SetEndDate(const QDateTime &v) { m_end = v; }
    void SetKanseiId(const QString &v) { m_kanseiId = v; }
    void SetMeisaiDate(const QDateTime &v) { m_meisaiDate = v; }
    void SetFocusCol(int v) { m_focusCol = v; }

    const JissekiSyainOptions &Options() const { return m_options; }
    void SetOptions(const JissekiSyainOptions &options);
    // True after a move to the right (Right, Tab, Enter), false after Left.
    bool DirectionFlg() const { return m_direction; }

    // ---- Frame
    QToolBar *ToolBar1;
    DBEdit *DBE_SYAIN_NAME, *DBE_SYOZOKU_NAME, *DBE_KIHON_HOU, *DBE_SHIKYU_KUBUN, *DBE_BIKOU, *DBE_TAISYA;
    QLabel *L_TAISYA;
    QTabWidget *PageControl1;
    JissekiGrid *RxDBGrid1, *RxDBGrid2, *RxDBGrid3;   // 概要, 請求, 給与
    QSplitter *Splitter1;                             // the pages | P_TEATE
    QWidget *P_TEATE;
    QSplitter *Splitter2;                             // per-day over per-job
    JissekiGrid *RxDBGrid5, *RxDBGrid6;               // per-day, per-job allowances
    QMenu *PM_GRID1, *PM_GRID2, *PM_GRID3, *PM_TEATE;
    TF_k_kihon_kyu *F_k_kihon_kyu;

    // ---- Actions (the row operations come with their own commands)
    QAction *A_DEL_LINE, *A_S_COPY, *A_IKKATSU, *A_TEATE, *A_TEATE_READ, *A_COPY, *A_PRINT;
    QAction *A_GENBA_INFO, *A_SYAIN_INFO, *A_CONFIG;
    QAction *A_RECALC, *A_RECALC_S, *A_RECALC_K, *A_TO_ZANGYO60;

    // The six queries, the site names and the cursor on the row asked for.
    void A_DATA_OPENExecute();
    void A_SET_GENBA_NAMEExecute();
    // Vertical scroll bars of the placement grids only from 2 rows.
    void A_SCROLLBAR_CONTROLExecute();
    void A_CONFIGExecute();
    void A_COPYExecute();
    // Side panel after a tab change or an option change.
    void PageControl1Change();
    void A_TEATE_FILTER_OFF();

    // ResultEntryWindow
    bool teatePanelVisible() const override { return m_panelShown; }
    void A_TEATE_FILTER_ON() override;
    void A_SV_TOPROW() override;
    void A_LOCATE_TOPROW() override;

    // The grid of the active tab.
    JissekiGrid *activeGrid() const;
    static QString conflictText();   // "登録が競合しました。…"

protected:
    void afterDataSetOpen() override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildGrids();
    void buildPanel();
    JissekiGrid *placementGrid(const QString &name, const QList<GridColumn> &columns, const QStringList &readOnly);
    void showHeader();
    void readSettings();
    void writeSettings();

    QString m_syainId, m_kanseiId;
    QDateTime m_start, m_end, m_meisaiDate;
    int m_focusCol = 0;
    JissekiSyainOptions m_options;
    bool m_direction = true;
    bool m_panelShown = false;
    bool m_firstActivation = true;
    int m_topRec = 0, m_rowInView = 0;
    QString m_word;
};

extern QPointer<TF_jisseki_syain_sub> F_jisseki_syain_sub;
