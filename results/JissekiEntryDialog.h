#pragma once
#include "TDM_db_jisseki.h"
#include "TF_jisseki_syain_sub_option.h"

#include "ui/EditDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>

class DBEdit;
class JissekiGrid;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class TF_jisseki_syain_teate;
class TF_k_kihon_kyu;

// What the two result entry windows (by site, by guard) share: the placement
// grids on their pages, the allowance panel P_TEATE beside them, the five
// input settings and the sizes kept under the window's registry key, the
// allowance filter and the row actions that work the same on the current
// placement row. The member builds its header, tool bar and pages.
class JissekiEntryDialog : public EditDialog, public ResultEntryWindow {
    Q_OBJECT
public:
    JissekiEntryDialog(const QString &formName, EditDialogDeclaration declaration, QWidget *parent);
    ~JissekiEntryDialog() override;   // writes the sizes and the settings

    void SetStartDate(const QDateTime &v) { m_start = v; }
    void SetEndDate(const QDateTime &v) { m_end = v; }
    void SetKanseiId(const QString &v) { m_kanseiId = v; }

    const JissekiSyainOptions &Options() const { return m_options; }
    void SetOptions(const JissekiSyainOptions &options);
    // True after a move to the right (Right, Tab, Enter), false after Left.
    bool DirectionFlg() const { return m_direction; }
    bool MoveRightFlg() const { return m_direction; }
    bool FirstActivateFlg() const { return m_firstActivation; }

    QToolBar *ToolBar1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    JissekiGrid *RxDBGrid1 = nullptr, *RxDBGrid2 = nullptr, *RxDBGrid3 = nullptr;   // 概要, 請求, 給与
    QSplitter *Splitter1 = nullptr;   // the pages | P_TEATE
    QWidget *P_TEATE = nullptr;
    QSplitter *Splitter2 = nullptr;   // per-day over per-job
    JissekiGrid *RxDBGrid5 = nullptr, *RxDBGrid6 = nullptr;   // per-day, per-job allowances
    QMenu *PM_TEATE = nullptr;
    TF_k_kihon_kyu *F_k_kihon_kyu = nullptr;
    // The allowance window, created hidden with the window and freed with it.
    TF_jisseki_syain_teate *TeateWindow = nullptr;

    QAction *A_DEL_LINE, *A_S_COPY, *A_IKKATSU, *A_TEATE, *A_TEATE_READ, *A_COPY, *A_PRINT;
    QAction *A_GENBA_INFO, *A_SYAIN_INFO, *A_CONFIG;
    QAction *A_RECALC, *A_RECALC_S, *A_RECALC_K;
    // The lists behind the ellipsis buttons and F4.
    QAction *A_S_PATTERN_LIST, *A_K_PATTERN_LIST, *A_F_KIHON_KYU, *A_KM_BIKOU_LIST;
    QAction *A_LIST_MEISAI, *A_LIST_TEATE_HI, *A_LIST_TEATE;

    // Row operations on the current placement row (results/JissekiEntryRows.cpp).
    // The billing times (and by the settings the code and the break split)
    // into the pay side; the row is left in edit.
    void A_S_COPYExecute();
    // The row again from its codes: both sides, billing only, pay only.
    void A_RECALCExecute();
    void A_RECALC_SExecute();
    void A_RECALC_KExecute();
    // By the focused control: an allowance of grid 5 or 6, a row of the
    // window's own grid (deleteInOwnGrid), else the placement row with its
    // per-job allowances and, when the guard works no other row that day,
    // his per-day allowances.
    void A_DEL_LINEExecute();
    void A_S_PATTERN_LISTExecute();
    void A_K_PATTERN_LISTExecute();
    // The basic-pay kind and multiplier beside the focused cell.
    void A_F_KIHON_KYUExecute();
    void A_KM_BIKOU_LISTExecute();
    // The allowance picker of the per-day or the per-job grid.
    void pickAllowance(bool perDay, JissekiGrid *grid = nullptr);
    // F4 and the ellipsis button of a placement grid, by the column.
    void A_LIST_MEISAIExecute();
    virtual void A_GENBA_INFOExecute() = 0;
    virtual void A_SYAIN_INFOExecute() = 0;
    // The input settings dialog; "OK" keeps its boxes (written to the
    // registry when the window goes).
    void A_CONFIGExecute();

    // The kinds of basic pay offered: "隊員の月給" first for a guard paid monthly.
    static QStringList basicPayKinds(bool monthly);
    static QString lockedText();         // "このデータはロックされています。"
    static QString lockedDeleteText();   // "…\r\nロックを解除しないと削除できません。"
    static QString overwriteText();      // "給与データを上書きしますか？"

