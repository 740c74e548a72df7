#pragma once
#include "TDM_db_jisseki.h"
#include "TF_jisseki_syain_sub_option.h"

#include "ui/EditDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class DBEdit;
class JissekiGrid;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class TF_k_kihon_kyu;
class TF_jisseki_syain_ikkatsu;
class TF_jisseki_syain_teate;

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
    TF_jisseki_syain_teate *TeateWindow;   // the allowance window, created with this one

    // ---- Actions (the row operations come with their own commands)
    QAction *A_DEL_LINE, *A_S_COPY, *A_IKKATSU, *A_TEATE, *A_TEATE_READ, *A_COPY, *A_PRINT;
    QAction *A_GENBA_INFO, *A_SYAIN_INFO, *A_CONFIG;
    QAction *A_RECALC, *A_RECALC_S, *A_RECALC_K, *A_TO_ZANGYO60;
    // The lists behind the ellipsis buttons and F4.
    QAction *A_S_PATTERN_LIST, *A_K_PATTERN_LIST, *A_F_KIHON_KYU, *A_KM_BIKOU_LIST;
    QAction *A_LIST_MEISAI, *A_LIST_TEATE_HI, *A_LIST_TEATE;

    // The six queries, the site names and the cursor on the row asked for.
    void A_DATA_OPENExecute();
    void A_SET_GENBA_NAMEExecute();
    // Vertical scroll bars of the placement grids only from 2 rows.
    void A_SCROLLBAR_CONTROLExecute();
    void A_CONFIGExecute();
    void A_COPYExecute();
    // The allowance window, not modal.
    void A_TEATEExecute();

    // Row operations (results/TF_jisseki_syain_sub_rows.cpp).
    void A_S_COPYExecute();
    void A_RECALCExecute();
    void A_RECALC_SExecute();
    void A_RECALC_KExecute();
    void A_TO_ZANGYO60Execute();
    void A_DEL_LINEExecute();
    void A_TEATE_READExecute();
    void A_S_PATTERN_LISTExecute();
    void A_K_PATTERN_LISTExecute();
    void A_F_KIHON_KYUExecute();
    void A_KM_BIKOU_LISTExecute();
    // The allowance picker of the per-day or the per-job grid.
    void pickAllowance(bool perDay, JissekiGrid *grid = nullptr);
    // F4 and the ellipsis button of a placement grid, by the column.
    void A_LIST_MEISAIExecute();
    void A_GENBA_INFOExecute();
    void A_SYAIN_INFOExecute();

    // Bulk input (results/TF_jisseki_syain_sub_bulk.cpp): the conditions,
    // then the run over every open row; times from the conditions (null:
    // the guards' own times).
    void A_IKKATSUExecute();
    void IKKATSU_EXEC(bool billing, bool pay, bool allowances, const TF_jisseki_syain_ikkatsu *conditions = nullptr);
    // Runs after each row of the bulk input (tests press the progress's cancel).
    std::function<void()> afterBulkRow;
    static QString bulkAllowanceQuestion();   // "設定されている手当を一括計上しますか？"
    // The kinds of basic pay offered: "隊員の月給" first for a guard paid monthly.
    static QStringList basicPayKinds(bool monthly);
    static QString lockedText();         // "このデータはロックされています。"
    static QString lockedDeleteText();   // "…\r\nロックを解除しないと削除できません。"
    static QString overwriteText();      // "給与データを上書きしますか？"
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
    void changeEvent(QEvent *e) override;

private:
    void buildGrids();
    void buildPanel();
    JissekiGrid *placementGrid(const QString &name, const QList<GridColumn> &columns, const QStringList &readOnly);
    void showHeader();
    void readSettings();
    void writeSettings();
    void buildRowActions();
    bool hasRows() const;
    bool rowBillingLocked() const;
    bool rowPayLocked() const;
    // The placement grid with the focus (null: none).
    JissekiGrid *focusedPlacementGrid() const;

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
