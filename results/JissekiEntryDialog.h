#pragma once
#include "TDM_db_jisseki.h"
#include "TF_jisseki_syain_sub_option.h"

#include "ui/EditDialog.h"
#include "ui/TMultiTitleRxDBGrid.h"

#include <QDateTime>
#include <QHash>

class DBEdit;
class JissekiGrid;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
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

    QAction *A_DEL_LINE, *A_S_COPY, *A_IKKATSU, *A_TEATE, *A_TEATE_READ, *A_COPY, *A_PRINT;
    QAction *A_GENBA_INFO, *A_SYAIN_INFO, *A_CONFIG;
    QAction *A_RECALC, *A_RECALC_S, *A_RECALC_K;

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
    // The panel and the allowance filter follow the page and TeatePanel.
    void PageControl1Change();
    void A_TEATE_FILTER_OFF();

    // ResultEntryWindow
    bool teatePanelVisible() const override { return m_panelShown; }
    void A_TEATE_FILTER_ON() override;
    void A_SV_TOPROW() override;
    void A_LOCATE_TOPROW() override;

    // The grid of the page shown.
    JissekiGrid *activeGrid() const;
    static QString conflictText();   // "登録が競合しました。…"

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
    void closeEvent(QCloseEvent *e) override;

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
    bool m_firstActivation = true;
    int m_topRec = 0, m_rowInView = 0;
    QString m_word;   // the company's word for a site
};