    // The site name and monthly price of every placement row (the window's
    // own columns, never saved).
    void A_SET_GENBA_NAMEExecute();
    // Vertical scroll bars of the placement grids only from 2 rows.
    void A_SCROLLBAR_CONTROLExecute();
    // The focused cell of a page's grid from the row above (on a row being
    // inserted, from the last row); nothing on a locked side or a read-only column.
    void A_COPYExecute();
    // The standing allowances of the current row (not on a pay-locked row).
    void A_TEATE_READExecute();
    // The allowance window shown and brought to the front (placement rows
    // open and not empty, not on the equipment page).
    void A_TEATEExecute();
    // The panel and the allowance filter follow the page and TeatePanel.
    // activation: called by the window's activation, which never posts the
    // allowance line being entered. False when the filter stays on: the
    // allowance line being entered was refused (said).
    bool PageControl1Change(bool activation = false);
    bool A_TEATE_FILTER_OFF();
    // The allowance lines being entered, in the panel and in the allowance
    // window, stored (an empty new line dropped) before an action of the
    // window moves away from them; false when one is refused (said once).
    // Nothing is entered in a window not shown.
    bool postAllowanceLines() override;
    // The allowance lines being entered given up, the filter off: the window
    // closed past its save, or gone.
    void dropAllowanceLines();

    // ResultEntryWindow
    bool teatePanelVisible() const override { return m_panelShown; }
    bool allowancesShown() const override;
    void A_TEATE_FILTER_ON() override;
    void A_SV_TOPROW() override;
    void A_LOCATE_TOPROW() override;

    // The grid of the page shown.
    JissekiGrid *activeGrid() const;
    // The code a picker starts from: the cell editor's text, else the code
    // the key field of the current row shows, in upper case.
    static QString typedCode(JissekiGrid *grid, ds::ClientDataSet &d, const QString &keyField);

    // The columns of the three placement pages; `who` is the second column
    // (the site of the row, or its guard).
    static GridColumn column(const char *field, const char *title, int width, Qt::Alignment align = {});
    static QList<GridColumn> summaryColumns(const GridColumn &who);
    static QList<GridColumn> billingColumns(const GridColumn &who);
    static QList<GridColumn> payColumns(const GridColumn &who);
    // Columns that take no typing.
    static const QStringList &readOnlyColumns();

protected:
    // The record, then the allowances, the items, the control records and
    // the placement rows; saved by JISSEKI_COMMIT.
    static EditDialogDeclaration entryDeclaration(ds::ClientDataSet *master);
    // The statements and parameters of the six queries (before each showing).
    virtual void bindQueries() = 0;
    // Showing: the bulk flag lowered, the queries bound and opened, the
    // company's flags read, the grid of the page focused.
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

    // The window from top to bottom: mode bar with the tool bar, header,
    // pages beside P_TEATE, the two buttons (builds the splitter).
    void layOut(QWidget *header);
    // A display-only field of the header in ReadOnlyColor, and a caption.
    static DBEdit *headerField(ds::ClientDataSet &d, const char *field, int width);
    static QLabel *headerCaption(const QString &text, int width = 60);
    QAction *entryAction(const char *name, const QString &caption, const QKeySequence &key, const QString &hint);
    // A grid of the placement rows on a page, its layout file the window's
    // name and the grid's number; GENBA_NAME is titled with the site word.
    JissekiGrid *placementGrid(const QString &name, const QList<GridColumn> &columns, const QStringList &readOnly);
    // The allowance panel with grids 5 and 6, and the splitter beside the pages.
    void buildPanel();
    void buildSplitter();
    // Sizes and the five settings from the registry; the designed panel sizes otherwise.
    void readSettings();
    void writeSettings();
    // Closes a query and sets its statement and the parameters named in values.
    static void bindQuery(ds::ClientDataSet &d, const QString &sql, const QHash<QString, QVariant> &values);
    // The first day and the last day of the period (dates only).
    QDateTime periodStart() const;
    QDateTime periodEnd() const;

    // The hidden actions behind the cell buttons and F4, the row actions
    // connected and enabled (after the grids and the panel are built).
    void buildRowActions();
    // Takes the allowance window: its pickers, "手当" and the row painted
    // while it is active.
    void attachTeateWindow(TF_jisseki_syain_teate *window);
    // The settings dialog of the window.
    virtual std::unique_ptr<TF_jisseki_syain_sub_option> createOptionDialog() = 0;
    // The question before a placement row is deleted.
    virtual QString rowDeleteQuestion() const = 0;
    // The guard has a placement row that day outside the window's rows.
    virtual bool guardWorksElsewhere(const QString &SYAIN_ID, const QDate &day) const;
    // A row of a grid of the window's own deleted (true: handled).
    virtual bool deleteInOwnGrid(QWidget *focus);
    // Runs a change of the datasets; a refusal of the data module is shown.
    bool applyChange(const std::function<void()> &change);

    bool hasRows() const;
    bool rowBillingLocked() const;
    bool rowPayLocked() const;
    // The placement grid with the focus (null: none).
    JissekiGrid *focusedPlacementGrid() const;
    // The grids drawn with the company's current flags (before each showing).
    void readCompanyFlags();

    QString m_formName;
    QString m_kanseiId;
    QDateTime m_start, m_end;
    JissekiSyainOptions m_options;
    bool m_direction = true;
    bool m_panelShown = false;
    int m_page = 0;   // the page shown last, back when leaving it was refused
    bool m_firstActivation = true;
    int m_topRec = 0, m_rowInView = 0;
    QString m_word;   // the company's word for a site
};
